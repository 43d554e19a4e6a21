/*
 * Runs the voice recorder as one routine plus a per-frame update. Record checks the conditions and
 * starts Recording, which holds isRecordingInProgress from its opening steps until ReadyToRecord
 * clears it. onUpdate reads that flag first and isPreviewPlaying second, because recording and
 * preview share one progress bar. The old variation leaves the sound group before a take and the
 * new one joins it afterwards, so ToggleSound finds the latest clip under a fixed group name.
 */
#include "meta/custom_krasue_audio.h"

#include "engine/audio/microphone.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "enemies/persistent_custom_krasue_audio.h"

namespace game {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Switches the object that carries a component; the overload below takes the object itself. An
// empty reference is ignored, so a field left unset in the scene costs only its visual.
template <class T>
void show(const engine::Ref<T>& r, bool on) {
  if (r) r->object().setActive(on);
}
void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}
void interactable(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->setInteractable(on);
}
float now() { return static_cast<float>(engine::Time::time()); }
engine::SoundGroupManager* sounds() { return engine::SoundGroupManager::current(); }

}  // namespace

void CustomKrasueAudio::fields(engine::Fields& f) {
  f("playStopButton", playStopButton);
  f("recordButton", recordButton);
  f("play", play);
  f("stop", stop);
  f("record", record);
  f("recordingInProgress", recordingInProgress);
  f("playButton", playButton);
  f("playButtonText", playButtonText);
  f("recordButtonText", recordButtonText);
  f("progressBar", progressBar);
  f("progressBarImage", progressBarImage);
}

void CustomKrasueAudio::onStart() { ActivatePreviewButton(false); }

void CustomKrasueAudio::ActivatePreviewButton(bool active) {
  show(play, true);
  show(stop, false);
  interactable(playStopButton, active);
  for (const auto& image : {play, stop})
    if (image) image->setColor(active ? kWhite : kGrey);
}

void CustomKrasueAudio::RecordVoice() {
  if (engine::Microphone::permissionGranted(kPermission)) Record();
}

void CustomKrasueAudio::Record() {
  auto* scenes = engine::SceneManager::currentOrNull();
  if (isRecordingInProgress || !scenes || scenes->activeScene() != "Menu") return;
  startRoutine(Recording());
}

engine::Routine CustomKrasueAudio::Recording() {
  interactable(recordButton, false);
  show(record, false);
  isRecordingInProgress = true;
  ActivatePreviewButton(false);
  interactable(playButton, false);
  if (playButtonText) playButtonText->setColor(kGrey);
  if (auto* s = sounds()) {
    s->stopGroup("Menu");
    s->removeVariation(soundGroupName, soundVartiationName);
  }
  // Gives up this component's share of the clip, so audioClip stays null if the microphone fails
  // to start.
  audioClip.reset();
  co_await Diderivud::Utils::GetDelay(0.5f);

  std::string error;
  engine::MicrophoneSource& microphone = engine::Microphone::current();
  if (!microphone.start(recordingTime, engine::AudioClip::kDefaultRate, error)) {
    engine::log::warn("The voice cannot be recorded: {}", error);
    if (recordButtonText) recordButtonText->setText(ScriptLocalization::NoMicrophone());
    // The preview button stays greyed out on this path: it was disabled above, ReadyToRecord does
    // not touch it, and there is no clip to play.
    ReadyToRecord();
    co_return;
  }
  lastBlink = now();
  show(recordingInProgress, true);
  timeWhenRecordingStarted = now();
  show(progressBar, true);
  // With recordingTime 3 this waits 3.5 s, half a second longer than the requested take, before
  // the clip is collected.
  co_await Diderivud::Utils::GetDelay(static_cast<float>(recordingTime) + 0.5f);

  audioClip = microphone.finish();
  PersistentCustomKrasueAudio::Instance()->SetCustomKrasueSound(audioClip);
  show(progressBar, false);
  if (auto* s = sounds(); s && audioClip) s->addVariation(soundGroupName, soundVartiationName, audioClip, 1, 1);
  ReadyToRecord();
  // The preview opens only when a clip came back; a null clip is not added to the sound group
  // either.
  ActivatePreviewButton(audioClip != nullptr);
}

void CustomKrasueAudio::ReadyToRecord() {
  interactable(playButton, true);
  if (playButtonText) playButtonText->setColor(kWhite);
  isRecordingInProgress = false;
  interactable(recordButton, true);
  show(recordingInProgress, false);
  show(record, true);
}

void CustomKrasueAudio::onUpdate() {
  if (isRecordingInProgress) {
    // 1.5 s into the take gives 0.5, half a bar. The divisor equals the default recordingTime, so
    // the two have to change together.
    if (progressBarImage) progressBarImage->setFillAmount((now() - timeWhenRecordingStarted) / 3);
    if (now() - lastBlink >= kBlinkInterval && recordingInProgress) {
      lastBlink = now();
      show(recordingInProgress, !recordingInProgress->object().activeSelf());
    }
  } else if (isPreviewPlaying) {
    if (progressBarImage) progressBarImage->setFillAmount((now() - timeWhenPreviewStarted) / 3);
    if (now() > timeWhenPreviewStarted + kPreviewLength) TurnOffPreview();
  }
}

// The sound group, not isPreviewPlaying, decides between play and stop. Without a sound manager
// the preview state still starts, silently, and onUpdate ends it after kPreviewLength.
void CustomKrasueAudio::ToggleSound() {
  auto* s = sounds();
  if (s && s->isGroupPlaying(soundGroupName)) {
    TurnOffPreview();
    return;
  }
  show(progressBar, true);
  timeWhenPreviewStarted = now();
  isPreviewPlaying = true;
  if (s) {
    s->stopGroup("Menu");
    s->play(soundGroupName, 1);
  }
  show(play, false);
  show(stop, true);
}

// Shared by the tap and the timeout in onUpdate; it puts the play icon back for the next tap.
void CustomKrasueAudio::TurnOffPreview() {
  isPreviewPlaying = false;
  if (auto* s = sounds()) s->stopGroup(soundGroupName);
  show(play, true);
  show(stop, false);
  show(progressBar, false);
}

}  // namespace game
