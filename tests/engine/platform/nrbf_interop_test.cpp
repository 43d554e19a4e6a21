// Save files against an independent implementation of the format: Mono's binary formatter, driven
// by nrbf_interop.cs (compiled here with mcs). Both ways, with the same values:
//   - our files, read by Mono: same values; written again by Mono: the same bytes as ours;
//   - Mono's files (lists built the way game code builds them): read by us with the same values,
//     and written again by us to the same bytes wherever the formatter is deterministic.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "engine/platform/files.h"
#include "engine/platform/nrbf.h"
#include "test_support.h"

using namespace engine::nrbf;
using platform_test::dump;
using platform_test::TempDir;

namespace {

std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) {
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int raw = ::pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::map<std::string, std::string> parseDumps(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    if (tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return out;
}

std::string readAll(const std::filesystem::path& p) {
  auto r = engine::readFile(p);
  return r.bytes;
}

// "" when equal, else where the bytes part and a few bytes of each from there (hex).
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  auto hexAt = [&](const std::string& s) {
    std::string out;
    char buf[4];
    for (std::size_t k = at; k < s.size() && k < at + 16; ++k) {
      std::snprintf(buf, sizeof buf, "%02x ", static_cast<unsigned char>(s[k]));
      out += buf;
    }
    return out;
  };
  return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(at) + ": " + hexAt(a) + "| " + hexAt(b);
}

// Compiles the Mono side once per test program.
const std::filesystem::path& interopProgram() {
  static TempDir dir;
  static std::filesystem::path exe;
  if (exe.empty()) {
    std::filesystem::path out = dir / "interop.exe";
    int status = 0;
    std::string log = run("mcs -nologo -out:" + out.string() + " " HORROR_PLATFORM_TEST_DIR "/nrbf_interop.cs 2>&1", status);
    if (status == 0 && std::filesystem::exists(out)) exe = out;
    else ADD_FAILURE() << "mcs failed (scripts/setup installs mono-mcs): " << log;
  }
  return exe;
}

std::string randomText(std::mt19937& rng) {
  static const char* pieces[] = {"a", "Z", "0", " ", "\xc3\xa9", "\xe2\x98\x83", "\xf0\x9f\x98\x80", "CODE", "\t", "\xd0\x96"};
  std::string s;
  int n = static_cast<int>(rng() % 12);
  for (int i = 0; i < n; ++i) s += pieces[rng() % 10];
  return s;
}

float randomFloat(std::mt19937& rng) {
  switch (rng() % 6) {
    case 0: return static_cast<float>(static_cast<int>(rng() % 200000) - 100000) / 8.0f;
    case 1: return 90000.0f;
    case 2: return -0.0f;
    case 3: return std::numeric_limits<float>::denorm_min();
    default: {
      std::uint32_t b = static_cast<std::uint32_t>(rng());
      float f;
      std::memcpy(&f, &b, 4);
      return std::isnan(f) ? 1.0f : f;  // NaN payloads are kept by us; not every runtime keeps them
    }
  }
}

// A set of values of every shape, random and edge cases.
std::map<std::string, Value> ourValues() {
  std::map<std::string, Value> v;
  std::mt19937 rng(2024);
  for (int k = 0; k < 12; ++k) {
    auto size = static_cast<std::size_t>(rng() % (k < 6 ? 8 : 200));
    std::int32_t capacity = static_cast<std::int32_t>(size + rng() % 5);
    std::int32_t version = static_cast<std::int32_t>(rng() % 1000);
    std::string n = std::to_string(k);
    IntList il{{}, capacity, version};
    FloatList fl{{}, capacity, version};
    BoolList bl{{}, capacity, version};
    StringList sl{{}, capacity, version};
    IntArray ia;
    BoolArray ba;
    for (std::size_t i = 0; i < size; ++i) {
      il.items.push_back(static_cast<std::int32_t>(rng()));
      fl.items.push_back(randomFloat(rng));
      bl.items.push_back(rng() % 2);
      if (rng() % 7 == 0) sl.items.push_back(std::nullopt);
      else if (rng() % 4 == 0 && !sl.items.empty()) sl.items.push_back(sl.items[rng() % sl.items.size()]);
      else sl.items.push_back(randomText(rng));
      ia.items.push_back(static_cast<std::int32_t>(rng()));
      ba.items.push_back(rng() % 2);
    }
    v["ints_" + n] = il;
    v["floats_" + n] = fl;
    v["bools_" + n] = bl;
    v["strings_" + n] = sl;
    v["intarray_" + n] = ia;
    v["boolarray_" + n] = ba;
    v["boxint_" + n] = BoxedInt{static_cast<std::int32_t>(rng())};
    v["boxfloat_" + n] = BoxedFloat{randomFloat(rng)};
    v["string_" + n] = RootString{randomText(rng)};
  }
  v["edge_records"] = FloatList{std::vector<float>(125, 90000.0f), 125, 0};
  v["edge_nullrun"] = StringList{{"x"}, 300, 1};
  v["edge_nullrun255"] = StringList{{"x"}, 256, 1};
  v["edge_emptylist"] = IntList{};
  v["edge_emptystrings"] = StringList{};
  v["edge_longstring"] = RootString{std::string(300, 'w')};
  v["edge_tasks"] = IntArray{std::vector<std::int32_t>(30, 0)};
  v["edge_intmin"] = BoxedInt{std::numeric_limits<std::int32_t>::min()};
  v["edge_owned"] = BoolList{std::vector<bool>(86, false), 128, 86};
  return v;
}

}  // namespace

TEST(SaveCodecInterop, MonoReadsOurFilesAndWritesTheSameBytes) {
  const auto& exe = interopProgram();
  ASSERT_FALSE(exe.empty());
  TempDir dir;
  auto ours = dir / "ours";
  auto theirs = dir / "mono";
  std::filesystem::create_directories(ours);
  auto values = ourValues();
  for (auto& [name, value] : values) ASSERT_TRUE(engine::writeFileAtomic(ours / name, encode(value)));

  if (const char* keep = std::getenv("HORROR_KEEP_INTEROP")) std::filesystem::copy(ours, keep, std::filesystem::copy_options::recursive);
  int status = 0;
  std::string out = run("mono " + exe.string() + " roundtrip " + ours.string() + " " + theirs.string() + " 2>&1", status);
  ASSERT_EQ(status, 0) << out;
  auto dumps = parseDumps(out);
  ASSERT_EQ(dumps.size(), values.size()) << out;
  for (auto& [name, value] : values) {
    EXPECT_EQ(dumps[name], dump(value)) << name << " as Mono read it";
    std::string bytes = readAll(theirs / name);
    EXPECT_EQ(firstDifference(bytes, encode(value)), "") << name << ": Mono wrote other bytes for the same value";
    auto back = decode(bytes, shapeOf(value));
    ASSERT_TRUE(back) << name << ": " << back.error.describe();
    EXPECT_EQ(dump(*back.value), dump(value)) << name;
  }
}

TEST(SaveCodecInterop, WeReadMonoFilesWithTheSameValues) {
  const auto& exe = interopProgram();
  ASSERT_FALSE(exe.empty());
  TempDir dir;
  auto theirs = dir / "mono";
  int status = 0;
  std::string out = run("mono " + exe.string() + " write " + theirs.string() + " 2>&1", status);
  ASSERT_EQ(status, 0) << out;
  auto dumps = parseDumps(out);
  ASSERT_GE(dumps.size(), 15u) << out;
  for (auto& [name, expected] : dumps) {
    std::string bytes = readAll(theirs / name);
    auto d = decodeAny(bytes);
    ASSERT_TRUE(d) << name << ": " << d.error.describe();
    EXPECT_EQ(dump(*d.value), expected) << name;
    // Writing the value again gives Mono's bytes, except where Mono wrote two equal strings as two
    // objects (object identity, which a value does not carry).
    if (name.rfind("nondet_", 0) != 0) {
      EXPECT_EQ(firstDifference(encode(*d.value), bytes), "") << name;
    }
  }
  // The game's shapes, read as the shape each file must hold.
  EXPECT_TRUE(decode(readAll(theirs / "records_floats"), Shape::FloatList));
  EXPECT_TRUE(decode(readAll(theirs / "tasks_intarray"), Shape::IntArray));
  EXPECT_TRUE(decode(readAll(theirs / "gems_int"), Shape::BoxedInt));
  EXPECT_FALSE(decode(readAll(theirs / "gems_int"), Shape::BoxedFloat));
}
