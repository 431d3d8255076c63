// The look of the labels that Skyplate writes into images: a framed box filled with an
// almost-white colour, black text in Arial.
#pragma once

#include "platform/gfx/color.h"
#include "platform/gfx/text_layout.h"

namespace skyplate {

inline constexpr platform::gfx::ColorRef kLabelFill = platform::gfx::Rgb(255, 254, 255);
inline constexpr platform::gfx::ColorRef kLabelInk = platform::gfx::Rgb(0, 0, 0);

// Word breaking, tab expansion, no clipping and an ellipsis at the end. Ampersands are shown
// as written: a label is data, not a control caption with mnemonics.
inline constexpr unsigned kLabelTextFormat =
    platform::gfx::kDtWordBreak | platform::gfx::kDtExpandTabs | platform::gfx::kDtNoClip |
    platform::gfx::kDtEndEllipsis | platform::gfx::kDtNoPrefix;

}  // namespace skyplate
