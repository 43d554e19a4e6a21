// The save-file codec on hand-made fixtures: exact bytes, round trips of every shape, and a reader
// that turns every malformed input into an error.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/platform/nrbf.h"
#include "test_support.h"

using namespace engine::nrbf;
using platform_test::dump;
using platform_test::fromHex;

namespace {

const std::string kHeader = "00 01000000 ffffffff 01000000 00000000";
const std::string kIntListName =
    "\"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]\"";

std::vector<Value> sampleValues() {
  std::vector<Value> v;
  v.push_back(IntList{{1, -2, 2147483647, -2147483647 - 1}, 0, 4});
  v.push_back(IntList{{7}, 4, 1});
  v.push_back(IntList{});
  v.push_back(FloatList{{0.5f, -0.0f, std::numeric_limits<float>::infinity(), std::nanf(""), 1e-45f}, 8, 5});
  v.push_back(FloatList{std::vector<float>(125, 90000.0f), 125, 0});
  v.push_back(BoolList{{true, false, true}, 4, 3});
  v.push_back(StringList{{"a", "b", "a", std::nullopt, "", "\xc3\xa9t\xc3\xa9"}, 8, 6});
  v.push_back(StringList{{"x"}, 300, 1});
  v.push_back(StringList{{std::string(200, 'z')}, 0, 0});
  v.push_back(IntArray{std::vector<std::int32_t>(30, 0)});
  v.push_back(IntArray{});
  v.push_back(BoolArray{{true, false}});
  v.push_back(BoxedInt{250});
  v.push_back(BoxedFloat{0.3f});
  v.push_back(RootString{"2.5"});
  v.push_back(RootString{""});
  return v;
}

std::string withByte(std::string s, std::size_t at, char b) {
  s[at] = b;
  return s;
}

}  // namespace

TEST(SaveCodec, BoxedIntMatchesTheFormatByteForByte) {
  std::string expected = fromHex(kHeader + "| 04 01000000 0c\"System.Int32\" 01000000 07\"m_value\" 00 08 fa000000 | 0b");
  EXPECT_EQ(expected.size(), 54u);
  EXPECT_EQ(encode(BoxedInt{250}), expected);
  auto back = decodeAs<BoxedInt>(expected);
  ASSERT_TRUE(back) << back.error.describe();
  EXPECT_EQ(back.value->value, 250);
}

TEST(SaveCodec, IntListMatchesTheFormatByteForByte) {
  std::string expected = fromHex(kHeader + "| 04 01000000 7e" + kIntListName +
                                 " 03000000 06\"_items\" 05\"_size\" 08\"_version\" 07 00 00 08 08 08"
                                 " | 09 02000000 | 01000000 | 01000000 | 0f 02000000 01000000 08 01000000 | 0b");
  EXPECT_EQ(expected.size(), 209u);
  EXPECT_EQ(encode(IntList{{1}, 1, 1}), expected);
  auto back = decodeAs<IntList>(expected);
  ASSERT_TRUE(back) << back.error.describe();
  EXPECT_EQ(*back.value, (IntList{{1}, 1, 1}));
}

TEST(SaveCodec, BoolListNameTakesATwoByteLengthPrefix) {
  std::string bytes = encode(BoolList{{true}, 1, 1});
  // Header (17 bytes), record type, object id, then the 128-byte name's prefix 0x80 0x01.
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 0x01);
  EXPECT_EQ(static_cast<unsigned char>(encode(IntList{})[22]), 0x7e);
  EXPECT_EQ(static_cast<unsigned char>(encode(FloatList{})[22]), 0x7f);
}

TEST(SaveCodec, RootStringAndArraysHaveTheirSimpleForms) {
  EXPECT_EQ(encode(RootString{"hello"}), fromHex(kHeader + "06 01000000 05\"hello\" 0b"));
  EXPECT_EQ(encode(IntArray{{1, 2, 3}}), fromHex(kHeader + "0f 01000000 03000000 08 01000000 02000000 03000000 0b"));
  EXPECT_EQ(encode(BoolArray{{true, false}}), fromHex(kHeader + "0f 01000000 02000000 01 01 00 0b"));
}

TEST(SaveCodec, StringListWritesEachStringOnceAndRunsOfNulls) {
  std::string bytes = encode(StringList{{"a", "b", "a", std::nullopt, "c"}, 8, 5});
  // Ids as the reference formatter spends them: the reference back to "a" spends id 5.
  std::string tail = fromHex("11 02000000 08000000 06 03000000 01\"a\" 06 04000000 01\"b\" 09 03000000 0a 06 06000000 01\"c\" 0d 03 0b");
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  // A repeat of the entry just before costs no id.
  bytes = encode(StringList{{"a", "a", std::nullopt, "a", "b"}, 0, 0});
  tail = fromHex("11 02000000 05000000 06 03000000 01\"a\" 09 03000000 0a 09 03000000 06 04000000 01\"b\" 0b");
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  // 256 nulls or more take the four-byte count.
  std::string many = encode(StringList{{"a"}, 300, 1});
  EXPECT_EQ(many.substr(many.size() - 6), fromHex("0e 2b010000 0b"));
}

TEST(SaveCodec, EveryShapeReadsBackWhatWasWritten) {
  for (const Value& v : sampleValues()) {
    std::string bytes = encode(v);
    auto back = decode(bytes, shapeOf(v));
    ASSERT_TRUE(back) << dump(v) << ": " << back.error.describe();
    EXPECT_EQ(dump(*back.value), dump(v));
    EXPECT_EQ(encode(*back.value), bytes) << dump(v);
    auto any = decodeAny(bytes);
    ASSERT_TRUE(any) << any.error.describe();
    EXPECT_EQ(shapeOf(*any.value), shapeOf(v));
  }
}

TEST(SaveCodec, ShapeNamesRoundTrip) {
  for (int i = 0; i < 9; ++i) EXPECT_EQ(shapeFromName(shapeName(static_cast<Shape>(i))), static_cast<Shape>(i));
  EXPECT_FALSE(shapeFromName("List<double>"));
}

TEST(SaveCodec, ATruncatedFileIsAnErrorAtEveryLength) {
  for (const Value& v : sampleValues()) {
    std::string bytes = encode(v);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      auto d = decode(std::string_view(bytes).substr(0, n), shapeOf(v));
      EXPECT_FALSE(d) << dump(v) << " truncated to " << n;
      EXPECT_FALSE(d.error.message.empty());
      EXPECT_LE(d.error.offset, n);
    }
  }
}

TEST(SaveCodec, AnotherShapeThanExpectedIsAnError) {
  for (const Value& v : sampleValues())
    for (int s = 0; s < 9; ++s) {
      if (static_cast<Shape>(s) == shapeOf(v)) continue;
      auto d = decode(encode(v), static_cast<Shape>(s));
      EXPECT_FALSE(d) << dump(v) << " read as " << shapeName(static_cast<Shape>(s));
    }
}

TEST(SaveCodec, UnknownOrMisplacedRecordTypesAreErrors) {
  std::string good = encode(BoxedInt{250});
  for (int type : {0x01, 0x02, 0x03, 0x07, 0x08, 0x10, 0x12, 0x55, 0xff}) {
    auto d = decode(withByte(good, 17, static_cast<char>(type)), Shape::BoxedInt);
    EXPECT_FALSE(d) << type;
  }
  EXPECT_FALSE(decode(withByte(good, 0, 0x04), Shape::BoxedInt));           // no header
  EXPECT_FALSE(decode(good.substr(0, good.size() - 1) + "\x0c", Shape::BoxedInt));  // no end
  EXPECT_FALSE(decode(good + "\x0b", Shape::BoxedInt));                     // bytes after the end
  EXPECT_FALSE(decode(fromHex(kHeader + "09 01000000 0b"), Shape::BoxedInt));  // root is a reference
  EXPECT_FALSE(decode(fromHex(kHeader + "0a 0b"), Shape::RootString));      // root is null
}

TEST(SaveCodec, HugeLengthsAreRefusedWithoutAllocating) {
  // An int array claiming 2^31-1 elements in a 30-byte file.
  EXPECT_FALSE(decode(fromHex(kHeader + "0f 01000000 ffffff7f 08 0b"), Shape::IntArray));
  // A negative length.
  EXPECT_FALSE(decode(fromHex(kHeader + "0f 01000000 ffffffff 08 0b"), Shape::IntArray));
  // A string claiming 2^31 bytes.
  EXPECT_FALSE(decode(fromHex(kHeader + "06 01000000 ffffffff07 0b"), Shape::RootString));
  // A length prefix longer than five bytes.
  EXPECT_FALSE(decode(fromHex(kHeader + "06 01000000 ffffffffff01 0b"), Shape::RootString));
  // A string array of 2^31-1 entries made of one huge null run.
  EXPECT_FALSE(decode(fromHex(kHeader + "11 01000000 ffffff7f 0e ffffff7f 0b"), Shape::StringList));
  // Within the bytes but over a tight limit.
  Limits tight;
  tight.maxArrayLength = 2;
  EXPECT_FALSE(decode(encode(IntArray{{1, 2, 3}}), Shape::IntArray, tight));
  EXPECT_TRUE(decode(encode(IntArray{{1, 2}}), Shape::IntArray, tight));
  tight.maxBytes = 10;
  EXPECT_FALSE(decode(encode(IntArray{{1, 2}}), Shape::IntArray, tight));
}

TEST(SaveCodec, BrokenListsAreErrors) {
  std::string good = encode(IntList{{1, 2}, 2, 0});
  // _size beyond the array: the size field follows the reference (09 02000000).
  std::size_t sizeAt = good.find(fromHex("09 02000000")) + 5;
  EXPECT_FALSE(decode(withByte(good, sizeAt, 3), Shape::IntList));
  EXPECT_FALSE(decode(withByte(withByte(good, sizeAt, '\xff'), sizeAt + 3, '\xff'), Shape::IntList));
  // The reference points at a missing object.
  EXPECT_FALSE(decode(withByte(good, sizeAt - 4, 9), Shape::IntList));
  // The array has another primitive type.
  std::size_t arrayAt = good.rfind(fromHex("0f 02000000"));
  EXPECT_FALSE(decode(withByte(good, arrayAt + 9, 11), Shape::IntList));
  // A member renamed.
  std::size_t nameAt = good.find("_size");
  EXPECT_FALSE(decode(withByte(good, nameAt + 1, 'S'), Shape::IntList));
  // Another list type name.
  std::size_t typeAt = good.find("Int32");
  EXPECT_FALSE(decode(withByte(good, typeAt, 'U'), Shape::IntList));
  // A duplicate object id: the array given id 1, like the list.
  std::string dup = withByte(good, arrayAt + 1, 1);
  EXPECT_FALSE(decode(dup, Shape::IntList));
  // An object that belongs to nothing.
  std::string extra = good.substr(0, good.size() - 1) + fromHex("06 07000000 01\"x\" 0b");
  EXPECT_FALSE(decode(extra, Shape::IntList));
  // A boolean byte other than 0 or 1.
  std::string flags = encode(BoolArray{{true}});
  EXPECT_FALSE(decode(withByte(flags, flags.size() - 2, 2), Shape::BoolArray));
}

TEST(SaveCodec, StringListEntriesMustBeStrings) {
  std::string good = encode(StringList{{"a", "a"}, 2, 0});
  ASSERT_TRUE(decode(good, Shape::StringList));
  // The second entry refers to the list itself (object 1) instead of the string (3).
  std::size_t refAt = good.rfind(fromHex("09 03000000"));
  EXPECT_FALSE(decode(withByte(good, refAt + 1, 1), Shape::StringList));
  // A null run longer than the array.
  std::string run = encode(StringList{{std::nullopt, std::nullopt}, 2, 0});
  std::size_t runAt = run.rfind(fromHex("0d 02"));
  EXPECT_FALSE(decode(withByte(run, runAt + 1, 3), Shape::StringList));
  EXPECT_FALSE(decode(withByte(run, runAt + 1, 0), Shape::StringList));
}

TEST(SaveCodec, ForeignButValidSpellingsAreRead) {
  // A library record and a class record naming it; an older corlib version in the type name.
  std::string name = "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  std::string bytes = fromHex(kHeader + "0c 05000000 03\"lib\" 05 01000000") + std::string(1, static_cast<char>(name.size())) +
                      name +
                      fromHex("03000000 06\"_items\" 05\"_size\" 08\"_version\" 07 00 00 08 08 08 05000000"
                              " 0f 02000000 01000000 08 2a000000 01000000 09000000 0b");
  auto d = decodeAs<IntList>(bytes);
  ASSERT_TRUE(d) << d.error.describe();
  EXPECT_EQ(d.value->items, std::vector<std::int32_t>{42});
  EXPECT_EQ(d.value->version, 9);
}

TEST(SaveCodec, RandomBytesNeverCrashTheReader) {
  std::mt19937 rng(7);
  std::vector<std::string> seeds;
  for (const Value& v : sampleValues()) seeds.push_back(encode(v));
  for (int round = 0; round < 20000; ++round) {
    std::string s = seeds[rng() % seeds.size()];
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) s[rng() % s.size()] = static_cast<char>(rng());
    auto d = decodeAny(s);
    if (d) (void)encode(*d.value);
  }
}

// Files of the usual layout are read in one pass, anything else by the general reader (decodeAny
// uses only that one): on every damaged file both must agree on whether it reads and as what.
TEST(SaveCodec, TheOnePassReadAgreesWithTheGeneralReader) {
  std::mt19937 rng(11);
  std::vector<std::string> seeds;
  for (const Value& v : sampleValues()) seeds.push_back(encode(v));
  const char smallValues[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 17, '\x7f', '\xff'};
  auto agree = [](const std::string& s) {
    auto general = decodeAny(s);
    for (int i = 0; i < 9; ++i) {
      Shape shape = static_cast<Shape>(i);
      auto d = decode(s, shape);
      bool generalReads = general && shapeOf(*general.value) == shape;
      ASSERT_EQ(bool(d), generalReads) << shapeName(shape) << (d ? "" : ": " + d.error.describe());
      if (d) {
        ASSERT_EQ(dump(*d.value), dump(*general.value));
      }
    }
  };
  for (int round = 0; round < 20000; ++round) {
    std::string s = seeds[rng() % seeds.size()];
    int edits = 1 + static_cast<int>(rng() % 2);
    for (int e = 0; e < edits; ++e)
      s[rng() % s.size()] = rng() % 2 ? smallValues[rng() % sizeof smallValues] : static_cast<char>(rng());
    agree(s);
  }
  // Valid layouts the one pass does not take: the array before the list, the root at another id,
  // the list's strings numbered downwards, a string referred to before it appears.
  std::string list = encode(IntList{{5, 6}, 2, 1});
  std::size_t arrayAt = list.rfind(fromHex("0f 02000000"));
  std::string arrayFirst = list.substr(0, 17) + list.substr(arrayAt, list.size() - 1 - arrayAt) +
                           list.substr(17, arrayAt - 17) + "\x0b";
  std::string otherRoot = withByte(encode(RootString{"x"}), 1, 5);
  otherRoot = withByte(otherRoot, 18, 5);
  std::string strings = encode(StringList{{"a", "b"}, 2, 0});
  std::string downwards = strings.substr(0, strings.size() - 1);
  downwards = downwards.substr(0, downwards.rfind(fromHex("06 03000000"))) + fromHex("06 09000000 01\"a\" 06 08000000 01\"b\" 0b");
  std::string forward = strings.substr(0, strings.rfind(fromHex("06 03000000"))) +
                        fromHex("09 07000000 06 03000000 01\"b\" 06 07000000 01\"a\" 0b");
  // And broken ones close to the usual layout: a string taking the array's id, a reference to the
  // array from inside it.
  std::string stringTakesId2 = withByte(strings, strings.rfind(fromHex("06 03000000")) + 1, 2);
  std::string repeat = encode(StringList{{"a", "a"}, 2, 0});
  std::string refToArray = withByte(repeat, repeat.rfind(fromHex("09 03000000")) + 1, 2);
  for (const std::string& s : {arrayFirst, otherRoot, downwards, forward}) {
    ASSERT_TRUE(decodeAny(s)) << decodeAny(s).error.describe();
    agree(s);
  }
  for (const std::string& s : {stringTakesId2, refToArray}) {
    ASSERT_FALSE(decodeAny(s));
    agree(s);
  }
}
