// The About box: the product's picture and title, the maker's address, a legal notice and a
// link to the maker's web site.
#pragma once

#include <string>

#include "common/dialogs/static_link.h"
#include "platform/ui/framework/cdialog.h"

namespace common {

class CAboutBox : public platform::ui::CDialog {
 public:
  static constexpr int kTemplate = 2021;
  static constexpr int kTitleStatic = 2027;
  static constexpr int kLegalNotice = 2036;
  static constexpr int kWebLink = 2034;
  static constexpr int kLegalNoticeString = 101;

  CAboutBox(const platform::ui::ModuleResources& resources, std::string title, PLATFORM_HWND owner);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;

 private:
  void PaintTitle();

  std::string title_;
  platform::ui::CStatic title_static_;
  platform::ui::CStatic legal_notice_;
  CStaticLink web_link_;
};

}  // namespace common
