// What the commands that write a georeferenced image share: the coordinate system of the code
// the user gave, the refusal to replace someone's table, and the report of what was written.
#pragma once

#include <string>

#include "outside/host/coordinate_system.h"
#include "outside/host/georeference.h"
#include "outside/host/report.h"

namespace host {

// The coordinate system of --epsg; a usage error names a code PROJ does not know.
CoordinateSystem RequireCoordinateSystem(int epsg);

// Throws (the job fails, nothing written) when the table beside the image may not be replaced
// and the user did not ask to overwrite it.
void RefuseToReplaceTable(const std::string& image_path, bool overwrite);

// The image, its sidecars and its coordinate system: lines on standard output and fields of
// the JSON document.
void PrintRegistration(Report& report, const std::string& image_path,
                       const Registration& registration, const CoordinateSystem& system);

}  // namespace host
