// Image utilities for host scripts: whitening a colour of a map picture, converting a picture to
// another format, and the call-out drawn straight onto a map window.
#include <cstdint>
#include <exception>

#include "common/c_text.h"
#include "routewell.h"
#include "routewell/rendering/map_image_files.h"
#include "routewell/rendering/screen_callout.h"

using common::TextOrEmpty;

extern "C" {

void MP_ReplaceMapColor(const char* path, uint32_t color, int32_t /*unused*/) {
  try {
    routewell::WhitenMapColor(TextOrEmpty(path), color);
  } catch (const std::exception&) {
    // The file stays as it was; the export has no result to report it in.
  }
}

void MP_ConvertImageToJPG(const char* source, const char* target) {
  try {
    routewell::ConvertMapImage(TextOrEmpty(source), TextOrEmpty(target));
  } catch (const std::exception&) {
    // Nothing is written.
  }
}

void MP_WriteDirectlyToScreen(PLATFORM_HWND window, int32_t x, int32_t y, const char* text) {
  try {
    routewell::DrawScreenCallout(window, x, y, TextOrEmpty(text));
  } catch (const std::exception&) {
    // Drawing stops where it failed; the saved background still puts the window back.
  }
}

}  // extern "C"
