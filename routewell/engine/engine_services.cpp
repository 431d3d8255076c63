/*
 * Services built on the one engine state. They run pending messages for the control's and host's
 * windows, size and close them, find a toolbar button in the control's window tree, and raise the
 * priority of processes that have mappoint.exe loaded. When the button search fails,
 * CheckStandardToolbar writes a bundled registry script to the temporary folder, imports it
 * silently and searches again. The temporary folder from TemporaryFolder also holds the backup
 * that lets a map close without a prompt. Each function reads the state anew.
 */
#include "routewell/engine/engine_services.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/shell/process_table.h"
#include "platform/shell/shell_execute.h"
#include "platform/ui/error_report.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "routewell/engine/engine_state.h"
#include "routewell/resources.h"
#include "routewell/routewell_app.h"

namespace routewell {
namespace {

constexpr int kToolbarResetResource = 2047;
// The registry editor imports the layout within this time on any machine we know of.
constexpr unsigned kToolbarResetTimeoutMs = 30000;
constexpr size_t kMaxProcesses = 1024;
constexpr size_t kMaxModules = 1024;
constexpr size_t kMaxModulePath = 260;

void PumpWindow(PLATFORM_HWND window) {
  if (window == 0)
    return;
  platform::ui::Msg msg{};
  // Removes and dispatches only the messages for this window and its children; the loop ends once
  // none is pending, so it never blocks.
  while (platform::ui::PeekMessage(&msg, window, 0, 0, platform::ui::kPmRemove)) {
    platform::ui::TranslateMessage(&msg);
    platform::ui::DispatchMessage(&msg);
  }
}

// The fifth "Button" of the "Standard" toolbar in the control's bar, or null.
PLATFORM_HWND FindStandardToolbarButton(PLATFORM_HWND control) {
  using platform::ui::FindWindowEx;
  PLATFORM_HWND bar = FindWindowEx(control, 0, "AfxControlBar42", nullptr);
  if (bar == 0)
    bar = FindWindowEx(control, 0, "AfxControlBar70", nullptr);
  const PLATFORM_HWND toolbar = bar != 0 ? FindWindowEx(bar, 0, "ToolbarWindow32", "Standard") : 0;
  PLATFORM_HWND button = 0;
  // Each call starts after the previous button, so five passes land on the fifth; a toolbar with
  // fewer than five buttons gives null.
  for (int index = 0; index < 5 && toolbar != 0; ++index) {
    button = FindWindowEx(toolbar, button, "Button", nullptr);
    if (button == 0)
      return 0;
  }
  return toolbar != 0 ? button : 0;
}

// Writes the toolbar layout script to the temporary folder, imports it silently with the
// registry editor and deletes it again.
void ResetToolbarLayout() {
  const auto folder = TemporaryFolder();
  if (!folder)
    return;
  const auto script = Resources().File("MPTOOLREG_RES", kToolbarResetResource);
  if (!script) {
    platform::AppMessageBox(TheRoutewellApp(), 0, "Cannot find resource");
    return;
  }
  const std::string path = *folder + "\\tbarreset.reg";
  {
    // The file is closed when this block ends, before the registry editor opens it.
    const platform::UniqueFd file = platform::CreateFileForWriting(path);
    if (!file.valid() ||
        !platform::WriteAll(file.get(), reinterpret_cast<const char*>(script->data()),
                            script->size())) {
      return;
    }
  }
  // Quoted, so that a temporary folder with a blank in its name stays one argument.
  platform::ShellExecuteAndWait(0, "open", "regedit.exe", "/s \"" + path + "\"",
                                kToolbarResetTimeoutMs);
  // Runs whether the import finished or the wait timed out.
  platform::DeleteFile(path);
}

bool LoadsMapPoint(int process) {
  for (std::string path : platform::ProcessModulePaths(process, kMaxModules)) {
    // Only the first 260 characters are searched, lowered in ASCII, so "C:\Program
    // Files\MapPoint.EXE" matches.
    path.resize(std::min(path.size(), kMaxModulePath));
    std::transform(path.begin(), path.end(), path.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (path.find("mappoint.exe") != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> TemporaryFolder() {
  // TEMP wins even when TMP is set too.
  if (auto temp = platform::GetEnvironmentValue("TEMP"))
    return temp;
  return platform::GetEnvironmentValue("TMP");
}

void CloseActiveMapSilently() {
  const EngineState& state = TheEngineState();
  if (!state.map_control)
    return;
  if (!state.map_control->GetActiveMap())
    return;
  const auto folder = TemporaryFolder();
  // Without a temporary folder there is nowhere to save it; it is closed without saving.
  if (folder) {
    // Saving under a path first leaves nothing unsaved, so CloseMap does not ask; the backup is
    // deleted right after.
    const std::string path = *folder + "\\map_backup.ptm";
    state.map_control->SaveMapAs(path);
    state.map_control->CloseMap();
    platform::DeleteFile(path);
  } else {
    state.map_control->CloseMap();
  }
}

void SizeEngineWindows(int width, int height) {
  const EngineState& state = TheEngineState();
  // The host is sized before the control it parents.
  if (state.host_window != 0)
    platform::ui::SetWindowPos(state.host_window, platform::ui::kHwndTop, 0, 0, width, height, 0);
  if (state.map_control && state.map_control->GetSafeHwnd() != 0) {
    platform::ui::SetWindowPos(state.map_control->GetSafeHwnd(), platform::ui::kHwndTop, 0, 0,
                               width, height, 0);
  }
}

void PumpEngineMessages() {
  const EngineState& state = TheEngineState();
  if (state.map_control)
    PumpWindow(state.map_control->GetSafeHwnd());
  PumpWindow(state.host_window);
}

void CheckStandardToolbar() {
  EngineState& state = TheEngineState();
  // Cleared first, so the state holds null whenever both searches fail.
  state.standard_toolbar_button = 0;
  // At most two searches; each failure imports the layout, the second one too, though no search
  // follows it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    state.map_control->GetText();
    state.standard_toolbar_button = FindStandardToolbarButton(state.map_control->GetSafeHwnd());
    if (state.standard_toolbar_button != 0)
      return;
    ResetToolbarLayout();
  }
}

void RaiseMapPointPriority() {
  // ProcessIds is asked for at most kMaxProcesses identifiers; each process whose modules include
  // the engine program is raised.
  for (const int process : platform::ProcessIds(kMaxProcesses)) {
    if (LoadsMapPoint(process))
      platform::SetPriorityClass(process, platform::kHighPriorityClass);
  }
}

}  // namespace routewell
