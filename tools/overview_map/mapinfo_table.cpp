/*
 * Parses a MapInfo native table from the bytes of its four files into one Table. ParseTable
 * requires a non-empty .tab text, then reads the dBASE attribute file into fields and rows, then
 * reads the .map header for its scale and shift, and reads one object for each 4-byte entry of the
 * .id file. Objects are found in the .map by their byte offsets, and region vertices are pulled
 * through CoordStream, which follows the chain of coordinate blocks. A read past the end of any
 * file, or a count the file can't hold, throws an exception that ParseTable turns into an empty
 * result with the message.
 */
#include "tools/overview_map/mapinfo_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mapinfo {
namespace {

// The .map file's header block, its coordinate blocks and the object types read here.
constexpr size_t kMagicOffset = 0x100;
// The int32 at kMagicOffset must equal this value, otherwise the file is rejected.
constexpr int32_t kMagic = 42424242;
constexpr size_t kBoundsOffset = 0x110;
constexpr size_t kQuadrantOffset = 0x161;
constexpr size_t kScaleOffset = 0x170;
// Blocks are 512 bytes and aligned, so rounding an offset down to a multiple of kBlockSize gives
// the start of its block.
constexpr size_t kBlockSize = 512;
constexpr size_t kObjectBlockCenterOffset = 4;
// A coordinate block holds a used-byte count at bytes 2 to 3 and the next block's address at bytes
// 4 to 7; its data follows these 8 bytes.
constexpr size_t kCoordBlockHeaderSize = 8;

enum ObjectType : uint8_t {
  kPointCompressed = 0x01,
  kPoint = 0x02,
  kRegionCompressed = 0x0d,
  kRegion = 0x0e,
  kRectangleCompressed = 0x13,
  kRectangle = 0x14,
  kRegion450Compressed = 0x2e,
  kRegion450 = 0x2f,
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  // A file that can't be opened yields an empty string rather than an error.
  content << file.rdbuf();
  return content.str();
}

// Little-endian values at a position; throws when the file ends first.
template <typename T>
T ValueAt(const std::string& data, size_t offset) {
  // Offset is checked before the subtraction so the remaining size never underflows: with 10 bytes
  // of data, a uint32 at offset 8 leaves 2 bytes and throws.
  if (offset > data.size() || data.size() - offset < sizeof(T))
    throw std::runtime_error("file ends before offset " + std::to_string(offset));
  T value;
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return value;
}

std::string WithoutPadding(const std::string& value) {
  // Trailing NULs and spaces are removed; a value made only of padding becomes empty.
  const size_t end = value.find_last_not_of(std::string("\0 ", 2));
  return end == std::string::npos ? std::string() : value.substr(0, end + 1);
}

void ReadDbase(const std::string& data, Table& table) {
  table.dbase_version = ValueAt<uint8_t>(data, 0);
  const uint32_t row_count = ValueAt<uint32_t>(data, 4);
  table.dbase_header_size = ValueAt<uint16_t>(data, 8);
  table.record_size = ValueAt<uint16_t>(data, 10);
  // Field descriptors are 32 bytes each from offset 32, and a trailing partial descriptor is
  // skipped: a header size of 97 yields descriptors at 32 and 64, then stops because 96 + 32
  // exceeds 97.
  for (size_t offset = 32; offset + 32 <= static_cast<size_t>(table.dbase_header_size);
       offset += 32) {
    // The name is at most 11 bytes, cut at its first NUL; the width byte is read 16 bytes into the
    // descriptor.
    const std::string name = data.substr(offset, 11);
    table.fields.push_back({name.substr(0, name.find('\0')), ValueAt<uint8_t>(data, offset + 16)});
  }
  // Each record is a deletion flag and the fields, and all of them lie in the file: a damaged
  // count would otherwise make billions of empty rows.
  size_t fields_width = 1;
  for (const TableField& field : table.fields)
    fields_width += static_cast<size_t>(field.width);
  if (static_cast<size_t>(table.record_size) < fields_width)
    throw std::runtime_error(".dat records are shorter than their fields");
  // Clamping the header size to the file size keeps the subtraction below from underflowing, and
  // the check at 415 guarantees record_size is at least 1, so the division never divides by zero.
  const size_t rows_start = std::min(data.size(), static_cast<size_t>(table.dbase_header_size));
  if (row_count > (data.size() - rows_start) / static_cast<size_t>(table.record_size))
    throw std::runtime_error("the .dat file ends before its last record");
  for (uint32_t row = 0; row < row_count; ++row) {
    // The + 1 skips the deletion flag; rows flagged as deleted are still read.
    size_t offset = table.dbase_header_size + static_cast<size_t>(row) * table.record_size + 1;
    std::vector<std::string> values;
    for (const TableField& field : table.fields) {
      if (offset + field.width > data.size())
        throw std::runtime_error("short .dat record");
      values.push_back(WithoutPadding(data.substr(offset, field.width)));
      offset += field.width;
    }
    table.rows.push_back(std::move(values));
  }
}

// Coordinate data runs on from one coordinate block into the next one its header names.
class CoordStream {
 public:
  CoordStream(const std::string& data, size_t address) : data_(data), position_(address) {
    // EnterBlock reads the header of the block containing address and sets position_ past that
    // header, so position_ is reset afterwards to start exactly at address.
    EnterBlock(address / kBlockSize * kBlockSize);
    position_ = address;
  }

  template <typename T>
  T Read() {
    T value;
    auto* bytes = reinterpret_cast<char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
      // Reading byte by byte lets one value straddle two blocks: when the used bytes run out, the
      // stream moves to the next block, and a next address of 0 ends the chain.
      if (position_ >= block_end_) {
        if (next_block_ == 0)
          throw std::runtime_error("coordinate data ends early");
        EnterBlock(next_block_);
      }
      // at() throws out_of_range for a position past the data, which ParseTable catches like any
      // other std::exception.
      bytes[i] = data_.at(position_++);
    }
    return value;
  }

 private:
  void EnterBlock(size_t block) {
    const auto used = ValueAt<uint16_t>(data_, block + 2);
    next_block_ = static_cast<size_t>(ValueAt<int32_t>(data_, block + 4));
    position_ = block + kCoordBlockHeaderSize;
    // The used count covers only the data after the 8-byte header.
    block_end_ = position_ + used;
  }

  const std::string& data_;
  size_t position_ = 0;
  size_t block_end_ = 0;
  size_t next_block_ = 0;
};

class MapFile {
 public:
  explicit MapFile(const std::string& data) : data_(data) {
    if (ValueAt<int32_t>(data, kMagicOffset) != kMagic)
      throw std::runtime_error("no .map header");
    // Only a quadrant byte of 1 is accepted; any other value throws.
    if (ValueAt<uint8_t>(data, kQuadrantOffset) != 1)
      throw std::runtime_error("unexpected coordinate quadrant");
    // Four doubles in a row: the x and y scales, then the x and y shifts.
    x_scale_ = ValueAt<double>(data, kScaleOffset);
    y_scale_ = ValueAt<double>(data, kScaleOffset + 8);
    x_shift_ = ValueAt<double>(data, kScaleOffset + 16);
    y_shift_ = ValueAt<double>(data, kScaleOffset + 24);
  }

  // Subtracts the shift, then divides by the scale: with x 150000000, shift 0 and scale 1000000,
  // the longitude is 150.
  Coordinate ToCoordinate(int64_t x, int64_t y) const {
    return {(static_cast<double>(x) - x_shift_) / x_scale_,
            (static_cast<double>(y) - y_shift_) / y_scale_};
  }

  void ReadBounds(Table& table) const {
    const Coordinate low = ToCoordinate(ValueAt<int32_t>(data_, kBoundsOffset),
                                        ValueAt<int32_t>(data_, kBoundsOffset + 4));
    const Coordinate high = ToCoordinate(ValueAt<int32_t>(data_, kBoundsOffset + 8),
                                         ValueAt<int32_t>(data_, kBoundsOffset + 12));
    table.west = low.longitude;
    table.south = low.latitude;
    table.east = high.longitude;
    table.north = high.latitude;
  }

  MapObject ReadObject(size_t offset) const {
    MapObject object;
    // An unknown type byte gives kOther with no coordinates; rows whose .id entry is 0 stay kNone,
    // set in ReadMap.
    const auto type = ValueAt<uint8_t>(data_, offset);
    switch (type) {
      case kPointCompressed:
      case kPoint:
        object.kind = ObjectKind::kPoint;
        object.point = ReadPoint(offset, type == kPointCompressed);
        break;
      case kRegionCompressed:
      case kRegion:
      case kRegion450Compressed:
      case kRegion450:
        object.kind = ObjectKind::kRegion;
        // The compressed flag is set for both compressed region types, and the version450 flag for
        // both 450 types.
        object.rings =
            ReadRegionRings(offset, type == kRegionCompressed || type == kRegion450Compressed,
                            type == kRegion450Compressed || type == kRegion450);
        break;
      case kRectangleCompressed:
      case kRectangle:
        object.kind = ObjectKind::kRectangle;
        // A rectangle is returned as one closed ring of five corners.
        object.rings = {ReadRectangle(offset, type == kRectangleCompressed)};
        break;
      default:
        object.kind = ObjectKind::kOther;
    }
    return object;
  }

 private:
  // Compressed objects store 16-bit offsets from their block's centre.
  Coordinate ReadBlockCoordinate(size_t offset, size_t at, bool compressed) const {
    if (!compressed)
      return ToCoordinate(ValueAt<int32_t>(data_, at), ValueAt<int32_t>(data_, at + 4));
    // A compressed coordinate adds int16 offsets to the centre of the block containing the object:
    // a centre x of 500000 with an offset of -200 gives 499800 before scaling.
    const size_t block = offset / kBlockSize * kBlockSize;
    const int64_t center_x = ValueAt<int32_t>(data_, block + kObjectBlockCenterOffset);
    const int64_t center_y = ValueAt<int32_t>(data_, block + kObjectBlockCenterOffset + 4);
    return ToCoordinate(center_x + ValueAt<int16_t>(data_, at),
                        center_y + ValueAt<int16_t>(data_, at + 2));
  }

  Coordinate ReadPoint(size_t offset, bool compressed) const {
    // A point's coordinate starts 5 bytes after the object's type byte.
    return ReadBlockCoordinate(offset, offset + 5, compressed);
  }

  std::vector<Coordinate> ReadRectangle(size_t offset, bool compressed) const {
    const Coordinate low = ReadBlockCoordinate(offset, offset + 5, compressed);
    // The second corner follows the first by two int16 values (5 + 4 = 9) when compressed, or by
    // two int32 values (5 + 8 = 13) otherwise.
    const Coordinate high = ReadBlockCoordinate(offset, offset + (compressed ? 9 : 13), compressed);
    return {low, {high.longitude, low.latitude}, high, {low.longitude, high.latitude}, low};
  }

  // A region's coordinate data: one header per ring (section), then all vertices. Compressed
  // vertices are 16-bit offsets from the object's own origin.
  std::vector<std::vector<Coordinate>> ReadRegionRings(size_t offset, bool compressed,
                                                       bool version450) const {
    // The coordinate block address is at +5, the int16 section count at +13, and for compressed
    // regions the origin at +19 and +23; a section count of zero or below reads no rings.
    const auto coord_address = static_cast<size_t>(ValueAt<int32_t>(data_, offset + 5));
    const int sections = ValueAt<int16_t>(data_, offset + 13);
    int64_t origin_x = 0;
    int64_t origin_y = 0;
    if (compressed) {
      origin_x = ValueAt<int32_t>(data_, offset + 19);
      origin_y = ValueAt<int32_t>(data_, offset + 23);
    }
    CoordStream stream(data_, coord_address);
    struct Section {
      int64_t vertices;
      int64_t data_offset;
    };
    std::vector<Section> headers;
    int64_t total_vertices = 0;
    for (int section = 0; section < sections; ++section) {
      // Each section header is a vertex count (int32 in 450 versions, int16 otherwise), an int16,
      // four values of 2 or 4 bytes depending on compression, then an int32 data offset.
      const int64_t vertices = version450 ? stream.Read<int32_t>() : stream.Read<int16_t>();
      stream.Read<int16_t>();  // holes among the following sections
      for (int corner = 0; corner < 4; ++corner) {
        if (compressed)
          stream.Read<int16_t>();
        else
          stream.Read<int32_t>();
      }
      if (vertices < 0)
        throw std::runtime_error("a region section with a negative vertex count");
      headers.push_back({vertices, stream.Read<int32_t>()});
      total_vertices += vertices;
    }
    // No more vertices than the file holds: coordinate blocks may chain back to themselves, and
    // a damaged count would read on for ever.
    const int64_t vertex_size = compressed ? 4 : 8;
    // Each vertex takes at least vertex_size bytes, so a larger total can't be real; this bounds
    // the loop below even when blocks chain in a cycle.
    if (total_vertices > static_cast<int64_t>(data_.size()) / vertex_size)
      throw std::runtime_error("more region vertices than the .map file holds");
    std::vector<Coordinate> vertices;
    for (int64_t vertex = 0; vertex < total_vertices; ++vertex) {
      const int64_t x = compressed ? origin_x + stream.Read<int16_t>() : stream.Read<int32_t>();
      const int64_t y = compressed ? origin_y + stream.Read<int16_t>() : stream.Read<int32_t>();
      vertices.push_back(ToCoordinate(x, y));
    }
    // A section's data offset counts headers of their uncompressed size and 8 bytes a vertex.
    const int64_t headers_size = (version450 ? 28 : 24) * int64_t{sections};
    std::vector<std::vector<Coordinate>> rings;
    for (const Section& section : headers) {
      // With two sections in a non-450 region, headers_size is 48: a data offset of 48 starts at
      // vertex 0, and an offset of 128 starts at (128 - 48) / 8 = 10.
      const int64_t first = (section.data_offset - headers_size) / 8;
      // The range check keeps both iterators inside vertices before the ring is copied.
      if (first < 0 || first + section.vertices > total_vertices)
        throw std::runtime_error("region vertices out of range");
      std::vector<Coordinate> ring(vertices.begin() + first,
                                   vertices.begin() + first + section.vertices);
      // A ring whose last vertex differs from its first gets the first vertex appended; an empty
      // ring or an already closed one is left as is.
      if (!ring.empty() && (ring.front().longitude != ring.back().longitude ||
                            ring.front().latitude != ring.back().latitude)) {
        ring.push_back(ring.front());
      }
      rings.push_back(std::move(ring));
    }
    return rings;
  }

  const std::string& data_;
  double x_scale_ = 1, y_scale_ = 1, x_shift_ = 0, y_shift_ = 0;
};

void ReadMap(const std::string& data, const std::string& ids, Table& table) {
  const MapFile map(data);
  map.ReadBounds(table);
  // Each full 4-byte .id entry is one row's .map offset, and trailing bytes short of a full entry
  // are ignored; a negative offset becomes a huge size_t that ValueAt rejects by throwing.
  for (size_t index = 0; index + 4 <= ids.size(); index += 4) {
    const auto offset = ValueAt<int32_t>(ids, index);
    table.objects.push_back(offset == 0 ? MapObject{}
                                        : map.ReadObject(static_cast<size_t>(offset)));
  }
}

}  // namespace

TableResult ParseTable(const TableFiles& files) {
  Table table;
  table.header = files.tab;
  // An empty .tab, as from a missing file, fails before the other files are read.
  if (table.header.empty())
    return {std::nullopt, "no .tab file"};
  try {
    ReadDbase(files.dat, table);
    // The .dat file is read before the .map, and an error in either discards everything read so
    // far.
    ReadMap(files.map, files.id, table);
  } catch (const std::exception& error) {
    return {std::nullopt, error.what()};
  }
  return {std::move(table), ""};
}

TableResult ReadTable(const std::string& base_path) {
  // The braces list the files in TableFiles' member order: tab, dat, id, map.
  return ParseTable({ReadWholeFile(base_path + ".tab"), ReadWholeFile(base_path + ".dat"),
                     ReadWholeFile(base_path + ".id"), ReadWholeFile(base_path + ".map")});
}

}  // namespace mapinfo
