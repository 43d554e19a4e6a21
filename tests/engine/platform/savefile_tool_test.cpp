// The savefile tool: a save file printed as JSON and written back gives the same bytes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <limits>

#include "engine/platform/files.h"
#include "engine/platform/nrbf.h"
#include "test_support.h"

#ifdef HORROR_SAVEFILE_TOOL

using namespace engine::nrbf;
using platform_test::TempDir;

namespace {
// Runs the built savefile tool through the shell and judges it by exit code, printed text and the
// files it leaves. Each sample value is encoded to a file, printed as JSON, written back from that
// JSON and compared byte for byte with its encoding. The second test gives the tool missing,
// damaged or mismatched input and expects a distinct exit code. All of it is built only when
// HORROR_SAVEFILE_TOOL, the command to run, is defined.
int runTool(const std::string& args, std::string* out = nullptr) {
  std::string command = HORROR_SAVEFILE_TOOL;
  // Error text joins the output, so tests can search it. With "print f > f.json" the shell takes
  // redirections from left to right, so errors go to f.json as well.
  command.append(" ").append(args).append(" 2>&1");
  FILE* p = ::popen(command.c_str(), "r");
  char buf[4096];
  std::size_t n;
  std::string text;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int status = ::pclose(p);
  if (out) *out = text;
  // A run that did not exit normally gives -1, which matches none of the expected codes 0, 1 and
  // 2.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(SavefileTool, PrintThenWriteGivesTheSameBytes) {
  TempDir dir;
  // Values that a trip through JSON text could lose: the sign of -0.0f, NaN and infinities, a
  // missing string beside an empty one, bytes that are not UTF-8, and a string that looks like a
  // number.
  const Value values[] = {
      FloatList{{90000.0f, 0.1f, -0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}, 8, 3},
      // The ends of the float range: the largest prints as 3.4028235e+38, a little past it as a double.
      FloatList{{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                 std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                 std::nextafter(std::numeric_limits<float>::max(), 0.0f), 16777217.0f, -std::numeric_limits<float>::infinity()},
                8, 1},
      BoxedFloat{std::numeric_limits<float>::max()},
      BoxedFloat{-0.0f},
      StringList{{"CODE2024", std::nullopt, "", "\xff\xfe", "\xc3\xa9"}, 8, 5},
      BoolList{{true, false}, 4, 2},
      IntList{{-1, 2147483647}, 0, 0},
      IntArray{{0, 1, 2}},
      BoolArray{{false}},
      BoxedInt{250},
      BoxedFloat{0.3f},
      RootString{"2.5"},
  };
  int n = 0;
  for (const Value& v : values) {
    auto file = dir / ("f" + std::to_string(n++));
    ASSERT_TRUE(engine::writeFileAtomic(file, encode(v)));
    ASSERT_EQ(runTool("print " + file.string() + " > " + file.string() + ".json"), 0);
    ASSERT_EQ(runTool("write " + file.string() + ".back " + file.string() + ".json"), 0);
    // Encoded bytes are compared rather than values, because NaN is not equal to itself.
    EXPECT_EQ(engine::readFile(file.string() + ".back").bytes, encode(v)) << shapeName(shapeOf(v));
  }
}

TEST(SavefileTool, ReportsBadFilesAndBadJson) {
  TempDir dir;
  std::string out;
  EXPECT_EQ(runTool("print " + (dir / "missing").string(), &out), 1);
  engine::writeFileAtomic(dir / "junk", "junk");
  EXPECT_EQ(runTool("print " + (dir / "junk").string(), &out), 1);
  EXPECT_NE(out.find("not a valid save file"), std::string::npos);
  engine::writeFileAtomic(dir / "box", encode(BoxedInt{1}));
  // The file holds an int, so asking for a float is refused, while the matching type prints it.
  EXPECT_EQ(runTool("print " + (dir / "box").string() + " --type float", &out), 1);
  EXPECT_EQ(runTool("print " + (dir / "box").string() + " --type int", &out), 0);
  EXPECT_NE(out.find("\"value\": 1"), std::string::npos);
  // Valid JSON, but 1.5 is no item for a list of ints. The write must fail without leaving an
  // output file.
  engine::writeFileAtomic(dir / "bad.json", R"({"type": "List<int>", "items": [1.5]})");
  EXPECT_EQ(runTool("write " + (dir / "out").string() + " " + (dir / "bad.json").string(), &out), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  // An unknown command gives 2, apart from the 1 for bad input.
  EXPECT_EQ(runTool("frobnicate", &out), 2);
}

#endif
