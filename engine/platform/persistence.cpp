/*
 * Ties both preference stores and the save files to one folder and one shared writer, and decides
 * when changed values are handed to that writer. During play, frameEnd polls the stores' dirty
 * marks and runs a delay timer; scene unload, the keeper component's callbacks and the destructor
 * bypass the timer through saveAll. Failed writes are collected by the writer and reach the log
 * from saveAll and frameEnd.
 */
#include "engine/platform/persistence.h"

#include <cstdlib>

#include "engine/platform/settings.h"
#include "engine/scene/component.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Lives on the kept-on-load "[Preferences]" object: the app events reach components only.
class PreferencesKeeper : public Component {
 public:
  explicit PreferencesKeeper(Persistence& p) : p_(p) {}
  void onAppPause(bool paused) override {
    if (paused) p_.saveAll(true);
  }
  void onAppQuit() override { p_.saveAll(true); }
  void onDestroy() override { p_.saveAll(true); }

 private:
  Persistence& p_;
};

}  // namespace

std::optional<std::filesystem::path> resolveDataFolder(std::string_view override) {
  std::filesystem::path folder;
  if (!override.empty()) {
    folder = std::filesystem::path(override);
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    folder = std::filesystem::path(xdg) / "horror";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::filesystem::path(home) / ".local" / "share" / "horror";
  } else {
    log::error("No data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    return std::nullopt;
  }
  std::string error;
  if (!ensureFolder(folder, &error)) {
    log::error("No data folder: {}", error);
    return std::nullopt;
  }
  std::error_code ec;
  auto absolute = std::filesystem::absolute(folder, ec);
  // The folder exists by now, so if it cannot be made absolute the path as given is still usable.
  return ec ? folder : absolute;
}

// The logger is set up first so that it outlives the process-wide instance (statics are destroyed
// in reverse order), which still logs while it writes at exit.
Persistence::Persistence(bool background) : writer_((log::init(), background)) {}

Persistence::~Persistence() { saveAll(true); }

bool Persistence::open(const std::filesystem::path& folder, const Settings& settings) {
  // Must run before the stores are rebound, so that on a second open() unsaved values go to the
  // old folder.
  saveAll(true);
  std::string error;
  if (!ensureFolder(folder, &error)) {
    log::error("Preferences are kept in memory only: {}", error);
    return false;
  }
  folder_ = folder;
  removeStaleTemporariesIn(folder);
  std::string secret = settings.getString(kObscuredKeySetting);
  if (secret.empty()) log::warnOnce("obscured-secret", "Setting \"preferences.obscuredKey\" is empty; obscured values use a fixed key");
  // The key must be in place before obscured_.open(), which decrypts the values as it parses them.
  obscured_.setSecret(secret);
  plain_.open(folder / std::string(kPlainFile), writer_);
  obscured_.open(folder / std::string(kObscuredFile), writer_);
  saveFiles_.open(folder, writer_);
  dirtySince_ = -1;
  return true;
}

void Persistence::saveAll(bool wait) {
  plain_.save();
  obscured_.save();
  dirtySince_ = -1;
  if (wait) writer_.flush();
  // After a flush this reports failures of the writes just queued; without one they may only show
  // up at a later frameEnd.
  logWriteErrors();
}

void Persistence::frameEnd(double now) {
  if (plain_.dirty() || obscured_.dirty()) {
    // Only the first unsaved change starts the timer. With a change seen at 10.0 and a delay of
    // 0.5, further changes at 10.3 leave it alone and the save comes in the first frame at 10.5 or
    // later.
    if (dirtySince_ < 0) dirtySince_ = now;
    if (now - dirtySince_ >= writeDelay) {
      plain_.save();
      obscured_.save();
      // A store whose save() returned false is still dirty, so the next frame starts a new delay
      // and it is tried again.
      dirtySince_ = -1;
    }
  }
  logWriteErrors();
}

void Persistence::logWriteErrors() {
  for (auto& e : writer_.takeErrors()) log::error("A data file was not written: {}", e);
}

Persistence& persistence() {
  static Persistence instance;
  return instance;
}
PreferenceStore& plainPrefs() { return persistence().plain(); }
ObscuredStore& obscuredPrefs() { return persistence().obscured(); }
SaveFiles& saveFiles() { return persistence().saveFiles(); }

void attachPreferences(Runtime& runtime, Persistence& p) {
  Object* keeper = runtime.createObject("[Preferences]");
  runtime.keepOnLoad(keeper);
  keeper->addComponent<PreferencesKeeper>(p);
  runtime.addSceneHook(SceneEvent::Unloading, [&p] { p.saveAll(false); });
  runtime.addPhaseHook(Phase::FrameEnd, [&p, &runtime] { p.frameEnd(runtime.time().unscaledTime()); });
}

}  // namespace engine
