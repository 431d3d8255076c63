/*
 * Turns failed dispatch results into readable errors. DescribeResult maps known result codes to
 * fixed texts and any other code to a text with the code in hexadecimal. The DispatchException
 * constructor uses that text unless the object reported kException with a description of its own.
 */
#include "platform/com/dispatch_error.h"

#include <cstdio>

namespace platform::com {

std::string DescribeResult(HResult result) {
  switch (result) {
    case kMemberNotFound:
      return "Member not found.";
    case kTypeMismatch:
      return "Type mismatch.";
    case kBadParameterCount:
      return "Invalid number of parameters.";
    case kParameterNotFound:
      return "Parameter not found.";
    case kUnknownName:
      return "Unknown name.";
    case kOverflow:
      return "Out of present range.";
    case kBadIndex:
      return "Invalid index.";
    case kPointer:
      return "Invalid pointer.";
    case kInvalidArgument:
      return "The parameter is incorrect.";
    case kNotImplemented:
      return "Not implemented.";
    case kOutOfMemory:
      return "Not enough memory.";
    case kClassNotRegistered:
      return "Class not registered.";
    case kLibraryNotFound:
      return "The library of the class was not found.";
    case kErrorInLibrary:
      return "The library of the class has no control entry point.";
    default:
      break;
  }
  char text[48];
  // Forty-eight bytes hold the fixed words plus eight hex digits; for example, 0x0000002A yields
  // "Dispatch call failed (0x0000002A).".
  std::snprintf(text, sizeof text, "Dispatch call failed (0x%08X).", static_cast<unsigned>(result));
  return text;
}

DispatchException::DispatchException(HResult result, const ExcepInfo& info)
    : result_(result),
      code_(result == kException ? info.code : result),
      description_(result == kException && !info.description.empty() ? info.description
                                                                     : DescribeResult(result)) {}

DispatchException::~DispatchException() = default;

}  // namespace platform::com
