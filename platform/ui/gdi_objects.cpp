/*
 * Keeps every drawing object in one process-wide table keyed by handle and guarded by one mutex.
 * The Create functions and GetStockObject add entries, the ...Of functions look them up by kind,
 * and DeleteObject removes them unless they are stock. SelectObject passes a font or brush to the
 * context that DeviceContextOf finds, and records what is selected per context and kind so it can
 * return the previous choice. ForgetSelections drops those records when a context goes.
 */
#include "platform/ui/gdi_objects.h"

#include <map>
#include <mutex>
#include <variant>

namespace platform::ui {
namespace {

using Object = std::variant<std::shared_ptr<const gfx::Font>, gfx::Brush, gfx::Bitmap>;

struct ObjectTable {
  std::mutex mutex;
  std::map<Hgdiobj, Object> objects;
  std::map<Hgdiobj, bool> stock;
  // What each open context has selected, by kind (0 font, 1 brush).
  std::map<std::pair<Hdc, int>, Hgdiobj> selected;
  // Handles count up from 0x10000, one per Add, which keeps them away from 0, the failure value.
  Hgdiobj next = 0x10000;
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
ObjectTable& Table() {
  static auto* const table = new ObjectTable;
  return *table;
}

Hgdiobj Add(Object object) {
  ObjectTable& table = Table();
  std::lock_guard lock(table.mutex);
  const Hgdiobj handle = table.next++;
  table.objects.emplace(handle, std::move(object));
  return handle;
}

Hgdiobj Stock(int which) {
  // Each stock object is made once, on first use, before the lock below is taken, because Add
  // locks the same mutex and it is not recursive. If no usable face exists, gui_font is 0; it is
  // then left unmarked and returned as 0.
  static const Hgdiobj white = Add(gfx::Brush{false, gfx::Rgb(255, 255, 255)});
  static const Hgdiobj null_brush = Add(gfx::Brush{true});
  static const Hgdiobj gui_font = CreateFontIndirect({"MS Shell Dlg", -11});
  const Hgdiobj handle = which == kWhiteBrush       ? white
                         : which == kNullBrush      ? null_brush
                         : which == kDefaultGuiFont ? gui_font
                                                    : 0;
  if (handle != 0) {
    std::lock_guard lock(Table().mutex);
    Table().stock[handle] = true;
  }
  return handle;
}

template <typename T>
const T* Find(Hgdiobj object) {
  ObjectTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(object);
  return found == table.objects.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

Hgdiobj CreateFontIndirect(const gfx::FontSpec& spec) {
  auto font = gfx::Font::Create(spec, nullptr);
  return font ? Add(std::move(font)) : 0;
}

Hgdiobj CreateSolidBrush(gfx::ColorRef color) {
  return Add(gfx::Brush{false, color});
}

Hgdiobj CreateBitmapObject(gfx::Bitmap bitmap) {
  return Add(std::move(bitmap));
}

Hgdiobj GetStockObject(int which) {
  return Stock(which);
}

bool DeleteObject(Hgdiobj object) {
  ObjectTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Stock objects stay in the table, so deleting one only reports whether it exists.
  if (table.stock.count(object) != 0)
    return table.objects.count(object) != 0;
  return table.objects.erase(object) > 0;
}

std::shared_ptr<const gfx::Font> FontOf(Hgdiobj object) {
  const auto* font = Find<std::shared_ptr<const gfx::Font>>(object);
  return font != nullptr ? *font : nullptr;
}

std::optional<gfx::Brush> BrushOf(Hgdiobj object) {
  const auto* brush = Find<gfx::Brush>(object);
  return brush != nullptr ? std::optional(*brush) : std::nullopt;
}

const gfx::Bitmap* BitmapOf(Hgdiobj object) {
  return Find<gfx::Bitmap>(object);
}

Hgdiobj SelectObject(Hdc hdc, Hgdiobj object) {
  gfx::DeviceContext* dc = DeviceContextOf(hdc);
  if (dc == nullptr)
    return 0;
  int kind = -1;
  // A handle is tried as a font first and then as a brush. A bitmap or unknown handle matches
  // neither, so it gives 0 and nothing is recorded.
  if (auto font = FontOf(object)) {
    dc->SelectFont(std::move(font));
    kind = 0;
  } else if (auto brush = BrushOf(object)) {
    dc->SelectBrush(*brush);
    kind = 1;
  }
  if (kind < 0)
    return 0;
  // The default is fetched before the lock is taken, since Stock locks the table too.
  const Hgdiobj default_object = kind == 0 ? Stock(kDefaultGuiFont) : Stock(kWhiteBrush);
  ObjectTable& table = Table();
  std::lock_guard lock(table.mutex);
  // The first selection of a kind in a context finds no record, so it reports the stock default as
  // the previous object. Selecting a red brush into a fresh context returns the white stock brush;
  // selecting another brush after that returns the red brush's handle.
  auto [place, inserted] = table.selected.try_emplace({hdc, kind}, default_object);
  const Hgdiobj previous = place->second;
  place->second = object;
  return previous;
}

}  // namespace platform::ui

namespace platform::ui {

void ForgetSelections(Hdc hdc) {
  ObjectTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.selected.erase({hdc, 0});
  table.selected.erase({hdc, 1});
}

}  // namespace platform::ui
