/*
 * Shared steps for the commands that write a georeferenced image: the lookup and the refusal
 * results become exceptions, and a registration becomes console lines and JSON fields.
 */
#include "outside/host/image_output.h"

#include <iostream>
#include <stdexcept>

#include "outside/host/options.h"

namespace host {

CoordinateSystem RequireCoordinateSystem(int epsg) {
  auto found = LookUpEpsg(epsg);
  // Index 1 of the lookup holds the reason the code is unknown, and it becomes a usage error.
  if (found.index() == 1)
    throw UsageError("--epsg: " + std::get<1>(found));
  return std::get<0>(std::move(found));
}

void RefuseToReplaceTable(const std::string& image_path, bool overwrite) {
  // With overwrite set, the table is not even inspected.
  if (overwrite)
    return;
  if (const auto refusal = RefusalToReplaceTable(image_path)) {
    throw std::runtime_error("refused to replace " + TablePath(image_path) + ": " + *refusal +
                             "; nothing was written (--overwrite replaces it, or choose another "
                             "--out)");
  }
}

void PrintRegistration(Report& report, const std::string& image_path,
                       const Registration& registration, const CoordinateSystem& system) {
  const std::string crs = "EPSG:" + std::to_string(system.epsg) + " (" + system.name + ")";
  std::cout << "  image               " << image_path << "\n"
            << "  world file          " << registration.world_file << "\n"
            << "  coordinate system   " << registration.aux_file << ", " << crs << "\n";
  // Without a table, the reason goes to the report rather than standard output and mapinfo_table
  // is JSON null; mapinfo_coordsys is set only when a clause exists.
  if (!registration.table.empty())
    std::cout << "  MapInfo registration " << registration.table << "\n";
  else
    report.Info("gishost: no MapInfo registration: " + registration.table_skipped);
  auto& json = report.json();
  json["image"] = image_path;
  json["world_file"] = registration.world_file;
  json["aux_xml"] = registration.aux_file;
  json["epsg"] = system.epsg;
  json["crs_name"] = system.name;
  json["mapinfo_table"] =
      registration.table.empty() ? nlohmann::json() : nlohmann::json(registration.table);
  if (system.coordsys)
    json["mapinfo_coordsys"] = *system.coordsys;
}

}  // namespace host
