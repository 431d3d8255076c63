// The member identifiers the engine answers, per kind of object, as its callers call them.
#pragma once

#include "platform/com/com_types.h"

namespace engine {

namespace control {
// Values only need to differ within a namespace, each naming one kind of object; several repeat
// across namespaces below. Callers use these numbers as they are, so a name may change but a value
// may not.
inline constexpr platform::com::DispId kActiveMap = 1;
inline constexpr platform::com::DispId kDistanceUnit = 4;
inline constexpr platform::com::DispId kText = 6;
inline constexpr platform::com::DispId kRouteResultsShown = 8;
inline constexpr platform::com::DispId kCurrentMap = 10;
inline constexpr platform::com::DispId kNewMap = 11;
inline constexpr platform::com::DispId kOpenMap = 12;
inline constexpr platform::com::DispId kSaveMapAs = 14;
inline constexpr platform::com::DispId kCloseMap = 15;
}  // namespace control

namespace map {
// The map's members; map::kDistance differs from route::kDistance and direction::kDistance, which
// share a value.
inline constexpr platform::com::DispId kSaved = 0x6000201;
inline constexpr platform::com::DispId kAltitude = 0x6000212;
inline constexpr platform::com::DispId kFont = 0x6000216;
inline constexpr platform::com::DispId kStyle = 0x6000217;
inline constexpr platform::com::DispId kPixelSize = 0x6000225;
inline constexpr platform::com::DispId kWidth = 0x6000114;
inline constexpr platform::com::DispId kHeight = 0x6000112;
inline constexpr platform::com::DispId kOption = 0x6000227;
// The same value as direction::kLocation and found::kLocation.
inline constexpr platform::com::DispId kViewLocation = 0x6000016;
inline constexpr platform::com::DispId kRoute = 0x6000214;
inline constexpr platform::com::DispId kShapes = 0x600020A;
inline constexpr platform::com::DispId kPlaceCategories = 0x600020B;
inline constexpr platform::com::DispId kSavedWebPages = 0x600022E;
inline constexpr platform::com::DispId kStartUp = 0x6000011;
inline constexpr platform::com::DispId kLocationAt = 0x6020222;
inline constexpr platform::com::DispId kLocationAtPixel = 0x602020E;
inline constexpr platform::com::DispId kScreenX = 0x602020F;
inline constexpr platform::com::DispId kScreenY = 0x602021A;
inline constexpr platform::com::DispId kObjectsAtPixel = 0x6020226;
inline constexpr platform::com::DispId kCoveringLocation = 0x602021D;
inline constexpr platform::com::DispId kDistance = 0x6020203;
inline constexpr platform::com::DispId kViewPositioning = 0x6020207;
inline constexpr platform::com::DispId kCopyMap = 0x6020202;
inline constexpr platform::com::DispId kAddressSearch = 0x602020D;
inline constexpr platform::com::DispId kFindByText = 0x6020228;
inline constexpr platform::com::DispId kFindPlaces = 0x602020C;
inline constexpr platform::com::DispId kFindPlacesAlso = 0x6020231;
inline constexpr platform::com::DispId kAddMarker = 0x6020220;
}  // namespace map

namespace route {
// The route's members.
inline constexpr platform::com::DispId kStops = 0x6000A01;
inline constexpr platform::com::DispId kCalculated = 0x6000A02;
inline constexpr platform::com::DispId kClear = 0x6020A08;
inline constexpr platform::com::DispId kCalculate = 0x6020A07;
// The same value as direction::kDistance.
inline constexpr platform::com::DispId kDistance = 0x6000A04;
inline constexpr platform::com::DispId kTripTime = 0x6000A06;
inline constexpr platform::com::DispId kDrivingTime = 0x6000A05;
inline constexpr platform::com::DispId kDriverProfile = 0x6000A0A;
inline constexpr platform::com::DispId kDirections = 0x6001B02;
}  // namespace route

namespace stops {
// The same value as collection::kAddWebPage.
inline constexpr platform::com::DispId kAdd = 0x6020024;
inline constexpr platform::com::DispId kOptimise = 0x6020B02;
}  // namespace stops

namespace stop {
inline constexpr platform::com::DispId kLocation = 0x6000C01;
inline constexpr platform::com::DispId kSelect = 0x602001F;
inline constexpr platform::com::DispId kArrival = 0x6000C02;
inline constexpr platform::com::DispId kDeparture = 0x6000C03;
inline constexpr platform::com::DispId kDuration = 0x6000C04;
inline constexpr platform::com::DispId kPreference = 0x6000C06;
}  // namespace stop

namespace profile {
inline constexpr platform::com::DispId kRoadSpeed = 0x6001E12;
inline constexpr platform::com::DispId kResetSpeeds = 0x6021E14;
inline constexpr platform::com::DispId kDayLimited = 0x6001E04;
// The same value as direction::kStartTime.
inline constexpr platform::com::DispId kDayStart = 0x6001B05;
inline constexpr platform::com::DispId kDayEnd = 0x6001E02;
}  // namespace profile

namespace direction {
// Zero, as are collection::kItem and address::kValue.
inline constexpr platform::com::DispId kText = 0;
inline constexpr platform::com::DispId kRoad = 0x6001B03;
inline constexpr platform::com::DispId kDistance = 0x6000A04;
inline constexpr platform::com::DispId kDuration = 0x6001B06;
inline constexpr platform::com::DispId kStartTime = 0x6001B05;
// The same value as found::kType.
inline constexpr platform::com::DispId kType = 0x6000701;
inline constexpr platform::com::DispId kStop = 0x6001B07;
inline constexpr platform::com::DispId kLocation = 0x6000016;
}  // namespace direction

namespace startup {
inline constexpr platform::com::DispId kCollection = 0x600010E;
inline constexpr platform::com::DispId kClose = 0x6022902;
}  // namespace startup

namespace location {
inline constexpr platform::com::DispId kShow = 0x6020018;
inline constexpr platform::com::DispId kStreetAddress = 0x6000902;
}  // namespace location

namespace address {
inline constexpr platform::com::DispId kValue = 0;
inline constexpr platform::com::DispId kStreet = 0x6002601;
inline constexpr platform::com::DispId kCity = 0x6002602;
inline constexpr platform::com::DispId kState = 0x6002604;
inline constexpr platform::com::DispId kPostalCode = 0x6002605;
}  // namespace address

namespace collection {
// Members shared by the collections of every kind of object.
inline constexpr platform::com::DispId kCount = 0x6000019;
inline constexpr platform::com::DispId kItem = 0;
inline constexpr platform::com::DispId kQuality = 0x6002201;
inline constexpr platform::com::DispId kAddWebPage = 0x6020024;
inline constexpr platform::com::DispId kAddDriveTimeZone = 0x6021104;
}  // namespace collection

namespace found {
inline constexpr platform::com::DispId kLocation = 0x6000016;
inline constexpr platform::com::DispId kType = 0x6000701;
}  // namespace found

namespace marker {
inline constexpr platform::com::DispId kHighlight = 0x6000801;
inline constexpr platform::com::DispId kNote = 0x6000802;
inline constexpr platform::com::DispId kSymbol = 0x6000803;
}  // namespace marker

namespace shape {
inline constexpr platform::com::DispId kVertices = 0x6001205;
}  // namespace shape

namespace category {
inline constexpr platform::com::DispId kVisible = 0x6000116;
}  // namespace category

}  // namespace engine
