// A base for dispatch objects written in C++: a member is handled by Call, which throws a
// DispatchFault for any failure; Invoke turns the fault into a result code and exception
// information, so that no C++ exception crosses the dispatch boundary.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

namespace platform::com {

// A failed member call: the result code, and for kException the object's code and text.
class __attribute__((visibility("default"))) DispatchFault : public std::exception {
 public:
  DispatchFault(HResult result, int32_t code, std::string description);
  ~DispatchFault() override;
  const char* what() const noexcept override { return description_.c_str(); }

  // An error of the object's own, reported as kException with its code and text.
  static DispatchFault Error(int32_t code, std::string description);

  HResult result() const { return result_; }
  int32_t code() const { return code_; }
  const std::string& description() const { return description_; }

 private:
  HResult result_;
  int32_t code_;
  std::string description_;
};

// The arguments of a call, read by position with the original's conversions; a missing or
// unconvertible argument throws the fault the original reports (kBadParameterCount,
// kTypeMismatch, kOverflow).
class Arguments {
 public:
  explicit Arguments(std::span<const Variant> values) : values_(values) {}

  size_t size() const { return values_.size(); }
  // Throws kBadParameterCount unless there are between 'minimum' and 'maximum' arguments.
  void Expect(size_t minimum, size_t maximum) const;
  void Expect(size_t count) const { Expect(count, count); }
  // Whether an optional argument is there (not missing and not a kParameterNotFound error).
  bool Has(size_t index) const;

  // The argument with by-reference variants followed.
  const Variant& Value(size_t index) const;
  int16_t I2(size_t index) const;
  int32_t I4(size_t index) const;
  double R8(size_t index) const;
  bool Bool(size_t index) const;
  std::string Text(size_t index) const;
  // An object argument; a null reference throws kTypeMismatch.
  DispatchRef Object(size_t index) const;
  // The writable variant behind a by-reference argument; kTypeMismatch for any other.
  Variant& Ref(size_t index) const;

 private:
  Variant Converted(size_t index, uint16_t type) const;
  std::span<const Variant> values_;
};

// A name a member answers to, for GetIdOfName.
struct MemberName {
  const char* name;
  DispId member;
};

class DispatchObject : public Dispatch {
 public:
  HResult Invoke(DispId member, uint16_t kind, std::span<const Variant> arguments, Variant* result,
                 ExcepInfo* exception) final;
  HResult GetIdOfName(std::string_view name, DispId* member) override;

 protected:
  // Handles one call and returns its result (empty for none); throws DispatchFault.
  virtual Variant Call(DispId member, uint16_t kind, const Arguments& arguments) = 0;
  // The members that can be found by name; none unless an object lists them.
  virtual std::span<const MemberName> Names() const { return {}; }
};

// The faults of a member that does not exist and of a kind of call it does not answer.
[[noreturn]] void ThrowMemberNotFound();

// Whether a call's kind includes a property get or method (read) or a put (write).
constexpr bool IsRead(uint16_t kind) {
  return (kind & (kMethod | kPropertyGet)) != 0;
}
constexpr bool IsPut(uint16_t kind) {
  return (kind & (kPropertyPut | kPropertyPutRef)) != 0;
}

}  // namespace platform::com
