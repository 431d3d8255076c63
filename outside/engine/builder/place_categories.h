// The engine's place categories of the real worlds and which OpenStreetMap points of interest
// fall into each.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/engine/world.h"

namespace osmium {
class TagList;
}

namespace world_builder {

// The categories in the order the engine lists them, with whether each is shown at first.
const std::vector<engine::PlaceCategory>& PlaceCategories();

// The category of a point of interest by its tags (amenity, tourism, leisure, shop, aeroway).
std::optional<std::string> CategoryOf(const osmium::TagList& tags);

}  // namespace world_builder
