// The settings store of a library: per-user sections under
// HKEY_CURRENT_USER\Software\<settings key>\<application name>, read and written by the host's
// scripts, and machine-wide sections under HKEY_LOCAL_MACHINE\SOFTWARE\<settings key>\<name>,
// provisioned by an administrator and only read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/win_app.h"

namespace common {

// The machine-wide read never yields more than this many bytes, terminating zero included.
inline constexpr uint32_t kMachineSettingBufferSize = 512;

// Copies a per-user setting (text up to its first zero byte) into 'out', or an empty text when
// it is missing. Creates the section key when it does not exist. 'out' must hold the value.
void ReadUserSetting(const platform::CWinApp& app, std::string_view section,
                     std::string_view value_name, char* out);

// The same read, as a string.
std::string UserSetting(const platform::CWinApp& app, std::string_view section,
                        std::string_view value_name);

// Stores a per-user setting as a string value; true on success.
bool WriteUserSetting(const platform::CWinApp& app, std::string_view section,
                      std::string_view value_name, std::string_view text);

// Copies a machine-wide setting into 'out' (at most 511 characters and a zero; empty when the
// key or value is missing or the value does not fit). Returns the result of closing the key:
// 0 when the section key exists, 6 when it does not.
int32_t ReadMachineSetting(const platform::CWinApp& app, std::string_view section,
                           std::string_view value_name, char* out);

// The same read, as a string.
std::string MachineSetting(const platform::CWinApp& app, std::string_view section,
                           std::string_view value_name);

}  // namespace common
