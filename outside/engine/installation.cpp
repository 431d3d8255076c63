/*
 * Registers the engine's control class, writes each region's installation key and files, and finds
 * the data file that a new map of a region should open. Install writes the class keys under the
 * classes root and makes the installation and data folders. For each data set that has a world
 * file, it then writes a region library, copies the world to "<data folder>\<set>_CD.mad" and
 * records InstallTo and DataPath. RegionDataFile reads those two values back and resolves the data
 * folder with the same IsInstallDataPath rule, so the two sides must stay in step. Failures come
 * back as false or empty, with *error set.
 */
#include "outside/engine/installation.h"

#include <strings.h>

#include <filesystem>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/registry/registry.h"

namespace engine {

namespace reg = platform::registry;

namespace {

// Gives empty when the query fails, when the value is not a string, or when it has no bytes.
std::string ReadString(reg::Hkey key, const char* name) {
  char value[1024];
  uint32_t size = sizeof value;
  uint32_t type = 0;
  if (reg::QueryValue(key, name, &type, reinterpret_cast<uint8_t*>(value), &size) !=
          reg::kSuccess ||
      type != reg::kString || size == 0) {
    return {};
  }
  // The size the query reports counts the terminating NUL, so size - 1 drops it. Passing the
  // result through c_str() also cuts the text at any embedded NUL.
  return std::string(value, size - 1).c_str();
}

// Creates or opens the subkey and sets a string value. The stored byte count includes the
// terminating NUL, which ReadString strips again.
bool WriteString(reg::Hkey root, const std::string& subkey, const char* name,
                 const std::string& value, std::string* error) {
  reg::ScopedKey key;
  if (reg::CreateKey(root, subkey, reg::kKeyAllAccess, key.out()) != reg::kSuccess ||
      reg::SetValue(key.get(), name, reg::kString, reinterpret_cast<const uint8_t*>(value.c_str()),
                    static_cast<uint32_t>(value.size() + 1)) != reg::kSuccess) {
    *error = "cannot write the registry key " + subkey;
    return false;
  }
  return true;
}

// Same as WriteString, for a 32-bit number stored as its four raw bytes.
bool WriteDword(reg::Hkey root, const std::string& subkey, const char* name, uint32_t value,
                std::string* error) {
  reg::ScopedKey key;
  if (reg::CreateKey(root, subkey, reg::kKeyAllAccess, key.out()) != reg::kSuccess ||
      reg::SetValue(key.get(), name, reg::kDword, reinterpret_cast<const uint8_t*>(&value),
                    sizeof value) != reg::kSuccess) {
    *error = "cannot write the registry key " + subkey;
    return false;
  }
  return true;
}

// The DataPath values that mean the default folder "<InstallTo>\data". They are the empty value,
// which is also what ReadString gives for a missing one, and two fixed names compared without
// regard to case.
bool IsInstallDataPath(const std::string& data_path) {
  return data_path.empty() || strcasecmp(data_path.c_str(), "xxx") == 0 ||
         strcasecmp(data_path.c_str(), "PFiles\\MSMap\\Data") == 0;
}

// Makes the folder and any missing parents; a folder that already exists reports no error code, so
// it passes. A path with no native form fails too. The comma expression runs the creation and then
// tests only the error code.
bool MakeFolder(const std::string& path, std::string* error) {
  const std::optional<std::string> native = platform::ToNativePath(path);
  std::error_code failure;
  if (!native || (std::filesystem::create_directories(*native, failure), failure)) {
    *error = "cannot make the folder " + path;
    return false;
  }
  return true;
}

// For example, version 17 and "USA" give a key ending in "\17.0\USA".
std::string InstallKey(int32_t version, std::string_view data_set) {
  return "SOFTWARE\\Microsoft\\MapPoint\\" + std::to_string(version) + ".0\\" +
         std::string(data_set);
}

// False for a letter that is not in the drive table.
bool IsCdRom(char letter) {
  const auto drive = platform::FindDrive(letter);
  return drive && drive->type == platform::DriveType::kCdRom;
}

// Where the installed engine finds a data file, as the disc may have been put in any drive: the
// configured file, the one in the installation's own data folder, then on the CD-ROM drives
// the configured file's folder and name (when it is on a CD-ROM drive itself) and the disc's run
// layout "<drive>\MSMap\PFiles\MSMap\Data\<name>". The configured file when none is there.
std::string FindDataFile(const std::string& configured, const std::string& installed,
                         const std::string& name) {
  std::vector<std::string> candidates{configured, installed};
  // Only a drive-letter path on a CD-ROM drive is tried on the other discs. For
  // "D:\Maps\USA_CD.mad" with D and E both CD-ROM drives, this adds "D:\Maps\USA_CD.mad" and
  // "E:\Maps\USA_CD.mad", each followed by that drive's disc layout path.
  const bool on_cd_rom = configured.size() >= 2 && configured[1] == ':' && IsCdRom(configured[0]);
  for (const platform::Drive& drive : platform::Drives()) {
    if (drive.type != platform::DriveType::kCdRom)
      continue;
    const std::string root = std::string(1, drive.letter) + ":";
    if (on_cd_rom)
      candidates.push_back(root + configured.substr(2));
    candidates.push_back(root + "\\MSMap\\PFiles\\MSMap\\Data\\" + name);
  }
  for (const std::string& candidate : candidates) {
    if (platform::FileExists(candidate))
      return candidate;
  }
  return configured;
}

}  // namespace

// Whole identifiers are compared without regard to case, so one differing only in case matches. A
// longer one, such as one ending ".170", fails the length test and gives 9.
int32_t VersionOfProgId(std::string_view prog_id) {
  for (const int32_t version : {17, 16, 13, 11}) {
    const std::string name = "MapPoint.Control." + std::to_string(version);
    if (prog_id.size() == name.size() &&
        strncasecmp(prog_id.data(), name.c_str(), name.size()) == 0) {
      return version;
    }
  }
  return 9;
}

const char* DataSetOfRegion(int32_t region) {
  return region == 1 ? "USA" : "EUR";
}

std::string RegionLibraryFile(int32_t version, std::string_view data_set) {
  // Version 11 maps to library number 10, versions 13 and up keep their own number, and every
  // other version falls to 9; for example 12 gives "MSM9EUR.dll".
  const int32_t number = version == 11 ? 10 : (version >= 13 ? version : 9);
  return "MSM" + std::to_string(number) + std::string(data_set) + ".dll";
}

// Every way of failing gives the same not-installed message. The key is looked up under this
// version's number only, so an installation of another version is not found.
std::string RegionDataFile(int32_t version, int32_t region, std::string* error) {
  if (region != 1 && region != 2) {
    *error = "The map region " + std::to_string(region) + " is not installed.";
    return {};
  }
  const std::string data_set = DataSetOfRegion(region);
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kLocalMachine, InstallKey(version, data_set), reg::kKeyRead, key.out()) !=
      reg::kSuccess) {
    *error = "The map region " + std::to_string(region) + " is not installed.";
    return {};
  }
  const std::string install_to = ReadString(key.get(), "InstallTo");
  if (install_to.empty()) {
    *error = "The map region " + std::to_string(region) + " is not installed.";
    return {};
  }
  const std::string data_path = ReadString(key.get(), "DataPath");
  // DataPath is stored as it was given to Install, so the default test is repeated here to resolve
  // it.
  const std::string folder = IsInstallDataPath(data_path) ? install_to + "\\data" : data_path;
  const std::string name = data_set + "_CD.mad";
  // With InstallTo "C:\Maps", no DataPath and region 2, the configured and installed candidates
  // are both "C:\Maps\data\EUR_CD.mad".
  return FindDataFile(folder + "\\" + name, install_to + "\\data\\" + name, name);
}

bool Install(const InstallOptions& options, std::string* error) {
  const std::string version = std::to_string(options.version);
  const std::string prog_id = "MapPoint.Control." + version;
  const std::string clsid_key = std::string("CLSID\\") + kClassId;
  // The four class keys link both ways: the class identifier to its library and program
  // identifier, and the program identifier back to the class. The chain stops at the first failed
  // write, whose message stays in *error; keys written before it are left in place.
  if (!WriteString(reg::kClassesRoot, clsid_key, "", "MapPoint Control", error) ||
      !WriteString(reg::kClassesRoot, clsid_key + "\\InprocServer32", "", options.engine_library,
                   error) ||
      !WriteString(reg::kClassesRoot, clsid_key + "\\ProgID", "", prog_id, error) ||
      !WriteString(reg::kClassesRoot, prog_id + "\\CLSID", "", kClassId, error)) {
    return false;
  }
  const std::string data_folder =
      IsInstallDataPath(options.data_path) ? options.install_to + "\\data" : options.data_path;
  if (!MakeFolder(options.install_to, error) || !MakeFolder(data_folder, error))
    return false;
  // Only data sets with a world file get files and an installation key. RegionDataFile therefore
  // reports the other region as not installed unless an earlier installation left its key.
  for (const auto& [data_set, world] :
       {std::pair<std::string, std::string>{"USA", options.usa_world},
        {"EUR", options.eur_world}}) {
    if (world.empty())
      continue;
    const std::string key = InstallKey(options.version, data_set);
    const std::string library =
        options.install_to + "\\" + RegionLibraryFile(options.version, data_set);
    const std::string data_file = data_folder + "\\" + data_set + "_CD.mad";
    const std::optional<std::string> native_library = platform::ToNativePath(library);
    // The region library is written as a one-line text file naming the data set. The world file is
    // copied to the data set's data file name in the resolved data folder.
    if (!native_library ||
        !platform::WriteFileAtomically(
            *native_library, "Region library of the map engine stand-in: " + data_set + "\n") ||
        !platform::CopyFile(world, data_file, false)) {
      *error = "cannot install the files of the data set " + data_set;
      return false;
    }
    // DataPath is written raw, not as the resolved folder, so a default name stays a default and
    // RegionDataFile resolves it again from InstallTo.
    if (!WriteString(reg::kLocalMachine, key, "InstallTo", options.install_to, error) ||
        !WriteString(reg::kLocalMachine, key, "DataPath", options.data_path, error)) {
      return false;
    }
  }
  // The toolbar layout lives under the current user's root, not the local machine root. It is only
  // written when the toolbar is to be hidden; otherwise any earlier layout is left as it is.
  const std::string layout = "Software\\Microsoft\\MapPoint\\" + version + ".0\\ToolBars-Summary";
  if (options.hide_toolbar) {
    // A kept layout with no bars: the Standard toolbar is missing until the layout is reset.
    return WriteDword(reg::kCurrentUser, layout, "Bars", 0, error);
  }
  return true;
}

}  // namespace engine
