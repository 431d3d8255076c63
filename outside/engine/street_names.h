// Street names as an address search compares them: written forms normalised (case, punctuation,
// street types and directions in every common spelling, ordinal words), an index from the
// normalised name to its road records, and ranked near misses for names that match none. The
// index is a set of sorted arrays in the binary world, read in place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "outside/engine/string_pool.h"
#include "outside/engine/world.h"
#include "outside/engine/world_image.h"

namespace engine {

// "N. Main Street" and "north main st" both give "n main st".
std::string NormalizedStreetName(std::string_view name);

class StreetIndex {
 public:
  // Reads the index's sections in place; the image and the texts must outlive the index. Throws
  // ImageError.
  StreetIndex(const ImageReader& image, const StringPool& texts, size_t road_count);
  // Adds the index of a world's street names to an image.
  static void Write(const World& world, StringPoolWriter& texts, ImageWriter& image);

  // The road records whose normalised name is this normalised name, in the world's order.
  std::span<const uint32_t> RoadsNamed(const std::string& normalized) const;
  // Normalised names close to one that matches nothing, closest first: the same name part
  // within a few typing slips, its street type or direction perhaps different.
  std::vector<std::string> NearMisses(const std::string& normalized, size_t count) const;

 private:
  struct WordName {
    uint32_t word;  // a text
    uint32_t name;  // the name's place among the names
  };

  // The place of a normalised name among the names, or the number of names when it is none.
  size_t NameIndex(std::string_view normalized) const;

  const StringPool& texts_;
  std::span<const uint32_t> names_;        // texts, in the order of their characters
  std::span<const uint32_t> first_roads_;  // per name, and one past the last
  std::span<const uint32_t> roads_;
  std::span<const WordName> words_;  // the name words of each name, by word
};

}  // namespace engine
