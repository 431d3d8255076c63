// Premium imagery through Skyplate's exports against the premium service on loopback: buying
// an image, the result codes and their messages, the best resolution, preview details,
// remaining credits and the purchase dialog.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "outside/services/premium_service.h"
#include "platform/base/environment.h"
#include "platform/base/library.h"
#include "platform/net/connect_to.h"
#include "skyplate.h"
#include "tests/support/test_images.h"
#include "tests/support/test_support.h"

namespace {

// The same identifier is written to the registry by ProvisionAccount and credited at the service
// in SetUp.
constexpr char kAccount[] = "ACME-0001";
// Two of the result-code cases below end with this same message.
constexpr char kNotBilled[] =
    "Unable to process premium imagery request at this time. You have not been billed for this "
    "request. Please try again later.";

// The fixture runs a premium service on loopback with 10 credits for the account and routes the
// product's four endpoint host names to loopback ports through the connect-to environment
// variable. Tests then shape the service's answers with SetFaults.
class PremiumExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Start());
    ASSERT_TRUE(service_.SetCredits(kAccount, 10.0));
    // The first built-in endpoint is the service; the other three refuse connections.
    services::PremiumService closed(test_support::ScratchDirectory());
    ASSERT_TRUE(closed.Start());
    const int nobody = closed.port();
    closed.Stop();
    RouteEndpoints({service_.port(), nobody, nobody, nobody});
  }

  static void RouteEndpoints(const std::array<int, 4>& ports) {
    const char* const hosts[] = {"piws1.skyplate.localhost", "piws2.skyplate.localhost",
                                 "127.0.0.2", "127.0.0.3"};
    std::string table;
    for (size_t i = 0; i < ports.size(); ++i) {
      table +=
          (i == 0 ? "" : ",") + std::string(hosts[i]) + ":80:127.0.0.1:" + std::to_string(ports[i]);
    }
    platform::SetEnvironmentValue(platform::net::kConnectToVariable, table);
  }
  // Used when every endpoint must answer, so that failures come from the service's replies rather
  // than from refused connections.
  static void RouteEveryEndpointTo(int port) { RouteEndpoints({port, port, port, port}); }
  // Clears the routing so that it does not carry over into later tests.
  void TearDown() override {
    platform::SetEnvironmentValue(platform::net::kConnectToVariable, std::nullopt);
  }

  // Writes the account under the machine-wide Premium key; tests that skip this call exercise the
  // paths where no account exists.
  void ProvisionAccount() {
    test_support::ImportRegText(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Premium]\n"
        "\"AccountID\"=\"" +
        std::string(kAccount) + "\"\n");
  }

  template <typename Function>
  Function* Export(const char* name) {
    // Unlike the map fixture, no failure is recorded here when a lookup fails.
    return skyplate_.Find<Function>(name);
  }

  // Buys (purchase 1) or fetches a 64 by 48 image into 'path'.
  int16_t GetImagery(int16_t purchase, const std::string& path, double extent[4],
                     int16_t date_flag = 0) {
    // The sizes are passed by pointer. The remaining request arguments are fixed, so only the
    // purchase flag, the path and the date flag vary between calls.
    const int32_t width = 64, height = 48;
    return Export<decltype(AL_GetPremiumImagery)>("AL_GetPremiumImagery")(
        purchase, 4000000, 500000, 0.15, 26916, path.c_str(), &width, &height, date_flag, extent);
  }

  // Members are destroyed in reverse order, so the library object is destroyed before the service.
  services::PremiumService service_{test_support::ScratchDirectory()};
  platform::Library skyplate_ = test_support::LoadProduct("libskyplate.so");
  const std::string folder_ = test_support::ScratchDirectory();
};

TEST_F(PremiumExportsTest, APurchaseWritesTheImageAndItsExtentAndDebitsOnce) {
  ProvisionAccount();
  double extent[4] = {};
  ASSERT_EQ(GetImagery(1, folder_ + "bought.jpg", extent, 1), 1);
  const platform::gfx::Bitmap image = test_support::LoadImage(folder_ + "bought.jpg");
  EXPECT_EQ(image.width(), 64);
  EXPECT_EQ(image.height(), 48);
  EXPECT_LT(extent[0], extent[2]) << "upper left is left of lower right";
  EXPECT_GT(extent[1], extent[3]) << "upper left is above lower right";
  // The debit is the pixel count over 552500: 64 × 48 = 3072, and 3072 / 552500 ≈ 0.00556, leaving
  // about 9.99444 credits.
  EXPECT_DOUBLE_EQ(service_.Credits(kAccount), 10.0 - 64 * 48 / 552500.0);
}

// Each service code is mapped to a returned code and a message box, which this environment prints
// to stderr and answers OK. Code -9997 depends on the purchase flag: it returns -9997 when
// fetching but -9996 with the not-billed text when buying.
TEST_F(PremiumExportsTest, ResultCodesEndWithTheirMessageAndNoFile) {
  ProvisionAccount();
  const struct {
    int code;
    int16_t purchase;
    int16_t result;
    std::string message;
  } cases[] = {
      {-1, 1, -1,
       "Not authorized to view un-watermarked Premium Imagery. Please contact your supplier to "
       "register for the premium imagery service."},
      {-2, 1, -2,
       "You do not have enough credits to complete this operation. Please contact your supplier "
       "to register for the premium imagery service."},
      {-3, 0, -3, "Invalid request to the Aerolith Premium Imagery service."},
      {-9997, 0, -9997,
       "Unable to generate premium image. The TerraServer Premium Imagery Server may be down for "
       "maintenance?"},
      {-9997, 1, -9996, kNotBilled},
      {-9999, 0, -9999, kNotBilled},
  };
  for (const auto& c : cases) {
    services::PremiumFaults faults;
    faults.result_code = c.code;
    service_.SetFaults(faults);
    const std::string path = folder_ + "code" + std::to_string(c.code) + ".jpg";
    // The extent is preset to 1..4 so that the check below can see whether a failing call wrote
    // it.
    double extent[4] = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetImagery(c.purchase, path, extent), c.result) << c.code;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "message box \"Aerolith Plus\": " + c.message + " [answered OK]\n")
        << c.code;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.code;
    EXPECT_EQ(extent[0], 1) << "the extent is left alone";
  }

  // A success code without an image returns 0 and fills all four extent values with -9999.
  services::PremiumFaults no_image;
  no_image.result_code = 0;
  no_image.no_image = true;
  service_.SetFaults(no_image);
  double empty[4] = {};
  EXPECT_EQ(GetImagery(0, folder_ + "empty.jpg", empty), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "empty.jpg"));
  for (const double value : empty)
    EXPECT_EQ(value, -9999.0) << "no image delivered";

  // A code outside the table is treated as success: the export returns 1 and writes the file.
  services::PremiumFaults unknown_code;
  unknown_code.result_code = 5;
  service_.SetFaults(unknown_code);
  double extent[4] = {};
  EXPECT_EQ(GetImagery(0, folder_ + "five.jpg", extent), 1) << "a code not in the table succeeds";
  EXPECT_TRUE(std::filesystem::exists(folder_ + "five.jpg"));
}

// Without an account, a purchase shows the not-available message, returns -1 and sends no request;
// the credits check returns -1, again without a request.
TEST_F(PremiumExportsTest, APurchaseWithoutAnAccountAsksNothingOfTheService) {
  double extent[4] = {};
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetImagery(1, folder_ + "x.jpg", extent), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("message box \"Aerolith Plus\": Premium "
                                                        "imagery is not available"),
            std::string::npos);
  EXPECT_EQ(service_.requests().Count(), 0u);
  EXPECT_EQ(Export<decltype(AL_PremiumCheckRemainingCredits)>("AL_PremiumCheckRemainingCredits")(),
            -1.0);
  EXPECT_EQ(service_.requests().Count(), 0u);

  // Without a purchase the requests go out with the empty identifier.
  EXPECT_EQ(GetImagery(0, folder_ + "free.jpg", extent), 1);
  EXPECT_GT(service_.requests().Count(), 0u);
}

TEST_F(PremiumExportsTest, AFileThatCannotBeWrittenIsExplained) {
  ProvisionAccount();
  double extent[4] = {};
  testing::internal::CaptureStderr();
  // The parent folder does not exist, so the write fails after delivery; the export returns 0 and
  // explains the failure in a message.
  EXPECT_EQ(GetImagery(1, folder_ + "missing/bought.jpg", extent), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "The premium image was delivered but could not be written to "),
            std::string::npos);
}

// For best resolution, a service answer of -1 makes the export return 0 and leave the caller's 42
// in place, while 0.3 and 0.0 are written and return 1. For preview details, -1 is turned into
// 4326, any other answer, -2 included, is passed through, and the export returns 1 each time.
TEST_F(PremiumExportsTest, BestResolutionAndPreviewDetails) {
  auto* best = Export<decltype(AL_GetPremiumBestResolution)>("AL_GetPremiumBestResolution");
  auto* preview = Export<decltype(AL_PreviewImageDetails)>("AL_PreviewImageDetails");
  const struct {
    double answer;
    int16_t result;
    double written;
  } resolutions[] = {{0.3, 1, 0.3}, {0.0, 1, 0.0}, {-1.0, 0, 42.0}};
  for (const auto& c : resolutions) {
    services::PremiumFaults faults;
    faults.best_resolution = c.answer;
    service_.SetFaults(faults);
    double value = 42.0;
    EXPECT_EQ(best(4000000, 500000, 1.0, 26916, 600, 800, &value), c.result) << c.answer;
    EXPECT_EQ(value, c.written) << c.answer;
  }
  for (const auto& [answer, written] : {std::pair{-1, 4326}, std::pair{-2, -2}, std::pair{7, 7}}) {
    services::PremiumFaults faults;
    faults.preview_details = answer;
    service_.SetFaults(faults);
    int32_t value = 0;
    EXPECT_EQ(preview(4000000, 500000, 1.0, 26916, 600, 800, &value), 1);
    EXPECT_EQ(value, written) << answer;
  }
}

// The three statuses depend on which endpoints answer. With every connection refused, the check
// returns -9996. With only the first endpoint answering, and only with a fault, it still returns
// -9996 because the last endpoint did not answer. Once all four are routed to the faulting
// service, it returns -9999.
TEST_F(PremiumExportsTest, RemainingCreditsAndTheirStatuses) {
  ProvisionAccount();
  auto* credits =
      Export<decltype(AL_PremiumCheckRemainingCredits)>("AL_PremiumCheckRemainingCredits");
  EXPECT_EQ(credits(), 10.0);
  services::PremiumFaults refused;
  refused.refuse_connections = true;
  service_.SetFaults(refused);
  EXPECT_EQ(credits(), -9996.0) << "no endpoint answered";
  services::PremiumFaults fault;
  // SetFaults replaces the whole fault set, so connections are no longer refused and the service
  // now answers with a fault.
  fault.soap_fault = true;
  service_.SetFaults(fault);
  EXPECT_EQ(credits(), -9996.0) << "the last endpoint did not answer";
  RouteEveryEndpointTo(service_.port());
  EXPECT_EQ(credits(), -9999.0) << "every endpoint answered, none with a result";
}

TEST_F(PremiumExportsTest, ThePurchaseDialogHandsBackTheTablePath) {
  // Scripts are read when the first dialog of the process opens.
  test_support::UseUiScript(
      "text \"Premium imagery is not available*\": answer OK\n"
      "text \"You currently have 10.00 credits*\": check 1022; type 1000 \"" +
      folder_ + "premium\"; click 1\n");
  auto* purchase = Export<decltype(AL_PurchasePremiumImagery)>("AL_PurchasePremiumImagery");
  // 264 bytes, large enough for the returned path.
  char path[264];
  std::strcpy(path, "untouched");
  EXPECT_EQ(purchase(821, 600, path), -1) << "no account";
  EXPECT_STREQ(path, "untouched");

  ProvisionAccount();
  EXPECT_EQ(purchase(821, 600, path), 1);
  EXPECT_EQ(std::string(path), folder_ + "premium.tab");

  // With no rule left for the dialog, the script waits only 100 ms before the dialog is treated as
  // cancelled; the export then returns 0 and empties the path.
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "100");
  testing::internal::CaptureStderr();
  EXPECT_EQ(purchase(821, 600, path), 0) << "no rule left: cancelled";
  // Discards the captured output of the cancelled dialog.
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(path, "");
}

TEST_F(PremiumExportsTest, ClosingTheDialogsWhileTheCreditsAreInFlight) {
  ProvisionAccount();
  services::PremiumFaults slow;
  // Each credits answer is delayed by 1500 ms, so the dialogs below are gone before their answers
  // arrive.
  slow.answer_delay_ms = 1500;
  service_.SetFaults(slow);
  char path[264] = "x";
  // Nobody at the screen: each dialog closes at once, its credits question still unanswered.
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      Export<decltype(AL_PurchasePremiumImagery)>("AL_PurchasePremiumImagery")(821, 600, path), 0);
  Export<decltype(AL_AboutBox)>("AL_AboutBox")("Aerolith", 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("dialog \"Purchase Premuim Imagery\": nobody at the screen"),
            std::string::npos);
  EXPECT_NE(said.find("dialog \"About Aerolith\": nobody at the screen"), std::string::npos);
  // The answers arrive after the close and are dropped; nothing may touch the gone dialogs.
  // Wait for both questions, then for their answers to be read, before the test ends.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (service_.requests().Count() < 2 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(service_.requests().Count(), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
}

// An encryption library that throws: no exception leaves a premium export, each reports its
// failure. Skyplate is loaded from a folder of its own, beside that library.
TEST(PremiumExportGuardTest, AnEncryptionLibraryThatThrowsNeverThrowsThroughAnExport) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Premium]\n"
      "\"AccountID\"=\"ACME-0001\"\n");
  const std::string folder = test_support::ScratchDirectory();
  // PRODUCT_LIBRARY_DIR and THROWING_ENCRYPTION_LIBRARY are macros. The throwing library is copied
  // under the name alencryption.dll, which places it beside the copied product library.
  std::filesystem::copy_file(std::string(PRODUCT_LIBRARY_DIR) + "/libskyplate.so",
                             folder + "libskyplate.so");
  std::filesystem::copy_file(THROWING_ENCRYPTION_LIBRARY, folder + "alencryption.dll");
  const platform::Library skyplate = platform::Library::Load(folder + "libskyplate.so");
  ASSERT_TRUE(skyplate.IsLoaded());

  // Every output starts at a value that shows what a failing export does: detail is reset to 0,
  // best stays at 42, credits read -9999, and imagery returns 0. EXPECT_NO_THROW wraps each
  // EXPECT_EQ, so both the absence of an exception and the result are checked.
  int32_t detail = 5;
  EXPECT_NO_THROW(
      EXPECT_EQ(skyplate.Find<decltype(AL_PreviewImageDetails)>("AL_PreviewImageDetails")(
                    4000000, 500000, 1.0, 26916, 600, 800, &detail),
                0));
  EXPECT_EQ(detail, 0);
  double best = 42.0;
  EXPECT_NO_THROW(
      EXPECT_EQ(skyplate.Find<decltype(AL_GetPremiumBestResolution)>("AL_GetPremiumBestResolution")(
                    4000000, 500000, 1.0, 26916, 600, 800, &best),
                0));
  EXPECT_EQ(best, 42.0);
  EXPECT_NO_THROW(EXPECT_EQ(
      skyplate.Find<decltype(AL_PremiumCheckRemainingCredits)>("AL_PremiumCheckRemainingCredits")(),
      -9999.0));
  const int32_t width = 64, height = 48;
  double extent[4] = {};
  EXPECT_NO_THROW(EXPECT_EQ(
      skyplate.Find<decltype(AL_GetPremiumImagery)>("AL_GetPremiumImagery")(
          1, 4000000, 500000, 0.15, 26916, (folder + "a.jpg").c_str(), &width, &height, 0, extent),
      0));
}

}  // namespace
