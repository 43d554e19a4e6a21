/*
 * Prepares shared state, sound and look sensitivity when a scene starts. Volume and sensitivity
 * are read from the preferences only while GameState holds none, so a value set earlier in the
 * session wins over the stored one. GameSettings resets the run before it counts and reports the
 * new game, and leaves the sensitivity to a delayed routine.
 */
#include "meta/game_settings.h"

#include "core/custom_events.h"
#include "core/enums.h"
#include "core/game_state.h"
#include "core/screen_fader.h"
#include "core/utils.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "level/player_manager.h"

namespace game {

void ApplyMusicVolume() {
  // Emptiness is tested, not the number, so a volume of 0 counts as set and is kept.
  if (!GameState::musicVolume) GameState::musicVolume = engine::plainPrefs().getFloat("musicVolume", kFreshMusicVolume);
  if (engine::SoundGroupManager* sounds = engine::SoundGroupManager::current()) {
    sounds->setMasterVolume(*GameState::musicVolume);
    sounds->setPlaylistMasterVolume(*GameState::musicVolume);
  }
}

void GameSettings::onStart() {
  MouseManager::Instance()->lockMouse();
  if (ScreenFader* fader = ScreenFader::Instance()) {
    fader->fadeIn = false;
    fader->fadeIn = true;
  }
  ApplyMusicVolume();
  if (!GameState::sensitivity) GameState::sensitivity = engine::plainPrefs().getFloat("sensitivity", 5.0f);
  // Has to come before SetSensitivity needs it; without a player the routine ends after its wait
  // and changes nothing.
  if (engine::Object* player = PlayerManager::Instance()->Player())
    playerInput = player->getComponent<engine::FirstPersonInput>();
  GameState::varnelsUsed = false;
  GameState::levelTime = 0;
  startRoutine(SetSensitivity());
  GameState::collectedVarnels = 0;
  GameState::levelFinished = false;
  // Raised before it is stored and sent: after 4 games, both the preference and the event say 5.
  GameState::playCounter += 1;
  engine::plainPrefs().setInt("PLAY_COUNTER", GameState::playCounter);
  CustomEvents::SendEvent("Start", "Enemy", enumName(GameState::currentEnemy), "Level",
                          enumName(GameState::currentLevel), "Difficulty", enumName(GameState::currentDifficulty),
                          "Mode", enumName(GameState::currentMode), "Play counter", GameState::playCounter);
}

engine::Routine GameSettings::SetSensitivity() {
  co_await Diderivud::Utils::GetDelay(0.5f);
  if (!playerInput) co_return;
  const float s = GameState::sensitivity.value_or(5.0f);
  playerInput->setLookSensitivity(s, s);
  // Must follow setLookSensitivity, or the defaults would keep the earlier sensitivity.
  if (auto* controller = playerInput->getComponent<engine::FirstPersonController>()) controller->makeCurrentValuesDefault();
}

void GameManager::fields(engine::Fields& f) { f("storeButton", storeButton); }

void GameManager::onStart() {
  if (engine::SoundGroupManager* sounds = engine::SoundGroupManager::current()) sounds->play("Menu", 1.0f, "Menu");
  ApplyMusicVolume();
}

}  // namespace game
