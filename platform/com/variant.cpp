/*
 * Variant is a type tag plus std::variant storage, with factory functions and accessors that
 * return a neutral value when the storage holds another kind. ChangeType follows a by-reference
 * variant, reduces the source to a number where it has one, and builds the wanted type from that
 * number, with special cases for text and booleans. Copies duplicate a held SafeArray but share
 * the referenced dispatch object.
 */
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/com/safe_array.h"

namespace platform::com {

namespace {

// These are returned by reference from text() and object() when the variant holds none, so they
// need static lifetime.
const std::string kNoText;
const DispatchRef kNoObject;

// A number as the original's conversion reads it from text: optional blanks, then a decimal
// number; nothing when anything but blanks follows.
std::optional<double> ParseNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Only spaces are trimmed; for example, "  12.5 " parses as 12.5 and "12x" as nothing.
  while (begin < end && *begin == ' ')
    ++begin;
  while (end > begin && end[-1] == ' ')
    --end;
  double value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Empty or all-blank text is rejected here rather than read as zero.
  if (begin == end || error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

std::string FormatNumber(double value) {
  char buffer[32];
  // Fifteen significant digits hide binary noise; for example, 0.1+0.2 prints as 0.3 and 1e20 as
  // 1e+20.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Integers round half to even, as the original's conversion does.
std::optional<int64_t> RoundToInteger(double value) {
  // The cap keeps the cast to int64_t defined; with the default rounding mode, nearbyint turns 2.5
  // into 2 and 3.5 into 4.
  if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
    return std::nullopt;
  return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace

Variant::Variant(uint16_t type, Storage storage) : type_(type), storage_(std::move(storage)) {}

Variant::Variant(const Variant& other) : type_(other.type_) {
  if (const auto* array = std::get_if<std::shared_ptr<SafeArray>>(&other.storage_)) {
    // The array is copied into a new SafeArray so the two variants never share elements, and the
    // copy starts unlocked.
    storage_ = std::make_shared<SafeArray>(**array);
  } else if (const auto* object = std::get_if<DispatchRef>(&other.storage_)) {
    storage_ = *object;
  } else {
    std::visit(
        [this](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (!std::is_same_v<T, std::shared_ptr<SafeArray>> &&
                        !std::is_same_v<T, DispatchRef>) {
            // Plain values, and the raw target pointer of a by-reference variant, are copied as
            // they are, so a copied reference still points at the same target.
            storage_ = value;
          }
        },
        other.storage_);
  }
}

Variant& Variant::operator=(const Variant& other) {
  if (this != &other)
    *this = Variant(other);
  return *this;
}

Variant::Variant(Variant&& other) noexcept = default;
Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

Variant Variant::I2(int16_t value) {
  return Variant(kVtI2, value);
}
Variant Variant::I4(int32_t value) {
  return Variant(kVtI4, value);
}
Variant Variant::R8(double value) {
  return Variant(kVtR8, value);
}
Variant Variant::Bool(bool value) {
  return Variant(kVtBool, value);
}
Variant Variant::Date(double value) {
  return Variant(kVtDate, value);
}
Variant Variant::Text(std::string_view value) {
  return Variant(kVtBstr, std::string(value));
}
Variant Variant::Object(DispatchRef value) {
  return Variant(kVtDispatch, std::move(value));
}
Variant Variant::Error(HResult value) {
  return Variant(kVtError, value);
}
Variant Variant::Array(SafeArray value) {
  return Variant(kVtArray | kVtVariant, std::make_shared<SafeArray>(std::move(value)));
}
Variant Variant::Ref(Variant* target) {
  return Variant(kVtByRef | kVtVariant, target);
}

const Variant& Variant::Deref() const {
  const Variant* target = RefTarget();
  return target ? *target : *this;
}

Variant* Variant::RefTarget() const {
  const auto* target = std::get_if<Variant*>(&storage_);
  return target ? *target : nullptr;
}

int16_t Variant::i2() const {
  const auto* value = std::get_if<int16_t>(&storage_);
  return value ? *value : 0;
}
int32_t Variant::i4() const {
  const auto* value = std::get_if<int32_t>(&storage_);
  // An error variant also stores int32_t, so the type tag decides, and an error reads as 0 here.
  return value && type_ == kVtI4 ? *value : 0;
}
double Variant::r8() const {
  const auto* value = std::get_if<double>(&storage_);
  return value ? *value : 0.0;
}
bool Variant::boolean() const {
  const auto* value = std::get_if<bool>(&storage_);
  return value && *value;
}
HResult Variant::error() const {
  const auto* value = std::get_if<int32_t>(&storage_);
  return value && type_ == kVtError ? *value : kOk;
}
const std::string& Variant::text() const {
  const auto* value = std::get_if<std::string>(&storage_);
  return value ? *value : kNoText;
}
const DispatchRef& Variant::object() const {
  const auto* value = std::get_if<DispatchRef>(&storage_);
  return value ? *value : kNoObject;
}
const SafeArray* Variant::array() const {
  const auto* value = std::get_if<std::shared_ptr<SafeArray>>(&storage_);
  return value ? value->get() : nullptr;
}
SafeArray* Variant::array() {
  auto* value = std::get_if<std::shared_ptr<SafeArray>>(&storage_);
  return value ? value->get() : nullptr;
}

std::optional<Variant> Variant::ChangeType(uint16_t type) const {
  const Variant& source = Deref();
  // Equal types return a copy of the followed value, so a reference to an I4 asked for as I4
  // yields a plain I4.
  if (source.type_ == type)
    return source;
  // The source as a number, where it has one.
  std::optional<double> number;
  switch (source.type_) {
    case kVtEmpty:
      number = 0.0;
      break;
    case kVtI2:
      number = source.i2();
      break;
    case kVtI4:
      number = source.i4();
      break;
    case kVtR8:
    case kVtDate:
      number = source.r8();
      break;
    case kVtBool:
      // A boolean takes part in arithmetic as kVariantTrue or kVariantFalse, so converting one to
      // I4 gives whichever value those constants hold.
      number = source.boolean() ? kVariantTrue : kVariantFalse;
      break;
    case kVtBstr:
      number = ParseNumber(source.text());
      break;
    default:
      break;
  }
  switch (type) {
    case kVtEmpty:
      return Variant();
    case kVtI2:
    case kVtI4: {
      if (!number)
        return std::nullopt;
      // For example, text " 40000 " parses to 40000, which fits I4 but is refused for I2.
      const std::optional<int64_t> integer = RoundToInteger(*number);
      if (!integer)
        return std::nullopt;
      if (type == kVtI2) {
        if (*integer < std::numeric_limits<int16_t>::min() ||
            *integer > std::numeric_limits<int16_t>::max()) {
          return std::nullopt;
        }
        return I2(static_cast<int16_t>(*integer));
      }
      if (*integer < std::numeric_limits<int32_t>::min() ||
          *integer > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
      }
      return I4(static_cast<int32_t>(*integer));
    }
    case kVtR8:
      if (!number)
        return std::nullopt;
      return R8(*number);
    case kVtDate:
      if (!number)
        return std::nullopt;
      return Date(*number);
    case kVtBool:
      if (source.type_ == kVtBstr) {
        // Only these spellings count as words; any other text must parse as a number, so "0" gives
        // false and "2.5" true.
        if (source.text() == "True" || source.text() == "true")
          return Bool(true);
        if (source.text() == "False" || source.text() == "false")
          return Bool(false);
      }
      if (!number)
        return std::nullopt;
      return Bool(*number != 0.0);
    case kVtBstr:
      // A boolean becomes a word rather than its numeric value.
      if (source.type_ == kVtBool)
        return Text(source.boolean() ? "True" : "False");
      if (source.type_ == kVtEmpty)
        return Text("");
      if (!number)
        return std::nullopt;
      return Text(FormatNumber(*number));
    case kVtDispatch:
      // Only an empty source converts to an object, and the result is a null one; any other
      // source, such as an I4, fails.
      if (source.type_ == kVtEmpty)
        return Object(nullptr);
      return std::nullopt;
    // Any other target type, such as an array or error type, is not converted.
    default:
      return std::nullopt;
  }
}

}  // namespace platform::com
