// The numbers of the component model's dispatch calls: result codes, member identifiers, the
// kinds of call and the variant types, with the original platform's values, since callers and
// objects compare and pass them as they are.
#pragma once

#include <cstdint>

namespace platform::com {

using HResult = int32_t;
using DispId = int32_t;

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNotImplemented = static_cast<HResult>(0x80004001);
inline constexpr HResult kNoInterface = static_cast<HResult>(0x80004002);
inline constexpr HResult kPointer = static_cast<HResult>(0x80004003);
inline constexpr HResult kFail = static_cast<HResult>(0x80004005);
inline constexpr HResult kUnexpected = static_cast<HResult>(0x8000FFFF);
inline constexpr HResult kOutOfMemory = static_cast<HResult>(0x8007000E);
inline constexpr HResult kInvalidArgument = static_cast<HResult>(0x80070057);
inline constexpr HResult kMemberNotFound = static_cast<HResult>(0x80020003);
inline constexpr HResult kParameterNotFound = static_cast<HResult>(0x80020004);
inline constexpr HResult kTypeMismatch = static_cast<HResult>(0x80020005);
inline constexpr HResult kUnknownName = static_cast<HResult>(0x80020006);
inline constexpr HResult kException = static_cast<HResult>(0x80020009);
inline constexpr HResult kOverflow = static_cast<HResult>(0x8002000A);
inline constexpr HResult kBadIndex = static_cast<HResult>(0x8002000B);
inline constexpr HResult kBadParameterCount = static_cast<HResult>(0x8002000E);
inline constexpr HResult kArrayIsLocked = static_cast<HResult>(0x8002000D);
inline constexpr HResult kClassNotRegistered = static_cast<HResult>(0x80040154);
inline constexpr HResult kLibraryNotFound = static_cast<HResult>(0x800401F8);
inline constexpr HResult kErrorInLibrary = static_cast<HResult>(0x800401F9);

constexpr bool Failed(HResult result) {
  return result < 0;
}

// Member identifiers with a meaning of their own.
inline constexpr DispId kDispIdValue = 0;  // the default member, such as a collection's Item
inline constexpr DispId kDispIdUnknown = -1;
inline constexpr DispId kDispIdName = -800;
inline constexpr DispId kDispIdDelete = -801;
inline constexpr DispId kDispIdParent = -803;
inline constexpr DispId kDispIdBorderStyle = -504;
inline constexpr DispId kDispIdAppearance = -520;

// The kinds of dispatch call; an object may be asked for a member as method and property get
// at once (kMethod | kPropertyGet), as the original's callers often do.
enum InvokeKind : uint16_t {
  kMethod = 1,
  kPropertyGet = 2,
  kPropertyPut = 4,
  kPropertyPutRef = 8,
};

// Variant types. kVtArray and kVtByRef are flags added to an element type.
enum VarType : uint16_t {
  kVtEmpty = 0,
  kVtI2 = 2,
  kVtI4 = 3,
  kVtR8 = 5,
  kVtDate = 7,
  kVtBstr = 8,
  kVtDispatch = 9,
  kVtError = 10,
  kVtBool = 11,
  kVtVariant = 12,
  kVtArray = 0x2000,
  kVtByRef = 0x4000,
};

}  // namespace platform::com
