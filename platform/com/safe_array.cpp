/*
 * A one-dimensional array of variants indexed from a lower bound, with bounds queries, a nesting
 * lock count and checked element access. GetElement and PutElement both find the slot through At,
 * which turns an index into a vector offset or reports it out of bounds.
 */
#include "platform/com/safe_array.h"

namespace platform::com {

SafeArray::SafeArray(int32_t lower_bound, uint32_t count)
    : lower_bound_(lower_bound), elements_(count) {}

SafeArray& SafeArray::operator=(const SafeArray& other) {
  if (this != &other) {
    lower_bound_ = other.lower_bound_;
    elements_ = other.elements_;
    // The lock count belongs to this array, not to the source, so the assigned array keeps its
    // elements but starts unlocked.
    locks_ = 0;
  }
  return *this;
}

HResult SafeArray::GetLBound(uint32_t dimension, int32_t* bound) const {
  if (dimension != 1)
    return kBadIndex;
  if (!bound)
    return kInvalidArgument;
  *bound = lower_bound_;
  return kOk;
}

HResult SafeArray::GetUBound(uint32_t dimension, int32_t* bound) const {
  if (dimension != 1)
    return kBadIndex;
  if (!bound)
    return kInvalidArgument;
  *bound = static_cast<int32_t>(lower_bound_ + static_cast<int64_t>(elements_.size()) - 1);
  return kOk;
}

HResult SafeArray::Lock() {
  ++locks_;
  return kOk;
}

HResult SafeArray::Unlock() {
  if (locks_ == 0)
    return kUnexpected;
  --locks_;
  return kOk;
}

const Variant* SafeArray::At(int32_t index) const {
  // 64-bit arithmetic keeps index minus bound from overflowing; for example, bound -5 and index -3
  // give offset 2.
  const int64_t offset = static_cast<int64_t>(index) - lower_bound_;
  if (offset < 0 || offset >= static_cast<int64_t>(elements_.size()))
    return nullptr;
  return &elements_[static_cast<size_t>(offset)];
}

HResult SafeArray::GetElement(int32_t index, Variant* element) const {
  const Variant* found = At(index);
  if (!found)
    return kBadIndex;
  if (!element)
    return kInvalidArgument;
  *element = *found;
  return kOk;
}

HResult SafeArray::PutElement(int32_t index, const Variant& element) {
  const Variant* found = At(index);
  if (!found)
    return kBadIndex;
  elements_[static_cast<size_t>(index - static_cast<int64_t>(lower_bound_))] = element;
  return kOk;
}

}  // namespace platform::com
