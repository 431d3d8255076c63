// The encryption library as Skyplate loads it, and the service's side of its cipher.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "outside/alencryption/ale_cipher.h"
#include "platform/base/library.h"
#include "skyplate/premium/service_payload.h"
#include "tests/support/test_support.h"

namespace {

using EncryptBytes = int32_t(const uint8_t*, uint8_t*, uint16_t*);

// Appends a slash so a file name can follow directly. PRODUCT_LIBRARY_DIR is a build-time
// definition.
std::string LibraryDirectory() {
  return std::string(PRODUCT_LIBRARY_DIR) + "/";
}

// Copies each byte into one char, with no decoding, so an opened payload can be compared with
// literal text.
std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Loads the library from the build's library directory and finds its export by name. It then
// checks the export against ale::Open: each accepted length must round-trip and reject tampering,
// and one length past the limit must be refused.
TEST(EncryptionLibraryTest, SealsWhatTheServiceOpensAndRefusesWhatWouldNotFit) {
  const platform::Library library =
      platform::Library::Load(LibraryDirectory() + "alencryption.dll");
  ASSERT_TRUE(library.IsLoaded()) << library.Error();
  // The export takes input, output and a length that goes both ways. On entry count is the
  // plaintext length; on return it is the sealed length, or 0 when the text is refused.
  auto* encrypt = library.Find<EncryptBytes>("ALE_EncryptBytes");
  ASSERT_NE(encrypt, nullptr);

  // Covers empty input, one byte and a middle length. 996 is the longest text whose sealed form
  // still fits 1024 bytes, so kSealOverhead is 28 (996 + 28 = 1024).
  for (const size_t length : {size_t{0}, size_t{1}, size_t{57}, size_t{996}}) {
    std::array<uint8_t, 1024> plaintext{};
    for (size_t i = 0; i < length; ++i)
      plaintext[i] = static_cast<uint8_t>('a' + i % 26);
    std::array<uint8_t, 1024> output{};
    uint16_t count = static_cast<uint16_t>(length);
    EXPECT_EQ(encrypt(plaintext.data(), output.data(), &count), 1);
    // The sealed size is exact, never padded: for 57 bytes, count must come back as 57 + 28 = 85.
    ASSERT_EQ(count, length + ale::kSealOverhead);
    const auto opened = ale::Open(std::span<const uint8_t>(output.data(), count));
    ASSERT_TRUE(opened.has_value()) << length;
    EXPECT_EQ(*opened, std::vector<uint8_t>(plaintext.begin(), plaintext.begin() + length));
    // A changed byte anywhere makes the payload unreadable.
    output[count / 2] ^= 1;
    // For the empty text count is 28, so byte 14 is flipped. A payload that carries no text is
    // still checked for tampering.
    EXPECT_FALSE(ale::Open(std::span<const uint8_t>(output.data(), count)).has_value());
  }

  // 997 bytes would seal to 1025: refused, nothing written past or into the buffer.
  std::array<uint8_t, 1024> plaintext{};
  // The buffer is larger than 1024 so that a write past the 1024-byte limit would still land in
  // bytes the test compares against zeros.
  std::array<uint8_t, 1100> output{};
  uint16_t count = 997;
  // Return 0 means refused, and count is reset to 0 rather than left at 997.
  EXPECT_EQ(encrypt(plaintext.data(), output.data(), &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(output, (std::array<uint8_t, 1100>{}));
}

// Sealing is randomised, so sealed bytes can only be checked by opening them, never by comparing
// them with an earlier seal.
TEST(EncryptionLibraryTest, TwoSealsOfOneTextDiffer) {
  const auto first = ale::Seal(std::span<const uint8_t>());
  const auto second = ale::Seal(std::span<const uint8_t>());
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Anything shorter than the fixed overhead cannot be a sealed payload, so Open gives no value
  // instead of reading past the span.
  EXPECT_FALSE(ale::Open(std::span<const uint8_t>(first->data(), ale::kSealOverhead - 1)));
}

// EncryptServicePayload fills a caller buffer and sets length. EncryptedPayload returns the sealed
// bytes. Both find the library through module_directory.
TEST(ServicePayloadTest, EncryptsThroughTheLibraryBesideSkyplate) {
  skyplate::ModuleValues values;
  values.module_directory = LibraryDirectory();
  std::array<uint8_t, skyplate::kPayloadBufferBytes> output{};
  uint16_t length = 0;
  testing::internal::CaptureStderr();
  skyplate::EncryptServicePayload(values, "xc=1.000000&yc=2.000000", output, length);
  // With the library present, nothing may be reported.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The query text is 23 bytes, so 23 + 28 = 51 bytes come back.
  ASSERT_EQ(length, 23 + ale::kSealOverhead);
  const auto opened = ale::Open(std::span<const uint8_t>(output.data(), length));
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(Text(*opened), "xc=1.000000&yc=2.000000");
  // Empty text still seals to a payload that opens to an empty vector, not to a failure.
  EXPECT_EQ(ale::Open(skyplate::EncryptedPayload(values, "")), std::vector<uint8_t>{});
}

TEST(ServicePayloadTest, AMissingLibraryWarnsOncePerPayloadAndLeavesTheLengthAlone) {
  skyplate::ModuleValues values;
  values.module_directory = test_support::ScratchDirectory();
  testing::internal::CaptureStderr();
  std::array<uint8_t, skyplate::kPayloadBufferBytes> output{};
  uint16_t length = 0;
  skyplate::EncryptServicePayload(values, "account", output, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(output, (std::array<uint8_t, skyplate::kPayloadBufferBytes>{}));
  EXPECT_TRUE(skyplate::EncryptedPayload(values, "query").empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"AerolithMapInfo\": Internal error: Unable to load alencryption.dll "
            "[answered OK]\n"
            "message box \"AerolithMapInfo\": Internal error: Unable to load alencryption.dll "
            "[answered OK]\n");

  // A library without the export is as good as none.
  test_support::WriteFile(values.module_directory + "alencryption.dll", "not a library");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(skyplate::EncryptedPayload(values, "query").empty());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to load alencryption.dll"),
            std::string::npos);
}

TEST(ServicePayloadTest, ATextLongerThanTheBufferIsNotPassedOn) {
  skyplate::ModuleValues values;
  values.module_directory = LibraryDirectory();
  // Text longer than the buffer is turned down without calling the library's length check.
  EXPECT_TRUE(skyplate::EncryptedPayload(values, std::string(1025, 'x')).empty());
  // 996 bytes is the longest text whose sealed form fits the 1024-byte buffer.
  EXPECT_EQ(skyplate::EncryptedPayload(values, std::string(996, 'x')).size(), 1024u);
  // One byte more than 996 seals to 1025 and comes back empty instead of truncated.
  EXPECT_TRUE(skyplate::EncryptedPayload(values, std::string(997, 'x')).empty());
}

}  // namespace
