// The library's entry point: the control of the engine's class, asked for by the dispatch
// layer when a caller creates the control by class identifier.
#include <strings.h>

#include "outside/engine/control_window.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/installation.h"
#include "platform/com/control.h"

extern "C" PLATFORM_EXPORT int32_t PlatformCreateControl(const PlatformControlRequest* request,
                                                         PlatformControlResult* result) {
  if (!request || !result)
    return platform::com::kPointer;
  if (strcasecmp(request->class_id, engine::kClassId) != 0) {
    return platform::com::kClassNotRegistered;
  }
  auto settings = std::make_shared<engine::ControlSettings>();
  settings->prog_id = request->prog_id ? request->prog_id : "";
  settings->version = engine::VersionOfProgId(settings->prog_id);
  settings->activation = platform::com::ControlActivation(request->site);
  settings->window =
      engine::CreateControlWindow(*settings, request->parent, request->x, request->y,
                                  request->width, request->height, request->style, request->id);
  if (settings->window == 0)
    return platform::com::kFail;
  result->window = settings->window;
  result->object = engine::MakeControl(std::move(settings)).Detach();
  return platform::com::kOk;
}
