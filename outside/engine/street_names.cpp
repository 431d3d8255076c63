/*
 * Normalises street names to lower-case words with common types, directions and ordinals
 * shortened, and builds a name index into a world image. The writer groups roads by normalised
 * name in sorted order, stores each name's roads as a slice given by a running offset table, and
 * lists each name word with the number of its name, sorted by word. The reader checks those orders
 * and bounds. RoadsNamed finds a name by binary search; NearMisses gathers names that share a
 * word, or failing that a near first word, and ranks them by typing slips.
 */
#include "outside/engine/street_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace engine {

namespace {

constexpr uint32_t kNamesTag = SectionTag("SNAM");
constexpr uint32_t kFirstRoadsTag = SectionTag("SNFR");
constexpr uint32_t kRoadsTag = SectionTag("SNRD");
constexpr uint32_t kWordsTag = SectionTag("SNWD");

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
    // Bytes from 0x80 up stay in words, so multi-byte letters are not split; any other byte that
    // is not a letter or digit ends a word. "O'Brien St." gives "obrien" and "st".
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
  // "main st" gives "main"; "n rd" keeps both words, since each is a qualifier.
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
  // A full table of slips between prefixes; an adjacent swap costs one, so "mian" to "main" is 1
  // where a change of two letters would be 2.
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
      // Whole words only, first match; "saint" and "street" both become "st", so "Saint Paul
      // Street" normalises to "st paul st".
      if (words[i] == spelling.written) {
        words[i] = spelling.normal;
        break;
      }
    }
  }
  return Joined(words);
}

void StreetIndex::Write(const World& world, StringPoolWriter& texts, ImageWriter& image) {
  // The std::map keeps names in byte order and gathers every road of one normalised name in rising
  // road order; roads with no name are left out.
  std::map<std::string, std::vector<uint32_t>> roads_by_name;
  for (size_t road = 0; road < world.roads.size(); ++road) {
    if (!world.roads[road].name.empty())
      roads_by_name[NormalizedStreetName(world.roads[road].name)].push_back(
          static_cast<uint32_t>(road));
  }
  std::vector<uint32_t> names;
  // Starts at 0 and gains one entry per name, so name i's roads run from roads[first_roads[i]] up
  // to roads[first_roads[i + 1]].
  std::vector<uint32_t> first_roads{0};
  std::vector<uint32_t> roads;
  std::vector<std::pair<std::string, uint32_t>> words;
  for (const auto& [name, named] : roads_by_name) {
    for (const std::string& word : NameWords(name))
      words.emplace_back(word, static_cast<uint32_t>(names.size()));
    names.push_back(texts.Add(name));
    roads.insert(roads.end(), named.begin(), named.end());
    first_roads.push_back(static_cast<uint32_t>(roads.size()));
  }
  // Sorted by word, then name number: names "elm st", "main ave", "main st" give (elm, 0), (main,
  // 1), (main, 2).
  std::sort(words.begin(), words.end());
  std::vector<WordName> word_names;
  for (const auto& [word, name] : words)
    word_names.push_back({texts.Add(word), name});
  image.Add(kNamesTag, names);
  image.Add(kFirstRoadsTag, first_roads);
  image.Add(kRoadsTag, roads);
  image.Add(kWordsTag, word_names);
}

StreetIndex::StreetIndex(const ImageReader& image, const StringPool& texts, size_t road_count)
    : texts_(texts),
      names_(image.Section<uint32_t>(kNamesTag)),
      first_roads_(image.Section<uint32_t>(kFirstRoadsTag, names_.size() + 1)),
      roads_(image.Section<uint32_t>(kRoadsTag)),
      words_(image.Section<WordName>(kWordsTag)) {
  for (size_t index = 0; index < names_.size(); ++index) {
    texts.Check(image, kNamesTag, index, names_[index]);
    // Names must rise strictly, which rules out repeats and lets NameIndex binary-search them.
    if (index > 0 && !(texts[names_[index - 1]] < texts[names_[index]]))
      image.Fail(kNamesTag, index, "the street names are not in order");
  }
  image.CheckFirsts(kFirstRoadsTag, first_roads_, roads_.size(), 0);
  for (size_t index = 0; index < roads_.size(); ++index) {
    if (roads_[index] >= road_count)
      image.Fail(kRoadsTag, index, "a street names a road that does not exist");
  }
  for (size_t index = 0; index < words_.size(); ++index) {
    texts.Check(image, kWordsTag, index, words_[index].word);
    if (words_[index].name >= names_.size())
      image.Fail(kWordsTag, index, "a word names a street that does not exist");
    // Words may repeat, since one word can belong to several names, but must never fall.
    if (index > 0 && texts[words_[index].word] < texts[words_[index - 1].word])
      image.Fail(kWordsTag, index, "the words are not in order");
  }
}

size_t StreetIndex::NameIndex(std::string_view normalized) const {
  // Gives names_.size() when no stored name equals the text, which RoadsNamed takes as no such
  // street.
  const auto found = std::lower_bound(
      names_.begin(), names_.end(), normalized,
      [this](uint32_t name, std::string_view text) { return texts_[name] < text; });
  return found != names_.end() && texts_[*found] == normalized
             ? static_cast<size_t>(found - names_.begin())
             : names_.size();
}

std::span<const uint32_t> StreetIndex::RoadsNamed(const std::string& normalized) const {
  const size_t name = NameIndex(normalized);
  if (name == names_.size())
    return {};
  return roads_.subspan(first_roads_[name], first_roads_[name + 1] - first_roads_[name]);
}

std::vector<std::string> StreetIndex::NearMisses(const std::string& normalized,
                                                 size_t count) const {
  const std::vector<std::string> wanted_words = NameWords(normalized);
  const std::string wanted_name = Joined(wanted_words);
  const auto by_word = [this](const WordName& entry, std::string_view word) {
    return texts_[entry.word] < word;
  };
  std::set<std::string> candidates;
  const auto add_name = [&](const WordName& entry) {
    candidates.emplace(texts_[names_[entry.name]]);
  };
  for (const std::string& word : wanted_words) {
    // Every name with any name word equal to one wanted is a candidate; the set drops repeats and
    // keeps them in text order.
    for (auto it = std::lower_bound(words_.begin(), words_.end(), word, by_word);
         it != words_.end() && texts_[it->word] == word; ++it) {
      add_name(*it);
    }
  }
  // Names sharing no word may still be a slip away ("Mian St"): those of a similar first letter
  // are few enough to measure only when sharing words found nothing.
  if (candidates.empty() && !wanted_name.empty()) {
    // The first byte of the name part: only words starting with it are measured against the wanted
    // first word, and kept within two slips.
    const std::string first_letter = wanted_name.substr(0, 1);
    for (auto it = std::lower_bound(words_.begin(), words_.end(), first_letter, by_word);
         it != words_.end() && texts_[it->word].starts_with(first_letter); ++it) {
      if (EditDistance(texts_[it->word], wanted_words.front()) <= 2)
        add_name(*it);
    }
  }
  // A quarter of the name part's length, at least one: "mian" allows 1, "washington" 2.
  const size_t allowed = std::max<size_t>(1, wanted_name.size() / 4);
  std::vector<std::pair<size_t, std::string>> ranked;
  for (const std::string& candidate : candidates) {
    // A shared word does not make the rest of the name close, so candidates too far off in their
    // name part are dropped here.
    const size_t name_slips = EditDistance(Joined(NameWords(candidate)), wanted_name);
    if (name_slips > allowed)
      continue;
    // The name part counts most; a different type or direction counts one.
    const size_t rank = 4 * name_slips + (candidate == normalized ? 0 : 1) +
                        std::min<size_t>(3, EditDistance(candidate, normalized));
    // For "main st": "main st" ranks 0; "main ave" ranks 0 + 1 + 3 = 4; "mian st" ranks 4 + 1 + 1
    // = 6.
    ranked.emplace_back(rank, candidate);
  }
  // Pairs sort by rank, then by name text, so ties come out alphabetically; at most count names
  // are returned, none when count is 0.
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> names;
  for (size_t i = 0; i < ranked.size() && i < count; ++i)
    names.push_back(ranked[i].second);
  return names;
}

}  // namespace engine
