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
PLATFORM_EXPORT void PLATFORM_STDCALL MP_GetRegString(const char* section, const char* value_name,
                                                      char* out);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_WriteRegString(const char* section,
                                                           const char* value_name,
                                                           const char* text);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_GetLocalMachineRegString(const char* section,
                                                                     const char* value_name,
                                                                     char* out);

/* Great-circle distance in metres (latitudes first, then longitudes); 0.0 out of bounds. */
PLATFORM_EXPORT double PLATFORM_CDECL MP_SphericalDistance(double latitude1, double latitude2,
                                                           double longitude1, double longitude2);

/* As Skyplate's: the environment value in the library's own 4096-byte buffer; file copy. */
PLATFORM_EXPORT const char* PLATFORM_STDCALL MP_GetEnvironment(const char* name);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_CopyFile(const char* existing, const char* target);

/* Kept for scripts written for another host; it has no effect. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_SetArcGISMessageFilter(int32_t filter);

/* Window helpers, as Skyplate's: client height then width; the "MDIClient" child's size, the
   caption button height and the sizable frame width (also the result). */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_GetWindowSize(PLATFORM_HWND window, int32_t* height,
                                                       int32_t* width);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL
MP_GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height, int32_t* width,
                              int32_t* caption_button_height, int32_t* frame_width);

/* The splash screen; it hides itself after 5 seconds and stays until removed. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ShowSplashScreen(PLATFORM_HWND owner);
PLATFORM_EXPORT void PLATFORM_STDCALL MP_RemoveSplashScreen(void);
/* A message box with a "Do not show this message again." check box: 1 when closed with the
   button and the box ticked, else 0. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_ShowCheckedMessageBox(PLATFORM_HWND owner,
                                                                  const char* message,
                                                                  const char* caption);
/* The About box, captioned "About " followed by the title. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_AboutBox(const char* title, PLATFORM_HWND owner);

/* The installed map engine: sets each flag to 1 when the engine's library for that region (North
   America, Europe) is installed, else 0; reads the engine version and the regions' data files.
   The window is not used. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_GetMapRegionsInstalled(PLATFORM_HWND window,
                                                                int16_t* north_america,
                                                                int16_t* europe);
/* The engine version found by MP_GetMapRegionsInstalled: 9 (until then, or when unknown), 11, 13,
   16 or 17. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GetCurrentMapPointVersion(void);

/* Starts the engine (shutting a running one down first) in a hidden window sized as the GIS
   window's client area, with a new map of the region (1 North America, 2 Europe; the low 16
   bits count): 1 when it runs with that map, else 0. The GIS link must be attached again
   afterwards. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_Initialize(int32_t region,
                                                       PLATFORM_HWND mapinfo_window);
/* Stops the engine; nothing when none runs. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_UnInitialize(void);
/* Makes a new map of the region the active map: 1 when it is (at once when the region is already
   current), 0 otherwise (no map data and the disc message cancelled, no engine, an engine
   error, reported in a message box). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_SetCurrentMap(int32_t region, PLATFORM_HWND owner);
/* The engine's current map (the region of its active map, 0 with none); 0 without an engine. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_GetCurrentMap(void);
/* Makes the current region's map anew (with no current region: region -1, checked as Europe);
   always 1. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_ResetCurrentMap(void);
/* Makes the map saved in a file the active map, keeping the current region: 1 opened, 0 not (no
   engine, the engine refused; its error is shown in a message box). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_OpenPTM(const char* path);

/* Registers Routewell's status-text callback with the GIS's automation object (a dispatch
   object of the platform; held without a reference of its own, replaced by a later call);
   always 1. Every MP_Initialize removes the link: attach again after each start. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_AttachMIAutomationObject(void* mapinfo);

/* The info tool: what lies under a click (longitude, latitude: in, and out as the chosen
   object's) on the GIS's map window, whose view (visible width in miles, -1 to leave the
   engine's view; window size in pixels; two opposite corners) the engine's map is aligned with
   first. Mode 0 writes the areas containing the point, one line each; 1 or more writes the
   name of the place or address chosen (by the user when there are several) and marks it. The
   text buffer must hold the answer. 1 done (nothing written when nothing lies there); 0 no map
   data, cancelled or an engine error. MP_GetMapInfo is the place mode. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_GetMapInfoTool(
    double* longitude, double* latitude, char* text, double map_width, int32_t window_width,
    int32_t window_height, double x1, double y1, double x2, double y2, int32_t mode);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_GetMapInfo(double* longitude, double* latitude,
                                                       char* text, double map_width,
                                                       int32_t window_width, int32_t window_height,
                                                       double x1, double y1, double x2, double y2);

/* Image utilities. Whitens, in an image file, every colour-table entry equal to the picture's
   colour nearest to 'color' (0x00BBGGRR) and saves the file in place in the format its extension
   names; a picture without colour table is only saved again; the third argument is not used. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ReplaceMapColor(const char* path, uint32_t color,
                                                         int32_t unused);
/* Writes the source picture in the format that the target's extension names (JPEG, PNG, GIF, BMP,
   TIFF). Both show "Unable to load map" for a file that cannot be loaded. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ConvertImageToJPG(const char* source, const char* target);
/* Draws a call-out (pale yellow box with the text, a line feed per new line, and a dot on the
   point) at a point of a window's client area, taking the last call-out off first; it is taken
   off again when the GIS reports another cursor position. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_WriteDirectlyToScreen(PLATFORM_HWND window, int32_t x,
                                                               int32_t y, const char* text);

/* The GIS's windows. Lets the window be sized and maximised up to 32000 pixels each way, once
   its thread takes its next message: 1, or 0 when the hook could not be installed ("Hook failed"
   shown); the first argument is not used. */
PLATFORM_EXPORT int32_t PLATFORM_CDECL MP_SetupWindowHook(int32_t unused, PLATFORM_HWND window);
/* Puts the window's size limit back and removes the hook: non-zero when a hook was removed. */
PLATFORM_EXPORT int32_t PLATFORM_CDECL MP_RemoveWindowHook(PLATFORM_HWND window);
/* The cursor in the window's client coordinates, or -1 and -1 when it lies outside the window. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_GetMousePosition(PLATFORM_HWND window, int32_t* x,
                                                          int32_t* y);
/* Always -9999. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_ResetHoverCoords(void);
/* 1 when a top-level item of the window's menu bar contains "Cartocra", else 0. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_CheckForCartocrateMenu(PLATFORM_HWND window);

/* Geocodes one address (street, city, a secondary locality that is searched but never shown,
   state or province, postal code; the country code is the engine's, passed on). Writes the
   longitude and latitude only with the results 1 to 4: 1 one good match, 3 the first of several
   (accept_first), 4 the postal code alone (postal_code_fallback), 2 chosen by the user in the
   match dialog (interactive; status is the dialog's progress line). 0 not geocoded (no map data
   or engine, no acceptable match, ignored by the user, an engine error), -1 the user cancelled
   the run. Every 251st call makes the current map anew first. Null texts read as empty. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_GeocodeAddress(
    const char* street, const char* city, const char* other_city, const char* state,
    const char* postal_code, int32_t country, double* longitude, double* latitude,
    int32_t accept_first, int32_t postal_code_fallback, int32_t interactive, const char* status);

/* Finds a place, area or address by its text (the option is the engine's): 1 with its longitude,
   latitude and name (copied whole into the caller's buffer), the engine's own result taken off
   the map; 0 not found, no map data or engine, an engine error (shown in a message box). The
   found-location marker is removed first. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_FindLocation(int32_t option, double* longitude,
                                                         double* latitude, char* name,
                                                         const char* text);
/* Marks a location (latitude first) with a named, highlighted marker, kept as the one
   found-location marker: 1, or 0 without an engine or on an engine error (shown). An earlier
   marker stays on the map. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_InsertFoundLocation(double latitude, double longitude,
                                                                const char* name);
/* Takes the found-location marker off the map; always 1. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_ClearLocation(void);
/* Kept for older scripts; it has no effect. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ShowLocation(void);

/* The name of the first object with a street address at the point (the map view is left there,
   close up): 1 with the name copied whole, 0 when there is none (the buffer untouched), no map
   data or engine, or the engine fails. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_ReverseGeocode(const double* longitude,
                                                           const double* latitude, char* name);
/* For a point away from the roads: replaces the route's stops by a stop "Start" at the point and
   lets the engine move it onto the nearest road: 1 done, -1 the point has no location (no
   engine, coordinates out of range), 0 an engine error. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_InitOffRoadReverseGeocode(const double* longitude,
                                                                      const double* latitude);
/* Then the name of the road under that stop: 1 with the name copied whole; 0 (buffer untouched)
   when there is no stop or nothing under it. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_GetOffRoadReverseGeocode(char* name);
/* Street map images of an extent. Corners x1, y1, x2, y2 are longitudes and latitudes in degrees;
   widths are in miles, held within 1 and 24000; sizes in pixels, 1 to 8000. Each needs a started
   engine with a map (without one: 0, nothing done). */
/* In one call: shows the extent around the centre (element 6 of longitudes and latitudes) so
   that the view is *target_width wide, exports it as a GIF to output_path (replacing a file
   there) and writes the seven control points (top left, top right, bottom right, bottom left,
   middle of the left edge, middle of the right edge, centre). *target_width ends as the final
   width. 1 when that is within 100 miles of the target, else 0 (the image and the points are
   delivered all the same); 0 also for a null pointer, no map data, nothing exported or moved,
   an engine error (shown in a message box). */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GetMap2(double x1, double y1, double x2, double y2,
                                                    int32_t unused, const char* output_path,
                                                    double* longitudes, double* latitudes,
                                                    int32_t* width, int32_t* height, int32_t font,
                                                    int32_t style, double* target_width,
                                                    int32_t export_flag);
/* The steps: the extent to show (1, 0 on an engine error) */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_SetMapBoundingBox(double x1, double y1, double x2,
                                                              double y2);
/* the image size */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_SetSizeOfMap(int32_t width, int32_t height);
/* the map's font and style */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_SetFontAndStyle(int32_t font, int32_t style);
/* the generation around a centre: 1 done (the bounding box is used up), 0 without a bounding
   box, without TEMP and TMP (after a message), or on an engine error */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GenerateMapImage(double longitude, double latitude,
                                                             int32_t export_flag,
                                                             double target_width);
/* the image moved to path and the final width: 1 when within 250 miles of the target */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GetMapImage(const char* path, double* final_width);
/* where a pixel of the image lies: 1, or 0 on an engine error */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GetMapControlPoint(int32_t x, int32_t y,
                                                               double* longitude, double* latitude);

/* The dialog that shows or hides the engine's place categories, owned by the window: 1 when OK
   changed at least one category, else 0 (also for Cancel and without an engine map). */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_ShowHidePlacesDialog(PLATFORM_HWND parent);
/* Opens the map around a centre in a web map in the browser: type 0 Live Search Maps, 1 Yahoo
   Maps (resolution: ground units per pixel), 2 Google Maps (spans in degrees); aerial 1 asks
   for the aerial view. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ShowMapExternalLink(int32_t type, double latitude,
                                                             double longitude,
                                                             double resolution_or_longitude_span,
                                                             double latitude_span, int32_t aerial);

/* Routes. A route is planned in steps: stops added one by one, the route calculated, its
   directions read one by one, then cleared. Longitude comes before latitude; 16-bit values travel
   in 32-bit slots (the low half counts). Times are whole seconds. */
/* Adds a stop named by its number, with the minutes spent there (not at the first stop): 1 added,
   0 engine error, -2 map data unavailable. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_AddRoutePoint(double longitude, double latitude,
                                                          int32_t stop_number, int32_t minutes);
/* Calculates the route: time mode 1 departs from the first stop at the time of day, any other
   arrives at the last then ("9:05 AM"; a text that is not a time is emptied and 09:00 is used);
   the engine's segment preference for every leg; optimise 1 puts the stops between the first
   and last in the quickest order. The trip time; *distance the length in the distance unit
   (0 miles, 1 kilometres). -1 the engine found no directions, -2 map data unavailable or another
   engine error. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_CalcRoute(int32_t time_mode, char* time_text,
                                                      int32_t preference, int32_t optimise,
                                                      double* distance, int32_t distance_unit);
/* The trip time between two points and *distance in metres, on a route of their own that replaces
   the stops added before: 0 map data unavailable, identical points or engine error; -1 a point
   has no location. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_Routing_CalcBetween2Points(
    double longitude1, double latitude1, double longitude2, double latitude2, int32_t* distance);
/* The number of directions of the calculated route; -2 no calculated route. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GetNumberOfDirections(void);
/* Writes direction 'index' (from 1): its text, its start time ("09:05 AM"), its distance in the
   distance unit (which stays set), its time in days, the road driven, its type (9 a stop) and,
   for a stop, the number it was added with. 1 written; 0 nothing written (no route, an index
   outside 1 to the count); -2 engine error. */
PLATFORM_EXPORT int16_t PLATFORM_CDECL MP_GetDirection(int32_t index, char* text, char* time_text,
                                                       double* distance, double* second_value,
                                                       char* second_text, int32_t distance_unit,
                                                       int16_t* type, int16_t* stop_number);
/* Clears a calculated route: 1 cleared, 0 no route or not calculated, -2 engine error. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_ClearRoute(void);
/* Removes the route and its display. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_HideRouteResults(void);
/* Shows the whole calculated route: the view's width in miles with a fifth more room and its
   centre; 1, or -2 without a calculated route or on an engine error. */
PLATFORM_EXPORT int16_t PLATFORM_CDECL MP_GetMapZoomAndCenter(double* width, double* longitude,
                                                              double* latitude);
/* The progress window of a calculation (kind 1 a route, shortest or quickest; any other a
   drive-time zone), replacing one shown before; and its removal. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ShowRouteProgressDlg(PLATFORM_HWND parent,
                                                              int32_t shortest, int32_t kind);
PLATFORM_EXPORT void PLATFORM_STDCALL MP_HideRouteProgressDlg(void);

/* The nearest place by road: the start set once (1 set, 0 engine error, -2 map data unavailable),
   then the trip time to each candidate and *distance in the distance unit: 0 the candidate is
   the start, -1 no directions, -2 map data unavailable or another engine error. */
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_WTNSetStartPoint(double longitude, double latitude);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_WTNCalcToEndPoint(double longitude, double latitude,
                                                              int32_t preference, double* distance,
                                                              int32_t distance_unit);

/* Drive-time zones: the number of nodes of the outline of the zone reachable within the minutes
   (0 on failure), then each node (from 0): 0 written, 1 index outside the outline. */
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_Drivezone_Generate(double longitude, double latitude,
                                                               int32_t minutes);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_Drivezone_GetNodeCoords(int32_t index,
                                                                    double* longitude,
                                                                    double* latitude);
/* The distance unit and road speeds (per hour of the unit) of routes and zones; classes 1 to 9.
   The getters give -1 on failure. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_Drivetime_SetDistanceUnits(int32_t unit);
PLATFORM_EXPORT void PLATFORM_STDCALL MP_Drivetime_SetRoadSpeed(int32_t road_class, int32_t speed);
PLATFORM_EXPORT int32_t PLATFORM_STDCALL MP_Drivetime_GetRoadSpeed(int32_t road_class);
PLATFORM_EXPORT int16_t PLATFORM_STDCALL MP_GetFastestRoadSpeed(int32_t unit);
/* Drive-distance mode: the unit set and classes 1 to 5 at 100 each, what was there saved; the
   reset puts the saved values back. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_SetDriveDistanceSpeeds(int32_t unit);
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ResetDriveDistanceSpeeds(void);
/* The engine's default speeds. */
PLATFORM_EXPORT void PLATFORM_STDCALL MP_ResetDriverDefaultSpeeds(void);

#ifdef __cplusplus
}
#endif

#endif
