/*
 * Converts between bytes and Base64 text. The encoder packs each group of up to three bytes into
 * 24 bits and emits four digits from kDigits, padding short groups with "=". The decoder gathers
 * digits six bits at a time and emits bytes after every fourth digit, counting each "=" as a zero
 * digit.
 */
#include "platform/net/base64.h"

#include <algorithm>

namespace platform::net {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 76;

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  // Marks every character outside the alphabet, including "=", which Base64Decode handles before
  // it calls this.
  return -1;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes, Base64Lines lines) {
  std::string encoded;
  // Reserves four characters for each started group of three bytes, plus two for each CR LF per 57
  // bytes. For 60 bytes that is 80 + 2 = 82.
  encoded.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 57 * 2);
  size_t line = 0;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t j = 0; j < 3; ++j)
      group = group << 8 | (j < count ? bytes[i + j] : 0u);
    for (size_t j = 0; j < 4; ++j)
      encoded += j <= count ? kDigits[(group >> (18 - 6 * j)) & 63] : '=';
    line += 4;
    // A line is complete after 57 whole bytes; a padded group never completes one.
    if (lines == Base64Lines::kBrokenAt76 && line == kLineLength && count == 3) {
      encoded += "\r\n";
      line = 0;
    }
  }
  return encoded;
}

std::string Base64Encode(std::string_view bytes, Base64Lines lines) {
  return Base64Encode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      lines);
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int digits = 0;
  int padding = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if (c == '=') {
      // Padding fills the third or fourth place of the last group only.
      if (digits < 2)
        return std::nullopt;
      ++padding;
      group <<= 6;
      if (++digits == 4) {
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        // Each "=" drops one byte from the group, so one "=" leaves two bytes and two leave one.
        if (padding == 1)
          bytes.push_back(static_cast<uint8_t>(group >> 8));
        digits = 0;
        group = 0;
      }
      continue;
    }
    const int value = DigitValue(c);
    // Once any padding has been seen, a further digit is refused, so padding can only close the
    // text.
    if (value < 0 || padding > 0)
      return std::nullopt;
    group = group << 6 | static_cast<uint32_t>(value);
    if (++digits == 4) {
      bytes.push_back(static_cast<uint8_t>(group >> 16));
      bytes.push_back(static_cast<uint8_t>(group >> 8));
      bytes.push_back(static_cast<uint8_t>(group));
      digits = 0;
      group = 0;
    }
  }
  if (digits != 0)
    return std::nullopt;
  return bytes;
}

}  // namespace platform::net
