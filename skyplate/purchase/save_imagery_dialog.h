// The purchase dialog: states the tariff of a premium image, checks the account's credits in the
// background and lets the user choose the MapInfo table file and authorise the purchase. It buys
// nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"
#include "skyplate/dialog_worker.h"

namespace skyplate {

// Credits per image: one for every 552500 pixels.
double PurchaseTariff(int32_t width, int32_t height);

class CSaveImageryDlg : public platform::ui::CDialog {
 public:
  static constexpr int kTemplate = 1049;
  static constexpr int kTableFileName = 1000;
  static constexpr int kBrowse = 1015;
  static constexpr int kTariff = 1016;
  static constexpr int kSizeCaption = 1018;
  static constexpr int kPurchaseMessage = 1019;  // IDC_PURHCASE_MESSAGE
  static constexpr int kCreditMessage = 1021;    // IDC_CREDIT_MESSAGE
  static constexpr int kAuthorise = 1022;

  // Asks the service for the account's credits (negative values are statuses); runs on the
  // credit check's own thread.
  using CreditCheck = std::function<double()>;

  CSaveImageryDlg(const platform::ui::ModuleResources& resources, double tariff, int32_t width,
                  int32_t height, PLATFORM_HWND owner, DialogGuard guard,
                  CreditCheck check_credits);

  // After IDOK: the fully qualified path of the table file.
  const std::string& table_file_name() const { return table_file_name_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(platform::ui::CDataExchange* exchange) override;

 private:
  // What the credit check found: the two lines to show and whether the inputs open up.
  struct CreditReport {
    std::string credit_line;
    std::string purchase_line;
    bool enable_inputs = false;
  };
  static CreditReport DescribeCredits(double credits, double tariff);

  void ShowCreditReport();
  void Browse();
  void UpdatePurchaseButton(const std::string& name);
  // Qualifies and tests the table file name; false leaves the dialog open.
  bool ValidateTableFileName();

  double tariff_;
  std::string tariff_text_;
  std::string size_caption_;
  std::string table_file_name_;
  std::string browsed_file_name_;
  platform::ui::CButton authorise_;
  DialogGuard guard_;
  CreditCheck check_credits_;
  std::shared_ptr<CreditReport> report_ = std::make_shared<CreditReport>();
};

}  // namespace skyplate
