#include "skyplate/purchase/save_imagery_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/environment.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_state.h"
#include "skyplate/resources.h"
#include "tests/support/test_support.h"

namespace {

using skyplate::CSaveImageryDlg;
using namespace platform::ui;

constexpr char kEnoughText[] =
    "Plase select the MapInfo Table Filename, tick the authorization check box and then click on "
    "the Purchase button to continue the transaction.";
constexpr char kTooFewText[] =
    "You do not have enough credits to complete the transaction. Please contact your supplier to "
    "purchase additional transactions.";

class SaveImageryDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "5000");
  }

  void UseScript(const std::string& text) {
    test_support::WriteFile(folder_ + "script.txt", text);
    platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT", folder_ + "script.txt");
  }

  skyplate::DialogGuard shared() {
    return {module_lock_, &skyplate::ModuleLock::purchase_dialog_closed};
  }

  // Handles the dialog's messages until the credit check's texts have arrived.
  static void WaitForCreditCheck(const CSaveImageryDlg& dialog) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until &&
           WindowTextOf(dialog.GetDlgItem(CSaveImageryDlg::kCreditMessage)).rfind("Checking", 0) ==
               0) {
      Msg msg;
      while (PeekMessage(&msg, 0, 0, 0, kPmRemove)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  const std::string folder_ = test_support::ScratchDirectory();
  const std::shared_ptr<skyplate::ModuleLock> module_lock_ =
      std::make_shared<skyplate::ModuleLock>();
  const uint8_t& closed_ = module_lock_->purchase_dialog_closed;
};

TEST_F(SaveImageryDialogTest, TheCreditCheckDecidesWhatTheUserCanReach) {
  const double tariff = skyplate::PurchaseTariff(821, 600);
  EXPECT_DOUBLE_EQ(tariff, 492600.0 / 552500.0);
  const struct {
    double credits;
    const char* credit_line;
    const char* purchase_line;
    bool enabled;
  } cases[] = {
      {1.0, "You currently have 1.00 credits available in your account.", kEnoughText, true},
      {tariff, "You currently have 0.89 credits available in your account.", kEnoughText, true},
      {0.0, "You currently have 0.00 credits available in your account.", kTooFewText, false},
      {-1.0, "Your premium imagery account is not recognised.",
       "Please contact your supplier to purchase premium imagery transactions.", false},
      {-9996.0, "WARNING: Unable to determine premium imagery account status.",
       "Purchase of premium imagery is not available at this time. Please try again later", false},
      {-9999.0, "WARNING: Unable to determine premium imagery account status.",
       "Purchase of premium imagery is not available at this time. Please try again later", false},
      {-5.0, "Not available...", kTooFewText, false},
  };
  for (const auto& c : cases) {
    CSaveImageryDlg dialog(skyplate::Resources(), tariff, 821, 600, 0, shared(),
                           [&c] { return c.credits; });
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(WindowTextOf(dialog.GetDlgItem(CSaveImageryDlg::kSizeCaption)),
              "The tariff for this 821 x 600 image will be:");
    EXPECT_EQ(WindowTextOf(dialog.GetDlgItem(CSaveImageryDlg::kTariff)), "0.89");
    WaitForCreditCheck(dialog);
    EXPECT_EQ(WindowTextOf(dialog.GetDlgItem(CSaveImageryDlg::kCreditMessage)), c.credit_line);
    EXPECT_EQ(WindowTextOf(dialog.GetDlgItem(CSaveImageryDlg::kPurchaseMessage)), c.purchase_line);
    for (const int id :
         {CSaveImageryDlg::kAuthorise, CSaveImageryDlg::kBrowse, CSaveImageryDlg::kTableFileName}) {
      EXPECT_EQ(IsWindowEnabled(dialog.GetDlgItem(id)), c.enabled) << c.credits << " " << id;
    }
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(platform::kIdOk)));
    dialog.DestroyWindow();
    EXPECT_EQ(closed_, 1);
  }
}

TEST_F(SaveImageryDialogTest, ABareNameBecomesAQualifiedTablePath) {
  UseScript("text \"You currently have*\": check 1022; type 1000 \"premium\"; click 1\n");
  CSaveImageryDlg dialog(skyplate::Resources(), 0.89, 821, 600, 0, shared(), [] { return 5.0; });
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.table_file_name(), folder_ + "premium.tab");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "premium.tab")) << "the write test leaves nothing";
}

TEST_F(SaveImageryDialogTest, NamesThatCannotBeUsedKeepTheDialogOpen) {
  test_support::WriteFile(folder_ + "old.tab", "kept");
  UseScript(
      "text \"You currently have*\": check 1022; type 1000 \"missing/x\"; click 1\n"
      "text \"You currently have*\": type 1000 \"old.tab\"; click 1\n"
      "text \"*old.tab already exists*Do you want to replace it?\": answer No\n"
      "text \"You currently have*\": click 2\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "1000");
  testing::internal::CaptureStderr();
  CSaveImageryDlg dialog(skyplate::Resources(), 0.89, 821, 600, 0, shared(), [] { return 5.0; });
  EXPECT_EQ(dialog.DoModal(), platform::kIdCancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Purchase Premuim Imagery\": Invalid TAB filename specified. Unable to "
            "continue. [answered OK]\n");
  EXPECT_EQ(test_support::ReadFile(folder_ + "old.tab"), "kept");
}

TEST_F(SaveImageryDialogTest, AFileChosenInTheChooserIsNotAskedAboutAgainAndIsReplaced) {
  test_support::WriteFile(folder_ + "old.tab", "replaced by the purchase");
  UseScript(
      "text \"You currently have*\": check 1022; click 1015\n"
      "caption \"Save premium image raster as...\": select 1120 \"old.tab\"; click 1\n"
      "text \"*old.tab already exists.*\": answer Yes\n"
      "text \"You currently have*\": click 1\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "1000");
  testing::internal::CaptureStderr();
  CSaveImageryDlg dialog(skyplate::Resources(), 0.89, 821, 600, 0, shared(), [] { return 5.0; });
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no second question";
  EXPECT_EQ(dialog.table_file_name(), folder_ + "old.tab");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "old.tab"));
}

TEST_F(SaveImageryDialogTest, ACheckThatEndsAfterTheCloseLeavesTheDialogAlone) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto worker_alive = std::make_shared<int>(0);
  const std::weak_ptr<int> worker_gone = worker_alive;
  {
    CSaveImageryDlg dialog(skyplate::Resources(), 0.89, 821, 600, 0, shared(),
                           [released, alive = std::move(worker_alive)] {
                             released.wait();
                             return 100.0;
                           });
    ASSERT_TRUE(dialog.Create());
    dialog.DestroyWindow();
  }
  EXPECT_EQ(closed_, 1);
  release.set_value();
  while (!worker_gone.expired())  // the check's thread has ended
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Msg msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, kPmRemove)) << "nothing was posted";
}

}  // namespace
