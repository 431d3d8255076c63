// A counted reference to a dispatch object: copying adds a reference, dropping releases it, so
// every engine object a caller takes is released on every path.
#pragma once

#include <cstddef>
#include <utility>

namespace platform::com {

class Dispatch;

class DispatchRef {
 public:
  DispatchRef() = default;
  DispatchRef(std::nullptr_t) {}
  // Takes a new reference to the object (none when it is null).
  explicit DispatchRef(Dispatch* object);
  DispatchRef(const DispatchRef& other);
  DispatchRef(DispatchRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  DispatchRef& operator=(const DispatchRef& other);
  DispatchRef& operator=(DispatchRef&& other) noexcept;
  ~DispatchRef() { Reset(); }

  // Takes over a reference that the caller already holds (one handed out by a library's entry
  // point, say), without adding another.
  static DispatchRef Adopt(Dispatch* object);
  // Gives up the reference without releasing it; the caller now owns it.
  Dispatch* Detach() { return std::exchange(object_, nullptr); }

  // Releases the reference now.
  void Reset();

  Dispatch* get() const { return object_; }
  Dispatch* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const DispatchRef& other) const { return object_ == other.object_; }

 private:
  Dispatch* object_ = nullptr;
};

}  // namespace platform::com
