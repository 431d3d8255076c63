/*
 * Registers the window classes of the standard controls, each with double-click messages, once per
 * process. RegisterAll tries every class even after one fails, and reports whether all succeeded.
 */
#include "platform/ui/controls/standard_controls.h"

#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/window_class.h"

namespace platform::ui {
namespace {

bool RegisterAll() {
  const WindowClass classes[] = {
      {kCsDblClks, StaticProcedure, 0, "Static"},
      {kCsDblClks, ButtonProcedure, 0, "Button"},
      {kCsDblClks, EditProcedure, 0, "Edit"},
      {kCsDblClks, ListBoxProcedure, 0, "ListBox"},
      {kCsDblClks, ListViewProcedure, 0, "SysListView32"},
      {kCsDblClks, TabControlProcedure, 0, "SysTabControl32"},
      {kCsDblClks, AnimationProcedure, 0, "SysAnimate32"},
  };
  bool all = true;
  for (const WindowClass& window_class : classes)
    all = RegisterClass(window_class) != 0 && all;
  return all;
}

}  // namespace

bool RegisterStandardControls() {
  // A function-local static runs RegisterAll only once; later calls return the first result
  // without retrying.
  static const bool registered = RegisterAll();
  return registered;
}

}  // namespace platform::ui
