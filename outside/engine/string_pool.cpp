/*
 * Stores each distinct text once in one run of characters, numbered in the order the texts are
 * first added, with the offsets holding each text's start and one final end. The reader takes both
 * sections in place and checks the offsets.
 */
#include "outside/engine/string_pool.h"

namespace engine {

namespace {

constexpr uint32_t kOffsetsTag = SectionTag("STRO");
constexpr uint32_t kCharactersTag = SectionTag("STRC");

}  // namespace

uint32_t StringPoolWriter::Add(std::string_view text) {
  // A new text's number is the count of texts so far, which is offsets_.size() - 1 because
  // offsets_ starts as {0}. A repeated text keeps its first number and adds nothing. After "a" and
  // "bc", offsets_ is {0, 1, 3}.
  const auto [found, added] =
      numbers_.try_emplace(std::string(text), static_cast<uint32_t>(offsets_.size() - 1));
  if (added) {
    characters_.insert(characters_.end(), text.begin(), text.end());
    offsets_.push_back(static_cast<uint32_t>(characters_.size()));
  }
  return found->second;
}

void StringPoolWriter::Write(ImageWriter& image) const {
  image.Add(kOffsetsTag, offsets_);
  image.Add(kCharactersTag, characters_);
}

StringPool::StringPool(const ImageReader& image)
    : offsets_(image.Section<uint32_t>(kOffsetsTag)),
      characters_(image.Section<char>(kCharactersTag)) {
  if (offsets_.empty() || offsets_.front() != 0)
    image.Fail(kOffsetsTag, "the first text does not start at 0");
  for (size_t index = 1; index < offsets_.size(); ++index) {
    if (offsets_[index] < offsets_[index - 1] || offsets_[index] > characters_.size())
      image.Fail(kOffsetsTag, index, "a text lies outside the pool");
  }
}

}  // namespace engine
