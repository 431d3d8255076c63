/* Skyplate: imagery for the host's map windows. The exports as a host declares them. */
#ifndef SKYPLATE_H
#define SKYPLATE_H

#include "platform_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Settings: per-user sections under HKEY_CURRENT_USER\Software\Quillmark\AerolithMapInfo,
   machine-wide under HKEY_LOCAL_MACHINE\SOFTWARE\Quillmark\AerolithMapInfo. A null text reads
   as an empty one. The per-user read's buffer must hold the value; the machine-wide read writes
   at most 512 bytes and returns 0 when the section exists, 6 when it does not. */
PLATFORM_EXPORT void AL_GetRegString(const char* section, const char* value_name, char* out);
PLATFORM_EXPORT int32_t AL_WriteRegString(const char* section, const char* value_name,
                                          const char* text);
PLATFORM_EXPORT int32_t AL_GetLocalMachineRegString(const char* section, const char* value_name,
                                                    char* out);

/* Great-circle distance in metres; note the argument order: both latitudes, then both
   longitudes. 0.0 for an argument out of bounds. */
PLATFORM_EXPORT double AL_SphericalDistance(double latitude1, double latitude2, double longitude1,
                                            double longitude2);

/* The value of an environment variable in the library's own buffer (4096 bytes, longer values
   are cut), overwritten by the next call; empty when unset. */
PLATFORM_EXPORT const char* AL_GetEnvironment(const char* name);
/* Copies a file, replacing an existing target: non-zero on success. */
PLATFORM_EXPORT int32_t AL_CopyFile(const char* existing, const char* target);
/* Ends the graphics library's start-up left open by image work: non-zero when it was found. */
PLATFORM_EXPORT int32_t AL_Shutdown(void);

/* Rewrites an image file in the format of the target's extension (BMP, DIB, RLE, JPG, JPEG,
   JPE, JFIF, GIF, TIF, TIFF, PNG); a source that cannot be loaded or a target whose extension no
   encoder lists writes nothing. */
PLATFORM_EXPORT void AL_ConvertImage(const char* source, const char* target);
/* Marks the pixel (x, y) of an image file with a small circle and writes the text in a framed
   box beside it, saving the file in place. */
PLATFORM_EXPORT void AL_AddAddressToMapImage(int32_t x, int32_t y, const char* path,
                                             const char* text);

#ifdef __cplusplus
}
#endif

#endif
