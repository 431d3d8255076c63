// The graphics library's start-up and shut-down. Start-ups are counted, as the original's are:
// a token only tells who asked, and each shut-down ends one start-up. The image class keeps one
// start-up of its own open from its first use until somebody shuts it down.
#pragma once

#include <cstdint>

namespace platform::gfx {

// Starts the graphics library; the token is never 0.
uintptr_t GraphicsStartup();

// Ends one start-up; false when none was open.
bool GraphicsShutdown(uintptr_t token);

// How many start-ups are open.
int OpenGraphicsStartups();

// The image class's lasting start-up: opened on its first use after the count fell to zero.
void EnsureImageClassStartup();

// Starts the graphics library for a scope.
class ScopedGraphicsStartup {
 public:
  ScopedGraphicsStartup() : token_(GraphicsStartup()) {}
  ScopedGraphicsStartup(const ScopedGraphicsStartup&) = delete;
  ScopedGraphicsStartup& operator=(const ScopedGraphicsStartup&) = delete;
  ~ScopedGraphicsStartup() { GraphicsShutdown(token_); }

 private:
  uintptr_t token_;
};

}  // namespace platform::gfx
