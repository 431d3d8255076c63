// Encrypting a payload of a premium request through the encryption library beside Skyplate,
// and the two warnings of the premium client.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skyplate/module_values.h"
#include "skyplate/premium/premium_types.h"

namespace skyplate {

inline constexpr size_t kPayloadBufferBytes = 1024;
inline constexpr char kEncryptionLibraryFile[] = "alencryption.dll";
inline constexpr char kPremiumCaption[] = "Aerolith Plus";

// Encrypts the text's bytes with ALE_EncryptBytes of "alencryption.dll" in the module
// directory, loaded for this call only. `length` is written only when the library was called;
// a missing library or export shows "Internal error: Unable to load alencryption.dll" over
// the host window and leaves the output alone. A text longer than the buffer is not passed on at
// all.
void EncryptServicePayload(const ModuleValues& values, std::string_view text,
                           std::array<uint8_t, kPayloadBufferBytes>& output, uint16_t& length);

// The encrypted payload as a request field: the bytes the library wrote, empty when it wrote
// none.
PremiumImageryService::Blob EncryptedPayload(const ModuleValues& values, std::string_view text);

// Whether an attempt's status asks for credentials (401 at the server, 407 at the proxy).
inline bool AsksForAuthorization(int http_status) {
  return http_status == 401 || http_status == 407;
}

// "Proxy Authorization required. Please check proxy settings." over the host window.
//
// Both warnings may come from a credits worker while the interface thread's timer deletes the
// splash screen, so their owner is the host window, never the splash.
void ShowProxyAuthorizationWarning(const ModuleValues& values);

}  // namespace skyplate
