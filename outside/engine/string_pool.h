// The texts of a binary world, each stored once in one pool and named by its number, so that a
// road record holds four numbers where the editable world holds four strings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/engine/world_image.h"

namespace engine {

class StringPoolWriter {
 public:
  uint32_t Add(std::string_view text);
  void Write(ImageWriter& image) const;

 private:
  std::unordered_map<std::string, uint32_t> numbers_;
  std::vector<uint32_t> offsets_{0};
  std::vector<char> characters_;
};

class StringPool {
 public:
  explicit StringPool(const ImageReader& image);

  size_t size() const { return offsets_.size() - 1; }
  std::string_view operator[](uint32_t number) const {
    return {characters_.data() + offsets_[number], offsets_[number + 1] - offsets_[number]};
  }
  // Throws ImageError at the record that holds a number that names no text.
  void Check(const ImageReader& image, uint32_t tag, size_t record, uint32_t number) const {
    if (number >= size())
      image.Fail(tag, record, "text " + std::to_string(number) + " does not exist");
  }

 private:
  std::span<const uint32_t> offsets_;
  std::span<const char> characters_;
};

}  // namespace engine
