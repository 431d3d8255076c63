// Moving and dropping a loaded library, the same on every target; loading and unloading
// themselves are each target's own.
#include <utility>

#include "platform/base/library.h"

namespace platform {

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    Free();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

Library::~Library() {
  Free();
}

}  // namespace platform
