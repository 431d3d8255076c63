// The map engine's dispatch members as Routewell calls them, by identifier: the control's, a
// map's, a location's and a collection's. Arguments and results are noted where they are not
// obvious from the name.
#pragma once

#include "platform/com/com_types.h"

namespace routewell::members {

using platform::com::DispId;

// The control.
inline constexpr DispId kActiveMap = 1;          // -> map, or nothing
inline constexpr DispId kDistanceUnit = 4;       // I4: 0 miles, 1 kilometres
inline constexpr DispId kControlText = 6;        // text
inline constexpr DispId kRouteResultsShown = 8;  // put BOOL
inline constexpr DispId kCurrentMap = 10;        // I4
inline constexpr DispId kNewMap = 11;            // (variant region) -> map
inline constexpr DispId kOpenMap = 12;           // (path) -> map
inline constexpr DispId kSaveMapAs = 14;         // (path)
inline constexpr DispId kCloseMap = 15;
inline constexpr DispId kBorderStyle = platform::com::kDispIdBorderStyle;  // put I4
inline constexpr DispId kAppearance = platform::com::kDispIdAppearance;    // put I2

// A map.
inline constexpr DispId kMapSaved = 0x6000201;         // put BOOL
inline constexpr DispId kMapAltitude = 0x6000212;      // R8
inline constexpr DispId kMapFont = 0x6000216;          // I4
inline constexpr DispId kMapStyle = 0x6000217;         // put I4
inline constexpr DispId kMapPixelSize = 0x6000225;     // R8
inline constexpr DispId kMapWidth = 0x6000114;         // I4 pixels
inline constexpr DispId kMapHeight = 0x6000112;        // I4 pixels
inline constexpr DispId kMapOption = 0x6000227;        // put I4
inline constexpr DispId kMapViewLocation = 0x6000016;  // get, put by reference
inline constexpr DispId kMapRoute = 0x6000214;
inline constexpr DispId kMapShapes = 0x600020A;
inline constexpr DispId kMapPlaceCategories = 0x600020B;
inline constexpr DispId kMapSavedWebPages = 0x600022E;
inline constexpr DispId kMapStartUpObject = 0x6000011;
inline constexpr DispId kStartUpCollection = 0x600010E;  // of the start-up object
inline constexpr DispId kStartUpCloseItem = 0x6022902;   // of the start-up object (variant item)
inline constexpr DispId kLocationAt = 0x6020222;         // (R8 lat, lon, altitude) -> location
inline constexpr DispId kLocationAtPixel = 0x602020E;    // (I4 x, y) -> location
inline constexpr DispId kScreenX = 0x602020F;            // (location) -> I4
inline constexpr DispId kScreenY = 0x602021A;            // (location) -> I4
inline constexpr DispId kObjectsAtPixel = 0x6020226;     // (I4 x, y) -> collection
inline constexpr DispId kCoveringLocation = 0x602021D;   // (array of locations) -> location
inline constexpr DispId kDistance = 0x6020203;           // (location, location) -> R8
inline constexpr DispId kViewPositioning = 0x6020207;    // (R8 lat, lon, 0)
inline constexpr DispId kCopyMap = 0x6020202;
inline constexpr DispId kAddressSearch = 0x602020D;  // (5 texts, variant country) -> collection
inline constexpr DispId kFindByText = 0x6020228;     // (text, I4, I4, BOOL) -> object
inline constexpr DispId kFindPlaces = 0x602020C;     // (text) -> collection
inline constexpr DispId kFindPlacesAndAreas = 0x6020231;  // (text) -> collection
inline constexpr DispId kAddMarker = 0x6020220;           // (location, text) -> marker

// A location.
inline constexpr DispId kLocationShow = 0x6020018;
inline constexpr DispId kLocationParent = platform::com::kDispIdParent;  // its map
inline constexpr DispId kLocationStreetAddress = 0x6000902;

// A collection.
inline constexpr DispId kCount = 0x6000019;                   // I4
inline constexpr DispId kItem = platform::com::kDispIdValue;  // (by-reference index from 1)
inline constexpr DispId kQuality = 0x6002201;                 // I4
inline constexpr DispId kAddWebPage = 0x6020024;              // of the saved web pages

// Objects that can be removed: found objects, shapes, markers, web pages.
inline constexpr DispId kDelete = platform::com::kDispIdDelete;

// A found object (a search result, an object under a pixel) and a marker.
inline constexpr DispId kFoundLocation = 0x6000016;  // -> location
inline constexpr DispId kName = platform::com::kDispIdName;
inline constexpr DispId kObjectType = 0x6000701;  // I4

// A street address.
inline constexpr DispId kAddressText = platform::com::kDispIdValue;  // the whole address
inline constexpr DispId kAddressStreet = 0x6002601;
inline constexpr DispId kAddressCity = 0x6002602;
inline constexpr DispId kAddressState = 0x6002604;
inline constexpr DispId kAddressPostalCode = 0x6002605;

// A marker's display properties.
inline constexpr DispId kMarkerHighlight = 0x6000801;  // BOOL
inline constexpr DispId kMarkerNote = 0x6000802;       // text
inline constexpr DispId kMarkerSymbol = 0x6000803;     // I4

// The map's route and its stops.
inline constexpr DispId kRouteStops = 0x6000A01;
inline constexpr DispId kRouteClear = 0x6020A08;
inline constexpr DispId kStopsAdd = 0x6020024;      // (location, name) -> stop
inline constexpr DispId kStopLocation = 0x6000C01;  // -> location
inline constexpr DispId kStopSelect = 0x602001F;

}  // namespace routewell::members
