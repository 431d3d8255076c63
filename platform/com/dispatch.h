// Dispatch objects: objects reached by member identifier as method, property get, put or put by
// reference, with variants as arguments and result, counted references, and the exception
// information an object hands back when a call fails.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/com_types.h"
#include "platform/com/dispatch_ref.h"
#include "platform/com/variant.h"

namespace platform::com {

// What an object reports with kException: its own error code and a text for the user.
struct ExcepInfo {
  int32_t code = 0;  // the object's error code (an HResult-style value)
  std::string source;
  std::string description;
};

// The interface of every dispatch object. Objects are made with new and start without
// references; a DispatchRef takes the first. Release deletes the object at zero.
class Dispatch {
 public:
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  uint32_t AddRef();
  uint32_t Release();

  // Calls a member. 'arguments' are in call order (the original passes them last first); a put
  // or put by reference passes the new value as the last argument. 'result' may be null when
  // the caller wants none. On kException the object fills 'exception' (when given).
  virtual HResult Invoke(DispId member, uint16_t kind, std::span<const Variant> arguments,
                         Variant* result, ExcepInfo* exception) = 0;

  // The identifier of a member by name (case-insensitive); kUnknownName when there is none.
  virtual HResult GetIdOfName(std::string_view name, DispId* member);

 protected:
  Dispatch() = default;
  virtual ~Dispatch();

 private:
  std::atomic<uint32_t> references_{0};
};

}  // namespace platform::com
