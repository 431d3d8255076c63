// The clipboard of the process, holding one bitmap. One thread at a time has it open.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform_types.h"

namespace platform::ui {

inline constexpr unsigned kCfBitmap = 2;

// Opens the clipboard for the calling thread, on behalf of 'owner' (0 or a valid window). True
// when it was closed or is already open on this thread; false while another thread has it open.
bool OpenClipboard(PLATFORM_HWND owner);

// Drops the contents. Only while this thread has the clipboard open.
bool EmptyClipboard();

// Puts a bitmap on the clipboard, replacing one that is there. Only while open on this thread;
// kCfBitmap only.
bool SetClipboardData(unsigned format, gfx::Bitmap&& bitmap);

// The bitmap on the clipboard, valid until this thread closes or empties the clipboard or puts
// other data on it; null when there is none, the format is not kCfBitmap or this thread has not
// opened the clipboard.
const gfx::Bitmap* GetClipboardData(unsigned format);

// Whether data of that format is on the clipboard; the clipboard need not be open.
bool IsClipboardFormatAvailable(unsigned format);

// Closes the clipboard; false when this thread has not opened it. A thread that ends closes it.
bool CloseClipboard();

}  // namespace platform::ui
