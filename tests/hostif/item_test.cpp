// Which items a method can read its arguments from, and what a wrong one does in the checked build.
#include <gtest/gtest.h>

#include <string_view>

#include "hostif/item.h"

namespace vyx {
namespace {

// Checks a table of type pairs for which items may be read as which, then reads real items through
// Args in the right and the wrong order. In the pairs listed, whole numbers and flags pass for one
// another, even int64 as byte, while a real is read only as a real. An item of type none may be
// read as an object or a text.
TEST(Item, WhatAnItemCanBeReadAs) {
  struct Case {
    Type given, wanted;
    bool readable;
  };
  const Case kCases[] = {
      {Type::int32, Type::int32, true},    {Type::byte, Type::int64, true},
      {Type::flag, Type::int32, true},     {Type::int64, Type::byte, true},
      {Type::pointer, Type::handle, true}, {Type::object, Type::object, true},
      {Type::text, Type::text, true},      {Type::real, Type::real, true},
      {Type::none, Type::object, true},    {Type::none, Type::text, true},
      {Type::int32, Type::object, false},  {Type::object, Type::int32, false},
      {Type::int32, Type::real, false},    {Type::real, Type::int64, false},
      {Type::text, Type::pointer, false},  {Type::chars, Type::text, false},
      {Type::int32, Type::text, false},    {Type::object, Type::real, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(readable_as(c.given, c.wanted), c.readable)
        << static_cast<int>(c.given) << " as " << static_cast<int>(c.wanted);
  }
}

TEST(ItemDeathTest, ArgumentsReadInTheWrongOrderStopTheChecked) {
  if (!kChecksInvariants) GTEST_SKIP() << "only the checked build stops";
  const std::string_view name = "sales";
  // Item 0 holds a text and item 1 a number, so the swapped reading below asks for an int where a
  // text lies.
  Item items[] = {to_item(name), to_item(3)};
  const Args args{items};
  EXPECT_EQ(std::get<1>(args.positional(Arguments<std::string_view, int>{})), 3);
  EXPECT_DEATH(static_cast<void>(args.positional(Arguments<int, std::string_view>{})),
               "type it holds");
}

}  // namespace
}  // namespace vyx
