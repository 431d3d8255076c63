// The binary world file's container: a header, a table of sections and the sections, each a flat
// array of plain fixed-size records at an 8-byte aligned offset, so that a mapped file is read in
// place. A part of the engine adds its arrays as sections under a tag of its own; the reader
// checks every offset, size and record size against the file and names the byte that is wrong.
// Numbers are stored as the machine holds them (little-endian).
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// The first bytes of a binary world file; a text world file starts with "MAPWORLD 1".
inline constexpr std::string_view kWorldImageMagic{"MAPWBIN\x01", 8};

// A section's tag from four letters: SectionTag("ROAD").
constexpr uint32_t SectionTag(const char (&letters)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(letters[0])) |
         static_cast<uint32_t>(static_cast<unsigned char>(letters[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(letters[2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(letters[3])) << 24;
}

// A binary world that does not read: where and why.
class ImageError : public std::runtime_error {
 public:
  ImageError(uint64_t offset, const std::string& why) : std::runtime_error(why), offset_(offset) {}
  uint64_t offset() const { return offset_; }

 private:
  uint64_t offset_;
};

// The bytes of an image in memory, 8-byte aligned like a mapped file.
using ImageBytes = std::vector<uint64_t>;

class ImageWriter {
 public:
  template <typename Record>
  void Add(uint32_t tag, std::span<const Record> records) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) <= 8);
    AddBytes(tag, sizeof(Record), records.data(), records.size_bytes());
  }
  template <typename Record>
  void Add(uint32_t tag, const std::vector<Record>& records) {
    Add(tag, std::span<const Record>(records));
  }

  ImageBytes Finish() const;

 private:
  void AddBytes(uint32_t tag, uint32_t record_size, const void* data, size_t size);

  struct Pending {
    uint32_t tag;
    uint32_t record_size;
    std::vector<char> bytes;
  };
  std::vector<Pending> sections_;
};

class ImageReader {
 public:
  // Checks the header and the table of sections; throws ImageError.
  explicit ImageReader(std::span<const std::byte> image);

  // A section's records; throws ImageError when it is missing or is not an array of them.
  template <typename Record>
  std::span<const Record> Section(uint32_t tag) const {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) <= 8);
    const Entry& entry = Find(tag, sizeof(Record));
    return {reinterpret_cast<const Record*>(image_.data() + entry.offset),
            entry.size / sizeof(Record)};
  }
  // A section that must hold exactly 'count' records.
  template <typename Record>
  std::span<const Record> Section(uint32_t tag, size_t count) const {
    const std::span<const Record> records = Section<Record>(tag);
    if (records.size() != count)
      Fail(tag,
           "holds " + std::to_string(records.size()) + " records, not " + std::to_string(count));
    return records;
  }

  // Checks a section that tells where each of a list of pieces starts in an array of 'total'
  // elements, with one past the end: from 0, each piece at least 'at_least' long, ending at
  // the total.
  void CheckFirsts(uint32_t tag, std::span<const uint32_t> firsts, size_t total,
                   uint32_t at_least) const;

  // Where a record of a section lies, for errors about its contents.
  uint64_t OffsetOf(uint32_t tag, size_t record) const;
  [[noreturn]] void Fail(uint32_t tag, size_t record, const std::string& why) const;
  [[noreturn]] void Fail(uint32_t tag, const std::string& why) const;

 private:
  struct Entry {
    uint32_t tag;
    uint32_t record_size;
    uint64_t offset;
    uint64_t size;
  };
  const Entry& Find(uint32_t tag, size_t record_size) const;

  std::span<const std::byte> image_;
  std::span<const Entry> entries_;
  uint64_t table_offset_ = 0;
};

}  // namespace engine
