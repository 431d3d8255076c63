// Turning key presses into characters (TranslateMessage), with the US keyboard layout.
#include <memory>

#include "platform/ui/input_injection.h"
#include "platform/ui/messages.h"
#include "platform/ui/thread_queues.h"

namespace platform::ui {
namespace {

// The character a key gives, or 0 for keys that give none.
unsigned CharacterFor(unsigned key, bool shift, bool control) {
  // For letters, Control wins over Shift: Ctrl+C (0x43) gives 3. Shift gives the capital letter
  // and no modifier gives the lowercase one. Caps Lock is not consulted.
  if (key >= 'A' && key <= 'Z') {
    if (control)
      return key - 'A' + 1;
    return shift ? key : key - 'A' + 'a';
  }
  if (key >= '0' && key <= '9') {
    static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    return shift ? static_cast<unsigned char>(kShiftedDigits[key - '0']) : key;
  }
  // Numeric keypad keys give digits whatever the state of Shift.
  if (key >= kVkNumpad0 && key <= kVkNumpad0 + 9)
    return key - kVkNumpad0 + '0';
  switch (key) {
    case kVkSpace:
      return ' ';
    case kVkReturn:
      return '\r';
    case kVkEscape:
      return 0x1B;
    case kVkBack:
      return 0x08;
    case kVkTab:
      return '\t';
    default:
      return 0;
  }
}

bool IsDown(unsigned key) {
  return GetKeyState(key) < 0;
}

}  // namespace

bool TranslateMessage(const Msg* msg) {
  if (msg == nullptr)
    return false;
  switch (msg->message) {
    case kWmKeyDown: {
      const unsigned character =
          CharacterFor(static_cast<unsigned>(msg->wparam), IsDown(kVkShift), IsDown(kVkControl));
      const std::shared_ptr<MessageQueue> queue = CurrentThreadQueue();
      // The WM_CHAR is a copy of the key-down message with its message and wparam replaced, posted
      // through PostNext. Key messages return true even when no character follows, and system keys
      // never produce one.
      if (character != 0 && queue) {
        Msg translated = *msg;
        translated.message = kWmChar;
        translated.wparam = character;
        queue->PostNext(translated);
      }
      return true;
    }
    case kWmKeyUp:
    case kWmSysKeyDown:
    case kWmSysKeyUp:
      return true;
    default:
      return false;
  }
}

}  // namespace platform::ui
