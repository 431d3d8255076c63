// The exception a caller sees when a dispatch call fails: the call's result code, the object's
// own error code and its description text (the object's words when it gave any).
#pragma once

#include <exception>
#include <string>

#include "platform/com/com_types.h"
#include "platform/com/dispatch.h"

namespace platform::com {

class __attribute__((visibility("default"))) DispatchException : public std::exception {
 public:
  // From a failed call: with kException the object's code and text, otherwise the result code
  // and a text that names it.
  DispatchException(HResult result, const ExcepInfo& info);
  ~DispatchException() override;

  HResult result() const { return result_; }
  // The object's error code for kException, the result code otherwise.
  int32_t code() const { return code_; }
  const std::string& description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  HResult result_;
  int32_t code_;
  std::string description_;
};

// A plain text for a result code ("Member not found.", "Type mismatch.").
std::string DescribeResult(HResult result);

}  // namespace platform::com
