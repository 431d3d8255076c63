// Drawing objects by handle, as windows pass them in messages (WM_SETFONT, WM_CTLCOLOR...,
// STM_SETIMAGE): fonts, solid and hollow brushes, and bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/font.h"
#include "platform/ui/painting.h"

namespace platform::ui {

using Hgdiobj = uint32_t;

// Stock objects (GetStockObject), with the original's numbers.
inline constexpr int kWhiteBrush = 0;
inline constexpr int kNullBrush = 5;
inline constexpr int kDefaultGuiFont = 17;

// A font by spec; 0 when no usable face exists.
Hgdiobj CreateFontIndirect(const gfx::FontSpec& spec);
Hgdiobj CreateSolidBrush(gfx::ColorRef color);
// A bitmap object owning a copy of the picture.
Hgdiobj CreateBitmapObject(gfx::Bitmap bitmap);
// A stock object; stock objects survive DeleteObject. 0 for an unknown number.
Hgdiobj GetStockObject(int which);
// Deletes an object; false for a handle that is not an object.
bool DeleteObject(Hgdiobj object);

std::shared_ptr<const gfx::Font> FontOf(Hgdiobj object);
std::optional<gfx::Brush> BrushOf(Hgdiobj object);
const gfx::Bitmap* BitmapOf(Hgdiobj object);

// Selects a font or brush into a drawing context and returns the one of the same kind selected
// before (a context starts with the stock default font and white brush); 0 on failure.
Hgdiobj SelectObject(Hdc hdc, Hgdiobj object);

// Forgets what a context had selected, when the context is released (internal).
void ForgetSelections(Hdc hdc);

}  // namespace platform::ui
