#pragma once
// Progression tests: the game as the executable starts it (the meta fixture), with the save files
// in a fresh folder of their own per test, the skull collections and the level timer as at process
// start, and small scenes built in code.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "additions/best_times.h"
#include "additions/level_music.h"
#include "additions/skulls.h"
#include "engine/platform/files.h"
#include "engine/platform/save_files.h"
#include "tests/meta/meta_fixture.h"

namespace game::test {

class AdditionsTest : public MetaTest {
 protected:
  AdditionsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "horror-additions-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder = made;
    engine::saveFiles().open(folder, engine::persistence().writer());
    ResetSkullsToProcessStart();
    AllLevel::timer = 0;
    AllLevel::time1 = AllLevel::time2 = "00";
    AllLevel::lvlvl.clear();
    AllLevel::timedThisRun = false;
    Newscore::yeskr = Newscore::yescharly = false;
    Newscore::id = 0;
  }
  ~AdditionsTest() override {
    engine::persistence().saveAll(true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // A scene made in code, loaded at once.
  void build(const std::string& name, std::function<void(engine::Runtime&)> make) {
    scenes.registerScene(name, std::move(make));
    load(name);
  }
  // The bytes of a save file as they are on disk (after every queued write).
  std::string bytesOf(const std::string& file) {
    engine::persistence().saveAll(true);
    return engine::readFile(folder / file.substr(1)).bytes;
  }

  std::filesystem::path folder;
};

}  // namespace game::test
