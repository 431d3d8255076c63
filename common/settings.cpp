/*
 * Reads and writes the settings through the registry. Per-user calls reach their section through
 * OpenUserSection, which creates each missing level below the software branch, so even a read
 * leaves the section key behind. Machine-wide reads open the whole path at once with query rights
 * only and create nothing. UserSetting grows its buffer until the value fits and keeps the text up
 * to the first zero byte, and ReadUserSetting copies that text out. ReadMachineSetting reads into
 * a fixed buffer with a cap, and MachineSetting wraps it in a string.
 */
#include "common/settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/registry/registry.h"

namespace common {
namespace {

namespace reg = platform::registry;

// One set of rights serves every level of the path: read for queries, create-subkey to make the
// missing levels, and set-value for WriteUserSetting.
constexpr uint32_t kSectionAccess = reg::kKeyRead | reg::kKeyCreateSubKey | reg::kKeySetValue;

// Opens (making what is missing) the per-user section key, as the class framework does: the
// software branch must exist; the settings key, application key and section are created.
reg::Status OpenUserSection(const platform::CWinApp& app, std::string_view section,
                            reg::ScopedKey& key) {
  reg::ScopedKey software, settings, application;
  // "Software" is only opened, never created. Any failing status is returned unchanged, and
  // callers only test it against success.
  if (const auto status =
          reg::OpenKey(reg::kCurrentUser, "Software", kSectionAccess, software.out());
      status != reg::kSuccess) {
    return status;
  }
  if (const auto status =
          reg::CreateKey(software.get(), app.RegistryKey(), kSectionAccess, settings.out());
      status != reg::kSuccess) {
    return status;
  }
  if (const auto status =
          reg::CreateKey(settings.get(), app.AppName(), kSectionAccess, application.out());
      status != reg::kSuccess) {
    return status;
  }
  return reg::CreateKey(application.get(), section, kSectionAccess, key.out());
}

// The value's bytes up to the first zero, whatever the value's type.
std::string TextUpToZero(const std::vector<uint8_t>& data) {
  // With no zero byte the whole value is kept. For example, the bytes "ab", 0, "cd" give "ab", and
  // a non-text value's bytes come back as characters.
  const auto zero = std::find(data.begin(), data.end(), uint8_t{0});
  return std::string(data.begin(), zero);
}

}  // namespace

std::string UserSetting(const platform::CWinApp& app, std::string_view section,
                        std::string_view value_name) {
  reg::ScopedKey key;
  if (OpenUserSection(app, section, key) != reg::kSuccess)
    return {};
  // The value may change size between asking and reading; ask again until it fits.
  std::vector<uint8_t> data(256);
  // When the query reports more data, the size it wrote back becomes the new buffer size. For
  // example, a 300-byte value first fails against 256 bytes, the buffer grows to 300, and the
  // second query succeeds.
  for (;;) {
    auto size = static_cast<uint32_t>(data.size());
    const auto status = reg::QueryValue(key.get(), value_name, nullptr, data.data(), &size);
    if (status == reg::kMoreData) {
      data.resize(size);
      continue;
    }
    if (status != reg::kSuccess)
      return {};
    // Trims the buffer to the bytes actually read, so a 10-byte value is not followed by 246 stale
    // bytes of the initial buffer.
    data.resize(size);
    return TextUpToZero(data);
  }
}

void ReadUserSetting(const platform::CWinApp& app, std::string_view section,
                     std::string_view value_name, char* out) {
  const std::string text = UserSetting(app, section, value_name);
  // Copies the text and its terminating zero, text.size() + 1 bytes. With a null 'out' the read,
  // and any creation of the section key, still happens.
  if (out != nullptr)
    std::memcpy(out, text.c_str(), text.size() + 1);
}

bool WriteUserSetting(const platform::CWinApp& app, std::string_view section,
                      std::string_view value_name, std::string_view text) {
  reg::ScopedKey key;
  if (OpenUserSection(app, section, key) != reg::kSuccess)
    return false;
  // The stored value counts its terminating zero, so "abc" is written as 4 bytes.
  std::vector<uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return reg::SetValue(key.get(), value_name, reg::kString, data.data(),
                       static_cast<uint32_t>(data.size())) == reg::kSuccess;
}

int32_t ReadMachineSetting(const platform::CWinApp& app, std::string_view section,
                           std::string_view value_name, char* out) {
  // For a settings key "K", application name "A" and section "S", the path is SOFTWARE\K\A\S.
  std::string path = "SOFTWARE\\" + app.RegistryKey() + "\\" + app.AppName() + "\\";
  path += section;
  // Emptied first, so every failure below leaves 'out' as an empty text.
  if (out != nullptr)
    out[0] = '\0';
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kLocalMachine, path, reg::kKeyQueryValue, key.out()) == reg::kSuccess) {
    uint8_t buffer[kMachineSettingBufferSize];
    // 'size' goes in as the capacity and comes back as the number of bytes read. A value longer
    // than 512 bytes fails the query and leaves 'out' empty.
    uint32_t size = sizeof buffer;
    if (reg::QueryValue(key.get(), value_name, nullptr, buffer, &size) == reg::kSuccess &&
        out != nullptr) {
      // A value of exactly 512 bytes without a zero still yields at most 511 characters.
      const auto* end =
          std::find(buffer, buffer + std::min(size, kMachineSettingBufferSize - 1), uint8_t{0});
      const auto length = static_cast<size_t>(end - buffer);
      std::memcpy(out, buffer, length);
      out[length] = '\0';
    }
  }
  // The result depends only on whether the key was opened, not on whether the value was found.
  return static_cast<int32_t>(key.Close());
}

std::string MachineSetting(const platform::CWinApp& app, std::string_view section,
                           std::string_view value_name) {
  // Needs no initialisation, because ReadMachineSetting writes a terminating zero into it before
  // anything else.
  char text[kMachineSettingBufferSize];
  ReadMachineSetting(app, section, value_name, text);
  return text;
}

}  // namespace common
