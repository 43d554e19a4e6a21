// The log's escaping of outside text: one line per message, nothing that steers a terminal.
#include <gtest/gtest.h>

#include "engine/scene/log.h"

using engine::log::printable;

TEST(LogPrintable, OutsideTextCannotForgeALineOrSteerATerminal) {
  struct Case {
    const char* name;
    // A std::string with an explicit length, so the last case can carry a nul between its letters.
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain text is kept", "coins", "coins"},
      {"letters beyond ASCII are kept", "caf\xc3\xa9 \xe0\xb8\x81", "caf\xc3\xa9 \xe0\xb8\x81"},
      {"a newline that would start a forged line", "Key\n[12:00:00] [error] forged", "Key\\x0a[12:00:00] [error] forged"},
      {"a terminal escape", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"a carriage return and a delete", "a\rb\x7f", "a\\x0db\\x7f"},
      {"a C1 control written as UTF-8", "a\xc2\x9b" "31m", "a\\xc2\\x9b31m"},
      {"a right-to-left override", "evil\xe2\x80\xaetxt.exe", "evil\\u202etxt.exe"},
      {"a line separator", "a\xe2\x80\xa8" "b", "a\\u2028b"},
      {"bytes that are not UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
      {"a backslash, so escapes stay unambiguous", "a\\x0a", "a\\\\x0a"},
      {"a nul", std::string("a\0b", 3), "a\\x00b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printable(c.text), c.shown);
  }
}

TEST(LogPrintable, LongTextIsCutAndMarked) {
  std::string shown = printable(std::string(10u << 20, 'a'));
  EXPECT_EQ(shown, std::string(200, 'a') + "...");
  // The limit counts escaped characters, not input bytes: each newline becomes four, so five of
  // them fill the 20, and the dots add 3.
  EXPECT_EQ(printable(std::string(50, '\n'), 20).size(), 20u + 3u);
  // Text exactly as long as the limit is neither cut nor marked.
  EXPECT_EQ(printable("short", 5), "short");
}
