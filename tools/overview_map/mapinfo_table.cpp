#include "tests/skyplateres/mapinfo_table_reader.h"

#include <cstdint>
#include <cstring>

#include "tests/support/test_support.h"

namespace test_support {
namespace {

// Positions in a .map file's header block and the object types this reader tells apart.
constexpr size_t kMapMagicOffset = 0x100;
constexpr int32_t kMapMagic = 42424242;
constexpr size_t kMapBoundsOffset = 0x110;
constexpr size_t kMapQuadrantOffset = 0x161;
constexpr size_t kMapScaleOffset = 0x170;
constexpr size_t kMapBlockSize = 512;
constexpr size_t kObjectBlockCenterOffset = 4;

template <typename T>
std::optional<T> ReadAt(const std::string& data, size_t offset) {
  if (offset + sizeof(T) > data.size())
    return std::nullopt;
  T value;
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return value;
}

std::string WithoutPadding(const std::string& value) {
  const size_t end = value.find_last_not_of(std::string("\0 ", 2));
  return end == std::string::npos ? std::string() : value.substr(0, end + 1);
}

std::string ReadDbase(const std::string& data, MapInfoTable& table) {
  if (data.size() < 32)
    return "short .dat file";
  table.dbase_version = static_cast<uint8_t>(data[0]);
  const uint32_t row_count = ReadAt<uint32_t>(data, 4).value();
  table.dbase_header_size = ReadAt<uint16_t>(data, 8).value();
  table.record_size = ReadAt<uint16_t>(data, 10).value();
  for (size_t offset = 32; offset + 32 <= static_cast<size_t>(table.dbase_header_size);
       offset += 32) {
    const std::string name = data.substr(offset, 11);
    table.fields.push_back(
        {name.substr(0, name.find('\0')), static_cast<uint8_t>(data[offset + 16])});
  }
  for (uint32_t row = 0; row < row_count; ++row) {
    size_t offset = table.dbase_header_size + static_cast<size_t>(row) * table.record_size + 1;
    std::vector<std::string> values;
    for (const TableField& field : table.fields) {
      if (offset + field.width > data.size())
        return "short .dat record";
      values.push_back(WithoutPadding(data.substr(offset, field.width)));
      offset += field.width;
    }
    table.rows.push_back(std::move(values));
  }
  return "";
}

MapObjectKind KindOf(uint8_t type) {
  switch (type) {
    case 0x01:
    case 0x02:
      return MapObjectKind::kPoint;
    case 0x0d:
    case 0x0e:
    case 0x2e:
    case 0x2f:
      return MapObjectKind::kRegion;
    case 0x13:
    case 0x14:
      return MapObjectKind::kRectangle;
    default:
      return MapObjectKind::kOther;
  }
}

std::string ReadMap(const std::string& map, const std::string& ids, MapInfoTable& table) {
  if (ReadAt<int32_t>(map, kMapMagicOffset) != kMapMagic)
    return "no .map header";
  if (ReadAt<uint8_t>(map, kMapQuadrantOffset) != 1)
    return "unexpected coordinate quadrant";
  const double x_scale = ReadAt<double>(map, kMapScaleOffset).value();
  const double y_scale = ReadAt<double>(map, kMapScaleOffset + 8).value();
  const double x_shift = ReadAt<double>(map, kMapScaleOffset + 16).value();
  const double y_shift = ReadAt<double>(map, kMapScaleOffset + 24).value();
  const auto longitude = [&](int64_t x) { return (static_cast<double>(x) - x_shift) / x_scale; };
  const auto latitude = [&](int64_t y) { return (static_cast<double>(y) - y_shift) / y_scale; };
  table.west = longitude(ReadAt<int32_t>(map, kMapBoundsOffset).value());
  table.south = latitude(ReadAt<int32_t>(map, kMapBoundsOffset + 4).value());
  table.east = longitude(ReadAt<int32_t>(map, kMapBoundsOffset + 8).value());
  table.north = latitude(ReadAt<int32_t>(map, kMapBoundsOffset + 12).value());

  for (size_t index = 0; index + 4 <= ids.size(); index += 4) {
    const int32_t offset = ReadAt<int32_t>(ids, index).value();
    MapObject object;
    if (offset != 0) {
      const auto type = ReadAt<uint8_t>(map, offset);
      if (!type)
        return "object past the end of the .map file";
      object.kind = KindOf(*type);
      if (*type == 0x01 || *type == 0x02) {
        // Compressed points are 16-bit offsets from their block's centre.
        const size_t block = offset / kMapBlockSize * kMapBlockSize;
        const bool compressed = *type == 0x01;
        const int64_t center_x = ReadAt<int32_t>(map, block + kObjectBlockCenterOffset).value();
        const int64_t center_y = ReadAt<int32_t>(map, block + kObjectBlockCenterOffset + 4).value();
        const int64_t x = compressed ? center_x + ReadAt<int16_t>(map, offset + 5).value()
                                     : ReadAt<int32_t>(map, offset + 5).value();
        const int64_t y = compressed ? center_y + ReadAt<int16_t>(map, offset + 7).value()
                                     : ReadAt<int32_t>(map, offset + 9).value();
        object.longitude = longitude(x);
        object.latitude = latitude(y);
      }
    }
    table.objects.push_back(object);
  }
  return "";
}

}  // namespace

MapInfoTableResult ReadMapInfoTable(const std::string& base_path) {
  MapInfoTable table;
  table.header = ReadFile(base_path + ".tab");
  if (table.header.empty())
    return {std::nullopt, "no .tab file"};
  if (std::string error = ReadDbase(ReadFile(base_path + ".dat"), table); !error.empty())
    return {std::nullopt, error};
  if (std::string error = ReadMap(ReadFile(base_path + ".map"), ReadFile(base_path + ".id"), table);
      !error.empty()) {
    return {std::nullopt, error};
  }
  return {std::move(table), ""};
}

}  // namespace test_support
