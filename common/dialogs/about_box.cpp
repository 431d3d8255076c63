/*
 * About dialog whose caption reads "About " plus the given title. The title is drawn bold over its
 * static, and the legal notice is filled from string resource 101 or left empty.
 */
#include "common/dialogs/about_box.h"

#include "platform/gfx/text_layout.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/painting.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"

namespace common {

using namespace platform::ui;

CAboutBox::CAboutBox(const ModuleResources& resources, std::string title, PLATFORM_HWND owner)
    : CDialog(resources, kTemplate, owner), title_(std::move(title)), web_link_(resources) {
  // Every paint goes to PaintTitle and is reported handled with result 0.
  OnMessage(kWmPaint, [this](uintptr_t, intptr_t, intptr_t* result) {
    PaintTitle();
    *result = 0;
    return true;
  });
}

void CAboutBox::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, kTitleStatic, title_static_);
  DDX_Control(exchange, kLegalNotice, legal_notice_);
  DDX_Control(exchange, kWebLink, web_link_);
}

bool CAboutBox::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText("About " + title_);
  title_static_.SetWindowText(title_);
  legal_notice_.SetWindowText(resources().String(kLegalNoticeString).value_or(""));
  return true;
}

// The title in the dialog's font made bold, where the hidden title static sits.
void CAboutBox::PaintTitle() {
  PaintStruct paint;
  const Hdc hdc = BeginPaint(GetSafeHwnd(), &paint);
  platform::gfx::DeviceContext* dc = DeviceContextOf(hdc);
  const PLATFORM_HWND title = title_static_.GetSafeHwnd();
  // Drawing is skipped when there is no device context or the title static is not yet bound, which
  // DoDataExchange does.
  if (dc != nullptr && title != 0) {
    const auto font = FontOf(static_cast<Hgdiobj>(SendMessage(kWmGetFont)));
    platform::gfx::FontSpec spec =
        font ? font->spec() : platform::gfx::FontSpec{"MS Shell Dlg", -11};
    spec.weight = 700;
    const auto previous = dc->SelectFont(platform::gfx::Font::Create(spec, nullptr));
    dc->SetBkMode(platform::gfx::BackgroundMode::kTransparent);
    platform::gfx::Rect place;
    GetWindowRect(title, &place);
    // The static's screen rectangle is turned into this dialog's client coordinates, where the
    // paint draws.
    MapWindowPoints(0, GetSafeHwnd(), &place);
    dc->DrawText(title_, &place, platform::gfx::kDtSingleLine | platform::gfx::kDtNoClip);
    // The previous font goes back, so the device context is left as it came.
    dc->SelectFont(previous);
  }
  EndPaint(GetSafeHwnd(), &paint);
}

}  // namespace common
