// engine-install: installs the map engine stand-in into the prefix (registration, installation
// keys, region library files, region data files).
#include <filesystem>
#include <iostream>
#include <string>

#include "outside/engine/installation.h"

namespace {

// Written to stdout for --help and to stderr for a bad option.
void PrintUsage(std::ostream& out) {
  out << "usage: engine-install [options]\n"
         "  --version N         11, 13, 16 or 17 (default 17): the program identifier\n"
         "                      \"MapPoint.Control.N\" and the keys of version N.0\n"
         "  --install-to PATH   the installation folder (default C:\\Program Files\\Microsoft "
         "MapPoint)\n"
         "  --data-path PATH    a data folder of its own (default: the folder \"data\" of the\n"
         "                      installation, written as DataPath \"PFiles\\MSMap\\Data\")\n"
         "  --usa-world FILE    the world installed as USA_CD.mad (default: the North American\n"
         "                      world built from OpenStreetMap: Columbus, Ohio and Portland,\n"
         "                      Oregon)\n"
         "  --eur-world FILE    the world installed as EUR_CD.mad (default: the European world\n"
         "                      built from OpenStreetMap: Andorra)\n"
         "  --fixtures          install the small fixture worlds of the tests instead\n"
         "  --no-eur            install the North American data set only\n"
         "  --engine-library F  the engine's library (default: libmappoint.so of this build)\n"
         "  --hide-toolbar      keep a toolbar layout without the Standard toolbar\n"
         "Environment: PLATFORM_PREFIX names the prefix to install into.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The build folder is the parent of the folder holding this executable, read through
  // /proc/self/exe; the default library and worlds are found under it.
  const std::filesystem::path build =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  engine::InstallOptions options;
  options.engine_library = (build / "lib" / "libmappoint.so").string();
  const std::filesystem::path worlds = build / "share" / "engine";
  options.usa_world = (worlds / "north_america.mad").string();
  options.eur_world = (worlds / "europe.mad").string();
  // Options are read left to right and a later one overrides an earlier one, so "--fixtures
  // --usa-world F" installs F.
  for (int index = 1; index < argc; ++index) {
    const std::string option = argv[index];
    // An option that needs a value but comes last falls through to the usage error.
    const bool has_value = index + 1 < argc;
    if (option == "--help") {
      PrintUsage(std::cout);
      return 0;
    } else if (option == "--hide-toolbar") {
      options.hide_toolbar = true;
    } else if (option == "--no-eur") {
      // An empty European world means only the North American data set is installed.
      options.eur_world.clear();
    } else if (option == "--fixtures") {
      options.usa_world = (worlds / "fixture_usa.mad").string();
      // The European fixture replaces the European world only if --no-eur has not already cleared
      // it; a --no-eur given after --fixtures still clears it.
      if (!options.eur_world.empty())
        options.eur_world = (worlds / "fixture_eur.mad").string();
    } else if (option == "--version" && has_value) {
      // A non-number reads as 0 and is rejected like any other unsupported version.
      options.version = std::atoi(argv[++index]);
      if (options.version != 11 && options.version != 13 && options.version != 16 &&
          options.version != 17) {
        std::cerr << "engine-install: the version must be 11, 13, 16 or 17\n";
        return 2;
      }
    } else if (option == "--install-to" && has_value) {
      options.install_to = argv[++index];
    } else if (option == "--data-path" && has_value) {
      options.data_path = argv[++index];
    } else if (option == "--usa-world" && has_value) {
      options.usa_world = argv[++index];
    } else if (option == "--eur-world" && has_value) {
      options.eur_world = argv[++index];
    } else if (option == "--engine-library" && has_value) {
      options.engine_library = argv[++index];
    } else {
      // Unknown options and missing values both exit with status 2.
      PrintUsage(std::cerr);
      return 2;
    }
  }
  std::string error;
  // Install failures exit with status 1 after printing the reason.
  if (!engine::Install(options, &error)) {
    std::cerr << "engine-install: " << error << "\n";
    return 1;
  }
  std::cout << "Installed MapPoint.Control." << options.version << " into " << options.install_to
            << "\n";
  return 0;
}
