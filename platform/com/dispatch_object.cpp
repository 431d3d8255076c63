/*
 * Lets C++ dispatch objects be written with exceptions. A subclass's Call reads its parameters
 * through Arguments, which throws DispatchFault for a wrong count, an index past the end or a
 * failed conversion. Invoke catches every exception at the boundary and returns a result code,
 * filling the exception information for kException and other std::exception failures. GetIdOfName
 * matches names, ignoring case, against the table the subclass returns from Names.
 */
#include "platform/com/dispatch_object.h"

#include <strings.h>

#include <new>

namespace platform::com {

DispatchFault::DispatchFault(HResult result, int32_t code, std::string description)
    : result_(result), code_(code), description_(std::move(description)) {}

DispatchFault::~DispatchFault() = default;

DispatchFault DispatchFault::Error(int32_t code, std::string description) {
  return DispatchFault(kException, code, std::move(description));
}

void ThrowMemberNotFound() {
  // The code repeats the result; Invoke copies codes out only for kException, so for this fault
  // only the result reaches the caller.
  throw DispatchFault(kMemberNotFound, kMemberNotFound, {});
}

void Arguments::Expect(size_t minimum, size_t maximum) const {
  if (values_.size() < minimum || values_.size() > maximum) {
    throw DispatchFault(kBadParameterCount, kBadParameterCount, {});
  }
}

bool Arguments::Has(size_t index) const {
  if (index >= values_.size())
    return false;
  // A by-reference argument is followed first, so a reference to a kParameterNotFound error also
  // counts as absent.
  const Variant& value = values_[index].Deref();
  return !(value.type() == kVtError && value.error() == kParameterNotFound);
}

const Variant& Arguments::Value(size_t index) const {
  if (index >= values_.size())
    throw DispatchFault(kBadParameterCount, kBadParameterCount, {});
  return values_[index].Deref();
}

Variant Arguments::Converted(size_t index, uint16_t type) const {
  const Variant& value = Value(index);
  std::optional<Variant> converted = value.ChangeType(type);
  if (!converted) {
    // A numeric source that fails to convert is reported as out of range; for example, I4 70000
    // read as I2 gives kOverflow, while text such as "abc" read as I4 gives kTypeMismatch.
    const bool numeric = value.type() == kVtI2 || value.type() == kVtI4 || value.type() == kVtR8;
    const HResult result = numeric ? kOverflow : kTypeMismatch;
    throw DispatchFault(result, result, {});
  }
  return std::move(*converted);
}

int16_t Arguments::I2(size_t index) const {
  return Converted(index, kVtI2).i2();
}
int32_t Arguments::I4(size_t index) const {
  return Converted(index, kVtI4).i4();
}
double Arguments::R8(size_t index) const {
  return Converted(index, kVtR8).r8();
}
bool Arguments::Bool(size_t index) const {
  return Converted(index, kVtBool).boolean();
}
std::string Arguments::Text(size_t index) const {
  return Converted(index, kVtBstr).text();
}

DispatchRef Arguments::Object(size_t index) const {
  const Variant& value = Value(index);
  // Only a non-null object variant passes; an empty argument, which ChangeType would accept as a
  // null object, is rejected here.
  if (value.type() != kVtDispatch || !value.object()) {
    throw DispatchFault(kTypeMismatch, kTypeMismatch, {});
  }
  return value.object();
}

Variant& Arguments::Ref(size_t index) const {
  if (index >= values_.size())
    throw DispatchFault(kBadParameterCount, kBadParameterCount, {});
  // Unlike Value, this does not follow the reference: only a variant built by Variant::Ref has a
  // target that can be written.
  Variant* target = values_[index].RefTarget();
  if (!target)
    throw DispatchFault(kTypeMismatch, kTypeMismatch, {});
  return *target;
}

HResult DispatchObject::Invoke(DispId member, uint16_t kind, std::span<const Variant> arguments,
                               Variant* result, ExcepInfo* exception) {
  // Keeps the object alive while its member runs, even if the member drops the last outside
  // reference (a Delete, say).
  const DispatchRef self(this);
  try {
    Variant value = Call(member, kind, Arguments(arguments));
    if (result)
      *result = std::move(value);
    return kOk;
  } catch (const DispatchFault& fault) {
    // Only a kException fault carries the object's own code and text; other faults return just
    // their result code.
    if (fault.result() == kException && exception) {
      exception->code = fault.code();
      exception->source.clear();
      exception->description = fault.description();
    }
    return fault.result();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::exception& error) {
    // Any other failure of the object's own code is still reported, never thrown across.
    if (exception) {
      exception->code = kFail;
      exception->source.clear();
      exception->description = error.what();
    }
    return kException;
  }
}

HResult DispatchObject::GetIdOfName(std::string_view name, DispId* member) {
  if (!member)
    return kPointer;
  for (const MemberName& candidate : Names()) {
    // The lengths are compared first because strncasecmp over name.size() alone would match a
    // longer candidate that begins with the name; 'name' need not be null-terminated.
    if (name.size() == std::char_traits<char>::length(candidate.name) &&
        strncasecmp(candidate.name, name.data(), name.size()) == 0) {
      *member = candidate.member;
      return kOk;
    }
  }
  *member = kDispIdUnknown;
  return kUnknownName;
}

}  // namespace platform::com
