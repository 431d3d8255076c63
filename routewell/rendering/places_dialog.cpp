/*
 * Lists the active map's place categories in a checkable list and writes back only the changed
 * checks on OK. Engine categories are 1-based and list rows 0-based, and the count read while
 * listing bounds the later walk on OK. The first real change sets the map's altitude once, and
 * changed_ records that. A failure while listing closes the dialog with Cancel; a failure while
 * applying is reported and the dialog still closes with OK.
 */
#include "routewell/rendering/places_dialog.h"

#include <exception>

#include "platform/com/dispatch_driver.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/error_report.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_geometry.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_state.h"
#include "routewell/resources.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;
using namespace platform::ui;

constexpr int kTabId = 2042;
constexpr int kCheckAllId = 2044;
constexpr int kUncheckAllId = 2045;
constexpr int kListId = 2022;
// The column leaves room for the check box and a vertical scroll bar.
constexpr int kColumnMargin = 30;
// Showing or hiding places redraws the map; from this altitude that is quick.
constexpr double kRedrawAltitude = 24000.0;

constexpr platform::com::DispId kCategoryName = platform::com::kDispIdName;
// Read and written as a boolean: whether the engine shows the category.
constexpr platform::com::DispId kCategoryShown = 0x6000116;  // BOOL

DispatchDriver PlaceCategories() {
  return DispatchDriver(TheEngineState().active_map.GetObject(members::kMapPlaceCategories));
}

// Items of the engine collection are fetched by 1-based index through its Item member.
DispatchDriver Category(const DispatchDriver& categories, int32_t index) {
  return DispatchDriver(categories.GetObject(members::kItem, {Variant::I4(index)}));
}

}  // namespace

CShowHideDialog::CShowHideDialog(PLATFORM_HWND parent) : CDialog(Resources(), kTemplateId, parent) {
  OnCommand(kCheckAllId, kBnClicked, [this] { CheckEveryItem(true); });
  OnCommand(kUncheckAllId, kBnClicked, [this] { CheckEveryItem(false); });
  // The notification result stays 0 whatever OnListNotify decides.
  OnMessage(kWmNotify, [this](uintptr_t, intptr_t lparam, intptr_t* result) {
    *result = 0;
    return OnListNotify(lparam);
  });
}

void CShowHideDialog::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, kTabId, tab_);
  DDX_Control(exchange, kCheckAllId, check_all_);
  DDX_Control(exchange, kUncheckAllId, uncheck_all_);
  DDX_Control(exchange, kListId, list_);
}

bool CShowHideDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  tab_.InsertItem(0, "Places");
  list_.SetExtendedStyle(kLvsExCheckboxes);
  platform::gfx::Rect bounds;
  GetWindowRect(list_.GetSafeHwnd(), &bounds);
  // The single headerless column fills the list's width less the margin; for example, a
  // 230-pixel-wide list gives a 200-pixel column.
  list_.InsertColumn(0, "", kLvcfmtLeft, bounds.width() - kColumnMargin);
  try {
    ListCategories();
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error, GetSafeHwnd());
    // Without the categories the dialog is useless, so it closes with Cancel at once.
    EndDialog(platform::kIdCancel);
    return true;
  }
  SetFocus(list_.GetSafeHwnd());
  list_.SetItemState(0, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  // Focus was put on the list explicitly above, so false is returned.
  return false;
}

void CShowHideDialog::ListCategories() {
  const DispatchDriver categories = PlaceCategories();
  category_count_ = categories.GetI4(members::kCount);
  // Engine item k fills list row k - 1. category_count_ is kept so that OnOK walks the same rows.
  for (int32_t index = 1; index <= category_count_; ++index) {
    const DispatchDriver category = Category(categories, index);
    list_.InsertItem(index - 1, category.GetText(kCategoryName));
    list_.SetCheck(index - 1, category.GetBool(kCategoryShown));
  }
}

// Categories written before an error stay changed, and changed() is already true once the altitude
// was set.
void CShowHideDialog::OnOK() {
  try {
    ApplyCheckedCategories();
  } catch (const std::exception& error) {
    platform::ReportError(TheRoutewellApp(), error, GetSafeHwnd());
  }
  EndDialog(platform::kIdOk);
}

void CShowHideDialog::ApplyCheckedCategories() {
  const DispatchDriver categories = PlaceCategories();
  for (int32_t index = 1; index <= category_count_; ++index) {
    const DispatchDriver category = Category(categories, index);
    const bool checked = list_.GetCheck(index - 1);
    // A category whose state already matches its check is left alone, so unchanged categories
    // cause no redraw.
    if (category.GetBool(kCategoryShown) == checked)
      continue;
    // The altitude is set only once, before the first real change; changed_ then stays 1.
    if (!changed_) {
      TheEngineState().active_map.Put(members::kMapAltitude, Variant::R8(kRedrawAltitude));
      changed_ = 1;
    }
    category.Put(kCategoryShown, Variant::Bool(checked));
  }
}

// Serves the Check all and Uncheck all buttons. Nothing reaches the engine until OK.
void CShowHideDialog::CheckEveryItem(bool check) {
  for (int item = 0; item < list_.GetItemCount(); ++item)
    list_.SetCheck(item, check);
}

// Notices from other controls, or other than a click or double click, return false as unhandled.
bool CShowHideDialog::OnListNotify(intptr_t notice) {
  const auto* header = reinterpret_cast<const NmHdr*>(notice);
  if (header == nullptr || header->hwnd_from != list_.GetSafeHwnd())
    return false;
  if (header->code != kNmClick && header->code != kNmDblClk)
    return false;
  const int item = reinterpret_cast<const NmItemActivate*>(notice)->item;
  // A click where there is no item (a negative index) counts as handled and changes nothing.
  if (item < 0)
    return true;
  if (header->code == kNmDblClk) {
    list_.SetCheck(item, !list_.GetCheck(item));
  } else {
    list_.SetItemState(item, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  }
  return true;
}

}  // namespace routewell
