#pragma once
// The voice recorder of the menu's custom Krasue window: the player records 3 s of their own voice
// for the custom Krasue and plays it back. Reached through CustomSingleton<CustomKrasueAudio>.
//
// States: idle (record, and after a first recording the preview, available); recording, 3.5 s
// from the moment the microphone starts; previewing, 3 s at most.
//
// RecordVoice (the record button) records only with the microphone permission, only in the scene
// "Menu" and only while no recording runs. It greys out the record, preview and Play buttons, stops
// the menu music and drops the last recording, waits 0.5 s, then records `recordingTime` seconds
// at 44100 Hz (or the rate the device grants) while the progress bar fills and the marker blinks
// every 0.3 s; 3.5 s later the clip becomes the variation "customSound" of the group
// "CustomKrasue", is kept in PersistentCustomKrasueAudio for the level, and the buttons come back.
// Without a microphone the record button's label says so ("NoMicrophone") and the buttons come
// back at once.
//
// ToggleSound (the preview button) plays the recording, or stops it when it plays; the preview
// ends by itself after 3 s.
//
// Scene fields: "playStopButton", "recordButton", "play", "stop", "record", "recordingInProgress",
// "playButton", "playButtonText", "progressBar", "progressBarImage", "recordButtonText".
#include <memory>
#include <string>

#include "core/custom_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class CustomKrasueAudio : public CustomSingleton<CustomKrasueAudio> {
 public:
  static constexpr const char* kPermission = "android.permission.RECORD_AUDIO";
  static constexpr float kBlinkInterval = 0.3f;  // s
  static constexpr float kPreviewLength = 3;     // s

  std::shared_ptr<engine::AudioClip> audioClip;
  engine::Ref<engine::Button> playStopButton;
  engine::Ref<engine::Button> recordButton;
  engine::Ref<engine::Image> play, stop, record, recordingInProgress;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Text> playButtonText;
  engine::Ref<engine::Text> recordButtonText;  // tells the player when there is no microphone
  int recordingTime = 3;
  float lastBlink = 0;
  bool isPreviewPlaying = false;
  bool isRecordingInProgress = false;
  engine::Ref<engine::Object> progressBar;
  std::string soundGroupName = "CustomKrasue";
  std::string soundVartiationName = "customSound";
  engine::Ref<engine::Image> progressBarImage;
  float timeWhenRecordingStarted = 0;
  float timeWhenPreviewStarted = 0;

  void RecordVoice();
  void ToggleSound();
  void ActivatePreviewButton(bool active);
  void TurnOffPreview();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void Record();
  engine::Routine Recording();
  void ReadyToRecord();
};

}  // namespace game
