// A library's resources, found by type and number as the original finds them: its resource
// script's dialog templates and string table, and the pictures and clips the script names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/resource_archive.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/resource_script.h"

namespace platform::ui {

class ModuleResources {
 public:
  // Reads 'script_name' ("skyplate.rc") from the archive. A script that is missing or does not
  // parse leaves the resources empty and says why in error().
  ModuleResources(const ResourceArchive& archive, const std::string& script_name);

  const DialogTemplate* Dialog(int id) const;
  std::optional<std::string> String(int id) const;
  // The bytes of a file resource of a type ("AVI", "BITMAP") and number.
  std::optional<std::span<const uint8_t>> File(std::string_view type, int id) const;
  // A BITMAP resource, decoded; nothing when it is missing or damaged.
  std::optional<gfx::Bitmap> Bitmap(int id) const;

  const std::string& error() const { return error_; }

 private:
  const ResourceArchive& archive_;
  ResourceScript script_;
  std::string error_;
};

}  // namespace platform::ui
