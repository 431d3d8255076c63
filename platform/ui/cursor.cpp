/*
 * Keeps a process-wide table of cursor handles under one mutex. Each handle maps to a description:
 * either a standard cursor's number or a decoded picture. Handles come from a counter that starts
 * at 1, so 0 stays free to mean failure or none. Standard cursors are created on first request and
 * cached by number, so LoadCursor and the arrow fallback in SetCursor and GetCursor give the same
 * handle for a number every time.
 */
#include "platform/ui/cursor.h"

#include <map>
#include <mutex>

#include "platform/gfx/image_file.h"
#include "platform/ui/module_file.h"

namespace platform::ui {
namespace {

struct Cursors {
  std::mutex mutex;
  std::map<Hcursor, CursorDescription> cursors;
  std::map<int, Hcursor> standard;
  Hcursor next = 1;
  std::optional<Hcursor> shown;  // nothing: the arrow, not yet loaded

  Hcursor Add(CursorDescription description) {
    const Hcursor handle = next++;
    cursors.emplace(handle, std::move(description));
    return handle;
  }

  // Creates the entry for a standard number once; later calls find it in the standard map. Callers
  // hold the mutex.
  Hcursor Standard(int id) {
    const auto found = standard.find(id);
    if (found != standard.end())
      return found->second;
    const Hcursor handle = Add(CursorDescription{id, std::nullopt});
    standard.emplace(id, handle);
    return handle;
  }
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
Cursors& Table() {
  static auto* const table = new Cursors;
  return *table;
}

bool IsStandard(int id) {
  // Only these four numbers are accepted; any other gives 0 from LoadCursor.
  return id == kIdcArrow || id == kIdcIBeam || id == kIdcWait || id == kIdcHand;
}

}  // namespace

Hcursor LoadCursor(int standard_id) {
  if (!IsStandard(standard_id))
    return 0;
  Cursors& table = Table();
  std::lock_guard lock(table.mutex);
  return table.Standard(standard_id);
}

Hcursor LoadModuleCursor(std::string_view module_path, int id) {
  // The file is read before taking the lock; only the table update happens under it.
  const auto resources = ReadModuleFile(module_path);
  if (!resources)
    return 0;
  for (const ModuleFileResource& resource : *resources) {
    // The first resource with this type and id decides the result. If its picture fails to decode,
    // 0 comes back without looking at later resources.
    if (resource.type != "CURSOR" || resource.id != id)
      continue;
    gfx::ImageLoadResult image = gfx::DecodeImage(resource.bytes);
    if (!image.bitmap)
      return 0;
    Cursors& table = Table();
    std::lock_guard lock(table.mutex);
    return table.Add(CursorDescription{0, std::move(image.bitmap)});
  }
  return 0;
}

Hcursor CopyCursor(Hcursor cursor) {
  Cursors& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.cursors.find(cursor);
  if (found == table.cursors.end())
    return 0;
  if (found->second.standard_id != 0)
    return found->first;  // a standard cursor copies to itself
  // Returns a new handle with the same description as the loaded one, so each can be destroyed on
  // its own.
  return table.Add(found->second);
}

bool DestroyCursor(Hcursor cursor) {
  Cursors& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.cursors.find(cursor);
  if (found == table.cursors.end() || found->second.standard_id != 0)
    return false;
  table.cursors.erase(found);
  return true;
}

Hcursor SetCursor(Hcursor cursor) {
  Cursors& table = Table();
  std::lock_guard lock(table.mutex);
  // The arrow is loaded here on first use. A stored 0 stays 0 and is not replaced by the arrow.
  const Hcursor previous = table.shown ? *table.shown : table.Standard(kIdcArrow);
  table.shown = cursor;
  return previous;
}

Hcursor GetCursor() {
  Cursors& table = Table();
  std::lock_guard lock(table.mutex);
  return table.shown ? *table.shown : table.Standard(kIdcArrow);
}

std::optional<CursorDescription> DescribeCursor(Hcursor cursor) {
  Cursors& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.cursors.find(cursor);
  if (found == table.cursors.end())
    return std::nullopt;
  return found->second;
}

}  // namespace platform::ui
