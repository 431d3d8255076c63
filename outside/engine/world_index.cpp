#include "outside/engine/world_index.h"

#include <map>
#include <mutex>

namespace engine {

WorldIndex::WorldIndex(const World& indexed)
    : world(indexed), graph(world), routes(graph), spatial(world, graph), streets(world) {}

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
  Entry& entry = indexes[world.get()];
  if (!entry.index) {
    entry.world = world;
    entry.index = std::make_shared<const WorldIndex>(*world);
  }
  return entry.index;
}

}  // namespace engine
