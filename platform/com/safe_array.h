// Safe arrays of variants: one dimension with a lower bound, locked while a reader walks its
// elements, every index checked against the bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/com/com_types.h"
#include "platform/com/variant.h"

namespace platform::com {

class SafeArray {
 public:
  // An array of 'count' empty variants whose first index is 'lower_bound'.
  SafeArray(int32_t lower_bound, uint32_t count);
  // A copy holds copies of the elements and starts unlocked.
  SafeArray(const SafeArray& other)
      : lower_bound_(other.lower_bound_), elements_(other.elements_) {}
  SafeArray& operator=(const SafeArray& other);
  SafeArray(SafeArray&&) noexcept = default;
  SafeArray& operator=(SafeArray&&) noexcept = default;

  uint32_t Dimensions() const { return 1; }
  uint32_t size() const { return static_cast<uint32_t>(elements_.size()); }

  // The bounds of a dimension (only 1 exists); kBadIndex for another dimension. An empty array
  // has an upper bound one below its lower bound.
  HResult GetLBound(uint32_t dimension, int32_t* bound) const;
  HResult GetUBound(uint32_t dimension, int32_t* bound) const;

  // A lock keeps the array from being resized or destroyed while someone holds its elements;
  // locks nest. Unlocking an unlocked array gives kUnexpected.
  HResult Lock();
  HResult Unlock();
  bool IsLocked() const { return locks_ > 0; }

  // A copy of the element at 'index'; kBadIndex outside the bounds.
  HResult GetElement(int32_t index, Variant* element) const;
  HResult PutElement(int32_t index, const Variant& element);

  // The element at 'index' for reading in place; null outside the bounds.
  const Variant* At(int32_t index) const;

 private:
  int32_t lower_bound_;
  std::vector<Variant> elements_;
  int locks_ = 0;
};

}  // namespace platform::com
