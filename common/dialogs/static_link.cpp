#include "common/dialogs/static_link.h"

#include <unistd.h>

#include <cstdio>

#include "platform/base/paths.h"
#include "platform/shell/shell_execute.h"
#include "platform/ui/cursor.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/painting.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace common {

using namespace platform::ui;

namespace {

constexpr uint32_t kSsTypeMask = 0x1F;
constexpr uint32_t kSsRight = 0x02;
constexpr int kShowNormal = 1;

// There is no speaker: a terminal gets the bell character.
void Beep() {
  if (isatty(STDERR_FILENO) != 0)
    std::fputc('\a', stderr);
}

// The hand cursor over links: cursor 106 of "winhlp32.exe" in the Windows directory, copied and
// kept for the life of the library. Loaded the first time a link is under the mouse; the load
// is attempted only once, and without it (0) links show the normal cursor.
Hcursor HandCursor() {
  static const Hcursor hand = [] {
    const Hcursor loaded = LoadModuleCursor(platform::WindowsDirectory() + "\\winhlp32.exe",
                                            CStaticLink::kHandCursorId);
    if (loaded == 0)
      return Hcursor{0};
    const Hcursor copy = CopyCursor(loaded);
    DestroyCursor(loaded);  // the module is let go of; the copy stays
    return copy;
  }();
  return hand;
}

}  // namespace

intptr_t CHyperlink::Navigate() const {
  if (target_.empty())
    return 0;
  return platform::ShellExecute(0, "open", target_, "", "", kShowNormal);
}

CStaticLink::CStaticLink(const ModuleResources& resources, bool delete_on_destroy)
    : resources_(resources), delete_on_destroy_(delete_on_destroy) {
  OnMessage(kWmLButtonDown, [this](uintptr_t, intptr_t, intptr_t* result) {
    Click();
    *result = 0;
    return true;
  });
  OnMessage(kWmSetCursor, [](uintptr_t, intptr_t, intptr_t* result) {
    const Hcursor hand = HandCursor();
    if (hand == 0)
      return false;  // the default: the normal cursor
    SetCursor(hand);
    *result = 1;
    return true;
  });
}

bool CStaticLink::OnReflectedCtlColor(uint32_t hdc, intptr_t* brush) {
  // Only plain text statics look like links; pictures and frames keep their colours.
  const auto style = static_cast<uint32_t>(GetWindowLongPtr(GetSafeHwnd(), kGwlStyle));
  if ((style & kSsTypeMask) > kSsRight)
    return false;
  if (underlined_font_ == 0) {
    auto font = FontOf(static_cast<Hgdiobj>(SendMessage(kWmGetFont)));
    platform::gfx::FontSpec spec =
        font ? font->spec() : platform::gfx::FontSpec{"MS Shell Dlg", -11};
    spec.underline = true;
    underlined_font_ = CreateFontIndirect(spec);
  }
  SelectObject(hdc, underlined_font_);
  if (platform::gfx::DeviceContext* dc = DeviceContextOf(hdc)) {
    dc->SetTextColor(color_);
    dc->SetBkMode(platform::gfx::BackgroundMode::kTransparent);
  }
  *brush = static_cast<intptr_t>(GetStockObject(kNullBrush));
  return true;
}

void CStaticLink::Click() {
  if (link_.target().empty()) {
    const int id = static_cast<int>(GetWindowLongPtr(GetSafeHwnd(), kGwlpId));
    link_.SetTarget(resources_.String(id).value_or(GetWindowText()));
  }
  if (link_.target().empty())
    return;
  if (link_.Navigate() <= 32) {
    Beep();
    return;
  }
  color_ = kVisited;
  Invalidate();
}

void CStaticLink::PostNcDestroy() {
  if (underlined_font_ != 0)
    DeleteObject(underlined_font_);
  underlined_font_ = 0;
  if (delete_on_destroy_)
    delete this;
}

}  // namespace common
