// Skyplate's drawn resources as the Parts fix them.
#include "skyplate/resources.h"

#include <gtest/gtest.h>

#include "platform/ui/avi_clip.h"

namespace {

TEST(SkyplateResourcesTest, ProgressClipIsTenFramesOf20By14OnItsKeyColour) {
  const auto bytes = skyplate::Resources().File("AVI", 108);
  ASSERT_TRUE(bytes.has_value());
  std::string error;
  const auto clip = platform::ui::ReadAviClip(*bytes, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width, 20);
  EXPECT_EQ(clip->height, 14);
  EXPECT_EQ(clip->microseconds_per_frame, 66667u);
  ASSERT_EQ(clip->frames.size(), 10u);
  // The animation control shows the first frame's top-left pixel as the dialog's background
  // (ACS_TRANSPARENT): it must be the key colour, not the satellite passing by.
  EXPECT_EQ(clip->frames[0].GetPixel(0, 0), platform::gfx::Rgb(255, 0, 255));
}

}  // namespace
