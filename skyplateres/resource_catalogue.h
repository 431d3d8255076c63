// The library's resources found as the original finds them: by type ("MI_TAB") and number
// (1012). The resource script skyplateres.rc names the embedded file behind each resource.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/resource_archive.h"

namespace skyplateres {

// The files below resources/skyplateres/, embedded at build time.
const platform::ResourceArchive& SkyplateresResources();

// The outcome of a look-up, in the original's two steps: finding the resource, then loading it.
enum class ResourceLookup { kFound, kNotFound, kNotLoaded };

struct ResourceBytes {
  ResourceLookup lookup = ResourceLookup::kNotFound;
  std::span<const uint8_t> bytes;  // the resource's bytes when found
};

class ResourceCatalogue {
 public:
  // The resources a script lists, with their bytes from an archive. A script that does not
  // parse lists nothing. Tests build catalogues of their own to take resources away.
  ResourceCatalogue(platform::ResourceArchive archive, std::string_view script);

  // kNotFound when the script lists no resource of this type and number; kNotLoaded when it
  // does but the archive lacks the file the script names.
  ResourceBytes Find(std::string_view type, int number) const;

 private:
  platform::ResourceArchive archive_;
  std::map<std::pair<std::string, int>, std::string> files_;
};

// The library's own catalogue: skyplateres.rc and the table files it names.
const ResourceCatalogue& EmbeddedCatalogue();

}  // namespace skyplateres
