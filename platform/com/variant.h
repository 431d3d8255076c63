// Variants: the values of dispatch calls (empty, 16- and 32-bit integers, doubles, Booleans,
// texts, dates, error codes, object references, arrays of variants, and references to another
// variant), with the original's type numbers and its conversions between them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/com/com_types.h"
#include "platform/com/dispatch_ref.h"

namespace platform::com {

class SafeArray;

// A Boolean as variants hold it: all bits set for true.
inline constexpr int16_t kVariantTrue = -1;
inline constexpr int16_t kVariantFalse = 0;

class Variant {
 public:
  Variant() = default;  // empty
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  static Variant I2(int16_t value);
  static Variant I4(int32_t value);
  static Variant R8(double value);
  static Variant Bool(bool value);
  // A date as the original counts it: days since 30 December 1899, the time as the fraction.
  static Variant Date(double value);
  static Variant Text(std::string_view value);  // ANSI text, the original's BSTR
  static Variant Object(DispatchRef value);     // kVtDispatch; a null reference is allowed
  static Variant Error(HResult value);          // kVtError; kParameterNotFound marks a missing
                                                // optional argument
  static Variant Array(SafeArray value);        // kVtArray | kVtVariant
  // A reference to another variant (kVtByRef | kVtVariant); the callee reads and may write the
  // target, which must outlive the call.
  static Variant Ref(Variant* target);

  uint16_t type() const { return type_; }
  bool IsEmpty() const { return type_ == kVtEmpty; }
  bool IsByRef() const { return (type_ & kVtByRef) != 0; }

  // The variant that a by-reference variant points at (followed once); this one otherwise.
  const Variant& Deref() const;
  // The writable target of a by-reference variant; null for any other.
  Variant* RefTarget() const;

  // The value as stored; valid only for the matching type (anything else gives 0, empty, null).
  int16_t i2() const;
  int32_t i4() const;
  double r8() const;  // kVtR8 and kVtDate
  bool boolean() const;
  HResult error() const;
  const std::string& text() const;
  const DispatchRef& object() const;
  const SafeArray* array() const;
  SafeArray* array();

  // The value converted to another plain type as the original's conversion does it (numbers,
  // Booleans, texts and dates into one another; by-reference variants are followed first);
  // nothing when the value cannot be converted (an object to a number, a text that is not a
  // number) or does not fit (70000 into 16 bits).
  std::optional<Variant> ChangeType(uint16_t type) const;

 private:
  using Storage = std::variant<std::monostate, int16_t, int32_t, double, bool, std::string,
                               DispatchRef, std::shared_ptr<SafeArray>, Variant*>;
  // Arrays are held through a shared pointer only so that SafeArray may stay incomplete here;
  // copying a variant copies its array.
  Variant(uint16_t type, Storage storage);

  uint16_t type_ = kVtEmpty;
  Storage storage_;
};

}  // namespace platform::com
