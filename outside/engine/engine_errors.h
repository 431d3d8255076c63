// The engine's own errors: each a code and a text, reported to callers as dispatch exceptions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_object.h"

namespace engine {

enum class EngineError : int32_t {
  kNoActiveMap = static_cast<int32_t>(0x80040301),
  kRegionNotInstalled = static_cast<int32_t>(0x80040302),
  kMapDataUnavailable = static_cast<int32_t>(0x80040303),
  kBadArgument = static_cast<int32_t>(0x80040304),
  kBadIndex = static_cast<int32_t>(0x80040305),
  kDeleted = static_cast<int32_t>(0x80040306),
  kFileFailed = static_cast<int32_t>(0x80040307),
  kNotInThisVersion = static_cast<int32_t>(0x80040308),
  kNoRoute = static_cast<int32_t>(0x80040309),
};

[[noreturn]] inline void Fail(EngineError error, std::string text) {
  throw platform::com::DispatchFault::Error(static_cast<int32_t>(error), std::move(text));
}

}  // namespace engine
