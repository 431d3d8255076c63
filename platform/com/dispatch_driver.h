// Typed calls on a dispatch object, in the manner of the original's dispatch driver: each call
// names the member and its kind, converts the result to the wanted type, and throws
// DispatchException when the object fails or the result does not convert.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_ref.h"
#include "platform/com/variant.h"

namespace platform::com {

class DispatchDriver {
 public:
  DispatchDriver() = default;
  explicit DispatchDriver(DispatchRef object) : object_(std::move(object)) {}

  const DispatchRef& object() const { return object_; }
  explicit operator bool() const { return static_cast<bool>(object_); }
  // Releases the object.
  void Release() { object_.Reset(); }

  // Any call; the raw result. A missing object throws kPointer.
  Variant Invoke(DispId member, uint16_t kind, std::vector<Variant> arguments = {}) const;

  // Method calls (asked as method and property get, as the original's driver does).
  Variant Call(DispId member, std::vector<Variant> arguments = {}) const;
  DispatchRef CallObject(DispId member, std::vector<Variant> arguments = {}) const;

  // Property reads, with arguments for indexed properties.
  Variant Get(DispId member, std::vector<Variant> arguments = {}) const;
  int16_t GetI2(DispId member) const;
  int32_t GetI4(DispId member, std::vector<Variant> arguments = {}) const;
  double GetR8(DispId member) const;
  bool GetBool(DispId member) const;
  std::string GetText(DispId member) const;
  // An object property; a null reference when the object returned none.
  DispatchRef GetObject(DispId member, std::vector<Variant> arguments = {}) const;

  // Property writes: the value is the last argument.
  void Put(DispId member, Variant value, std::vector<Variant> arguments = {}) const;
  void PutRef(DispId member, Variant value) const;

 private:
  DispatchRef object_;
};

// The result converted to a type; throws DispatchException(kTypeMismatch) when it cannot be.
Variant ConvertResult(const Variant& value, uint16_t type);

}  // namespace platform::com
