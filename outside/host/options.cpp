/*
 * Reads a command's options from a map keyed by long name. Value is the single lookup. Text,
 * Number, Integer and Numbers build on it, and an absent option always yields the caller's
 * fallback without any check. Text that is present goes through the strict ParseNumber and then a
 * range or count check. Any failure throws UsageError, with a message naming the option, which
 * gishost turns into exit code 2.
 */
#include "outside/host/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {
namespace {

// strtod must consume the whole text, so "4x" fails. The empty string fails. errno catches
// out-of-range input, and isfinite rejects the "inf" and "nan" that strtod accepts.
double ParseNumber(const std::string& name, const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || errno != 0 || !std::isfinite(value))
    throw UsageError("--" + name + ": \"" + text + "\" is not a number");
  return value;
}

}  // namespace

bool Options::Has(const std::string& name) const {
  return values_.count(name) != 0;
}

std::optional<std::string> Options::Value(const std::string& name) const {
  const auto found = values_.find(name);
  if (found == values_.end())
    return std::nullopt;
  return found->second;
}

std::string Options::Text(const std::string& name, const std::string& fallback) const {
  return Value(name).value_or(fallback);
}

// The bounds are inclusive, and the fallback is returned without being checked against them.
double Options::Number(const std::string& name, double fallback, double minimum,
                       double maximum) const {
  const auto text = Value(name);
  if (!text)
    return fallback;
  const double value = ParseNumber(name, *text);
  if (value < minimum || value > maximum) {
    throw UsageError("--" + name + ": " + *text + " is outside " + std::to_string(minimum) +
                     " to " + std::to_string(maximum));
  }
  return value;
}

int Options::Integer(const std::string& name, int fallback, int minimum, int maximum) const {
  // The int bounds and fallback are checked as doubles first. Then fractions are refused: "2.5"
  // fails because 2.5 ≠ 2, while "3.0" is accepted as 3. The message quotes the text as it was
  // given.
  const double value = Number(name, fallback, minimum, maximum);
  if (value != std::floor(value))
    throw UsageError("--" + name + ": " + Text(name, "") + " is not a whole number");
  return static_cast<int>(value);
}

std::vector<double> Options::Numbers(const std::string& name, size_t count,
                                     const std::vector<double>& fallback) const {
  const auto text = Value(name);
  if (!text)
    return fallback;
  std::vector<double> numbers;
  size_t start = 0;
  // The loop runs while start ≤ size, so the last piece is read too. "1,2" gives the pieces "1"
  // and "2" and stops with start 4 > 3. "1,2," also yields an empty piece, which ParseNumber
  // rejects.
  while (start <= text->size()) {
    const size_t comma = std::min(text->find(',', start), text->size());
    numbers.push_back(ParseNumber(name, text->substr(start, comma - start)));
    start = comma + 1;
  }
  // The count is checked only after every piece has parsed, so a bad number is reported before a
  // wrong count.
  if (numbers.size() != count) {
    throw UsageError("--" + name + " takes " + std::to_string(count) +
                     " numbers separated by commas");
  }
  return numbers;
}

}  // namespace host
