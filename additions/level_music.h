#pragma once
// AllLevel, in every level scene: the level's music, its volume and the run timer.
//
// The volume comes from the slider `gg`, whose value is kept in "/savedGame9999zxzx.gd" (one
// boxed float; read when the level starts, written when the component is disabled or destroyed).
// Every frame the object named "MainMusic" plays the clip of the level's ordinal (Ordinal(), from
// GameState::currentLevel; `prison` takes the 16th clip) at the slider's volume, muted exactly
// while the game is paused. An ordinal with no clip in `allaudio` keeps the clip playing.
//
// The statics carry the run to the win scene: `timer` (seconds since the level started, grown by
// the scaled frame time), `time1`/`time2` its whole minutes and seconds ("01"/"15" for 75.4 s;
// seconds are floored, so a clock never reads "60"), `lvlvl` the ordinal as text ("1".."25"; a
// level outside the table keeps the previous one) and `timedThisRun`, set when a level with this
// component starts and cleared once the win scene has used the time.
//
// When the level starts it also writes the monster's portrait index for the score screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/kept_find.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

class PauseManager;

class AllLevel : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "/savedGame9999zxzx.gd";

  static inline float timer = 0;
  static inline std::string time1 = "00", time2 = "00";
  static inline std::string lvlvl;
  static inline bool timedThisRun = false;

  engine::Ref<engine::Object> soundback;
  engine::Ref<engine::Slider> gg;
  std::vector<std::shared_ptr<engine::AudioClip>> allaudio;
  float valueof = 0.3f;
  bool prison = false;

  // The level's ordinal 1..25, 0 for a level outside the table (Metro, School, Prison, OpenW).
  static int Ordinal(Level level);
  // Whole minutes and seconds of a duration, two digits each ("02", "05" for 125.4 s).
  static std::string Minutes(float seconds);
  static std::string Seconds(float seconds);

  void Load2();
  void Save2();
  void enemt();
  void enemtlvl();
  void gh();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  engine::Routine EnableMusic();
  void enemtlvl(engine::AudioSource* music);
  // The music's source and the pause manager, kept while the runtime's versions and the handle
  // stand (keepFinds).
  void keepFinds();
  KeptFind mainMusic_;
  std::uint64_t keptStructure_ = 0, keptComponents_ = 0;
  const engine::Object* keptFor_ = nullptr;
  engine::AudioSource* keptMusic_ = nullptr;
  PauseManager* keptPause_ = nullptr;
  bool saved_ = false;
  float seenVolume_ = -1;
};

}  // namespace game
