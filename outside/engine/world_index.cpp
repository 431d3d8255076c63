/*
 * WorldIndex reads every part of a world from one image, each part built from those before it,
 * while CompileWorld writes the same parts into an ImageWriter. IndexOf keeps one index per live
 * World, compiled in memory on first use, in a map guarded by a mutex.
 */
#include "outside/engine/world_index.h"

#include <map>
#include <mutex>

namespace engine {

// Members are initialised in declaration order, so storage holds the bytes before image reads them
// and world exists before graph takes its road points; reordering them in the header would read
// unbuilt members.
WorldIndex::WorldIndex(std::shared_ptr<const void> owner, std::span<const std::byte> bytes)
    : storage(std::move(owner)),
      image(bytes),
      texts(image),
      world(image, texts),
      graph(image, world.roads.FirstPoints(), world.roads.AllPoints()),
      routes(graph, ContractionHierarchy::Read(image, graph)),
      spatial(image, world),
      streets(image, texts, world.roads.size()) {}

ImageBytes CompileWorld(const World& world, std::string_view notice) {
  ImageWriter image;
  image.Add(SectionTag("NOTE"), std::span<const char>(notice));
  StringPoolWriter texts;
  WriteWorldSections(world, texts, image);
  const RoadGraph graph(world);
  graph.Write(image);
  RouteHierarchies::PrepareDefault(graph).Write(image);
  SpatialIndex::Write(world, graph, image);
  StreetIndex::Write(world, texts, image);
  // The string pool is written last, after every writer that was given it.
  texts.Write(image);
  return image.Finish();
}

std::shared_ptr<const WorldIndex> IndexOf(const std::shared_ptr<const World>& world) {
  struct Entry {
    std::weak_ptr<const World> world;
    std::shared_ptr<const WorldIndex> index;
  };
  static std::mutex mutex;
  static std::map<const World*, Entry> indexes;
  const std::lock_guard lock(mutex);
  // The indexes of worlds that are gone go with them.
  std::erase_if(indexes, [](const auto& entry) { return entry.second.world.expired(); });
  // Entries are keyed by address; expired ones were just erased, so a new World at a dead one's
  // address never finds its old index.
  Entry& entry = indexes[world.get()];
  if (!entry.index) {
    entry.world = world;
    const auto image = std::make_shared<const ImageBytes>(CompileWorld(*world));
    entry.index = std::make_shared<const WorldIndex>(image, std::as_bytes(std::span(*image)));
  }
  return entry.index;
}

}  // namespace engine
