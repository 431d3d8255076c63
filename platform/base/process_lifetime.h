// Objects that a library makes once and must never destroy (something still running at process
// exit may reach them) are handed to the platform, which keeps them reachable until the process
// ends, also after the library that made them is unloaded: they are kept on purpose, not lost.
#pragma once

namespace platform {

// Records 'object' as kept for the life of the process.
void KeepForProcessLifetime(const void* object);

// Makes an object that lives until the process ends: 'KeepUntilProcessExit(new T(...))'.
template <typename T>
T& KeepUntilProcessExit(T* object) {
  KeepForProcessLifetime(object);
  return *object;
}

}  // namespace platform
