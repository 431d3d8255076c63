/*
 * ImageWriter collects each section's bytes under a tag and a record size, and Finish lays them
 * out in a zero-filled vector of 64-bit words: a 24-byte header, a table of 24-byte entries, then
 * the sections, each starting at a multiple of 8. ImageReader checks the header's magic, version
 * and size, the buffer's alignment and every table entry before any section is handed out. Find,
 * CheckFirsts and the Fail overloads then report problems as ImageError carrying the byte offset
 * of the header field, table entry or record at fault.
 */
#include "outside/engine/world_image.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// Version 2 stores the default contraction hierarchy; version 3 keeps the road segments' boxes
// quantized within their nodes' boxes, and the graph's nodes as the road points they lie at.
constexpr uint32_t kVersion = 3;

// The reader copies these 24 bytes out with memcpy, so the header is checked before the alignment
// check.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t section_count;
  uint64_t file_size;
};
static_assert(sizeof(Header) == 24);

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
uint64_t Aligned(uint64_t offset) {
  return (offset + 7) & ~uint64_t{7};
}

// Unpacks the tag low byte first, the order SectionTag packs it, and turns any byte outside
// printable ASCII into '?' so that messages stay readable.
std::string TagName(uint32_t tag) {
  std::string name;
  for (int shift = 0; shift < 32; shift += 8) {
    const char letter = static_cast<char>(tag >> shift & 0xff);
    name += letter >= ' ' && letter <= '~' ? letter : '?';
  }
  return name;
}

}  // namespace

void ImageWriter::AddBytes(uint32_t tag, uint32_t record_size, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  sections_.push_back({tag, record_size, std::vector<char>(bytes, bytes + size)});
}

ImageBytes ImageWriter::Finish() const {
  struct Entry {
    uint32_t tag;
    uint32_t record_size;
    uint64_t offset;
    uint64_t size;
  };
  std::vector<Entry> entries;
  // Sections follow the header and one Entry per section: with 3 sections they start at 24 + 3 *
  // 24 = 96, already aligned.
  uint64_t end = sizeof(Header) + sections_.size() * sizeof(Entry);
  for (const Pending& section : sections_) {
    // Each section starts at a multiple of 8, so records aligned to at most 8 can be read in
    // place; the gap before it stays zero.
    end = Aligned(end);
    entries.push_back({section.tag, section.record_size, end, section.bytes.size()});
    end += section.bytes.size();
  }
  // Rounding the total lets it divide into whole uint64_t words, and the zero fill leaves every
  // gap and the tail as zeros.
  end = Aligned(end);
  ImageBytes image(end / 8, 0);
  auto* bytes = reinterpret_cast<char*>(image.data());
  Header header{};
  std::memcpy(header.magic, kWorldImageMagic.data(), sizeof(header.magic));
  header.version = kVersion;
  header.section_count = static_cast<uint32_t>(sections_.size());
  header.file_size = end;
  std::memcpy(bytes, &header, sizeof(header));
  // With no sections the table is empty and nothing is copied.
  if (!entries.empty())
    std::memcpy(bytes + sizeof(Header), entries.data(), entries.size() * sizeof(Entry));
  for (size_t index = 0; index < sections_.size(); ++index) {
    // Empty sections get an entry but no bytes.
    if (!sections_[index].bytes.empty()) {
      std::memcpy(bytes + entries[index].offset, sections_[index].bytes.data(),
                  sections_[index].bytes.size());
    }
  }
  return image;
}

ImageReader::ImageReader(std::span<const std::byte> image) : image_(image) {
  Header header{};
  // The header comes first because every later check reads its fields.
  if (image.size() < sizeof(header))
    throw ImageError(image.size(), "the file ends inside its header");
  std::memcpy(&header, image.data(), sizeof(header));
  if (std::string_view(header.magic, sizeof(header.magic)) != kWorldImageMagic)
    throw ImageError(0, "it is not a binary world file");
  if (header.version != kVersion)
    throw ImageError(offsetof(Header, version),
                     "unknown version " + std::to_string(header.version) + ", this engine reads " +
                         std::to_string(kVersion) + " (build the file again)");
  // The size must match exactly, so a cut-off or extended file fails here and the error points at
  // the file_size field.
  if (header.file_size != image.size()) {
    throw ImageError(offsetof(Header, file_size), "the file holds " + std::to_string(image.size()) +
                                                      " bytes, not " +
                                                      std::to_string(header.file_size));
  }
  // Sections are read through reinterpret_cast, so the buffer itself must be 8-byte aligned, not
  // only the offsets within it.
  if (reinterpret_cast<uintptr_t>(image.data()) % 8 != 0)
    throw ImageError(0, "the image is not aligned in memory");
  table_offset_ = sizeof(Header);
  // Dividing the bytes left keeps the count from overflowing a product: a 120-byte image leaves 96
  // bytes, room for 4 entries.
  if (header.section_count > (image.size() - sizeof(Header)) / sizeof(Entry))
    throw ImageError(offsetof(Header, section_count), "the table of sections is cut off");
  entries_ = {reinterpret_cast<const Entry*>(image.data() + sizeof(Header)), header.section_count};
  for (size_t index = 0; index < entries_.size(); ++index) {
    const Entry& entry = entries_[index];
    const uint64_t at = table_offset_ + index * sizeof(Entry);
    // A record size of 0 is refused before it divides, and the size is compared with the bytes
    // after the offset rather than adding the two, so no sum can wrap.
    if (entry.record_size == 0 || entry.offset % 8 != 0 || entry.offset > image.size() ||
        entry.size > image.size() - entry.offset || entry.size % entry.record_size != 0) {
      throw ImageError(at, "section " + TagName(entry.tag) + " lies outside the file");
    }
  }
}

// The first entry with the tag wins, so a later entry with the same tag is never returned; a wrong
// record size is reported at that entry's place in the table.
const ImageReader::Entry& ImageReader::Find(uint32_t tag, size_t record_size) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [tag](const Entry& entry) { return entry.tag == tag; });
  if (found == entries_.end())
    throw ImageError(table_offset_, "section " + TagName(tag) + " is missing");
  if (found->record_size != record_size) {
    throw ImageError(
        table_offset_ + static_cast<uint64_t>(found - entries_.begin()) * sizeof(Entry),
        "section " + TagName(tag) + " has records of " + std::to_string(found->record_size) +
            " bytes, not " + std::to_string(record_size));
  }
  return *found;
}

// Example: with total 10 and at_least 1, {0, 4, 10} passes, while {0, 4, 4, 10} fails at index 2
// because the piece from 4 to 4 is empty.
void ImageReader::CheckFirsts(uint32_t tag, std::span<const uint32_t> firsts, size_t total,
                              uint32_t at_least) const {
  if (firsts.empty() || firsts.front() != 0)
    Fail(tag, "the first piece does not start at 0");
  for (size_t index = 1; index < firsts.size(); ++index) {
    // The first test keeps the unsigned subtraction after it from wrapping when the starts fall.
    if (firsts[index] < firsts[index - 1] || firsts[index] - firsts[index - 1] < at_least)
      Fail(tag, index, "a piece ends before it starts or is too short");
  }
  if (firsts.back() != total)
    Fail(tag, firsts.size() - 1, "the pieces do not end at the end of their array");
}

// Without a section of that tag the start of the table is returned, so an error about a missing
// section still names a byte.
uint64_t ImageReader::OffsetOf(uint32_t tag, size_t record) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [tag](const Entry& entry) { return entry.tag == tag; });
  return found == entries_.end() ? table_offset_ : found->offset + record * found->record_size;
}

void ImageReader::Fail(uint32_t tag, size_t record, const std::string& why) const {
  throw ImageError(OffsetOf(tag, record), "section " + TagName(tag) + ": " + why);
}

void ImageReader::Fail(uint32_t tag, const std::string& why) const {
  throw ImageError(OffsetOf(tag, 0), "section " + TagName(tag) + ": " + why);
}

}  // namespace engine
