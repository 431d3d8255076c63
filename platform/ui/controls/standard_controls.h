// The standard controls as window classes: "Static", "Button", "Edit", "ListBox",
// "SysListView32", "SysTabControl32" and "SysAnimate32". Their styles, messages and
// notifications are in static_control.h, button_control.h, edit_control.h, list_box_control.h,
// list_view_control.h, tab_control.h and animation_control.h.
#pragma once

namespace platform::ui {

// Registers the classes once per process; later calls, from any thread, do nothing more. True
// when every class is registered with its procedure (false when a class of the same name was
// registered before by someone else).
bool RegisterStandardControls();

}  // namespace platform::ui
