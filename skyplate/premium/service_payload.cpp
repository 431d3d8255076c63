/*
 * Encrypts request payloads by loading the encryption library for each call, copying the text into
 * a zeroed 1024-byte buffer and calling its export. EncryptedPayload turns the count written back
 * into a blob, so a failed load or an overlong text yields an empty blob. The proxy authorization
 * warning is shown from here too.
 */
#include "skyplate/premium/service_payload.h"

#include <cstring>
#include <string>

#include "platform/base/library.h"
#include "platform/ui/message_box.h"
#include "skyplate/skyplate_app.h"

namespace skyplate {
namespace {

// The export's contract: plaintext copy, output buffer, count in and out; result unused.
using EncryptBytesFunction = int32_t(const uint8_t*, uint8_t*, uint16_t*);

}  // namespace

void EncryptServicePayload(const ModuleValues& values, std::string_view text,
                           std::array<uint8_t, kPayloadBufferBytes>& output, uint16_t& length) {
  // The library's count and buffers hold 1024 bytes; a longer text would overrun them.
  if (text.size() > kPayloadBufferBytes)
    return;
  // Zero-padded to the full buffer, so the library always receives 1024 bytes, however short the
  // text is.
  std::array<uint8_t, kPayloadBufferBytes> plaintext{};
  std::memcpy(plaintext.data(), text.data(), text.size());
  output.fill(0);
  platform::Library library =
      platform::Library::Load(values.module_directory + kEncryptionLibraryFile);
  auto* encrypt =
      library.IsLoaded() ? library.Find<EncryptBytesFunction>("ALE_EncryptBytes") : nullptr;
  if (encrypt == nullptr) {
    platform::MessageBox(values.host_window, "Internal error: Unable to load alencryption.dll",
                         kSkyplateAppName, platform::kMbOk);
    return;
  }
  uint16_t count = static_cast<uint16_t>(text.size());
  encrypt(plaintext.data(), output.data(), &count);
  // The count the library writes back is clamped to the buffer size, so EncryptedPayload never
  // reads past the output array.
  length = count > kPayloadBufferBytes ? static_cast<uint16_t>(kPayloadBufferBytes) : count;
}

PremiumImageryService::Blob EncryptedPayload(const ModuleValues& values, std::string_view text) {
  std::array<uint8_t, kPayloadBufferBytes> output{};
  // length starts at 0, so the blob is empty whenever the library is not called.
  uint16_t length = 0;
  EncryptServicePayload(values, text, output, length);
  return PremiumImageryService::Blob(output.begin(), output.begin() + length);
}

void ShowProxyAuthorizationWarning(const ModuleValues& values) {
  platform::MessageBox(values.host_window,
                       "Proxy Authorization required. Please check proxy settings.",
                       kPremiumCaption, platform::kMbOk | platform::kMbIconWarning);
}

}  // namespace skyplate
