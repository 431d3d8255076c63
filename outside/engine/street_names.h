// Street names as an address search compares them: written forms normalised (case, punctuation,
// street types and directions in every common spelling, ordinal words), an index from the
// normalised name to its road records, and ranked near misses for names that match none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/engine/world.h"

namespace engine {

// "N. Main Street" and "north main st" both give "n main st".
std::string NormalizedStreetName(std::string_view name);

class StreetIndex {
 public:
  explicit StreetIndex(const World& world);

  // The road records whose normalised name is this normalised name, in the world's order.
  const std::vector<uint32_t>& RoadsNamed(const std::string& normalized) const;
  // Normalised names close to one that matches nothing, closest first: the same name part
  // within a few typing slips, its street type or direction perhaps different.
  std::vector<std::string> NearMisses(const std::string& normalized, size_t count) const;

 private:
  std::unordered_map<std::string, std::vector<uint32_t>> roads_by_name_;
  std::unordered_map<std::string, std::vector<std::string>> names_by_word_;
};

}  // namespace engine
