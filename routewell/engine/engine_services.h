// What the engine's life cycle and the image Parts share: closing the active map without the
// engine asking to save it, running the engine windows' pending messages, finding the toolbar
// button that an image export presses, and raising the engine process's priority.
#pragma once

#include <optional>
#include <string>

namespace routewell {

// The temporary folder of the engine's files, as set: "TEMP", else "TMP"; nothing when neither
// is set.
std::optional<std::string> TemporaryFolder();

// Saves the active map to "<temporary folder>\map_backup.ptm", closes it and deletes the file,
// so that the engine never asks whether to save. Nothing without a control or an active map.
void CloseActiveMapSilently();

// Runs every pending message of the control's window (and its children), then of the host
// window, without waiting.
void PumpEngineMessages();

// Sizes the host window, then the control's window, to (0, 0)-(width, height), each at the top
// of its z-order. Nothing for a window that is not there.
void SizeEngineWindows(int width, int height);

// Finds the fifth button of the control's "Standard" toolbar into the engine state; when it is
// missing, restores the kept toolbar layout with the registry editor and looks again, at most
// twice in all (the button stays null after that).
void CheckStandardToolbar();

// Gives every process that has "mappoint.exe" in the path of its program or a loaded file the
// high priority class; a process that cannot be read or changed is skipped.
void RaiseMapPointPriority();

}  // namespace routewell
