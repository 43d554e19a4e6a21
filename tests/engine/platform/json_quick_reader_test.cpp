// The quick JSON path against the full reader it stands in for: what it accepts must read exactly
// as the full reader reads it (types, key order, repeated keys, strings), and what it leaves must
// still be read, or refused with its place, by the full reader.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/platform/json.h"
#include "engine/platform/json_quick_reader.h"

namespace {

using engine::detail::readJsonQuickly;

// The full reader's own reading of a text (comments allowed), or a discarded value.
template <class J>
J fullRead(std::string_view text) {
  return J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

// Equal as documents and in every value's type (1 and 1u and 1.0 compare equal as numbers).
template <class J>
::testing::AssertionResult same(const J& a, const J& b) {
  if (a.type() != b.type() || a.is_number_unsigned() != b.is_number_unsigned() || a.is_number_float() != b.is_number_float())
    return ::testing::AssertionFailure() << a.dump() << " is typed apart from " << b.dump();
  if (a.is_object() || a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    auto i = a.begin();
    auto k = b.begin();
    for (; i != a.end(); ++i, ++k) {
      if (a.is_object() && i.key() != k.key()) return ::testing::AssertionFailure() << "key " << i.key() << " vs " << k.key();
      if (auto r = same(*i, *k); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

const char* const kWellFormed[] = {
    "{}",
    "[]",
    " \t\r\n[ ] \n",
    R"({"b": 1, "a": [true, false, null], "c": {"d": "e"}})",
    R"([0, -0, 7, -7, 1.5, -0.25, 1e3, 2E-2, 1e+2, 123456789012345678, 0.1, 3.4028234663852886e38])",
    "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, 1e308]",
    R"({"k": 1, "j": 2, "k": 3})",  // a repeated key keeps its first place and takes the last value
    R"(["", "plain", "tab\tnew\nline", "\"\\\/\b\f\r", "\u00e9\u4e2d\ud83d\ude00", "\u0000 after nul"])",
    "[\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \x7F\"]",
    "// a comment at the start\n{\"a\": /* inside */ 1, /* before a key */ \"b\": [1 // after an item\n, 2]}\n// at the end",
    "{\"a\": 1} /* a ** starry * comment **/",
    "[1]\r// a comment that ends with a carriage return\r",
    "{\"deep\": [[[[[[[[[[{\"x\": [[]]}]]]]]]]]]]}",
    R"({"objects": [{"name": "Lamp", "components": [{"type": "Light", "fields": {"color": "#ffcc88", "range": 4.5}}]}]})",
};

TEST(JsonQuickReader, ReadsWellFormedTextAsTheFullReaderDoes) {
  for (const char* text : kWellFormed) {
    SCOPED_TRACE(text);
    nlohmann::ordered_json ordered;
    ASSERT_TRUE(readJsonQuickly(text, 64, true, ordered));
    EXPECT_TRUE(same(ordered, fullRead<nlohmann::ordered_json>(text)));
    nlohmann::json plain;
    ASSERT_TRUE(readJsonQuickly(text, 64, true, plain));
    EXPECT_TRUE(same(plain, fullRead<nlohmann::json>(text)));
  }
}

TEST(JsonQuickReader, ReadsTheGamesOwnScenesAsTheFullReaderDoes) {
  for (const char* name : {"Mansion.json", "Menu.json", "OpenW.json"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(HORROR_CONTENT_DIR) + "/scenes/" + name, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json quick;
    ASSERT_TRUE(readJsonQuickly(text.str(), 64, true, quick));
    EXPECT_TRUE(same(quick, fullRead<nlohmann::ordered_json>(text.str())));
  }
}

// Faults, and well-formed forms left to the full reader; `full` is the full reader's verdict
// through parseOrderedJson: "" when it reads the text, else its message with the place.
TEST(JsonQuickReader, LeavesFaultsAndRareFormsToTheFullReader) {
  struct Case {
    std::string text;
    std::string full;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF{\"a\": 1}", ""},                        // a byte-order mark
      {std::string("{\"a\": 1}\0trailing", 17), ""},         // the full reader stops at a NUL
      {"[1e-400]", ""},                                      // below a double's range: read as 0
      {"[1e400]", "line 1, column 6: a number is out of range"},
      {std::string(70, '[') + std::string(70, ']'), "line 1, column 65: nesting deeper than 64"},
      {"[1, 2,]", "line 1, column 7: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
      {"{\"a\" 1}", "line 1, column 6: syntax error while parsing object separator - unexpected number literal; expected ':'"},
      {"{\"a\": 1,}", "line 1, column 9: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"{\"a\": 1} {", "line 1, column 10: syntax error while parsing value - unexpected '{'; expected end of input"},
      {"[01]", "line 1, column 3: syntax error while parsing array - unexpected number literal; expected ']'"},
      {"[-]", "line 1, column 3: syntax error while parsing value - invalid number; expected digit after '-'"},
      {"[1.]", "line 1, column 4: syntax error while parsing value - invalid number; expected digit after '.'"},
      {"[+1]", "line 1, column 2: syntax error while parsing value - invalid literal"},
      {"[tru]", "line 1, column 5: syntax error while parsing value - invalid literal"},
      {"[\"\\x\"]", "line 1, column 4: syntax error while parsing value - invalid string: forbidden character after backslash"},
      {"[\"\\udc00\"]",
       "line 1, column 8: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF"},
      {"[\"\\ud800 alone\"]",
       "line 1, column 9: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by "
       "U+DC00..U+DFFF"},
      {"[\"\xC0\x80\"]", "line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"[\"\xED\xA0\x80\"]", "line 1, column 4: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"[\"tab\there\"]",
       "line 1, column 6: syntax error while parsing value - invalid string: control character U+0009 (HT) must be escaped to "
       "\\u0009 or \\t"},
      {"[\"open", "line 1, column 7: syntax error while parsing value - invalid string: missing closing quote"},
      {"[1] /x",
       "line 1, column 6: syntax error while parsing value - invalid comment; expecting '/' or '*' after '/'; expected end of input"},
      {"[1] /* open", "line 1, column 12: syntax error while parsing value - invalid comment; missing closing '*/'; expected end of input"},
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    nlohmann::ordered_json out;
    EXPECT_FALSE(readJsonQuickly(c.text, 64, true, out));
    auto r = engine::parseOrderedJson(c.text, {1u << 20, 64, true});
    if (c.full.empty()) {
      ASSERT_TRUE(r) << r.error;
      EXPECT_TRUE(same(*r.value, fullRead<nlohmann::ordered_json>(c.text)));
    } else {
      EXPECT_FALSE(r);
      EXPECT_EQ(r.error, c.full);
    }
  }
  nlohmann::json out;
  EXPECT_FALSE(readJsonQuickly("// no comments here\n{}", 64, false, out));
  EXPECT_FALSE(readJsonQuickly("[[[1]]]", 2, false, out));
  EXPECT_TRUE(readJsonQuickly("[[1]]", 2, false, out));
}

// Random damage to well-formed texts: whatever the quick path accepts, the full reader must accept
// and read the same.
TEST(JsonQuickReader, NeverAcceptsWhatTheFullReaderRefuses) {
  std::mt19937 random(17);
  const std::string pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "/", "*", "\n", "-", "0", "1", ".", "e", "+",
                                "true", "nul", "\\u", "d8", "\xC3", "\xA9", "\xF4\x90", std::string(1, '\0'), " "};
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = kWellFormed[random() % std::size(kWellFormed)];
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits) {
      std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text.erase(at, 1 + random() % 3); break;
        case 1: text.insert(at, pieces[random() % std::size(pieces)]); break;
        default: text[at] = pieces[random() % std::size(pieces)][0]; break;
      }
    }
    nlohmann::ordered_json quick;
    if (!readJsonQuickly(text, 8, true, quick)) continue;
    ++accepted;
    auto full = fullRead<nlohmann::ordered_json>(text);
    ASSERT_FALSE(full.is_discarded()) << "accepted what the full reader refuses: " << ::testing::PrintToString(text);
    ASSERT_TRUE(same(quick, full)) << ::testing::PrintToString(text);
  }
  EXPECT_GT(accepted, 1000);  // the damage left enough texts well formed to mean something
}

}  // namespace
