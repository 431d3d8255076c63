// Header lines as callers hand them over (one text, lines ended by CR LF, LF or CR) and as
// answers carry them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net_error.h"

namespace platform::net {

// Splits a block of header lines into single lines without their ends; empty lines are
// skipped. A line without "Name:" or with a control character other than a tab fails with
// kErrorInvalidParameter, so no caller text can end a header early and inject another.
NetResult<std::vector<std::string>> SplitHeaderLines(std::string_view text);

// The value of the first line "Name: value" whose name matches (without regard to case), with
// the blanks around it removed; nothing when no line has that name.
std::optional<std::string> FindHeaderValue(const std::vector<std::string>& lines,
                                           std::string_view name);

}  // namespace platform::net
