// Image files and overview tables: converting an image, marking an address on it, writing and
// deleting the overview map tables.
#include <filesystem>
#include <iostream>
#include <string>

#include "outside/host/command.h"
#include "skyplate.h"
#include "skyplateres.h"

namespace host {
namespace {

// Throws a usage error when the option is absent. Only presence is checked, not whether its text
// is empty.
std::string Required(const Options& options, const std::string& name) {
  if (!options.Has(name))
    throw UsageError("--" + name + " is required");
  return options.Text(name, "");
}

// The time a file was last changed, or nothing when it does not exist.
std::optional<std::filesystem::file_time_type> ChangedAt(const std::string& path) {
  // The error_code overload keeps a missing file from throwing. Any error, not only absence, gives
  // nothing.
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  return error ? std::nullopt : std::optional(time);
}

// The export's result is not checked. Success is judged from the target's last change time
// instead: the target must exist afterwards, and its time must differ from the time before the
// call.
int RunConvert(const Options& options, HostSession& session, Report&) {
  const std::string source = Required(options, "from");
  const std::string target = Required(options, "to");
  if (!std::filesystem::is_regular_file(source)) {
    std::cerr << "gishost: " << source << " is no file\n";
    return kExitFailed;
  }
  const auto before = ChangedAt(target);
  RequireExport<decltype(AL_ConvertImage)>(session.libraries().skyplate, "AL_ConvertImage")(
      source.c_str(), target.c_str());
  const auto after = ChangedAt(target);
  // A target that was absent before (nothing) and present after counts as written. An existing
  // target whose time did not move counts as a failure, as does one still absent.
  if (!after || after == before) {
    std::cerr << "gishost: nothing was written: " << source
              << " could not be read as an image, or the extension of " << target
              << " names no image format\n";
    return kExitFailed;
  }
  std::cout << "Wrote " << target << "\n";
  return kExitOk;
}

int RunMarkAddress(const Options& options, HostSession& session, Report&) {
  const std::string image = Required(options, "image");
  const std::string text = Required(options, "text");
  // Both coordinates default to 0, with the range -100000..100000 handed to Integer.
  const int x = options.Integer("x", 0, -100000, 100000);
  const int y = options.Integer("y", 0, -100000, 100000);
  if (!std::filesystem::is_regular_file(image)) {
    std::cerr << "gishost: " << image << " is no file\n";
    return kExitFailed;
  }
  const auto before = ChangedAt(image);
  RequireExport<decltype(AL_AddAddressToMapImage)>(
      session.libraries().skyplate, "AL_AddAddressToMapImage")(x, y, image.c_str(), text.c_str());
  // This is the same change-time test as convert. The image is known to exist, so only an
  // unchanged time means failure.
  if (ChangedAt(image) == before) {
    std::cerr << "gishost: " << image << " was left as it was: it could not be read or saved\n";
    return kExitFailed;
  }
  std::cout << "Marked (" << x << ", " << y << ") on " << image << "\n";
  return kExitOk;
}

// The folder as the export takes it: a prefix that file names are appended to.
std::string FolderPrefix(const Options& options) {
  std::string folder = Required(options, "dir");
  if (!std::filesystem::is_directory(folder))
    throw UsageError("--dir: " + folder + " is no folder");
  // The exports append file names directly to the folder, so a slash is added: "data" becomes
  // "data/". back() is valid here because an empty path is no directory and has already thrown.
  if (folder.back() != '/')
    folder += '/';
  return folder;
}

int RunOverviewWrite(const Options& options, HostSession& session, Report&) {
  const std::string folder = FolderPrefix(options);
  // The default table name follows the set chosen: urban with --urban, overview otherwise. --name
  // overrides both.
  const std::string name = options.Text("name", options.Has("urban") ? "urban" : "overview");
  const auto& library = session.libraries().skyplateres;
  if (options.Has("urban")) {
    RequireExport<decltype(AL_ExportMIUrbanOverviewMap)>(library, "AL_ExportMIUrbanOverviewMap")(
        folder.c_str(), name.c_str());
  } else {
    RequireExport<decltype(AL_ExportMIOverviewMap)>(library, "AL_ExportMIOverviewMap")(
        folder.c_str(), name.c_str());
  }
  // Success is read from the seamless table the export should leave at folder + name + ".tab", for
  // example data/overview.tab.
  const std::string seamless = folder + name + ".tab";
  if (!std::filesystem::is_regular_file(seamless)) {
    std::cerr << "gishost: the tables could not be written into " << folder << "\n";
    return kExitFailed;
  }
  std::cout << "Wrote the " << (options.Has("urban") ? "urban " : "") << "overview tables; open "
            << seamless << "\n";
  return kExitOk;
}

int RunOverviewDelete(const Options& options, HostSession& session, Report&) {
  const std::string folder = FolderPrefix(options);
  const auto& library = session.libraries().skyplateres;
  // The result is read as the messages below read it: 0 is a failure, -1 means nothing to delete,
  // and any other value means deleted.
  const int32_t result = options.Has("urban")
                             ? RequireExport<decltype(AL_DeleteMIUrbanOverviewMap)>(
                                   library, "AL_DeleteMIUrbanOverviewMap")(folder.c_str())
                             : RequireExport<decltype(AL_DeleteMIOverviewMap)>(
                                   library, "AL_DeleteMIOverviewMap")(folder.c_str());
  if (result == 0) {
    std::cerr << "gishost: the member tables in " << folder << " could not be deleted\n";
    return kExitFailed;
  }
  std::cout << (result == -1 ? "There were no member tables to delete in "
                             : "Deleted the member tables in ")
            << folder << " (the seamless table stays)\n";
  return kExitOk;
}

}  // namespace

// Each entry gives a name, its help, the options (flag, value placeholder, help) and the handler.
std::vector<Command> FileCommands() {
  return {
      {"convert",
       "rewrite an image in the format of the target's extension",
       {{"--from", "FILE", "the image to read (required)"},
        {"--to", "FILE", "the image to write: .bmp .jpg .gif .tif .png ... (required)"}},
       RunConvert},
      {"mark-address",
       "mark a pixel of an image with a circle and a framed text",
       {{"--image", "FILE", "the image, changed in place (required)"},
        {"--x", "N", "the pixel's column (0)"},
        {"--y", "N", "the pixel's row (0)"},
        {"--text", "TEXT", "the address (required)"}},
       RunMarkAddress},
      {"overview-write",
       "write the overview map tables into a folder",
       {{"--dir", "FOLDER", "where the tables go (required)"},
        {"--name", "NAME", "the seamless table's name (overview, or urban)"},
        {"--urban", "", "the urban set"}},
       RunOverviewWrite},
      {"overview-delete",
       "delete the overview map's member tables from a folder",
       {{"--dir", "FOLDER", "the folder (required)"}, {"--urban", "", "the urban set"}},
       RunOverviewDelete},
  };
}

}  // namespace host
