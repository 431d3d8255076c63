#include "routewell/engine/mapinfo_callback.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"
#include "routewell/rendering/screen_callout.h"

namespace routewell {
namespace {

using platform::com::Variant;

constexpr platform::com::DispId kSetStatusText = 1;
constexpr platform::com::DispId kRegisterCallback = 0x60010010;
constexpr platform::com::MemberName kNames[] = {{"SetStatusText", kSetStatusText}};

// The GIS's automation object; it outlives the attachment, so no reference is taken.
platform::com::Dispatch*& AttachedMapInfo() {
  static platform::com::Dispatch* mapinfo = nullptr;
  return mapinfo;
}

void RegisterCallback(platform::com::Dispatch* mapinfo, platform::com::DispatchRef callback) {
  const Variant argument = Variant::Object(std::move(callback));
  Variant result;
  platform::com::ExcepInfo exception;
  mapinfo->Invoke(kRegisterCallback, platform::com::kMethod, {&argument, 1}, &result, &exception);
}

}  // namespace

int32_t CMICallback::SetStatusText(std::string_view text) {
  if (!text.empty() && (text.front() == 'Z' || text.front() == 'S'))
    return 0;
  // "number°, number°" with the degree sign of the GIS's code page; a number not read is 0.
  double first = 0;
  double second = 0;
  std::sscanf(std::string(text).c_str(), "%lf\xB0,%lf\xB0", &first, &second);
  // The cursor moved over the map: a call-out shown at the old place no longer belongs there.
  if (first != first_ || second != second_) {
    EraseScreenCallout();
    first_ = first;
    second_ = second;
  }
  return 1;
}

Variant CMICallback::Call(platform::com::DispId member, uint16_t kind,
                          const platform::com::Arguments& arguments) {
  if (member != kSetStatusText || !platform::com::IsRead(kind))
    platform::com::ThrowMemberNotFound();
  arguments.Expect(1);
  return Variant::I4(SetStatusText(arguments.Text(0)));
}

std::span<const platform::com::MemberName> CMICallback::Names() const {
  return kNames;
}

CMICallback& TheMICallback() {
  // Made at load and kept for the life of the library; the GIS may hold references to it.
  static const platform::com::DispatchRef callback(new CMICallback);
  return static_cast<CMICallback&>(*callback.get());
}

void AttachMapInfo(platform::com::Dispatch* mapinfo) {
  AttachedMapInfo() = mapinfo;
  if (mapinfo != nullptr)
    RegisterCallback(mapinfo, platform::com::DispatchRef(&TheMICallback()));
}

void DetachMapInfo() {
  platform::com::Dispatch* const mapinfo = std::exchange(AttachedMapInfo(), nullptr);
  if (mapinfo != nullptr)
    RegisterCallback(mapinfo, nullptr);
}

}  // namespace routewell
