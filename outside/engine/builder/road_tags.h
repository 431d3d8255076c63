// How OpenStreetMap's tags of a way read as the engine's road: its class (1 interstate, 2
// limited-access highway, 3 other highway, 4 arterial road, 5 street, 6 ramp, 7 ferry, 8 trail,
// 9 other road), its one-way flag and its speed limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace world_builder {

// The class of a way by its highway tag (or route=ferry); nothing for ways that are not roads
// a car may drive (footways, cycleways, paths, steps, roads being built or only planned).
std::optional<int32_t> RoadClassOf(std::string_view highway, std::string_view route);

// 1 along the way's nodes, -1 against them, 0 both ways, from the oneway tag; motorways, their
// ramps and roundabouts are one-way along their nodes unless tagged otherwise.
int32_t OneWayOf(std::string_view oneway, std::string_view highway, std::string_view junction);

// The maxspeed tag in km/h ("50", "35 mph", "50 km/h"); 0 when absent or not a number ("none",
// "signals", "walk", country zones such as "RO:urban").
int32_t SpeedKmhOf(std::string_view maxspeed);

}  // namespace world_builder
