/*
 * Turns a two-letter postal abbreviation into the full name of a state or the District of Columbia
 * by searching a fixed table in order, and hands any other text back unchanged.
 */
#include "outside/engine/state_names.h"

#include <strings.h>

#include <array>
#include <utility>

namespace engine {

namespace {

// Each abbreviation appears once, so the first match in the linear search is the only one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 51> kStates{{
    {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
    {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
    {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"},
}};

}  // namespace

std::string StateName(std::string_view text) {
  // Only text of exactly two characters is tried, so full names such as "Ohio" and longer text
  // pass through as they are.
  if (text.size() == 2) {
    for (const auto& [abbreviation, name] : kStates) {
      // Compares exactly two bytes ignoring ASCII case, so "oh", "Oh" and "OH" all give "Ohio"; a
      // pair in no entry, such as "XX", falls through unchanged.
      if (strncasecmp(text.data(), abbreviation.data(), 2) == 0)
        return std::string(name);
    }
  }
  return std::string(text);
}

}  // namespace engine
