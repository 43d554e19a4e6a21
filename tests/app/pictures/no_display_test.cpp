// The executable without a display: it says so, plays headless and still draws the pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs a command line; its output and exit code.
std::pair<std::string, int> run(const std::string& command) {
  std::string out;
  // Error output is dropped, so the messages the tests look for must arrive on standard output.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return {"", -1};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  // An end by signal gives -1, the same as a failed popen, so it cannot pass for exit code 0.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace

TEST(NoDisplay, TheGameSaysSoAndRunsHeadlessWithItsPictures) {
  fs::path binary = fs::path(HORROR_BINARY_DIR) / "app" / "horror";
  ASSERT_TRUE(fs::exists(binary)) << binary;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path folder = fs::path(HORROR_BINARY_DIR) / ("test_no_display." + std::to_string(::getpid()));
  fs::remove_all(folder);
  // Both display variables are removed for the child only, so the result does not depend on the
  // desktop the test runs from.
  auto [out, code] = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + binary.string() +
                         " --scene Sandbox --frames 130 --screenshots " + folder.string());
  EXPECT_EQ(code, 0) << out;
  // A missing display must not be an error: the message appears, yet the exit code is 0 and the
  // picture exists.
  EXPECT_NE(out.find("horror: no display"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(folder / "01-scene-Sandbox.png"));
  fs::remove_all(folder);
}

TEST(NoDisplay, TheRoadsPicturesShowThePauseMenuTheBotOpensOnce) {
  fs::path binary = fs::path(HORROR_BINARY_DIR) / "app" / "horror";
  fs::path folder = fs::path(HORROR_BINARY_DIR) / ("test_road_pictures." + std::to_string(::getpid()));
  fs::remove_all(folder);
  auto [out, code] = run("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + binary.string() + " --headless --autoplay --data-dir " +
                         (folder / "data").string() + " --screenshots " + (folder / "pictures").string());
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("road: escaped"), std::string::npos) << out;
  // Each file name with the pause menu suffix adds one. The total must be exactly 1, so both a
  // missing picture and a menu opened twice fail.
  int pauses = 0;
  for (const auto& entry : fs::directory_iterator(folder / "pictures"))
    pauses += entry.path().filename().string().find("-pause-menu.png") != std::string::npos;
  EXPECT_EQ(pauses, 1);
  fs::remove_all(folder);
}
