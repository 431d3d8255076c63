// A world as the engine runs on it: the compact world and everything worked out from it once,
// when the world is compiled, so that no call scans the world: the road graph with its
// contraction hierarchy for routes, the R-trees and the street-name index. All of it is read in
// place from one binary image, a mapped file or one compiled in memory from a text file. Maps of
// one world share one index.
#pragma once

#include <memory>
#include <span>

#include "outside/engine/compact_world.h"
#include "outside/engine/road_graph.h"
#include "outside/engine/route_hierarchies.h"
#include "outside/engine/spatial_index.h"
#include "outside/engine/street_names.h"
#include "outside/engine/string_pool.h"
#include "outside/engine/world.h"
#include "outside/engine/world_image.h"

namespace engine {

struct WorldIndex {
  // Reads an image whose bytes 'owner' keeps; throws ImageError when any part of it is damaged.
  WorldIndex(std::shared_ptr<const void> owner, std::span<const std::byte> bytes);
  WorldIndex(const WorldIndex&) = delete;
  WorldIndex& operator=(const WorldIndex&) = delete;

  const std::shared_ptr<const void> storage;
  const ImageReader image;
  const StringPool texts;
  const CompactWorld world;
  const RoadGraph graph;
  const RouteHierarchies routes;
  const SpatialIndex spatial;
  const StreetIndex streets;
};

// The binary image of a world: its own sections, its road graph and its indexes, and a notice
// for people (its sources and their licences).
ImageBytes CompileWorld(const World& world, std::string_view notice = {});

// The index of a world compiled in memory, made on the first call for that world and kept while
// the world lives.
std::shared_ptr<const WorldIndex> IndexOf(const std::shared_ptr<const World>& world);

}  // namespace engine
