#include "skyplate/about_box_with_credits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/messages.h"
#include "skyplate/resources.h"

namespace {

using skyplate::CAboutBoxWithCredits;
using namespace platform::ui;

// Handles this thread's messages until the credits field changes from "Retrieving...".
std::string CreditsShown(const CAboutBoxWithCredits& box) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string text;
  while ((text = WindowTextOf(box.GetDlgItem(CAboutBoxWithCredits::kCredits))) == "Retrieving..." &&
         std::chrono::steady_clock::now() < until) {
    Msg msg;
    while (PeekMessage(&msg, 0, 0, 0, kPmRemove))
      DispatchMessage(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return text;
}

TEST(AboutBoxWithCreditsTest, ShowsRetrievingUntilTheCreditsArrive) {
  const auto module_lock = std::make_shared<skyplate::ModuleLock>();
  const uint8_t& closed = module_lock->about_closed;
  std::promise<double> answer;
  std::shared_future<double> answered = answer.get_future().share();
  CAboutBoxWithCredits box(skyplate::Resources(), "Aerolith", 0,
                           {module_lock, &skyplate::ModuleLock::about_closed},
                           [answered] { return answered.get(); });
  ASSERT_TRUE(box.Create());
  EXPECT_EQ(box.GetWindowText(), "About Aerolith");
  EXPECT_EQ(WindowTextOf(box.GetDlgItem(CAboutBoxWithCredits::kCredits)), "Retrieving...");
  answer.set_value(12.0);
  EXPECT_EQ(CreditsShown(box), "12.00");
  box.DestroyWindow();
  EXPECT_EQ(closed, 1);
}

TEST(AboutBoxWithCreditsTest, CreditsAnswersBecomeTexts) {
  const struct {
    double credits;
    const char* text;
  } cases[] = {{0.0, "0.00"},
               {1234.567, "1234.57"},
               {-1.0, "Unknown account"},
               {-9996.0, "Not available..."},
               {-9999.0, "Not available..."},
               {-0.5, "Not available..."}};
  for (const auto& c : cases)
    EXPECT_EQ(CAboutBoxWithCredits::CreditsText(c.credits), c.text) << c.credits;
}

TEST(AboutBoxWithCreditsTest, AnAnswerAfterTheCloseIsDropped) {
  const auto module_lock = std::make_shared<skyplate::ModuleLock>();
  const uint8_t& closed = module_lock->about_closed;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto worker_alive = std::make_shared<int>(0);
  const std::weak_ptr<int> worker_gone = worker_alive;
  {
    CAboutBoxWithCredits box(skyplate::Resources(), "Aerolith", 0,
                             {module_lock, &skyplate::ModuleLock::about_closed},
                             [released, alive = std::move(worker_alive)] {
                               released.wait();
                               return 12.0;
                             });
    ASSERT_TRUE(box.Create());
    EXPECT_EQ(closed, 0);
    box.DestroyWindow();
  }
  EXPECT_EQ(closed, 1);
  release.set_value();
  while (!worker_gone.expired())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Msg msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, kPmRemove)) << "nothing was posted";
}

}  // namespace
