/*
 * Reference counting for dispatch objects and DispatchRef. AddRef and Release adjust one atomic
 * count, and Release deletes the object when that count reaches zero. DispatchRef pairs each
 * reference it takes with exactly one Release.
 */
#include "platform/com/dispatch.h"

namespace platform::com {

Dispatch::~Dispatch() = default;

uint32_t Dispatch::AddRef() {
  return references_.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t Dispatch::Release() {
  // Acquire-release ordering makes writes made through other references visible to whichever
  // thread drops the last one and deletes the object.
  const uint32_t left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0)
    delete this;
  return left;
}

HResult Dispatch::GetIdOfName(std::string_view, DispId* member) {
  if (member)
    *member = kDispIdUnknown;
  return kUnknownName;
}

DispatchRef::DispatchRef(Dispatch* object) : object_(object) {
  if (object_)
    object_->AddRef();
}

DispatchRef::DispatchRef(const DispatchRef& other) : DispatchRef(other.object_) {}

DispatchRef& DispatchRef::operator=(const DispatchRef& other) {
  // The new reference is taken before the swap, and the old object is released only when 'copy' is
  // destroyed, so assigning a ref to itself cannot free the object early.
  DispatchRef copy(other);
  std::swap(object_, copy.object_);
  return *this;
}

DispatchRef& DispatchRef::operator=(DispatchRef&& other) noexcept {
  if (this != &other) {
    Reset();
    object_ = std::exchange(other.object_, nullptr);
  }
  return *this;
}

DispatchRef DispatchRef::Adopt(Dispatch* object) {
  DispatchRef adopted;
  adopted.object_ = object;
  return adopted;
}

void DispatchRef::Reset() {
  if (Dispatch* object = std::exchange(object_, nullptr))
    object->Release();
}

}  // namespace platform::com
