/*
 * Maps each (type, number) pair the resource script lists to the archive file it names, and hands
 * out that file's bytes on request. A look-up can also report an unlisted resource, or a listed
 * one whose file is absent.
 */
#include "skyplateres/resource_catalogue.h"

#include "platform/ui/resource_script.h"

namespace skyplateres {

ResourceCatalogue::ResourceCatalogue(platform::ResourceArchive archive, std::string_view script)
    : archive_(std::move(archive)) {
  // When parsing fails, files_ stays empty and every Find gives kNotFound.
  if (auto parsed = platform::ui::ParseResourceScript(script).script)
    files_ = std::move(parsed->files);
}

ResourceBytes ResourceCatalogue::Find(std::string_view type, int number) const {
  const auto listed = files_.find({std::string(type), number});
  if (listed == files_.end())
    return {ResourceLookup::kNotFound, {}};
  const auto bytes = archive_.File(listed->second);
  if (!bytes)
    return {ResourceLookup::kNotLoaded, {}};
  return {ResourceLookup::kFound, *bytes};
}

const ResourceCatalogue& EmbeddedCatalogue() {
  // A function-local static, built on the first call only; the archive is copied into the
  // catalogue.
  static const ResourceCatalogue catalogue = [] {
    const platform::ResourceArchive& archive = SkyplateresResources();
    const auto script = archive.File("skyplateres.rc");
    const std::string_view text =
        script ? std::string_view(reinterpret_cast<const char*>(script->data()), script->size())
               : std::string_view();
    return ResourceCatalogue(archive, text);
  }();
  return catalogue;
}

}  // namespace skyplateres
