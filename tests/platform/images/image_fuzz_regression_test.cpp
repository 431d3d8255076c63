// Inputs the decoder fuzz targets found, each checked the way the targets check: a decoder
// gives a picture or a reason, and a picture written again in a lossless format reads back
// with the same colours and alpha.
#include <gtest/gtest.h>

#include "platform/gfx/image_file.h"
#include "tests/platform/images/image_test_support.h"

namespace {

using image_test::AsBytes;
using platform::gfx::DecodeImage;
using platform::gfx::EncodeImage;
using platform::gfx::ImageFormat;

std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

TEST(ImageFuzzRegressionTest, FoundInputsDecodeCleanlyAndRoundTrip) {
  const struct {
    const char* what;
    std::optional<ImageFormat> lossless;
    std::string bytes;
  } cases[] = {
      // A 124-byte header with an alpha mask and alpha zero everywhere: read opaque, like
      // 32-bit BI_RGB, so that writing it again as BI_RGB loses nothing.
      {"BMP bit fields, alpha all zero", ImageFormat::kBmp,
       FromHex("424da2000000000000008a0000007c00000003000000020000000100200003000000180000000000"
               "00000000000000000000000000000000ff0000ff000026000000000000ff73524742000000000000"
               "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
               "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
               "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
               "00000000000000000000000000000000000000000000000002000000010020000300000018000000"
               "000000000000000000000000000000000000ff0000ff0000ff000000000000ff7352474200000000"
               "00000000f60000000000004bb42530004cb326004db2260054ab0000000000000067452301ce8a46"
               "0234d069039c158d04035bb005")},
  };
  for (const auto& [what, lossless, bytes] : cases) {
    SCOPED_TRACE(what);
    const auto decoded = DecodeImage(AsBytes(bytes));
    ASSERT_NE(decoded.bitmap.has_value(), !decoded.error.empty());
    if (!decoded.bitmap || !lossless)
      continue;
    const auto again = DecodeImage(AsBytes(*EncodeImage(*decoded.bitmap, *lossless)));
    ASSERT_TRUE(again.bitmap) << again.error;
    image_test::ExpectSameColours(*decoded.bitmap, *again.bitmap);
  }
}

}  // namespace
