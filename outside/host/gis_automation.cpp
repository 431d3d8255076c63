/*
 * Plays the GIS toward a library: Call accepts only the registration of a callback, and
 * ReportStatusText forwards a text to whichever callback was registered last.
 */
#include "outside/host/gis_automation.h"

#include <exception>

#include "platform/com/dispatch_driver.h"
#include "platform/com/variant.h"

namespace host {

namespace com = platform::com;

// The GIS's method that registers (or, with an empty object, unregisters) a callback.
constexpr com::DispId kRegisterCallback = 0x60010010;

std::optional<int32_t> GisAutomation::ReportStatusText(std::string_view text) const {
  com::DispId member = 0;
  // The member is looked up by name on every report; a failed lookup gives nothing.
  if (!callback_ || com::Failed(callback_->GetIdOfName("SetStatusText", &member)))
    return std::nullopt;
  try {
    const auto result = com::DispatchDriver(callback_)
                            .Call(member, {com::Variant::Text(text)})
                            .ChangeType(com::kVtI4);
    return result ? std::optional(result->i4()) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

com::Variant GisAutomation::Call(com::DispId member, uint16_t kind,
                                 const com::Arguments& arguments) {
  // Any other member, or a call that is not a read, throws member-not-found; the single argument
  // replaces the stored callback.
  if (member != kRegisterCallback || !com::IsRead(kind))
    com::ThrowMemberNotFound();
  arguments.Expect(1);
  callback_ = arguments.Value(0).object();
  return {};
}

}  // namespace host
