// The purchase dialog: states the tariff of a premium image, checks the account's credits in the
// background and lets the user choose the MapInfo table file and authorise the purchase. It buys
// nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/critical_section.h"
#include "platform/ui/framework/cdialog.h"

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

  // Where the dialog and its credit check meet: the module lock and the module-wide flag that
  // says the dialog's window is gone.
  struct Shared {
    platform::CriticalSection& lock;
    uint8_t& dialog_closed;
  };
  // Asks the service for the account's credits (negative values are statuses); runs on the
  // credit check's own thread.
  using CreditCheck = std::function<double()>;

  CSaveImageryDlg(const platform::ui::ModuleResources& resources, double tariff, int32_t width,
                  int32_t height, PLATFORM_HWND owner, Shared shared, CreditCheck check_credits);

  // After IDOK: the fully qualified path of the table file.
  const std::string& table_file_name() const { return table_file_name_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  struct CreditReport;

  void StartCreditCheck();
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
  Shared shared_;
  CreditCheck check_credits_;
  std::shared_ptr<CreditReport> report_;
};

}  // namespace skyplate
