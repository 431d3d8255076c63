// Pieces of the classic look that several controls draw: check boxes, radio buttons, the dotted
// focus rectangle and pictures (internal).
#pragma once

#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/geometry.h"

namespace platform::ui {

// The side of a check box or radio button glyph.
inline constexpr int kCheckGlyphSize = 13;

enum class CheckMark { kNone, kChecked, kIndeterminate };

// A sunken square box with its top-left corner at 'at', white inside (the face colour when
// 'dimmed': pushed or disabled), with the check mark in black or, for the third state, grey.
void DrawCheckBoxGlyph(gfx::DeviceContext& dc, gfx::Point at, CheckMark mark, bool dimmed);
// A sunken round button with its top-left corner at 'at', with a black dot when checked.
void DrawRadioGlyph(gfx::DeviceContext& dc, gfx::Point at, bool checked, bool dimmed);

// Every other pixel of a rectangle's outline, as the focus is shown.
void DrawFocusRect(gfx::DeviceContext& dc, const gfx::Rect& rect);

// Copies a picture with its top-left corner at 'at', no further than 'limit' reaches; pixels of
// the colour 'key' (when given) are drawn in 'key_replacement' instead.
void DrawPicture(gfx::DeviceContext& dc, gfx::Point at, const gfx::Bitmap& picture,
                 const gfx::Rect& limit, std::optional<gfx::ColorRef> key = std::nullopt,
                 gfx::ColorRef key_replacement = 0);

}  // namespace platform::ui
