/*
 * Parses comma-separated text on its own first, then loads term tables from such text and looks
 * terms up in them. loadText fills the table, setLanguage picks the column and translate reads the
 * cell, so each test loads before it asks. The tables are built in memory, and the name given to
 * loadText is what the log messages quote.
 */
#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "engine/services/csv.h"
#include "engine/services/localisation.h"

using namespace engine;

TEST(Csv, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
  CsvTable t = parseCsv("\xEF\xBB\xBFTerm,English\r\nA,\"one, two\"\n\nB,\"say \"\"hi\"\"\nnow\"\nC,\nD");
  ASSERT_TRUE(t.ok());
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_EQ(t.rows[0].fields, (std::vector<std::string>{"Term", "English"})) << "the byte-order mark is skipped";
  EXPECT_EQ(t.rows[1].fields[1], "one, two");
  EXPECT_EQ(t.rows[2].fields[1], "say \"hi\"\nnow");
  EXPECT_EQ(t.rows[2].line, 4u) << "the empty line is skipped but counted";
  EXPECT_EQ(t.rows[3].fields, (std::vector<std::string>{"C", ""})) << "a trailing comma is an empty field";
  EXPECT_EQ(t.rows[4].fields, (std::vector<std::string>{"D"}));
  EXPECT_FALSE(parseCsv("Term,English\nA,\"never closed\n").ok());
}

TEST(LocalLocalisation, LooksUpTheCurrentLanguageWithFallbacks) {
  LocalLocalisation l;
  ASSERT_TRUE(l.loadText("Term,English,Russian\n"
                         "OK,OK,Ладно\n"
                         "Tip,Tip:,\n",
                         "test"));
  EXPECT_EQ(l.currentLanguage(), "English");
  EXPECT_EQ(l.translate("OK"), "OK");
  EXPECT_TRUE(l.setLanguage("Russian"));
  EXPECT_EQ(l.translate("OK"), "Ладно");
  EXPECT_EQ(l.translate("Tip"), "Tip:") << "an empty cell falls back to the first language";
  EXPECT_FALSE(l.setLanguage("Klingon"));
  EXPECT_EQ(l.currentLanguage(), "Russian");
}

TEST(LocalLocalisation, AnUnknownTermReturnsItsNameAndIsLoggedOnce) {
  LocalLocalisation l;
  ASSERT_TRUE(l.loadText("Term,English\nOK,OK\n", "test"));
  log::Capture capture;
  EXPECT_EQ(l.translate("NoSuchTerm"), "NoSuchTerm");
  EXPECT_EQ(l.translate("NoSuchTerm"), "NoSuchTerm");
  EXPECT_EQ(capture.count("Localisation term not found: NoSuchTerm"), 1);
}

TEST(LocalLocalisation, BadRowsAreReportedAndSkippedTheRestLoads) {
  LocalLocalisation l;
  log::Capture capture;
  ASSERT_TRUE(l.loadText("Term,English\n"
                         "Good,Fine\n"
                         ",No name\n"
                         "TooMany,a,b\n"
                         "Good,Again\n"
                         "Also,Kept\n",
                         "terms.csv"));
  EXPECT_EQ(l.termCount(), 2u);
  EXPECT_EQ(l.translate("Good"), "Fine") << "the first of two rows is kept";
  EXPECT_TRUE(capture.contains("terms.csv line 3"));
  EXPECT_TRUE(capture.contains("terms.csv line 4"));
  EXPECT_TRUE(capture.contains("terms.csv line 5"));
  EXPECT_FALSE(l.loadText("", "empty.csv")) << "no header";
  EXPECT_EQ(l.termCount(), 2u) << "a refused table loses nothing that was loaded";
}

TEST(LocalLocalisation, RightToLeftTextsComeBackInDisplayOrder) {
  struct Case {
    const char* logical;
    const char* display;
  };
  // Hebrew letters alef, bet, gimel; digits and Latin words keep their reading order.
  const Case cases[] = {
      {"\u05D0\u05D1\u05D2", "\u05D2\u05D1\u05D0"},
      {"\u05D0 12.5 \u05D1", "\u05D1 12.5 \u05D0"},
      {"\u05D0 (3:20)", "(3:20) \u05D0"},
      {"\u05D0\u05D1\n\u05D2 OK", "\u05D1\u05D0\nOK \u05D2"},
  };
  // Each line is turned round by itself: alef bet, break, gimel OK gives bet alef, break, OK
  // gimel. A bracketed number moves as one piece with its brackets still facing inwards.
  for (const Case& c : cases) EXPECT_EQ(LocalLocalisation::fixRightToLeft(c.logical), c.display) << c.logical;

  LocalLocalisation l;
  ASSERT_TRUE(l.loadText("Term,English,Hebrew\nWord,Word,\u05D0\u05D1\n", "test"));
  ASSERT_TRUE(l.setLanguage("Hebrew"));
  EXPECT_EQ(l.translate("Word"), "\u05D1\u05D0");
  EXPECT_EQ(l.translate("Word", false), "\u05D0\u05D1") << "without fixing, the stored order";
}
