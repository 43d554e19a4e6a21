// Crash safety: a child process writes preferences and save files in a loop and is killed with
// SIGKILL at a random moment, 200 times. After each kill every file must read back whole, as the
// last value the child confirmed on disk or the one it was writing, and nothing is moved aside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "test_support.h"

using namespace engine;
using platform_test::TempDir;

namespace {

constexpr int kPrefKeys = 20;
constexpr std::size_t kFloats = 2000;
constexpr std::size_t kInts = 3000;

Settings crashSettings() {
  Settings s;
  s.setEnvironment([](const std::string&) { return std::optional<std::string>(); });
  s.set("preferences.obscuredKey", "crash test");
  return s;
}

// The child: from the value on disk, write value+1, +2, ... forever; after each value is on disk,
// report it through `report`.
[[noreturn]] void writeForever(const std::filesystem::path& folder, int report) {
  Persistence p;
  p.open(folder, crashSettings());
  int value = p.plain().getInt("gen", 0);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // never outlive the test
  while (std::chrono::steady_clock::now() < until) {
    ++value;
    p.plain().setInt("gen", value);
    for (int k = 0; k < kPrefKeys; ++k) p.plain().setString("key" + std::to_string(k), std::string(50, 'a' + value % 26) + std::to_string(value));
    p.obscured().setInt("COINS", value);
    p.saveFiles().save("/savedGameT.gd", nrbf::FloatList{std::vector<float>(kFloats, static_cast<float>(value)), 0, value});
    p.saveFiles().save("/savedGame99zx.gd", nrbf::IntArray{std::vector<std::int32_t>(kInts, value)});
    p.saveAll(true);
    if (::write(report, &value, sizeof value) != sizeof value) break;
  }
  ::_exit(0);
}

// Every file's value, or -1 for a file that holds mixed values or cannot be read.
std::map<std::string, int> readBack(const std::filesystem::path& folder) {
  std::map<std::string, int> out;
  Persistence p(false);
  p.open(folder, crashSettings());
  int gen = p.plain().getInt("gen", 0);
  out["plain"] = gen;
  for (int k = 0; k < kPrefKeys; ++k) {
    std::string expected = std::string(50, 'a' + gen % 26) + std::to_string(gen);
    if (gen != 0 && p.plain().getString("key" + std::to_string(k)) != expected) out["plain"] = -1;
  }
  out["obscured"] = p.obscured().getInt("COINS", 0);
  if (auto f = p.saveFiles().load<nrbf::FloatList>("/savedGameT.gd")) {
    int v = static_cast<int>(f->items.empty() ? -1 : f->items[0]);
    for (float x : f->items)
      if (x != static_cast<float>(v)) v = -1;
    if (f->items.size() != kFloats || f->version != v) v = -1;
    out["records"] = v;
  } else {
    out["records"] = p.saveFiles().exists("/savedGameT.gd") ? -1 : 0;
  }
  if (auto a = p.saveFiles().load<nrbf::IntArray>("/savedGame99zx.gd")) {
    int v = a->items.empty() ? -1 : a->items[0];
    for (int x : a->items)
      if (x != v) v = -1;
    if (a->items.size() != kInts) v = -1;
    out["tasks"] = v;
  } else {
    out["tasks"] = p.saveFiles().exists("/savedGame99zx.gd") ? -1 : 0;
  }
  return out;
}

}  // namespace

TEST(CrashSafety, FilesReadBackOldOrNewAfterSigkillAtRandomMoments) {
  TempDir dir;
  std::mt19937 rng(12345);
  std::map<std::string, int> previous = {{"plain", 0}, {"obscured", 0}, {"records", 0}, {"tasks", 0}};
  int confirmedTotal = 0;
  // Kills land within `window` of the child's start; a round in which the child confirmed nothing
  // widens it and a confirmed one narrows it again, so a slow machine (sanitizers, a busy disk)
  // still makes progress and a fast one still kills early and mid-write.
  unsigned window = 25000;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    int base = previous["plain"];
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      writeForever(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % window));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    int confirmed = -1, v;
    while (::read(fds[0], &v, sizeof v) == sizeof v) confirmed = v;
    ::close(fds[0]);
    if (confirmed > 0) {
      ++confirmedTotal;
      window = std::max(window / 2, 25000u);
    } else {
      window = std::min(window * 2, 400000u);
    }

    auto now = readBack(dir.path());
    for (auto& [file, value] : now) {
      if (confirmed > 0) {
        EXPECT_TRUE(value == confirmed || value == confirmed + 1)
            << "round " << round << ": " << file << " reads " << value << ", confirmed " << confirmed;
      } else {
        EXPECT_TRUE(value == previous[file] || value == base + 1)
            << "round " << round << ": " << file << " reads " << value << ", before " << previous[file];
      }
    }
    previous = now;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      ASSERT_EQ(e.path().string().find(".bad"), std::string::npos) << "round " << round << ": " << e.path();
    if (HasFailure()) break;
  }
  // The kills landed at different points, many after confirmed writes.
  EXPECT_GT(confirmedTotal, 20);
  EXPECT_GT(previous["plain"], 20);
}
