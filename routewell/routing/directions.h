// The turn-by-turn directions of the calculated route, read one by one, and the map's view
// zoomed to the whole route.
#pragma once

#include <cstdint>

namespace routewell {

// The number of directions of the calculated route; -2 when there is no route, it is not
// calculated, or the engine fails.
int16_t DirectionCount();

// Where a direction is written; a null pointer is skipped.
struct DirectionOutputs {
  char* text = nullptr;            // "Turn LEFT onto Pine St"
  char* time_text = nullptr;       // when it begins, "09:05 AM"
  double* distance = nullptr;      // in the requested unit
  double* duration = nullptr;      // the engine's second value: the time in days
  char* road = nullptr;            // the engine's second text: the road driven
  int16_t* type = nullptr;         // the engine's type; 9 a stop
  int16_t* stop_number = nullptr;  // for stops: the number the stop was added with
};

// Writes direction 'index' (from 1) of the calculated route, in the requested distance unit,
// which stays set on the control afterwards. 1 written; 0 nothing written (no route, not
// calculated, an index outside 1 to the count); -2 an engine error, with the outputs written
// before it kept.
int16_t ReadDirection(int16_t index, int16_t distance_unit, const DirectionOutputs& out);

// Shows the whole calculated route and reports the view: its width in miles with a fifth more
// room, and its centre. 1, or -2 when there is no calculated route or the engine fails.
int16_t ZoomToRoute(double* width, double* longitude, double* latitude);

}  // namespace routewell
