// engine-render: draws a view of a world file into an image file, as the engine draws its map,
// with a route through stops if asked.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "outside/engine/map_render.h"
#include "outside/engine/route_schedule.h"
#include "outside/engine/world_load.h"
#include "platform/gfx/image_file.h"

int main(int argc, char** argv) {
  // Seven arguments are required; exactly eight means a single stop, and a route needs two or
  // more.
  if (argc < 8 || argc == 9) {
    std::cerr << "usage: engine-render WORLD LATITUDE LONGITUDE ALTITUDE_MILES WIDTH HEIGHT OUT "
                 "[LAT,LON LAT,LON ...]\n"
                 "  draws the view centred on LATITUDE LONGITUDE at that altitude, WIDTH by\n"
                 "  HEIGHT pixels, into OUT (its extension names the format: .png, .gif, ...),\n"
                 "  with the quickest route through two or more stops, numbered from 1\n";
    return 2;
  }
  const engine::WorldFileLoad load = engine::LoadWorldFile(argv[1]);
  if (!load.index) {
    std::cerr << "engine-render: " << load.error << "\n";
    return 1;
  }
  auto map = engine::NewMapState(nullptr, load.index, 0, argv[1]);
  engine::View view;
  view.centre = {std::atof(argv[2]), std::atof(argv[3])};
  // Altitude is given in miles and kept in kilometres.
  view.altitude_km = std::atof(argv[4]) * engine::kKilometresPerMile;
  view.width = std::atoi(argv[5]);
  view.height = std::atoi(argv[6]);
  // atof and atoi give 0 for text they cannot read, which these checks also reject.
  if (view.altitude_km <= 0 || view.width < 1 || view.height < 1 || view.width > 4000 ||
      view.height > 4000) {
    std::cerr << "engine-render: the altitude must be positive and the size 1 to 4000 pixels\n";
    return 2;
  }
  std::string error;
  // Stops follow the output path and are named by their order: argv[8] is stop 1.
  for (int index = 8; index < argc; ++index) {
    auto stop = std::make_shared<engine::StopState>();
    if (std::sscanf(argv[index], "%lf,%lf", &stop->position.latitude, &stop->position.longitude) !=
        2) {
      std::cerr << "engine-render: a stop is LATITUDE,LONGITUDE, not " << argv[index] << "\n";
      return 2;
    }
    stop->name = std::to_string(index - 7);
    map->route->stops.push_back(std::move(stop));
  }
  if (!map->route->stops.empty()) {
    std::vector<engine::RouteStopInput> stops;
    for (const auto& stop : map->route->stops)
      stops.push_back({stop->position, stop->name, engine::kPreferQuickest});
    std::optional<engine::RoutePlan> plan =
        engine::PlanRoute(*map->index, map->road_speeds_kmh, stops, &error);
    if (!plan) {
      std::cerr << "engine-render: " << error << "\n";
      return 1;
    }
    // The planned legs are timed against the route's stops.
    map->route->result = engine::ScheduleRoute(*map->route, std::move(*plan));
  }
  // The image format follows the extension of the output path; exit 2 is for bad arguments and 1
  // for failures.
  if (!platform::gfx::SaveImageFile(engine::RenderView(*map, view), argv[7], &error)) {
    std::cerr << "engine-render: " << error << "\n";
    return 1;
  }
  return 0;
}
