// engine-render: draws a view of a world file into an image file, as the engine draws its map.
#include <cstdlib>
#include <iostream>
#include <string>

#include "outside/engine/map_render.h"
#include "outside/engine/world_file.h"
#include "platform/gfx/image_file.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: engine-render WORLD LATITUDE LONGITUDE ALTITUDE_MILES WIDTH HEIGHT OUT\n"
                 "  draws the view centred on LATITUDE LONGITUDE at that altitude, WIDTH by\n"
                 "  HEIGHT pixels, into OUT (its extension names the format: .png, .gif, ...)\n";
    return 2;
  }
  const engine::WorldLoad load = engine::LoadWorldFile(argv[1]);
  if (!load.world) {
    std::cerr << "engine-render: " << load.error << "\n";
    return 1;
  }
  auto map = engine::NewMapState(nullptr, load.world, 0, argv[1]);
  engine::View view;
  view.centre = {std::atof(argv[2]), std::atof(argv[3])};
  view.altitude_km = std::atof(argv[4]) * engine::kKilometresPerMile;
  view.width = std::atoi(argv[5]);
  view.height = std::atoi(argv[6]);
  if (view.altitude_km <= 0 || view.width < 1 || view.height < 1 || view.width > 4000 ||
      view.height > 4000) {
    std::cerr << "engine-render: the altitude must be positive and the size 1 to 4000 pixels\n";
    return 2;
  }
  std::string error;
  if (!platform::gfx::SaveImageFile(engine::RenderView(*map, view), argv[7], &error)) {
    std::cerr << "engine-render: " << error << "\n";
    return 1;
  }
  return 0;
}
