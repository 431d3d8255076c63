// The dialog that lists the active map's place categories (kinds of points of interest) with a
// check box each and, on OK, makes the engine show exactly the checked ones.
#pragma once

#include <cstdint>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"

namespace routewell {

class CShowHideDialog : public platform::ui::CDialog {
 public:
  static constexpr int kTemplateId = 2030;

  explicit CShowHideDialog(PLATFORM_HWND parent);

  // Whether OK changed the visibility of at least one category.
  bool changed() const { return changed_ != 0; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;

 private:
  void ListCategories();
  void ApplyCheckedCategories();
  void CheckEveryItem(bool check);
  // A click selects the item under it; a double click toggles its check box.
  bool OnListNotify(intptr_t notice);

  platform::ui::CTabCtrl tab_;
  platform::ui::CButton check_all_;
  platform::ui::CButton uncheck_all_;
  platform::ui::CListCtrl list_;
  int32_t category_count_ = 0;
  uint8_t changed_ = 0;
};

}  // namespace routewell
