// Base64 (the standard alphabet with "=" padding) as SOAP carries base64Binary: the encoder
// can break its output into lines of 76 characters, each ended by CR LF, as the platform's SOAP
// client writes it; the decoder takes either form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

enum class Base64Lines {
  kOneLine,     // no line breaks at all
  kBrokenAt76,  // CR LF after every complete line of 76 characters (none after a shorter last)
};

std::string Base64Encode(std::span<const uint8_t> bytes, Base64Lines lines);
std::string Base64Encode(std::string_view bytes, Base64Lines lines);

// The bytes of a Base64 text; blanks, tabs, CR and LF anywhere are skipped. Nothing when a
// character is outside the alphabet, the padding is misplaced or the digits do not make whole
// groups of four.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform::net
