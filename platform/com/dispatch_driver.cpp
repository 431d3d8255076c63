/*
 * Typed calls on a held dispatch object that throw instead of returning codes. Every call goes
 * through Invoke, which passes the arguments to the object and, on a failed status, throws
 * DispatchException built from the object's exception information. The typed getters pass the raw
 * result through ConvertResult, which throws kTypeMismatch when the variant cannot change to the
 * wanted type.
 */
#include "platform/com/dispatch_driver.h"

#include "platform/com/dispatch_error.h"

namespace platform::com {

Variant ConvertResult(const Variant& value, uint16_t type) {
  std::optional<Variant> converted = value.ChangeType(type);
  if (!converted)
    throw DispatchException(kTypeMismatch, {});
  return std::move(*converted);
}

Variant DispatchDriver::Invoke(DispId member, uint16_t kind, std::vector<Variant> arguments) const {
  if (!object_)
    throw DispatchException(kPointer, {});
  Variant result;
  ExcepInfo exception;
  const HResult status = object_->Invoke(member, kind, arguments, &result, &exception);
  if (Failed(status))
    throw DispatchException(status, exception);
  return result;
}

Variant DispatchDriver::Call(DispId member, std::vector<Variant> arguments) const {
  // Both kind bits are set, so a DispatchObject whose Call tests IsRead accepts the call whether
  // it handles the member as a method or a property.
  return Invoke(member, kMethod | kPropertyGet, std::move(arguments));
}

DispatchRef DispatchDriver::CallObject(DispId member, std::vector<Variant> arguments) const {
  // An empty result converts to a null reference, because ChangeType turns kVtEmpty into a null
  // object, so "no object" comes back null instead of throwing.
  return ConvertResult(Call(member, std::move(arguments)), kVtDispatch).object();
}

Variant DispatchDriver::Get(DispId member, std::vector<Variant> arguments) const {
  return Invoke(member, kPropertyGet, std::move(arguments));
}

int16_t DispatchDriver::GetI2(DispId member) const {
  return ConvertResult(Get(member), kVtI2).i2();
}

int32_t DispatchDriver::GetI4(DispId member, std::vector<Variant> arguments) const {
  return ConvertResult(Get(member, std::move(arguments)), kVtI4).i4();
}

double DispatchDriver::GetR8(DispId member) const {
  return ConvertResult(Get(member), kVtR8).r8();
}

bool DispatchDriver::GetBool(DispId member) const {
  return ConvertResult(Get(member), kVtBool).boolean();
}

std::string DispatchDriver::GetText(DispId member) const {
  return ConvertResult(Get(member), kVtBstr).text();
}

DispatchRef DispatchDriver::GetObject(DispId member, std::vector<Variant> arguments) const {
  return ConvertResult(Get(member, std::move(arguments)), kVtDispatch).object();
}

void DispatchDriver::Put(DispId member, Variant value, std::vector<Variant> arguments) const {
  // The value goes after any index arguments because a put takes its new value last; for example,
  // Put(m, v, {i}) sends {i, v}.
  arguments.push_back(std::move(value));
  Invoke(member, kPropertyPut, std::move(arguments));
}

void DispatchDriver::PutRef(DispId member, Variant value) const {
  std::vector<Variant> arguments;
  arguments.push_back(std::move(value));
  Invoke(member, kPropertyPutRef, std::move(arguments));
}

}  // namespace platform::com
