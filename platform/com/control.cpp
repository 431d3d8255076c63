/*
 * Creates registered controls: a class identifier is looked up in the classes root for its library
 * and program identifier, the library is loaded once and kept in a never-destroyed map under a
 * mutex, and its exported entry point makes the window and dispatch object. ControlActivation is
 * the control's side of UI activation, turning mouse presses and the container's deactivation
 * message into calls on the site.
 */
#include "platform/com/control.h"

#include <map>
#include <mutex>

#include "platform/base/library.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_ids.h"

namespace platform::com {

namespace {

// The default value of a key of the classes root; empty when the key or value is missing.
std::string ClassesRootDefault(const std::string& subkey) {
  registry::ScopedKey key;
  if (registry::OpenKey(registry::kClassesRoot, subkey, registry::kKeyRead, key.out()) !=
      registry::kSuccess) {
    return {};
  }
  char value[1024];
  uint32_t size = sizeof value;
  uint32_t type = 0;
  if (registry::QueryValue(key.get(), "", &type, reinterpret_cast<uint8_t*>(value), &size) !=
          registry::kSuccess ||
      (type != registry::kString && type != registry::kExpandString) || size == 0) {
    return {};
  }
  // The size counts the terminating zero, hence size - 1; going through c_str() also cuts the text
  // at any embedded zero.
  return std::string(value, size - 1).c_str();
}

// Control libraries stay loaded until the process ends: objects they made may still be held.
// Kept by path, so a library is loaded once however many controls it makes.
std::mutex loaded_mutex;
std::map<std::string, Library>& LoadedLibraries() {
  // The map is allocated and never freed, so no Library in it is destroyed, even at exit.
  static auto* libraries = new std::map<std::string, Library>();
  return *libraries;
}

}  // namespace

std::string ClassIdOfProgId(std::string_view prog_id) {
  return ClassesRootDefault(std::string(prog_id) + "\\CLSID");
}

HResult CreateControl(std::string_view class_id, PLATFORM_HWND parent, int x, int y, int width,
                      int height, uint32_t style, uint32_t id, Control* control, std::string* error,
                      const PlatformControlSite* site) {
  const auto fail = [error](HResult result, const std::string& why) {
    if (error)
      *error = why;
    return result;
  };
  if (!control)
    return fail(kPointer, "no control to fill");
  *control = Control();
  const std::string clsid_key = "CLSID\\" + std::string(class_id);
  const std::string library_path = ClassesRootDefault(clsid_key + "\\InprocServer32");
  if (library_path.empty()) {
    return fail(kClassNotRegistered, "class " + std::string(class_id) + " is not registered");
  }
  // A missing ProgID is not an error; the entry then receives "".
  const std::string prog_id = ClassesRootDefault(clsid_key + "\\ProgID");

  PlatformCreateControlEntry* entry = nullptr;
  {
    // The lock covers both lookup and load, so two threads asking for the same library load it
    // once.
    const std::lock_guard lock(loaded_mutex);
    auto& libraries = LoadedLibraries();
    auto found = libraries.find(library_path);
    if (found == libraries.end()) {
      Library library = Library::Load(library_path);
      if (!library.IsLoaded()) {
        return fail(kLibraryNotFound, "cannot load " + library_path + ": " + library.Error());
      }
      found = libraries.emplace(library_path, std::move(library)).first;
    }
    entry = found->second.Find<PlatformCreateControlEntry>(kControlEntryName);
  }
  if (!entry)
    return fail(kErrorInLibrary, library_path + " has no " + kControlEntryName);

  // class_text must outlive the request, whose class_id points into it.
  const std::string class_text(class_id);
  const PlatformControlRequest request{
      parent, x, y, width, height, style, id, class_text.c_str(), prog_id.c_str(), site};
  PlatformControlResult result{0, nullptr};
  const HResult status = entry(&request, &result);
  if (Failed(status)) {
    // An object handed back with a failure code is released, so the reference the entry returned
    // is not lost.
    if (result.object)
      result.object->Release();
    return fail(status, "the control of class " + class_text + " was not created");
  }
  control->window = result.window;
  control->object = DispatchRef::Adopt(result.object);
  return kOk;
}

ControlActivation::ControlActivation(const PlatformControlSite* site) {
  if (site)
    site_ = *site;
}

bool ControlActivation::HandleMessage(unsigned message) {
  switch (message) {
    case ui::kWmLButtonDown:
    case ui::kWmRButtonDown:
      // The site is told at every press, even when the control is already active; returning false
      // lets the window still handle the click.
      ui_active_ = true;
      if (site_.on_ui_activate)
        site_.on_ui_activate(site_.context);
      return false;
    case kWmUiDeactivate:
      // The site is notified only when the control was active, but the message counts as handled
      // either way.
      if (ui_active_) {
        ui_active_ = false;
        if (site_.on_ui_deactivate)
          site_.on_ui_deactivate(site_.context);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace platform::com
