/*
 * Looks up a library's resources in a parsed resource script. The constructor reads and parses the
 * script once from the archive; Dialog, String, File and Bitmap then search its tables by number,
 * with File and Bitmap going back to the archive for the bytes the script names. After a failure
 * script_ keeps its default value, so later lookups find nothing.
 */
#include "platform/ui/module_resources.h"

#include "platform/gfx/image_file.h"

namespace platform::ui {

ModuleResources::ModuleResources(const ResourceArchive& archive, const std::string& script_name)
    : archive_(archive) {
  const auto bytes = archive.File(script_name);
  if (!bytes) {
    error_ = "no resource script " + script_name;
    return;
  }
  ResourceScriptResult parsed = ParseResourceScript(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!parsed.script) {
    error_ = script_name + ": " + parsed.error;
    return;
  }
  script_ = std::move(*parsed.script);
}

const DialogTemplate* ModuleResources::Dialog(int id) const {
  const auto found = script_.dialogs.find(id);
  // The pointer leads into script_ and lives as long as this object.
  return found == script_.dialogs.end() ? nullptr : &found->second;
}

std::optional<std::string> ModuleResources::String(int id) const {
  const auto found = script_.strings.find(id);
  if (found == script_.strings.end())
    return std::nullopt;
  return found->second;
}

std::optional<std::span<const uint8_t>> ModuleResources::File(std::string_view type, int id) const {
  const auto found = script_.files.find({std::string(type), id});
  if (found == script_.files.end())
    return std::nullopt;
  // The script maps type and number to an archive file name; a name the archive lacks gives
  // whatever the archive returns for it.
  return archive_.File(found->second);
}

std::optional<gfx::Bitmap> ModuleResources::Bitmap(int id) const {
  const auto bytes = File("BITMAP", id);
  if (!bytes)
    return std::nullopt;
  // Whatever the decoder's bitmap field holds is returned as is.
  return gfx::DecodeImage(*bytes).bitmap;
}

}  // namespace platform::ui
