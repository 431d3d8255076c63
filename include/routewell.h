/* Routewell: street maps, geocoding and routing from the map engine. The exports as a host
   declares them. */
#ifndef ROUTEWELL_H
#define ROUTEWELL_H

#include "platform_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Settings: per-user sections under HKEY_CURRENT_USER\Software\Quillmark\CartocrateMapInfo,
   machine-wide under HKEY_LOCAL_MACHINE\SOFTWARE\Quillmark\CartocrateMapInfo; as Skyplate's. */
PLATFORM_EXPORT void MP_GetRegString(const char* section, const char* value_name, char* out);
PLATFORM_EXPORT int32_t MP_WriteRegString(const char* section, const char* value_name,
                                          const char* text);
PLATFORM_EXPORT int32_t MP_GetLocalMachineRegString(const char* section, const char* value_name,
                                                    char* out);

/* Great-circle distance in metres (latitudes first, then longitudes); 0.0 out of bounds. */
PLATFORM_EXPORT double MP_SphericalDistance(double latitude1, double latitude2, double longitude1,
                                            double longitude2);

/* As Skyplate's: the environment value in the library's own 4096-byte buffer; file copy. */
PLATFORM_EXPORT const char* MP_GetEnvironment(const char* name);
PLATFORM_EXPORT int32_t MP_CopyFile(const char* existing, const char* target);

/* Kept for scripts written for another host; it has no effect. */
PLATFORM_EXPORT int32_t MP_SetArcGISMessageFilter(int32_t filter);

#ifdef __cplusplus
}
#endif

#endif
