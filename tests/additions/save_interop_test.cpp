// Every progression file the game writes, read back by Mono's binary formatter (the program the
// codec's interop test uses) with the values the game wrote.
#include <cstdio>
#include <map>
#include <sstream>

#include "additions/character_select.h"
#include "additions/gem_wallet.h"
#include "additions/tasks_panel.h"
#include "additions_fixture.h"

namespace game::test {
namespace {

// Gives back all that the command printed, also when it fails, so the assertions can show it. The
// status is -1 with empty output when popen fails, 0 for a clean exit and 1 for any other end.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return status = -1, out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  status = ::pclose(p) == 0 ? 0 : 1;
  return out;
}

class SaveInteropTest : public AdditionsTest {};

TEST_F(SaveInteropTest, MonoReadsTheProgressionFilesWithTheGamesValues) {
  // The files as the game writes them.
  build("Writers", [](engine::Runtime& rt) {
    engine::Object* o = rt.createObject("Writers");
    o->addComponent<Store>();
    o->addComponent<third>()->tim = {2, 5, 2, 1};
  });
  runtime.step();
  find<Store>()->hebuy(250);
  find<third>()->Save();
  find<third>()->days = {"16"};
  find<third>()->Save2();
  Newskull2::tester(1);
  Newskull2::skulls.Save();
  engine::saveFiles().save(Achievements2023::kSaveFile, engine::nrbf::IntArray{std::vector<int>(30, 0)});
  Newscore score;
  score.days[0] = 47.5f;
  score.Save2();
  engine::saveFiles().save(AllLevel::kSaveFile, engine::nrbf::BoxedFloat{0.25f});
  // Must come before the copies below, which take the files straight from the folder.
  engine::persistence().saveAll(true);

  const std::filesystem::path exe = folder / "interop.exe";
  int status = 0;
  std::string log = run("mcs -nologo -out:" + exe.string() + " " HORROR_INTEROP_SOURCE " 2>&1", status);
  ASSERT_EQ(status, 0) << log;
  const std::filesystem::path in = folder / "in", out = folder / "out";
  std::filesystem::create_directories(in);
  // Only these seven files go to the Mono program. copy_file throws when one is missing, so a file
  // the game did not write fails the test here.
  for (const char* name : {"savedGame99949.gd", "savedGame999.gd", "savedGame9999.gd", "savedGame999971.gd",
                           "savedGame99zx.gd", "savedGameT.gd", "savedGame9999zxzx.gd"})
    std::filesystem::copy_file(folder / name, in / name);
  std::string dumps = run("mono " + exe.string() + " roundtrip " + in.string() + " " + out.string() + " 2>&1", status);
  ASSERT_EQ(status, 0) << dumps;
  // Each useful line is a file name, a tab and the value read. Lines without a tab, such as
  // warnings merged in by 2>&1, are skipped. A name that was never printed reads as an empty
  // string and fails its comparison.
  std::map<std::string, std::string> read;
  std::istringstream lines(dumps);
  for (std::string line; std::getline(lines, line);)
    if (auto tab = line.find('\t'); tab != std::string::npos) read[line.substr(0, tab)] = line.substr(tab + 1);

  EXPECT_EQ(read["savedGame99949.gd"], "int 250");
  EXPECT_EQ(read["savedGame999.gd"], "List<int> 4 0 [2,5,2,1]");
  // Strings are dumped as hex bytes: "16" is the characters 0x31 and 0x36. Floats are dumped as
  // their bits, so 0.25 appears below as 0x3e800000.
  EXPECT_EQ(read["savedGame9999.gd"], "List<string> 1 0 [s:3136]");
  EXPECT_EQ(read["savedGame999971.gd"], "List<int> 1 1 [1]");
  EXPECT_EQ(read["savedGame99zx.gd"], "int[] [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(read["savedGame9999zxzx.gd"], "float 0x3e800000");
  const std::string records = read["savedGameT.gd"];
  // Searching backwards from position 0 can only match at the start, so this checks the item count
  // and the first two of 125 records. The first is 47.5, whose bits are 0x423e0000.
  EXPECT_EQ(records.rfind("List<float> 125 0 [0x423e0000,0x47afc800,", 0), 0u) << records;
}

}  // namespace
}  // namespace game::test
