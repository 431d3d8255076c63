/*
 * Both helpers send synchronously with SendMessage and do nothing when the control has no parent.
 * NotifyParent packs the control's identifier and code into wparam. SendNotify writes the sender
 * into the caller's header and passes its address, so the parent reads that header during the
 * call.
 */
#include "platform/ui/controls/control_notify.h"

#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {

void NotifyParent(PLATFORM_HWND control, unsigned code) {
  const PLATFORM_HWND parent = GetParent(control);
  if (parent != 0)
    SendMessage(parent, kWmCommand, MakeWparam(GetDlgCtrlID(control), static_cast<int>(code)),
                control);
}

intptr_t SendNotify(PLATFORM_HWND control, NmHdr& header) {
  const PLATFORM_HWND parent = GetParent(control);
  if (parent == 0)
    return 0;
  header.hwnd_from = control;
  header.id_from = static_cast<uintptr_t>(GetDlgCtrlID(control));
  return SendMessage(parent, kWmNotify, header.id_from, reinterpret_cast<intptr_t>(&header));
}

}  // namespace platform::ui
