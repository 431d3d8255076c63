// Road records joined into the lines a map draws: a world cuts its roads at every junction, so
// a street is many short records; joined end to end (same class, same name) they are drawn with
// few ends to cap and named along stretches long enough for the name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "outside/engine/pixel_clip.h"

namespace engine {

// A road record, or a run of them, as it is drawn: its class, its name and where its points
// fall in the window.
struct RoadLine {
  int32_t road_class;
  std::string_view name;
  std::vector<PixelPoint> points;
};

// The records joined wherever one ends where another of the same class and name starts or
// ends (turned round where needed); where three or more meet, the run continues with one of
// them and the others start runs of their own.
std::vector<RoadLine> JoinRoadLines(std::vector<RoadLine> records);

}  // namespace engine
