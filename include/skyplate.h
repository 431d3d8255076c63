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
PLATFORM_EXPORT void PLATFORM_STDCALL AL_GetRegString(const char* section, const char* value_name,
                                                      char* out);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_WriteRegString(const char* section,
                                                           const char* value_name,
                                                           const char* text);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_GetLocalMachineRegString(const char* section,
                                                                     const char* value_name,
                                                                     char* out);

/* Great-circle distance in metres; note the argument order: both latitudes, then both
   longitudes. 0.0 for an argument out of bounds. */
PLATFORM_EXPORT double PLATFORM_CDECL AL_SphericalDistance(double latitude1, double latitude2,
                                                           double longitude1, double longitude2);

/* The value of an environment variable in the library's own buffer (4096 bytes, longer values
   are cut), overwritten by the next call; empty when unset. */
PLATFORM_EXPORT const char* PLATFORM_STDCALL AL_GetEnvironment(const char* name);
/* Copies a file, replacing an existing target: non-zero on success. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_CopyFile(const char* existing, const char* target);
/* Ends the graphics library's start-up left open by image work: non-zero when it was found. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_Shutdown(void);

/* The proxy of every network request: a host and port, or none for an empty host. The user
   name and password (proxy credentials of map requests) are replaced either way. Texts are cut
   to 127 characters (host, and "host:port"), 63 (user name, password); null reads as empty. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_SetUpProxyServer(const char* host, int32_t port,
                                                          const char* user_name,
                                                          const char* password);

/* Fetches a JPEG map image of the extent (x1, y1) to (x2, y2), in the units of the EPSG code,
   width by height pixels, of the imagery type (1 aerial photograph, 2 topographic map, 3 urban
   colour photograph; others aerial) into the file at path. When neither capture coordinate is
   -9999.0 the image is labelled with the capture date of the imagery at that point (latitude
   first). Results: 1 written; -3 the answer was no JPEG image (no file is made); -10 the same,
   after the login dialog answered 0; -4 a network or file failure (time-outs after 10 s; a file
   cut short stays); -1 the map service host is no host name; -2 the request could not be
   opened. Null sizes read as 0, a null path as empty. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL
AL_GetTerraServiceMap(double x1, double y1, double x2, double y2, int32_t epsg, const char* path,
                      const int32_t* width, const int32_t* height, int32_t imagery_type,
                      int32_t reserved, double capture_latitude, double capture_longitude);

/* 3 when urban colour photographs with a known capture date exist at the centre of the extent
   (x longitude, y latitude, in degrees), otherwise 1 (also without network). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL AL_GetBestAerialImageType(double x1, double y1, double x2,
                                                                   double y2);

/* The region the computer's time zone suggests: 0 North America (UTC-5 to UTC-8), 1 United
   Kingdom (UTC), 2 Western Europe (less than an hour east of UTC), 3 the world. Standard time,
   daylight saving ignored. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL AL_GetDefaultMapFromTimeZone(void);

/* Lets the user pick the default map view in a modal dialog owned by `parent`: *choice is 1 to 3
   for the map service imagery (aerial photograph, topographic map, urban colour photograph), 4
   to 7 for the premium regions (North America, United Kingdom, Western Europe, World). OK writes
   the checked choice, -1006 when none is checked (as after opening with a value outside 1 to 7);
   Cancel leaves *choice as it was. A null pointer shows nothing. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_ShowDefaultMapViewDlg(PLATFORM_HWND parent,
                                                               int16_t* choice);

/* Rewrites an image file in the format of the target's extension (BMP, DIB, RLE, JPG, JPEG,
   JPE, JFIF, GIF, TIF, TIFF, PNG); a source that cannot be loaded or a target whose extension no
   encoder lists writes nothing. */
PLATFORM_EXPORT void PLATFORM_CDECL AL_ConvertImage(const char* source, const char* target);
/* Marks the pixel (x, y) of an image file with a small circle and writes the text in a framed
   box beside it, saving the file in place. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_AddAddressToMapImage(int32_t x, int32_t y,
                                                              const char* path, const char* text);

/* Window helpers: a window's client height and width (height first); the client size of the
   frame's "MDIClient" child (-1 without one), the caption button height and the sizable frame
   width, which is also the result. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_GetWindowSize(PLATFORM_HWND window, int32_t* height,
                                                       int32_t* width);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL
AL_GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height, int32_t* width,
                              int32_t* caption_button_height, int32_t* frame_width);

/* The splash screen, owned by the host's frame window (recorded as the host window); it closes
   itself after 3 seconds. Removing returns non-zero when a splash window was closed. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_ShowSplashScreen(PLATFORM_HWND owner);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL AL_RemoveSplashScreen(void);
/* A message box with a "Do not show this message again." check box: mode -1 shows "OK" and no
   check box, 0 no check box, anything else the check box. 1 when closed with the button and
   the box ticked, else 0. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL AL_ShowCheckedMessageBox(PLATFORM_HWND owner,
                                                                  const char* message,
                                                                  const char* caption,
                                                                  int16_t mode);

/* The progress window: one at a time, with the default text "Requesting map image from
   MSRMaps..." or, for kind 4, "Requesting map from GlobeXplorer Image Server...". */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_ShowProgressDlg(PLATFORM_HWND owner);
PLATFORM_EXPORT void PLATFORM_STDCALL AL_ShowProgressWithTitleDlg(PLATFORM_HWND owner,
                                                                  int16_t kind);
PLATFORM_EXPORT void PLATFORM_STDCALL AL_HideProgressDlg(void);

/* Premium imagery. The account identifier is read once from the machine-wide setting
   HKLM\SOFTWARE\Quillmark\AerolithMapInfo\Premium, value "AccountID".
   AL_GetPremiumImagery fetches (purchase 1: buys) the image centred at (x, y) at the resolution,
   width by height pixels, into path; with date_flag it stamps the capture date. extent receives
   xul, yul, xlr, ylr (all -9999.0 when no image came). Results: 1 written; 0 failure; -1 no
   account for a purchase, or not authorised; -2 too few credits; -3 invalid request; -9996,
   -9997, -9999 service trouble (each shown in a message box). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL
AL_GetPremiumImagery(int16_t purchase, double y_centre, double x_centre, double resolution,
                     int32_t coordinate_system, const char* path, const int32_t* width,
                     const int32_t* height, int16_t date_flag, double* extent);
/* 1 with the best resolution written to *best, or 0 (nothing written). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL
AL_GetPremiumBestResolution(double y_centre, double x_centre, double resolution,
                            int32_t coordinate_system, int32_t height, int32_t width, double* best);
/* 1 with *detail the service's preview detail value (-1 is given as 4326; 0 when no service
   answered); 0 with *detail 0 when the request failed inside the library. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL AL_PreviewImageDetails(double y_centre, double x_centre,
                                                                double resolution,
                                                                int32_t coordinate_system,
                                                                int32_t height, int32_t width,
                                                                int32_t* detail);
/* Credits left; -1.0 no account; -9996.0 no service answered; -9999.0 status unknown; 0.0 after
   the proxy asked for credentials. */
PLATFORM_EXPORT double PLATFORM_STDCALL AL_PremiumCheckRemainingCredits(void);
/* The purchase dialog for an image of width by height pixels: 1 confirmed, with the table file
   path in path (at least 264 bytes); 0 cancelled (empty path); -1 no account (path untouched). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL AL_PurchasePremiumImagery(int32_t width, int32_t height,
                                                                   char* path);
/* The About box with the premium credits remaining, owned by owner. */
PLATFORM_EXPORT void PLATFORM_STDCALL AL_AboutBox(const char* title, PLATFORM_HWND owner);

#ifdef __cplusplus
}
#endif

#endif
