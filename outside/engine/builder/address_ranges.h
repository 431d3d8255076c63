// House-number ranges for both sides of the world's streets. The extracts hold few house numbers
// and no ranges, so ranges follow a numbering rule along each street, replaced by the numbers the
// extract has where it has any:
// - a street is every road record of one name in one city of one state (outside cities: in one
//   postal area), of classes 2 to 5 and 9 (interstates, ramps, ferries and trails have no
//   addresses);
// - it runs east-west when its extent is wider (on the ground) than tall, else north-south;
//   numbers grow one a metre eastwards (northwards), from 100 at the street's west (south) end,
//   unless the street's own house numbers, spread along it, give a line of their own;
// - odd numbers lie on the left going the way numbers grow, even ones on the right;
// - each record holds the numbers from its start up to just before its end, so that records
//   that meet never share a number;
// - house numbers of the extract (addr:housenumber with addr:street naming the record's street
//   in any written form, within 150 m of it, more for a large building) replace the rule's range
//   of their side of their record: lowest to highest, in the direction they grow along the
//   record, of the parity most of them have; the other side of that record, without numbers of
//   its own, takes the same span at the other parity.
#pragma once

#include <vector>

#include "outside/engine/builder/osm_extract.h"
#include "outside/engine/world.h"

namespace world_builder {

void NumberStreets(std::vector<engine::Road>& roads,
                   const std::vector<OsmHouseNumber>& house_numbers);

}  // namespace world_builder
