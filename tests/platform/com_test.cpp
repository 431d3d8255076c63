// Variants, safe arrays, dispatch objects and the dispatch driver.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/com/dispatch_driver.h"
#include "platform/com/dispatch_error.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/safe_array.h"
#include "platform/com/variant.h"

namespace platform::com {
namespace {

// One conversion case: a source value, the target type code and the value it must become.
struct Conversion {
  Variant from;
  uint16_t to;
  // An empty optional means ChangeType must fail.
  std::optional<Variant> expected;  // nothing: the conversion fails
};

// Compares only the payloads of the types used below; every other type matches on its type code
// alone.
bool SameValue(const Variant& a, const Variant& b) {
  if (a.type() != b.type())
    return false;
  switch (a.type()) {
    case kVtI2:
      return a.i2() == b.i2();
    case kVtI4:
      return a.i4() == b.i4();
    case kVtR8:
    case kVtDate:
      return a.r8() == b.r8();
    case kVtBool:
      return a.boolean() == b.boolean();
    case kVtBstr:
      return a.text() == b.text();
    default:
      return true;
  }
}

// 2.5 becomes 2 and 3.5 becomes 4, so ties round to the even integer. True converts to -1, text is
// trimmed of surrounding spaces before parsing, an empty variant converts to 0, and a null object
// does not convert.
TEST(VariantTest, ConvertsAsTheOriginalDoes) {
  const Conversion cases[] = {
      {Variant::I4(7), kVtR8, Variant::R8(7.0)},
      {Variant::R8(2.5), kVtI4, Variant::I4(2)},  // half to even
      {Variant::R8(3.5), kVtI4, Variant::I4(4)},
      {Variant::I4(70000), kVtI2, std::nullopt},  // does not fit
      {Variant::I2(-3), kVtI4, Variant::I4(-3)},
      {Variant::Bool(true), kVtI4, Variant::I4(-1)},
      {Variant::I4(0), kVtBool, Variant::Bool(false)},
      {Variant::Text(" 42 "), kVtI4, Variant::I4(42)},
      {Variant::Text("4x"), kVtI4, std::nullopt},
      {Variant::Text("1.25"), kVtR8, Variant::R8(1.25)},
      {Variant::R8(0.1), kVtBstr, Variant::Text("0.1")},
      {Variant::Bool(false), kVtBstr, Variant::Text("False")},
      {Variant(), kVtI4, Variant::I4(0)},
      {Variant::Object(nullptr), kVtI4, std::nullopt},
      {Variant::Date(1.5), kVtR8, Variant::R8(1.5)},
  };
  for (const Conversion& c : cases) {
    const std::optional<Variant> got = c.from.ChangeType(c.to);
    // Stops the case at once when success and failure disagree, since dereferencing the expected
    // value would then be invalid.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.from.type() << " -> " << c.to;
    if (got) {
      EXPECT_TRUE(SameValue(*got, *c.expected)) << c.from.type() << " -> " << c.to;
    }
  }
}

TEST(VariantTest, ByReferenceVariantsReadAndWriteTheirTarget) {
  Variant target = Variant::I4(5);
  // The reference does not own the target, so the target must outlive it.
  const Variant reference = Variant::Ref(&target);
  EXPECT_TRUE(reference.IsByRef());
  // The type code is the by-reference flag combined with the type of the target slot.
  EXPECT_EQ(reference.type(), kVtByRef | kVtVariant);
  EXPECT_EQ(reference.Deref().i4(), 5);
  // Conversion reads through the reference to the I4 value 5.
  EXPECT_EQ(reference.ChangeType(kVtR8)->r8(), 5.0);
  *reference.RefTarget() = Variant::Text("changed");
  EXPECT_EQ(target.text(), "changed");
}

// A one-dimensional array with bounds 1 to 2, so dimension 2 does not exist and indexes 0 and 3
// lie outside the bounds.
TEST(SafeArrayTest, BoundsElementsAndLocks) {
  SafeArray array(1, 2);
  int32_t lower = 0, upper = 0;
  ASSERT_EQ(array.GetLBound(1, &lower), kOk);
  ASSERT_EQ(array.GetUBound(1, &upper), kOk);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 2);
  EXPECT_EQ(array.GetLBound(2, &lower), kBadIndex);

  EXPECT_EQ(array.PutElement(1, Variant::I4(10)), kOk);
  EXPECT_EQ(array.PutElement(2, Variant::Text("b")), kOk);
  EXPECT_EQ(array.PutElement(0, Variant::I4(0)), kBadIndex);
  EXPECT_EQ(array.PutElement(3, Variant::I4(0)), kBadIndex);
  Variant element;
  EXPECT_EQ(array.GetElement(2, &element), kOk);
  EXPECT_EQ(element.text(), "b");

  // Locks are counted: unlocking at zero is an error, and after two locks the array stays locked
  // until the second unlock.
  EXPECT_EQ(array.Unlock(), kUnexpected);
  EXPECT_EQ(array.Lock(), kOk);
  EXPECT_EQ(array.Lock(), kOk);
  EXPECT_EQ(array.Unlock(), kOk);
  EXPECT_TRUE(array.IsLocked());
  EXPECT_EQ(array.Unlock(), kOk);
  EXPECT_FALSE(array.IsLocked());

  // An empty array: upper bound below lower bound.
  const SafeArray empty(1, 0);
  // Bounds 1 and 0 make an empty array whose upper bound is one below its lower bound.
  ASSERT_EQ(empty.GetUBound(1, &upper), kOk);
  EXPECT_EQ(upper, 0);
}

// Copying a variant that holds an array copies the elements, so writing to the copy leaves the
// original's first element at 1.
TEST(SafeArrayTest, VariantCopiesCopyTheArray) {
  SafeArray array(0, 1);
  array.PutElement(0, Variant::I4(1));
  const Variant original = Variant::Array(std::move(array));
  Variant copy = original;
  copy.array()->PutElement(0, Variant::I4(2));
  EXPECT_EQ(original.array()->At(0)->i4(), 1);
  EXPECT_EQ(copy.array()->At(0)->i4(), 2);
  EXPECT_EQ(original.type(), kVtArray | kVtVariant);
}

// A small object: a counter (member 1, get and put), a method that fails with its own error
// (member 2), a method that adds its two integer arguments (member 3), a child object (member
// 4), a by-reference writer (member 5) and a member whose code fails (member 6).
class Counter : public DispatchObject {
 public:
  // Counts live instances in the caller's integer, so the tests can see when an object is
  // destroyed.
  explicit Counter(int* alive) : alive_(alive) { ++*alive_; }
  ~Counter() override { --*alive_; }

 protected:
  // Reads the member id and whether the call is a property put; failures are reported by throwing.
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    switch (member) {
      case 1:
        if (IsPut(kind)) {
          // Expect checks the argument count, and I4 converts the argument, so a put with an I2 is
          // stored as a 32-bit value.
          arguments.Expect(1);
          value_ = arguments.I4(0);
          return {};
        }
        return Variant::I4(value_);
      case 2:
        throw DispatchFault::Error(static_cast<int32_t>(0x80040200), "Unable to count that far.");
      case 3:
        arguments.Expect(2);
        return Variant::I4(arguments.I4(0) + arguments.I4(1));
      case 4:
        // Each child shares the same counter, so a live child raises the count to 2.
        return Variant::Object(DispatchRef(new Counter(alive_)));
      case 5:
        // Writes through the caller's by-reference argument; a by-value argument is refused.
        arguments.Ref(0) = Variant::Text("written");
        return {};
      case 6:
        // A plain C++ exception, which the dispatch layer turns into a generic failure carrying
        // this text.
        throw std::runtime_error("The disk is full.");
      default:
        ThrowMemberNotFound();
    }
  }
  // Only members 1 to 3 have names, so members 4 to 6 are reachable by id alone.
  std::span<const MemberName> Names() const override {
    static constexpr MemberName kNames[] = {{"Value", 1}, {"Fail", 2}, {"Add", 3}};
    return kNames;
  }

 private:
  int* alive_;
  int32_t value_ = 0;
};

TEST(DispatchTest, HoldersReleaseObjectsWhenDropped) {
  int alive = 0;
  {
    // The new object starts with a count of zero, and the holder takes the first reference.
    const DispatchRef first(new Counter(&alive));
    EXPECT_EQ(alive, 1);
    DispatchRef second = first;
    DispatchRef moved = std::move(second);
    EXPECT_FALSE(second);
    // The variant keeps its own reference, so resetting the last holder does not destroy the
    // object.
    const Variant holding = Variant::Object(moved);
    moved.Reset();
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);

  // A reference handed out by an entry point is adopted without another count.
  Dispatch* raw = new Counter(&alive);
  // Counts the hand-off by hand; Adopt takes over that count without adding one, so leaving the
  // scope brings the count back to zero and destroys the object.
  raw->AddRef();
  { const DispatchRef adopted = DispatchRef::Adopt(raw); }
  EXPECT_EQ(alive, 0);
}

TEST(DispatchTest, DriverCallsMembersByIdentifier) {
  int alive = 0;
  const DispatchDriver counter(DispatchRef(new Counter(&alive)));
  // The I2 value 41 is stored as an I4 and read back as I4, R8 and text.
  counter.Put(1, Variant::I2(41));
  EXPECT_EQ(counter.GetI4(1), 41);
  EXPECT_EQ(counter.GetR8(1), 41.0);
  EXPECT_EQ(counter.GetText(1), "41");
  // The text "3" is converted to an integer before the sum, giving 5.
  EXPECT_EQ(counter.Call(3, {Variant::I4(2), Variant::Text("3")}).i4(), 5);

  const DispatchRef child = counter.GetObject(4);
  ASSERT_TRUE(child);
  EXPECT_EQ(alive, 2);

  Variant out;
  counter.Call(5, {Variant::Ref(&out)});
  EXPECT_EQ(out.text(), "written");

  DispId id = 0;
  // Name lookup ignores case, so "add" finds member 3.
  EXPECT_EQ(counter.object()->GetIdOfName("add", &id), kOk);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(counter.object()->GetIdOfName("Subtract", &id), kUnknownName);
}

TEST(DispatchTest, FailuresBecomeDispatchExceptionsWithCodeAndText) {
  int alive = 0;
  const DispatchDriver counter(DispatchRef(new Counter(&alive)));
  struct Case {
    DispId member;
    std::vector<Variant> arguments;
    HResult result;
    int32_t code;
    std::string text;
  };
  // Each case gives the HRESULT of the call, the error code inside the exception, and its
  // description. A member's own error keeps its own code, and a C++ exception becomes kException
  // with code kFail. A non-reference argument to member 5 is a type mismatch.
  const Case cases[] = {
      {2, {}, kException, static_cast<int32_t>(0x80040200), "Unable to count that far."},
      {9, {}, kMemberNotFound, kMemberNotFound, "Member not found."},
      {3,
       {Variant::I4(1)},
       kBadParameterCount,
       kBadParameterCount,
       "Invalid number of parameters."},
      {3, {Variant::I4(1), Variant::Text("x")}, kTypeMismatch, kTypeMismatch, "Type mismatch."},
      {5, {Variant::I4(1)}, kTypeMismatch, kTypeMismatch, "Type mismatch."},
      {6, {}, kException, kFail, "The disk is full."},
  };
  for (const Case& c : cases) {
    try {
      counter.Call(c.member, c.arguments);
      ADD_FAILURE() << "member " << c.member << " did not fail";
    } catch (const DispatchException& error) {
      EXPECT_EQ(error.result(), c.result) << c.member;
      EXPECT_EQ(error.code(), c.code) << c.member;
      EXPECT_EQ(error.description(), c.text) << c.member;
    }
  }
  // A result that does not convert to the asked type.
  EXPECT_THROW(counter.GetObject(1), DispatchException);
  // A driver without an object.
  EXPECT_THROW(DispatchDriver().GetI4(1), DispatchException);
}

}  // namespace
}  // namespace platform::com
