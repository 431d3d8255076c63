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

/* Window helpers, as Skyplate's: client height then width; the "MDIClient" child's size, the
   caption button height and the sizable frame width (also the result). */
PLATFORM_EXPORT void MP_GetWindowSize(PLATFORM_HWND window, int32_t* height, int32_t* width);
PLATFORM_EXPORT int32_t MP_GetMapInfoClientWindowSize(PLATFORM_HWND frame, int32_t* height,
                                                      int32_t* width,
                                                      int32_t* caption_button_height,
                                                      int32_t* frame_width);

/* The splash screen; it hides itself after 5 seconds and stays until removed. */
PLATFORM_EXPORT void MP_ShowSplashScreen(PLATFORM_HWND owner);
PLATFORM_EXPORT void MP_RemoveSplashScreen(void);
/* A message box with a "Do not show this message again." check box: 1 when closed with the
   button and the box ticked, else 0. */
PLATFORM_EXPORT int16_t MP_ShowCheckedMessageBox(PLATFORM_HWND owner, const char* message,
                                                 const char* caption);
/* The About box, captioned "About " followed by the title. */
PLATFORM_EXPORT void MP_AboutBox(const char* title, PLATFORM_HWND owner);

/* The installed map engine: sets each flag to 1 when the engine's library for that region (North
   America, Europe) is installed, else 0; reads the engine version and the regions' data files.
   The window is not used. */
PLATFORM_EXPORT void MP_GetMapRegionsInstalled(PLATFORM_HWND window, int16_t* north_america,
                                               int16_t* europe);
/* The engine version found by MP_GetMapRegionsInstalled: 9 (until then, or when unknown), 11, 13,
   16 or 17. */
PLATFORM_EXPORT int16_t MP_GetCurrentMapPointVersion(void);

/* Starts the engine (shutting a running one down first) in a hidden window sized as the GIS
   window's client area, with a new map of the region (1 North America, 2 Europe; the low 16
   bits count): 1 when it runs with that map, else 0. The GIS link must be attached again
   afterwards. */
PLATFORM_EXPORT int16_t MP_Initialize(int32_t region, PLATFORM_HWND mapinfo_window);
/* Stops the engine; nothing when none runs. */
PLATFORM_EXPORT void MP_UnInitialize(void);
/* Makes a new map of the region the active map: 1 when it is (at once when the region is already
   current), 0 otherwise (no map data and the disc message cancelled, no engine, an engine
   error, reported in a message box). */
PLATFORM_EXPORT int16_t MP_SetCurrentMap(int32_t region, PLATFORM_HWND owner);
/* The engine's current map (the region of its active map, 0 with none); 0 without an engine. */
PLATFORM_EXPORT int32_t MP_GetCurrentMap(void);
/* Makes the current region's map anew (with no current region: region -1, checked as Europe);
   always 1. */
PLATFORM_EXPORT int32_t MP_ResetCurrentMap(void);
/* Makes the map saved in a file the active map, keeping the current region: 1 opened, 0 not (no
   engine, the engine refused; its error is shown in a message box). */
PLATFORM_EXPORT int16_t MP_OpenPTM(const char* path);

/* Registers Routewell's status-text callback with the GIS's automation object (a dispatch
   object of the platform; held without a reference of its own, replaced by a later call);
   always 1. Every MP_Initialize removes the link: attach again after each start. */
PLATFORM_EXPORT int32_t MP_AttachMIAutomationObject(void* mapinfo);

/* Routes. A route is planned in steps: stops added one by one, the route calculated, its
   directions read one by one, then cleared. Longitude comes before latitude; 16-bit values travel
   in 32-bit slots (the low half counts). Times are whole seconds. */
/* Adds a stop named by its number, with the minutes spent there (not at the first stop): 1 added,
   0 engine error, -2 map data unavailable. */
PLATFORM_EXPORT int16_t MP_AddRoutePoint(double longitude, double latitude, int32_t stop_number,
                                         int32_t minutes);
/* Calculates the route: time mode 1 departs from the first stop at the time of day, any other
   arrives at the last then ("9:05 AM"; a text that is not a time is emptied and 09:00 is used);
   the engine's segment preference for every leg; optimise 1 puts the stops between the first
   and last in the quickest order. The trip time; *distance the length in the distance unit
   (0 miles, 1 kilometres). -1 the engine found no directions, -2 map data unavailable or another
   engine error. */
PLATFORM_EXPORT int32_t MP_CalcRoute(int32_t time_mode, char* time_text, int32_t preference,
                                     int32_t optimise, double* distance, int32_t distance_unit);
/* The trip time between two points and *distance in metres, on a route of their own that replaces
   the stops added before: 0 map data unavailable, identical points or engine error; -1 a point
   has no location. */
PLATFORM_EXPORT int32_t MP_Routing_CalcBetween2Points(double longitude1, double latitude1,
                                                      double longitude2, double latitude2,
                                                      int32_t* distance);
/* The number of directions of the calculated route; -2 no calculated route. */
PLATFORM_EXPORT int16_t MP_GetNumberOfDirections(void);
/* Writes direction 'index' (from 1): its text, its start time ("09:05 AM"), its distance in the
   distance unit (which stays set), its time in days, the road driven, its type (9 a stop) and,
   for a stop, the number it was added with. 1 written; 0 nothing written (no route, an index
   outside 1 to the count); -2 engine error. */
PLATFORM_EXPORT int16_t MP_GetDirection(int32_t index, char* text, char* time_text,
                                        double* distance, double* second_value, char* second_text,
                                        int32_t distance_unit, int16_t* type, int16_t* stop_number);
/* Clears a calculated route: 1 cleared, 0 no route or not calculated, -2 engine error. */
PLATFORM_EXPORT int16_t MP_ClearRoute(void);
/* Removes the route and its display. */
PLATFORM_EXPORT void MP_HideRouteResults(void);
/* Shows the whole calculated route: the view's width in miles with a fifth more room and its
   centre; 1, or -2 without a calculated route or on an engine error. */
PLATFORM_EXPORT int16_t MP_GetMapZoomAndCenter(double* width, double* longitude, double* latitude);
/* The progress window of a calculation (kind 1 a route, shortest or quickest; any other a
   drive-time zone), replacing one shown before; and its removal. */
PLATFORM_EXPORT void MP_ShowRouteProgressDlg(PLATFORM_HWND parent, int32_t shortest, int32_t kind);
PLATFORM_EXPORT void MP_HideRouteProgressDlg(void);

/* The nearest place by road: the start set once (1 set, 0 engine error, -2 map data unavailable),
   then the trip time to each candidate and *distance in the distance unit: 0 the candidate is
   the start, -1 no directions, -2 map data unavailable or another engine error. */
PLATFORM_EXPORT int16_t MP_WTNSetStartPoint(double longitude, double latitude);
PLATFORM_EXPORT int32_t MP_WTNCalcToEndPoint(double longitude, double latitude, int32_t preference,
                                             double* distance, int32_t distance_unit);

/* Drive-time zones: the number of nodes of the outline of the zone reachable within the minutes
   (0 on failure), then each node (from 0): 0 written, 1 index outside the outline. */
PLATFORM_EXPORT int32_t MP_Drivezone_Generate(double longitude, double latitude, int32_t minutes);
PLATFORM_EXPORT int32_t MP_Drivezone_GetNodeCoords(int32_t index, double* longitude,
                                                   double* latitude);
/* The distance unit and road speeds (per hour of the unit) of routes and zones; classes 1 to 9.
   The getters give -1 on failure. */
PLATFORM_EXPORT void MP_Drivetime_SetDistanceUnits(int32_t unit);
PLATFORM_EXPORT void MP_Drivetime_SetRoadSpeed(int32_t road_class, int32_t speed);
PLATFORM_EXPORT int32_t MP_Drivetime_GetRoadSpeed(int32_t road_class);
PLATFORM_EXPORT int16_t MP_GetFastestRoadSpeed(int32_t unit);
/* Drive-distance mode: the unit set and classes 1 to 5 at 100 each, what was there saved; the
   reset puts the saved values back. */
PLATFORM_EXPORT void MP_SetDriveDistanceSpeeds(int32_t unit);
PLATFORM_EXPORT void MP_ResetDriveDistanceSpeeds(void);
/* The engine's default speeds. */
PLATFORM_EXPORT void MP_ResetDriverDefaultSpeeds(void);

#ifdef __cplusplus
}
#endif

#endif
