#pragma once
// The data folder and everything kept in it: the two preference stores, the save files and the
// writer that puts them on disk; and the wiring that writes them at the right moments.
//
// The app configures the process-wide instance once:
//     auto folder = engine::resolveDataFolder(options.dataDir);      // --data-dir or the user's folder
//     engine::configureSettings(HORROR_CONTENT_DIR, *folder);
//     engine::persistence().open(*folder, engine::settings());
//     engine::attachPreferences(runtime);
// and game code reaches the stores through plainPrefs(), obscuredPrefs() and saveFiles(). Tests
// make their own Persistence on a temporary folder. Until open() the stores keep values in memory.
//
// When the stores are written (attachPreferences): when the scene is about to unload (queued), when
// the app pauses or quits and when the runtime goes away (written and waited for, since the process
// may end next), and at the end of the first frame at least `writeDelay` seconds of real time after
// the first unsaved change (so within a second of a change, and a burst of changes in one frame or
// over several costs one write per store).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/save_files.h"

namespace engine {

class Runtime;
class Settings;

// The game's data folder, made absolute: `override` when not empty (--data-dir), else
// $XDG_DATA_HOME/horror (when it is an absolute path), else $HOME/.local/share/horror. The folder
// is created. Nothing (and a logged error) when no folder can be made.
std::optional<std::filesystem::path> resolveDataFolder(std::string_view override = {});

class Persistence {
 public:
  // File names in the data folder.
  static constexpr std::string_view kPlainFile = "preferences.json";
  static constexpr std::string_view kObscuredFile = "obscured-preferences.json";
  // Setting holding the obscured store's secret.
  static constexpr std::string_view kObscuredKeySetting = "preferences.obscuredKey";

  // background = false writes on the calling thread (tools).
  explicit Persistence(bool background = true);
  ~Persistence();  // writes whatever is unsaved
  Persistence(const Persistence&) = delete;
  Persistence& operator=(const Persistence&) = delete;

  // Binds everything to `folder` and reads the stores (the obscured secret from `settings`). Values
  // set before are dropped. False when the folder cannot be made (the stores stay in memory).
  bool open(const std::filesystem::path& folder, const Settings& settings);
  const std::filesystem::path& folder() const { return folder_; }

  PreferenceStore& plain() { return plain_; }
  ObscuredStore& obscured() { return obscured_; }
  SaveFiles& saveFiles() { return saveFiles_; }
  FileWriter& writer() { return writer_; }

  // Saves both stores if they changed; with `wait`, blocks until everything queued is on disk.
  void saveAll(bool wait);
  // Called at the end of each frame with real (unscaled) seconds: saves a changed store once its
  // first unsaved change is `writeDelay` old, and logs failed writes.
  void frameEnd(double now);
  double writeDelay = 0.5;

 private:
  void logWriteErrors();

  FileWriter writer_;
  PreferenceStore plain_;
  ObscuredStore obscured_;
  SaveFiles saveFiles_;
  std::filesystem::path folder_;
  double dirtySince_ = -1;
};

// The process-wide instance and its parts, for game code.
Persistence& persistence();
PreferenceStore& plainPrefs();
ObscuredStore& obscuredPrefs();
SaveFiles& saveFiles();

// Writes `p`'s stores at scene unload, app pause/quit, runtime teardown and shortly after changes
// (see above). Adds a kept-on-load object "[Preferences]" with a small component, a scene hook and
// a frame-end hook to `runtime`. `p` must outlive the runtime.
void attachPreferences(Runtime& runtime, Persistence& p = persistence());

}  // namespace engine
