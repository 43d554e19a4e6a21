#include "additions/level_music.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/game_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/save_files.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/ui/slider.h"
#include "level/pause_manager.h"
#include "meta/score.h"

namespace game {
namespace {

// At least two digits ("05", "75", "120"); the run timer shows it every frame.
std::string twoDigits(long long v) {
  if (v >= 0 && v < 10) return {'0', static_cast<char>('0' + v)};
  return std::to_string(v);
}

// The whole minutes and seconds of the run timer, as Minutes() and Seconds() count them.
long long wholeMinutes(float seconds) { return static_cast<long long>(std::floor(seconds / 60.0f)); }
long long wholeSeconds(float seconds) { return static_cast<long long>(std::floor(std::fmod(seconds, 60.0f))); }

// Writes twoDigits(v) into `out` (or "00" for a time not above 0) only when it reads otherwise:
// the clock changes once a second, and the text is shown from these strings every frame.
void showTwoDigits(std::string& out, bool positive, long long v) {
  char text[24];
  std::string_view shown = "00";
  if (positive) {
    if (v >= 0 && v < 10) {
      text[0] = '0', text[1] = static_cast<char>('0' + v);
      shown = {text, 2};
    } else {
      const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
      shown = {text, static_cast<std::size_t>(end - text)};
    }
  }
  if (out != shown) out.assign(shown);
}

engine::AudioSource* sourceOf(const engine::Ref<engine::Object>& o) {
  return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

int AllLevel::Ordinal(Level level) {
  switch (level) {
    case Level::Mansion: return 1;
    case Level::HOSPITALv2: return 2;
    case Level::FOREST: return 3;
    case Level::Factory: return 4;
    case Level::Schoolv2: return 5;
    case Level::Hospital: return 6;
    case Level::garge: return 7;
    case Level::MonsterHospital: return 8;
    case Level::DesertedForest: return 9;
    case Level::MonsterCastle: return 10;
    case Level::OldVillage: return 11;
    case Level::oldcity: return 12;
    case Level::MilitaryDistrict: return 13;
    case Level::TheNewHospital: return 14;
    case Level::SkullsVillage: return 15;
    default: break;
  }
  const int v = static_cast<int>(level);
  const int map1 = static_cast<int>(Level::Map1), map10 = static_cast<int>(Level::Map10);
  if (v >= map1 && v <= map10) return 16 + (v - map1);
  return 0;
}

std::string AllLevel::Minutes(float seconds) {
  if (!(seconds > 0)) return "00";
  return twoDigits(wholeMinutes(seconds));
}

std::string AllLevel::Seconds(float seconds) {
  if (!(seconds > 0)) return "00";
  // Floored like the minutes: 59.6 s is "00:59", never "00:60".
  return twoDigits(wholeSeconds(seconds));
}

void AllLevel::fields(engine::Fields& f) {
  f("soundback", soundback);
  f("gg", gg);
  f("allaudio", allaudio);
  f("valueof", valueof);
  f("prison", prison);
}

void AllLevel::onStart() {
  Load2();
  timer = 0;
  time1 = time2 = "00";
  timedThisRun = true;
  enemt();
  startRoutine(EnableMusic());
}

engine::Routine AllLevel::EnableMusic() {
  co_await engine::wait::seconds(0.5);
  if (engine::AudioSource* source = sourceOf(soundback)) source->setEnabled(true);
}

void AllLevel::Load2() {
  auto saved = engine::saveFiles().load<engine::nrbf::BoxedFloat>(kSaveFile);
  if (!saved) return;
  valueof = saved->value;
  if (gg) gg->setValue(valueof);
}

void AllLevel::Save2() {
  // The slider may go with the scene before this component: its last value is kept each frame.
  if (gg) valueof = gg->value();
  else if (seenVolume_ >= 0) valueof = seenVolume_;
  if (!engine::saveFiles().save(kSaveFile, engine::nrbf::BoxedFloat{valueof})) engine::log::error("The music volume could not be saved");
  engine::log::info("Savedlist");
}

void AllLevel::onDisable() {
  Save2();
  saved_ = true;
}

void AllLevel::onDestroy() {
  // A component destroyed while enabled is disabled first; its volume is saved once.
  if (!saved_) Save2();
}

void AllLevel::enemt() {
  const Enemy e = GameState::currentEnemy;
  const int v = static_cast<int>(e);
  switch (e) {
    case Enemy::Krasue: Score::ffenemy = 11; return;
    case Enemy::Charlie: Score::ffenemy = 13; return;
    case Enemy::Dog: Score::ffenemy = 12; return;
    case Enemy::Sandbox: Score::ffenemy = 14; return;
    case Enemy::Double: Score::ffenemy = 15; return;
    case Enemy::Custom: return;
    default: break;
  }
  if (v >= 6 && v <= 15) Score::ffenemy = v - 5;
  else if (v >= 16 && v <= 37) Score::ffenemy = v;
}

void AllLevel::keepFinds() {
  // What a find by type or a component lookup answers stands while neither version moves (and the
  // handle names the same object): the answers are kept, not asked for every frame.
  const engine::Runtime& rt = runtime();
  if (keptStructure_ == rt.structureVersion() && keptComponents_ == rt.componentsVersion() &&
      keptFor_ == soundback.get())
    return;
  keptStructure_ = rt.structureVersion();
  keptComponents_ = rt.componentsVersion();
  keptFor_ = soundback.get();
  keptMusic_ = sourceOf(soundback);
  keptPause_ = runtime().findObjectOfType<PauseManager>();
}

void AllLevel::gh() {
  keepFinds();
  if (engine::AudioSource* music = keptMusic_) {
    PauseManager* pause = keptPause_;
    if (const bool mute = pause && pause->isPaused; music->mute() != mute) music->setMute(mute);
  }
}

void AllLevel::enemtlvl() { enemtlvl(sourceOf(soundback)); }

void AllLevel::enemtlvl(engine::AudioSource* music) {
  const int ordinal = Ordinal(GameState::currentLevel);
  if (ordinal) {
    // The same text every frame of a level: written once, not rebuilt.
    char text[12];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, ordinal);
    if (const std::string_view shown(text, static_cast<std::size_t>(end - text)); lvlvl != shown) lvlvl.assign(shown);
  }
  if (!music) return;
  int index = -1;
  if (prison) index = 15;
  else if (ordinal) index = ordinal - 1;  // what the text just written reads
  else if (!lvlvl.empty()) index = std::stoi(lvlvl) - 1;
  // A clip the scene does not carry keeps the music that plays.
  if (index < 0 || index >= static_cast<int>(allaudio.size()) || !allaudio[static_cast<std::size_t>(index)]) return;
  const auto& clip = allaudio[static_cast<std::size_t>(index)];
  if (music->clip() == clip) return;
  const bool wasPlaying = music->isPlaying();
  music->setClip(clip);
  if (wasPlaying) music->play();
}

void AllLevel::onUpdate() {
  gh();
  // The same object as a find by name every frame; the handle is set again only when it changes.
  engine::Object* main = mainMusic_.byName(runtime(), "MainMusic");
  if (soundback.get() != main) soundback = main;
  keepFinds();
  engine::AudioSource* music = keptMusic_;
  // The source is told only a new volume or mute: each word to it re-times its voice in the mixer.
  if (gg) seenVolume_ = gg->value();
  if (music && gg && music->volume() != seenVolume_) music->setVolume(seenVolume_);
  enemtlvl(music);
  timer += engine::Time::deltaTime();
  const bool counting = timer > 0;
  showTwoDigits(time1, counting, counting ? wholeMinutes(timer) : 0);
  showTwoDigits(time2, counting, counting ? wholeSeconds(timer) : 0);
}

}  // namespace game
