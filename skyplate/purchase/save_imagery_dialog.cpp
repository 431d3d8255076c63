/*
 * Runs the purchase dialog. The constructor formats the tariff and the size caption, marks the
 * guard open and wires the browse, authorise, file-name and destroy handlers. OnInitDialog shows
 * placeholder texts and starts the credit check on a worker, which posts kWmCreditsChecked back.
 * ShowCreditReport then opens up the inputs only when the credits cover the tariff. The purchase
 * button follows the file name and the authorise box, and OnOK ends the dialog only after
 * ValidateTableFileName has qualified the name, added .tab where needed and shown that the file
 * can be made.
 */
#include "skyplate/purchase/save_imagery_dialog.h"

#include <sys/file.h>

#include <cstdio>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_state.h"

namespace skyplate {
namespace {

using namespace platform::ui;

constexpr char kDialogCaption[] = "Purchase Premuim Imagery";
constexpr char kChooserTitle[] = "Save premium image raster as...";
constexpr char kInvalidName[] = "Invalid TAB filename specified. Unable to continue.";
// The credit check's texts are ready for the dialog.
constexpr unsigned kWmCreditsChecked = kWmApp + 0x49;

// One double is formatted into 64 bytes; snprintf cuts any longer output.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A dot is looked for only after the last slash or backslash. So "C:\maps.v2\plan" has no
// extension and gets ".tab", while "plan.tab" keeps its own.
bool HasExtension(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return path.find('.', separator == std::string::npos ? 0 : separator + 1) != std::string::npos;
}

// Whether a file can be made at the path, tested by making it for exclusive writing (replacing
// any file of that name) and deleting it again.
bool CanCreate(const std::string& path) {
  // A file that cannot be opened, or whose lock another holder has, gives false; otherwise the
  // result is whether the test file could be deleted again.
  const platform::UniqueFd file = platform::CreateFileForWriting(path);
  if (!file.valid() || flock(file.get(), LOCK_EX | LOCK_NB) != 0)
    return false;
  return platform::DeleteFile(path);
}

}  // namespace

double PurchaseTariff(int32_t width, int32_t height) {
  // The tariff is computed in double so large sizes cannot overflow int32. For example, 1105 x 500
  // = 552500 pixels, which is 1.00 credit.
  return static_cast<double>(width) * static_cast<double>(height) / 552500.0;
}

CSaveImageryDlg::CSaveImageryDlg(const ModuleResources& resources, double tariff, int32_t width,
                                 int32_t height, PLATFORM_HWND owner, DialogGuard guard,
                                 CreditCheck check_credits)
    : CDialog(resources, kTemplate, owner),
      tariff_(tariff),
      tariff_text_(Formatted("%.2lf", tariff)),
      guard_(guard),
      check_credits_(std::move(check_credits)) {
  char caption[96];
  std::snprintf(caption, sizeof caption, "The tariff for this %d x %d image will be:", width,
                height);
  size_caption_ = caption;
  // The guard is marked open before the window exists, and the destroy handler below marks it
  // closed however the dialog ends.
  guard_.MarkOpen();
  OnCommand(kBrowse, kBnClicked, [this] { Browse(); });
  // Ticking the box re-checks the button with the typed name, so the button needs both a name and
  // the tick.
  OnCommand(kAuthorise, kBnClicked, [this] { UpdatePurchaseButton(table_file_name_); });
  OnCommand(kTableFileName, kEnChange, [this] {
    table_file_name_ = WindowTextOf(GetDlgItem(kTableFileName));
    UpdatePurchaseButton(table_file_name_);
  });
  OnMessage(kWmCreditsChecked, [this](uintptr_t, intptr_t, intptr_t* result) {
    ShowCreditReport();
    *result = 0;
    return true;
  });
  OnMessage(kWmDestroy, [this](uintptr_t, intptr_t, intptr_t*) {
    guard_.MarkClosed();
    // This handler returns false, unlike the credit handler, so the message is not taken as
    // handled here.
    return false;
  });
}

bool CSaveImageryDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::platform::ui::SetWindowText(GetDlgItem(kCreditMessage),
                                "Checking Premium Image Account Information - Please wait...");
  ::platform::ui::SetWindowText(GetDlgItem(kPurchaseMessage), "");
  ::platform::ui::SetWindowText(GetDlgItem(kTariff), tariff_text_.c_str());
  ::platform::ui::SetWindowText(GetDlgItem(kSizeCaption), size_caption_.c_str());
  // The check asks the service, which may take as long as every endpoint's time-outs.
  StartDialogWorker<CreditReport>(
      guard_, GetSafeHwnd(), kWmCreditsChecked, report_,
      [check = check_credits_, tariff = tariff_] { return DescribeCredits(check(), tariff); });
  return true;
}

CSaveImageryDlg::CreditReport CSaveImageryDlg::DescribeCredits(double credits, double tariff) {
  CreditReport report{
      "Not available...",
      "Plase select the MapInfo Table Filename, tick the authorization check box and then click "
      "on the Purchase button to continue the transaction."};
  // Non-negative credits always get the count line, which the status branches below may replace.
  // For example, 5.0 credits against a tariff of 1.0 enables the inputs, while 0.5 keeps the count
  // and says there are not enough credits.
  if (credits >= 0)
    report.credit_line =
        Formatted("You currently have %.2lf credits available in your account.", credits);
  if (credits == -1) {
    report.credit_line = "Your premium imagery account is not recognised.";
    report.purchase_line = "Please contact your supplier to purchase premium imagery transactions.";
  } else if (credits == -9999 || credits == -9996) {
    report.credit_line = "WARNING: Unable to determine premium imagery account status.";
    report.purchase_line =
        "Purchase of premium imagery is not available at this time. Please try again later";
  } else if (credits < tariff) {
    report.purchase_line =
        "You do not have enough credits to complete the transaction. Please contact your "
        "supplier to purchase additional transactions.";
  } else {
    // Only this branch opens up the inputs, so every status and every shortfall leaves them
    // disabled.
    report.enable_inputs = true;
  }
  return report;
}

void CSaveImageryDlg::ShowCreditReport() {
  const CreditReport report = TakeWorkerResult(guard_, *report_);
  if (report.enable_inputs) {
    EnableWindow(GetDlgItem(kAuthorise), true);
    EnableWindow(GetDlgItem(kBrowse), true);
    EnableWindow(GetDlgItem(kTableFileName), true);
  }
  ::platform::ui::SetWindowText(GetDlgItem(kCreditMessage), report.credit_line.c_str());
  ::platform::ui::SetWindowText(GetDlgItem(kPurchaseMessage), report.purchase_line.c_str());
}

void CSaveImageryDlg::Browse() {
  const auto chosen =
      GetSaveFileName({GetSafeHwnd(), kChooserTitle, "MapInfo (*.tab)|*.tab||", "tab", "", true});
  if (!chosen)
    return;
  browsed_file_name_ = *chosen;
  ::platform::ui::SetWindowText(GetDlgItem(kTableFileName), chosen->c_str());
  UpdatePurchaseButton(browsed_file_name_);
}

void CSaveImageryDlg::UpdatePurchaseButton(const std::string& name) {
  // The purchase button needs a non-empty name and a ticked authorise box.
  EnableWindow(GetDlgItem(platform::kIdOk), !name.empty() && authorise_.GetCheck() == kBstChecked);
}

void CSaveImageryDlg::DoDataExchange(CDataExchange* exchange) {
  // This binds authorise_ to the check box that UpdatePurchaseButton reads.
  DDX_Control(exchange, kAuthorise, authorise_);
}

void CSaveImageryDlg::OnOK() {
  if (ValidateTableFileName())
    EndDialog(platform::kIdOk);
}

bool CSaveImageryDlg::ValidateTableFileName() {
  // Only a name that differs from the one last browsed is asked about when it would replace an
  // existing file.
  const bool ask_overwrite = table_file_name_ != browsed_file_name_;
  auto path = platform::FullPathName(table_file_name_);
  bool valid = path.has_value();
  if (valid) {
    if (!HasExtension(*path))
      *path += ".tab";
    // table_file_name_ takes the qualified path here, and the export returns it after IDOK.
    table_file_name_ = *path;
    valid = platform::DirectoryExists(platform::DirectoryOf(*path));
  }
  // Once the user is asked about replacing, the answer alone decides. Yes ends the dialog without
  // the creation test; no keeps the dialog open without the invalid-name warning.
  if (valid && ask_overwrite && platform::FileExists(*path)) {
    const std::string question = *path + " already exists\nDo you want to replace it?";
    return platform::MessageBox(GetSafeHwnd(), question, kChooserTitle,
                                platform::kMbYesNo | platform::kMbIconWarning) == platform::kIdYes;
  }
  if (valid)
    valid = CanCreate(*path);
  // A name that cannot be qualified, a missing directory and a file that cannot be made all end in
  // the same warning.
  if (!valid) {
    platform::MessageBox(GetSafeHwnd(), kInvalidName, kDialogCaption,
                         platform::kMbOk | platform::kMbIconWarning);
  }
  return valid;
}

}  // namespace skyplate
