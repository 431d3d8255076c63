/*
 * Copies catalogue resources into table files and deletes them again. A table is one file per
 * kTableFiles entry, named directory + base name + extension, and its resource numbers count up
 * from a first number. Export writes the members and then the seamless table through
 * WriteResource, which reports failed look-ups in message boxes. Only the first Export, while
 * force_ is still set, replaces existing member files.
 */
#include "skyplateres/overview_table_files.h"

#include <optional>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/ui/message_box.h"

namespace skyplateres {
namespace {

std::optional<std::string> TablePath(std::string_view directory, std::string_view base_name,
                                     std::string_view extension) {
  // The parts are joined without a separator, so their sizes add up to the path's length: 500 + 8
  // + 3 = 511 still fits, and one byte more gives no path.
  if (directory.size() + base_name.size() + extension.size() > kMaxPathLength)
    return std::nullopt;
  std::string path;
  path.append(directory).append(base_name).append(extension);
  return path;
}

}  // namespace

// The catalogue is held by reference and must outlive this object.
OverviewTableFiles::OverviewTableFiles(const ResourceCatalogue& catalogue, std::string caption)
    : catalogue_(catalogue), caption_(std::move(caption)) {}

void OverviewTableFiles::Export(const OverviewSet& set, std::string_view directory,
                                std::string_view name) {
  for (const MemberTable& member : set.members)
    WriteTable(directory, member.base_name, member.first_resource, force_);
  // Cleared after the members but before the seamless table, which is replaced on every call
  // either way.
  force_ = false;
  WriteTable(directory, name, set.seamless_first_resource, true);
}

int32_t OverviewTableFiles::Delete(const OverviewSet& set, std::string_view directory) const {
  // An empty set leaves -1.
  int32_t result = -1;
  for (const MemberTable& member : set.members)
    result = DeleteTable(directory, member.base_name);
  return result;
}

void OverviewTableFiles::WriteTable(std::string_view directory, std::string_view base_name,
                                    int first_resource, bool replace_existing) const {
  int number = first_resource;
  for (const TableFile& file : kTableFiles) {
    const auto path = TablePath(directory, base_name, file.extension);
    if (path && (replace_existing || !platform::FileExists(*path)))
      WriteResource(file.resource_type, number, *path);
    // Counted even for skipped files, so the nth entry of kTableFiles always takes first_resource
    // + n: with 1012, the third entry takes 1014.
    ++number;
  }
}

void OverviewTableFiles::WriteResource(std::string_view type, int number,
                                       const std::string& path) const {
  const ResourceBytes resource = catalogue_.Find(type, number);
  if (resource.lookup == ResourceLookup::kNotFound) {
    platform::MessageBox(0, "Cannot find resource", caption_, platform::kMbOk);
    return;
  }
  if (resource.lookup == ResourceLookup::kNotLoaded) {
    platform::MessageBox(0, "Cannot load resource", caption_, platform::kMbOk);
    return;
  }
  // A file that cannot be written is not reported; the atomic write never leaves a partial one.
  if (const auto native = platform::ToNativePath(path)) {
    platform::WriteFileAtomically(
        *native, std::string_view(reinterpret_cast<const char*>(resource.bytes.data()),
                                  resource.bytes.size()));
  }
}

int32_t OverviewTableFiles::DeleteTable(std::string_view directory,
                                        std::string_view base_name) const {
  int32_t result = -1;
  for (const TableFile& file : kTableFiles) {
    // Reset for each file, so only the last entry of kTableFiles decides the result; a missing
    // file or an overlong path leaves -1.
    result = -1;
    const auto path = TablePath(directory, base_name, file.extension);
    if (path && platform::FileExists(*path))
      result = platform::DeleteFile(*path) ? 1 : 0;
  }
  return result;
}

}  // namespace skyplateres
