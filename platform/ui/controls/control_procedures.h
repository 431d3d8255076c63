// The window procedures of the standard control classes, as RegisterStandardControls registers
// them (internal).
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// Each takes the usual window procedure arguments (window, message, wparam, lparam) and returns
// the message's result.
intptr_t StaticProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);
intptr_t ButtonProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);
// It runs the edit handlers through RunControlProcedure with a per-window EditState. That state
// lives from WM_NCCREATE to WM_NCDESTROY, and any message outside that span gets DefWindowProc.
intptr_t EditProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam);
intptr_t ListBoxProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                          intptr_t lparam);
intptr_t ListViewProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                           intptr_t lparam);
intptr_t TabControlProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                             intptr_t lparam);
intptr_t AnimationProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                            intptr_t lparam);

}  // namespace platform::ui
