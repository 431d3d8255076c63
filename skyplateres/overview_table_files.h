// Writes and deletes the table files of an overview set below a directory prefix, and keeps
// the force flag that decides whether existing member files are rewritten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skyplateres/overview_sets.h"
#include "skyplateres/resource_catalogue.h"

namespace skyplateres {

// Paths are the directory, a base name and an extension joined as they are, and must fit the
// original's 512-byte buffers. A longer path names no file: nothing is written to or deleted
// from it.
inline constexpr size_t kMaxPathLength = 511;

class OverviewTableFiles {
 public:
  // Missing resources are reported in message boxes with this caption.
  OverviewTableFiles(const ResourceCatalogue& catalogue, std::string caption);

  // Writes the set's member tables (every file while the force flag is set, otherwise only the
  // missing ones), clears the force flag, then always writes the seamless table as
  // directory + name + extension.
  void Export(const OverviewSet& set, std::string_view directory, std::string_view name);

  // Deletes the set's member tables; the seamless table stays. The result is that of the last
  // member's ".id" file: -1 when it did not exist, 1 when it was deleted, 0 when it could not be.
  int32_t Delete(const OverviewSet& set, std::string_view directory) const;

 private:
  void WriteTable(std::string_view directory, std::string_view base_name, int first_resource,
                  bool replace_existing) const;
  void WriteResource(std::string_view type, int number, const std::string& path) const;
  int32_t DeleteTable(std::string_view directory, std::string_view base_name) const;

  const ResourceCatalogue& catalogue_;
  std::string caption_;
  // Set when the library is loaded: the first export rewrites its member files even when they
  // exist, so that tables left by an older release are replaced.
  bool force_ = true;
};

}  // namespace skyplateres
