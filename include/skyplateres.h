/* Skyplateres: the overview map tables. The exports as a host declares them. */
#ifndef SKYPLATERES_H
#define SKYPLATERES_H

#include "platform_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The directory is a plain prefix: file names are appended to it as they are, so it ends with a
   separator ("C:\Maps\", "/srv/maps/"). A path longer than 511 characters names no file and is
   skipped; a null text reads as an empty one. Missing resources are reported in a message box
   captioned "Skyplateres"; files that cannot be written are not reported, and a failed write
   leaves the file as it was.

   The export writes the member tables (after the library is loaded every file, later only the
   missing ones), then always the seamless table as directory + name + ".map", ".tab", ".dat",
   ".id". The overview set lists the state boundaries, the areas without photo coverage and the
   cities; the urban set lists the urban state boundaries and the cities. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_ExportMIOverviewMap(const char* directory,
                                                             const char* name);
PLATFORM_EXPORT void PLATFORM_STDCALL AL_ExportMIUrbanOverviewMap(const char* directory,
                                                                  const char* name);

/* Deletes the set's member tables and leaves the seamless table alone. Result, from the last
   member's ".id" file: -1 when it did not exist, non-zero when deleted, 0 when it could not be. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_DeleteMIOverviewMap(const char* directory);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_DeleteMIUrbanOverviewMap(const char* directory);

#ifdef __cplusplus
}
#endif

#endif
