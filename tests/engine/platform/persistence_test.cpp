// When the stores reach the disk: shortly after a change, at scene unload, on pause and quit, when
// the runtime goes away; one write for a burst of changes. Also the data folder and save files.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "test_support.h"

using namespace engine;
using platform_test::TempDir;

namespace {

// The environment hook answers nullopt for every name, so variables set on the machine running the
// tests cannot reach these settings through it. Each call builds the same settings, which lets a
// second Persistence opened on the same folder read what the first one stored.
Settings quietSettings() {
  Settings s;
  s.setEnvironment([](const std::string&) { return std::optional<std::string>(); });
  // The obscured store is read back under the key it was written with, so both sides of a reread
  // need this same text. The log escaping test changes it on purpose.
  s.set("preferences.obscuredKey", "persistence test");
  return s;
}

// Looks only for the plain store's file and only at whether it exists. Once one write has landed
// it stays true, so it can prove just the first write in a fresh folder; later writes have to be
// checked by value or by saveCount().
bool onDisk(const TempDir& dir) { return std::filesystem::exists(dir / std::string(Persistence::kPlainFile)); }

}  // namespace

TEST(PreferenceWrites, AChangeIsWrittenWithinASecondAndABurstCostsOneWrite) {
  TempDir dir;
  Persistence p;
  // The Persistence is declared before the Runtime, so it is destroyed after it. That order
  // matters because the runtime's end still writes preferences through it.
  ASSERT_TRUE(p.open(dir.path(), quietSettings()));
  Runtime runtime;
  attachPreferences(runtime, p);
  runtime.step();
  for (int i = 0; i < 500; ++i) {
    p.plain().setInt("STREAK", i);
    p.obscured().setInt("COINS", i);
  }
  // One frame after 500 changes to each store there must be no file yet: a change starts a delay,
  // not a write.
  runtime.step();
  EXPECT_FALSE(onDisk(dir));
  // Changes in the following frames join the same write.
  for (int frame = 0; frame < 20; ++frame) {
    // These 20 frames take about a third of a second, so they fall inside the delay begun by the
    // burst. The last value stored is 19.
    p.plain().setFloat("t", static_cast<float>(frame));
    runtime.step();
  }
  runtime.stepFrames(60);  // one second at 60 frames a second
  // Waits for writes already handed to the writer, so the check of the disk does not race with it.
  p.writer().flush();
  EXPECT_TRUE(onDisk(dir));
  // One save has to cover the 500 integers and the 20 floats together; a second would mean that
  // the later frames started a write of their own.
  EXPECT_EQ(p.plain().saveCount(), 1u);
  EXPECT_EQ(p.obscured().saveCount(), 1u);
  // Nothing changed since: no more writes.
  runtime.stepFrames(120);
  EXPECT_EQ(p.plain().saveCount(), 1u);

  // A second instance has only the files to go by, so these values come from the disk and not from
  // the memory of p. The last of each series must win: 499 from the loop over 0 to 499, and 19
  // from the frames.
  Persistence reread;
  reread.open(dir.path(), quietSettings());
  EXPECT_EQ(reread.plain().getInt("STREAK"), 499);
  EXPECT_EQ(reread.obscured().getInt("COINS"), 499);
  EXPECT_EQ(reread.plain().getFloat("t"), 19.0f);
}

TEST(PreferenceWrites, WrittenAtSceneUnload) {
  TempDir dir;
  Persistence p;
  p.open(dir.path(), quietSettings());
  Runtime runtime;
  attachPreferences(runtime, p);
  p.plain().setInt("Task12", 1);
  // No frame is stepped here, so the scene event alone has to cause the write. Unlike the pause
  // test, this one flushes before looking and does not require the event itself to wait for the
  // disk.
  runtime.sendSceneEvent(SceneEvent::Unloading);
  p.writer().flush();
  EXPECT_TRUE(onDisk(dir));
}

TEST(PreferenceWrites, WrittenAndWaitedForOnPauseAndQuit) {
  TempDir dir;
  Persistence p;
  p.open(dir.path(), quietSettings());
  Runtime runtime;
  attachPreferences(runtime, p);
  runtime.step();
  p.plain().setInt("PLAY_COUNTER", 3);
  runtime.sendAppPause(true);
  EXPECT_TRUE(onDisk(dir));  // no flush needed: pause waits for the disk
  p.plain().setInt("PLAY_COUNTER", 4);
  runtime.quit();
  // The file has existed since the pause, so its presence says nothing about quit(). Reading the
  // value tells the two writes apart: 3 from the pause, 4 from quitting.
  PreferenceStore check;
  FileWriter w(false);
  check.open(dir / std::string(Persistence::kPlainFile), w);
  EXPECT_EQ(check.getInt("PLAY_COUNTER"), 4);
}

TEST(PreferenceWrites, WrittenWhenTheRuntimeGoesAway) {
  TempDir dir;
  Persistence p;
  p.open(dir.path(), quietSettings());
  {
    // The inner scope ends the runtime while p is still alive. No step, event or flush follows the
    // change, so the file can only come from the teardown.
    Runtime runtime;
    attachPreferences(runtime, p);
    runtime.step();
    p.plain().setString("COHORTDT", "2024-3-7");
  }
  EXPECT_TRUE(onDisk(dir));
}

TEST(PreferenceWrites, TheKeeperSurvivesSceneLoads) {
  TempDir dir;
  Persistence p;
  p.open(dir.path(), quietSettings());
  Runtime runtime;
  attachPreferences(runtime, p);
  runtime.step();
  runtime.destroySceneObjects();
  // attachPreferences() keeps its work in an object of this name inside the runtime. If
  // destroySceneObjects() took it along, the change below would no longer be written on pause.
  ASSERT_NE(runtime.find("[Preferences]"), nullptr);
  p.plain().setInt("x", 1);
  runtime.sendAppPause(true);
  EXPECT_TRUE(onDisk(dir));
}

TEST(DataFolder, TheOverrideWinsAndIsCreated) {
  TempDir dir;
  // Neither "deep" nor "er" exists yet, so the whole chain of folders has to be created.
  auto folder = resolveDataFolder(std::string((dir / "deep/er").string()));
  ASSERT_TRUE(folder);
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_EQ(*folder, std::filesystem::absolute(dir / "deep/er"));
}

TEST(DataFolder, XdgDataHomeThenHome) {
  TempDir dir;
  // The old values are copied into strings because setenv() may invalidate the pointers getenv()
  // returned. The checks below are EXPECTs, which do not leave the test early, so a failed one
  // still lets the variables be restored for later tests.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(resolveDataFolder(""), dir / "xdg" / "horror");
  ::setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
  ::setenv("HOME", dir.path().c_str(), 1);
  // A relative XDG_DATA_HOME is ignored rather than resolved against the working directory, and
  // the folder under HOME is used instead.
  EXPECT_EQ(resolveDataFolder(""), dir / ".local" / "share" / "horror");
  if (oldXdg.empty()) ::unsetenv("XDG_DATA_HOME");
  else ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  ::setenv("HOME", oldHome.c_str(), 1);
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReported) {
  TempDir dir;
  // A regular file stands where a parent folder is needed, so creating "file/sub" fails whatever
  // the permissions are.
  std::ofstream(dir / "file") << "x";
  log::Capture capture;
  EXPECT_FALSE(resolveDataFolder(std::string((dir / "file" / "sub").string())));
  EXPECT_TRUE(capture.contains("No data folder"));
}

TEST(SaveFileStore, SavesLoadsAndSeesItsOwnPendingWrites) {
  TempDir dir;
  Persistence p;
  p.open(dir.path(), quietSettings());
  SaveFiles& files = p.saveFiles();
  EXPECT_FALSE(files.load<nrbf::FloatList>("/savedGameT.gd"));
  nrbf::FloatList records{std::vector<float>(125, 90000.0f), 125, 0};
  // One entry that differs from the other 124 shows that the list's contents came back, not just
  // its length.
  records.items[7] = 61.5f;
  EXPECT_TRUE(files.save("/savedGameT.gd", records));
  auto back = files.load<nrbf::FloatList>("/savedGameT.gd");  // maybe still queued
  ASSERT_TRUE(back);
  EXPECT_EQ(back->items[7], 61.5f);
  EXPECT_TRUE(files.exists("/savedGameT.gd"));
  p.writer().flush();
  EXPECT_TRUE(std::filesystem::exists(dir / "savedGameT.gd"));
  // The leading slash is optional: both spellings name the same file in the data folder.
  EXPECT_EQ(files.load<nrbf::FloatList>("savedGameT.gd")->items, records.items);
}

TEST(SaveFileStore, AFileOfAnotherShapeOrGarbageIsMovedAsideAndTheDefaultsApply) {
  TempDir dir;
  Persistence p(false);
  p.open(dir.path(), quietSettings());
  SaveFiles& files = p.saveFiles();
  // This file is well formed but holds an int. Asking for a float must be treated like garbage:
  // load() gives nothing, and the file is renamed with ".bad" added, so exists() turns false.
  files.save("/savedGame99949.gd", nrbf::BoxedInt{250});
  log::Capture capture;
  EXPECT_FALSE(files.load<nrbf::BoxedFloat>("/savedGame99949.gd"));
  EXPECT_TRUE(capture.contains("not a valid float"));
  EXPECT_TRUE(std::filesystem::exists(dir / "savedGame99949.gd.bad"));
  EXPECT_FALSE(files.exists("/savedGame99949.gd"));

  std::ofstream(dir / "savedGame99zx.gd") << "garbage";
  EXPECT_FALSE(files.load<nrbf::IntArray>("/savedGame99zx.gd"));
  EXPECT_TRUE(std::filesystem::exists(dir / "savedGame99zx.gd.bad"));
  // Saving afterwards writes a fresh file and keeps the bad one.
  files.save("/savedGame99zx.gd", nrbf::IntArray{std::vector<std::int32_t>(30, 0)});
  EXPECT_EQ(files.load<nrbf::IntArray>("/savedGame99zx.gd")->items.size(), 30u);
  EXPECT_EQ(readFile(dir / "savedGame99zx.gd.bad").bytes, "garbage");
}

TEST(SaveFileStore, NamesWithFoldersAreRefused) {
  TempDir dir;
  Persistence p(false);
  p.open(dir.path(), quietSettings());
  // One leading slash is accepted elsewhere, so "/" is an empty name here, just like "". The
  // others contain a separator, with the backslash counted as one, or name the parent folder.
  // Loading must refuse them as well as saving.
  for (const char* name : {"../escape.gd", "/a/b.gd", "", "/", "..", "a\\b"}) {
    EXPECT_FALSE(p.saveFiles().save(name, nrbf::BoxedInt{1})) << name;
    EXPECT_FALSE(p.saveFiles().load<nrbf::BoxedInt>(name)) << name;
  }
}

TEST(SaveFileStore, WithoutAFolderFilesLiveInMemory) {
  // open() is never called on this object, so there is no folder, and a saved value must still
  // load back for as long as the object lives.
  SaveFiles files;
  EXPECT_FALSE(files.exists("/savedGame99.gd"));
  files.save("/savedGame99.gd", nrbf::BoolList{std::vector<bool>(86, true), 0, 0});
  EXPECT_TRUE(files.exists("/savedGame99.gd"));
  EXPECT_EQ(files.load<nrbf::BoolList>("/savedGame99.gd")->items.size(), 86u);
}

TEST(AtomicFiles, ReplaceLeavesNoTemporaryAndReadRefusesOversizedFiles) {
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir / "f", "one"));
  ASSERT_TRUE(writeFileAtomic(dir / "f", "two"));
  EXPECT_EQ(readFile(dir / "f").bytes, "two");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  // Only "f" may remain after two writes; a leftover temporary file would make the count larger.
  EXPECT_EQ(entries, 1);
  // The limit is in bytes: "two" has 3 and the limit is 2. A folder in place of a file reports
  // Failed, which keeps it distinct from Missing.
  EXPECT_EQ(readFile(dir / "f", 2).status, ReadStatus::TooLarge);
  EXPECT_EQ(readFile(dir / "missing").status, ReadStatus::Missing);
  EXPECT_EQ(readFile(dir.path()).status, ReadStatus::Failed);
  std::string error;
  EXPECT_FALSE(writeFileAtomic(dir / "no" / "such" / "folder", "x", &error));
  EXPECT_FALSE(error.empty());
}

// The background writer puts each file whole in place at once and leaves the folder's flush to
// flush(), once for every file written: the game's waits for the disk (pause, quit) find every
// folder entry flushed, whatever was written between them.
TEST(AtomicFiles, TheBackgroundWriterFlushesFoldersAtFlush) {
  TempDir dir;
  std::filesystem::create_directories(dir / "sub");
  FileWriter w;
  w.write(dir / "a", "one");
  w.write(dir / "b", "two");
  w.write(dir / "sub" / "c", "three");
  while (w.writesDone() < 3) std::this_thread::yield();
  EXPECT_EQ(readFile(dir / "a").bytes, "one");
  EXPECT_EQ(readFile(dir / "sub" / "c").bytes, "three");
  // Folders are counted, not files: "a" and "b" share one and "c" lies in the other, so three
  // writes leave two.
  EXPECT_EQ(w.foldersToFlush(), 2u);
  EXPECT_TRUE(w.flush());
  EXPECT_EQ(w.foldersToFlush(), 0u);
  w.write(dir / "a", "four");
  EXPECT_TRUE(w.flush());
  EXPECT_EQ(w.foldersToFlush(), 0u);
  EXPECT_EQ(readFile(dir / "a").bytes, "four");

  FileWriter atOnce(false);  // writes on the caller's thread are flushed whole, folder and all
  atOnce.write(dir / "b", "five");
  EXPECT_EQ(atOnce.foldersToFlush(), 0u);
  EXPECT_EQ(readFile(dir / "b").bytes, "five");
}

// Names read from files or asked for by callers reach the log escaped: a newline in a save file's
// type name or a preference key cannot forge a log line, nor an escape sequence steer a terminal.
TEST(SaveFileStore, NamesFromFilesAreLoggedEscaped) {
  TempDir dir;
  log::Capture capture;
  {
    Persistence p(false);
    p.open(dir.path(), quietSettings());
    p.saveFiles().save("/savedGame5.gd", nrbf::BoxedInt{250});
    p.obscured().setInt("COINS\n[error] forged\x1b[2J", 1);
    p.saveAll(true);
  }
  std::string bytes = readFile(dir / "savedGame5.gd").bytes;
  auto at = bytes.find("System.Int32");
  ASSERT_NE(at, std::string::npos);
  // The replacement is 12 bytes long, like "System.Int32", so the length prefix in front of the
  // name stays true and the reader still gets the whole altered name.
  bytes.replace(at, 12, "S\n\x1b[31mForge");
  std::ofstream(dir / "savedGame5.gd", std::ios::binary) << bytes;
  Persistence p(false);
  Settings other = quietSettings();
  // The obscured file was written under the other key, so this open meets an entry that does not
  // match. The name of that entry is looked for in the log below.
  other.set("preferences.obscuredKey", "another key");
  p.open(dir.path(), other);
  EXPECT_FALSE(p.saveFiles().load<nrbf::BoxedInt>("/savedGame5.gd"));
  // The slash after "b" makes this a name with a folder, so it is refused and the refusal logs it.
  EXPECT_FALSE(p.saveFiles().save("/a\nb/c.gd", nrbf::BoxedInt{1}));
  EXPECT_TRUE(capture.contains("S\\x0a\\x1b[31mForge"));
  EXPECT_TRUE(capture.contains("COINS\\x0a[error] forged\\x1b[2J"));
  EXPECT_TRUE(capture.contains("a\\x0ab/c.gd"));
  for (const std::string& line : capture.lines()) {
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
}

// Links planted at the names of the files the game writes never get their targets written: the
// stores and save files replace the link with a file of their own.
TEST(AtomicFiles, ALinkAtAFileNameIsReplacedAndItsTargetLeftAlone) {
  TempDir dir, outside;
  // The list covers each way of writing: the two preference stores, a save file, and a direct call
  // to writeFileAtomic().
  const std::string names[] = {std::string(Persistence::kPlainFile), std::string(Persistence::kObscuredFile), "savedGame7.gd", "plain.txt"};
  for (const std::string& name : names) {
    std::ofstream(outside / name) << "not the game's";
    std::filesystem::create_symlink(outside / name, dir / name);
  }
  {
    Persistence p(false);
    p.open(dir.path(), quietSettings());
    p.plain().setInt("STREAK", 3);
    p.obscured().setInt("COINS", 5);
    p.saveFiles().save("/savedGame7.gd", nrbf::BoxedInt{7});
    p.saveAll(true);
    ASSERT_TRUE(writeFileAtomic(dir / "plain.txt", "the game's"));
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readFile(outside / name).bytes, "not the game's");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / name));
  }
  // Opening again shows that the files now in place of the links hold the stored values, so the
  // writes were not merely dropped.
  Persistence p(false);
  p.open(dir.path(), quietSettings());
  EXPECT_EQ(p.plain().getInt("STREAK"), 3);
  EXPECT_EQ(p.obscured().getInt("COINS"), 5);
}
