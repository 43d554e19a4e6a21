// Asset files are read whole or not at all: a missing path, a folder, a pipe (refused at once,
// never waited on) or a file over the cap is an error naming the path; a file reads byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/asset_files.h"

namespace fs = std::filesystem;

TEST(AssetFiles, ReadWholeOrRefusedWithThePath) {
  fs::path dir = fs::temp_directory_path() / ("horror_asset_files_" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder.json");
  const std::string body = std::string("{\"a\": 1}\n") + std::string(3, '\0') + "end";
  std::ofstream(dir / "good.json", std::ios::binary) << body;
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);

  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(engine::readAssetFile(dir / "good.json", 1024, bytes, error)) << error;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), body);

  struct Case {
    const char* name;
    std::size_t cap;
    const char* says;
  };
  const Case cases[] = {
      {"missing.json", 1024, "missing or not a file"},
      {"folder.json", 1024, "missing or not a file"},
      {"pipe.json", 1024, "missing or not a file"},
      {"good.json", 4, "too large"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(engine::readAssetFile(dir / c.name, c.cap, bytes, error)) << c.name;
    EXPECT_NE(error.find((dir / c.name).string()), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  fs::remove_all(dir);
}
