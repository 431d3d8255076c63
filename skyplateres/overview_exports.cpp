// The overview table exports.
#include <cstdint>

#include "common/c_text.h"
#include "skyplateres.h"
#include "skyplateres/module_main.h"

using common::TextOrEmpty;

extern "C" {

// Passes each C string through TextOrEmpty. The shared table writer then exports the plain
// overview set into directory: state boundaries, no-coverage areas, cities, and the seamless table
// named by name.
void AL_ExportMIOverviewMap(const char* directory, const char* name) {
  TheOverviewTableFiles().Export(skyplateres::kOverviewSet, TextOrEmpty(directory),
                                 TextOrEmpty(name));
}

// Works like the plain export, but with the urban set: urban state boundaries and cities, then the
// seamless table named by name.
void AL_ExportMIUrbanOverviewMap(const char* directory, const char* name) {
  TheOverviewTableFiles().Export(skyplateres::kUrbanOverviewSet, TextOrEmpty(directory),
                                 TextOrEmpty(name));
}

// Returns the writer's result for deleting the plain set's tables from directory to the C caller.
int32_t AL_DeleteMIOverviewMap(const char* directory) {
  return TheOverviewTableFiles().Delete(skyplateres::kOverviewSet, TextOrEmpty(directory));
}

// Works like the plain delete, for the urban set's tables.
int32_t AL_DeleteMIUrbanOverviewMap(const char* directory) {
  return TheOverviewTableFiles().Delete(skyplateres::kUrbanOverviewSet, TextOrEmpty(directory));
}

}  // extern "C"
