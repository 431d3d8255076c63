#include "outside/engine/street_names.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace engine {

namespace {

struct Spelling {
  std::string_view written;
  std::string_view normal;
};

// Street types and directions as written in addresses, to the short form.
constexpr Spelling kSpellings[] = {
    {"street", "st"},    {"str", "st"},       {"avenue", "ave"},     {"av", "ave"},
    {"aven", "ave"},     {"road", "rd"},      {"boulevard", "blvd"}, {"boul", "blvd"},
    {"drive", "dr"},     {"drv", "dr"},       {"lane", "ln"},        {"court", "ct"},
    {"place", "pl"},     {"highway", "hwy"},  {"hiway", "hwy"},      {"parkway", "pkwy"},
    {"pky", "pkwy"},     {"terrace", "ter"},  {"terr", "ter"},       {"circle", "cir"},
    {"circ", "cir"},     {"square", "sq"},    {"trail", "trl"},      {"expressway", "expy"},
    {"freeway", "fwy"},  {"alley", "aly"},    {"crossing", "xing"},  {"point", "pt"},
    {"plaza", "plz"},    {"route", "rte"},    {"turnpike", "tpke"},  {"north", "n"},
    {"south", "s"},      {"east", "e"},       {"west", "w"},         {"northeast", "ne"},
    {"northwest", "nw"}, {"southeast", "se"}, {"southwest", "sw"},   {"first", "1st"},
    {"second", "2nd"},   {"third", "3rd"},    {"fourth", "4th"},     {"fifth", "5th"},
    {"sixth", "6th"},    {"seventh", "7th"},  {"eighth", "8th"},     {"ninth", "9th"},
    {"tenth", "10th"},   {"saint", "st"},     {"mount", "mt"},       {"interstate", "i"},
};

// The short forms that are types or directions: they tell streets of one name apart, but a
// near miss may differ in them.
constexpr std::string_view kQualifiers[] = {
    "st",  "ave", "rd",   "blvd", "dr",  "ln", "ct", "pl", "hwy", "pkwy", "ter", "cir", "sq",
    "trl", "way", "expy", "fwy",  "aly", "n",  "s",  "e",  "w",   "ne",   "nw",  "se",  "sw"};

bool IsQualifier(std::string_view word) {
  return std::find(std::begin(kQualifiers), std::end(kQualifiers), word) != std::end(kQualifiers);
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u >= 0x80) {
      word += static_cast<char>(std::tolower(u));
    } else if (c == '\'') {
      continue;  // "O'Brien" and "OBrien" are one name
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty())
    words.push_back(std::move(word));
  return words;
}

// The words of a normalised name that are not types or directions (all of them when every word
// is one: "North Rd").
std::vector<std::string> NameWords(const std::string& normalized) {
  std::vector<std::string> words = Words(normalized);
  std::vector<std::string> name;
  std::copy_if(words.begin(), words.end(), std::back_inserter(name),
               [](const std::string& word) { return !IsQualifier(word); });
  return name.empty() ? words : name;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : " ") + word;
  return text;
}

// Typing slips between two texts: letters left out, added, changed or swapped with the next.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string NormalizedStreetName(std::string_view name) {
  std::vector<std::string> words = Words(name);
  for (size_t i = 0; i < words.size(); ++i) {
    // "State Route" is two words that make one.
    if (i + 1 < words.size() && words[i] == "state" && words[i + 1] == "route") {
      words[i] = "sr";
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      continue;
    }
    for (const Spelling& spelling : kSpellings) {
      if (words[i] == spelling.written) {
        words[i] = spelling.normal;
        break;
      }
    }
  }
  return Joined(words);
}

StreetIndex::StreetIndex(const World& world) {
  for (size_t road = 0; road < world.roads.size(); ++road) {
    if (world.roads[road].name.empty())
      continue;
    auto [entry, added] = roads_by_name_.try_emplace(NormalizedStreetName(world.roads[road].name));
    entry->second.push_back(static_cast<uint32_t>(road));
    if (added) {
      for (const std::string& word : NameWords(entry->first))
        names_by_word_[word].push_back(entry->first);
    }
  }
}

const std::vector<uint32_t>& StreetIndex::RoadsNamed(const std::string& normalized) const {
  static const std::vector<uint32_t> kNone;
  const auto found = roads_by_name_.find(normalized);
  return found == roads_by_name_.end() ? kNone : found->second;
}

std::vector<std::string> StreetIndex::NearMisses(const std::string& normalized,
                                                 size_t count) const {
  const std::vector<std::string> wanted_words = NameWords(normalized);
  const std::string wanted_name = Joined(wanted_words);
  std::set<std::string> candidates;
  for (const std::string& word : wanted_words) {
    const auto found = names_by_word_.find(word);
    if (found != names_by_word_.end())
      candidates.insert(found->second.begin(), found->second.end());
  }
  // Names sharing no word may still be a slip away ("Mian St"): those of a similar first letter
  // are few enough to measure only when sharing words found nothing.
  if (candidates.empty()) {
    for (const auto& [word, names] : names_by_word_) {
      if (!wanted_name.empty() && !word.empty() && word[0] == wanted_name[0] &&
          EditDistance(word, wanted_words.front()) <= 2) {
        candidates.insert(names.begin(), names.end());
      }
    }
  }
  const size_t allowed = std::max<size_t>(1, wanted_name.size() / 4);
  std::vector<std::pair<size_t, std::string>> ranked;
  for (const std::string& candidate : candidates) {
    const size_t name_slips = EditDistance(Joined(NameWords(candidate)), wanted_name);
    if (name_slips > allowed)
      continue;
    // The name part counts most; a different type or direction counts one.
    const size_t rank = 4 * name_slips + (candidate == normalized ? 0 : 1) +
                        std::min<size_t>(3, EditDistance(candidate, normalized));
    ranked.emplace_back(rank, candidate);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> names;
  for (size_t i = 0; i < ranked.size() && i < count; ++i)
    names.push_back(ranked[i].second);
  return names;
}

}  // namespace engine
