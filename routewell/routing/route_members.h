// The map engine's route members as Routewell calls them, by identifier, beside those of
// engine_members.h (the route's stops and clear, adding, moving and selecting a stop): the
// route's calculation, its stops' times and preferences, the driver profile, the directions and
// the drive-time zone shapes.
#pragma once

#include "platform/com/com_types.h"

namespace routewell::members {

using platform::com::DispId;

// The route.
inline constexpr DispId kRouteCalculated = 0x6000A02;  // BOOL
inline constexpr DispId kRouteCalculate = 0x6020A07;
inline constexpr DispId kRouteDistance = 0x6000A04;     // R8, in the distance unit
inline constexpr DispId kRouteTripTime = 0x6000A06;     // R8, a fraction of a day
inline constexpr DispId kRouteDrivingTime = 0x6000A05;  // R8, a fraction of a day
inline constexpr DispId kRouteDriverProfile = 0x6000A0A;
inline constexpr DispId kRouteDirections = 0x6001B02;  // nothing before calculating

// The stop collection and a stop.
inline constexpr DispId kStopsOptimise = 0x6020B02;   // orders the stops between first and last
inline constexpr DispId kStopArrival = 0x6000C02;     // DATE, put on the last stop
inline constexpr DispId kStopDeparture = 0x6000C03;   // DATE, put on the first stop
inline constexpr DispId kStopDuration = 0x6000C04;    // R8, a fraction of a day
inline constexpr DispId kStopPreference = 0x6000C06;  // I4, the leg leaving the stop

// The driver profile.
inline constexpr DispId kProfileRoadSpeed = 0x6001E12;    // (I4 road class) get/put I4
inline constexpr DispId kProfileResetSpeeds = 0x6021E14;  // the engine's default speeds
inline constexpr DispId kProfileDayLimited = 0x6001E04;   // put BOOL
inline constexpr DispId kProfileDayStart = 0x6001B05;     // get/put DATE
inline constexpr DispId kProfileDayEnd = 0x6001E02;       // put DATE

// A direction (and the direction collection's location, which shows the whole route).
inline constexpr DispId kDirectionText = platform::com::kDispIdValue;
inline constexpr DispId kDirectionRoad = 0x6001B03;       // the second text
inline constexpr DispId kDirectionDistance = 0x6000A04;   // R8, in the distance unit
inline constexpr DispId kDirectionDuration = 0x6001B06;   // R8, the second value
inline constexpr DispId kDirectionStartTime = 0x6001B05;  // DATE
inline constexpr DispId kDirectionType = 0x6000701;       // I4; 9 a stop
inline constexpr DispId kDirectionStop = 0x6001B07;       // the stop, for type 9
inline constexpr DispId kDirectionsLocation = 0x6000016;

// A map's shape (a drive-time zone).
inline constexpr DispId kShapesAddDriveTimeZone = 0x6021104;  // (location, R8 days) -> shape
inline constexpr DispId kShapeVertices = 0x6001205;           // array of locations

}  // namespace routewell::members
