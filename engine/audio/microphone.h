#pragma once
// The microphone: recording a short mono clip from the default capture device.
//
// MicrophoneSource is the seam: the SDL capture device fills it in the game, tests install one
// that hands out samples given in code. Microphone::current() is the installed source, else the
// default device's (made on first use). Recording runs on the device's own thread; the clip is
// taken once the wanted length has passed (or earlier, with what was heard so far).
//
// The permission test is a platform call: on the desktop the player's microphone needs no
// permission, so it reports granted.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class MicrophoneSource {
 public:
  virtual ~MicrophoneSource() = default;
  // Starts recording at most `seconds` (not looping), asking for `sampleRate` Hz; the device may
  // grant another rate, which the clip then carries. False with `error` when nothing can record
  // (no capture device); a recording already running is dropped first.
  virtual bool start(double seconds, int sampleRate, std::string& error) = 0;
  // Stops recording and gives what was recorded as a mono clip (null when nothing was started).
  virtual std::shared_ptr<AudioClip> finish() = 0;
};

class Microphone {
 public:
  // The installed source, or the default capture device's.
  static MicrophoneSource& current();
  // Replaces the source (tests); null goes back to the capture device.
  static void install(std::shared_ptr<MicrophoneSource> source);
  // Whether the platform lets the game record ("android.permission.RECORD_AUDIO" on a phone);
  // the desktop always does.
  static bool permissionGranted(std::string_view permission);
};

// The default capture device through SDL.
std::shared_ptr<MicrophoneSource> makeCaptureDeviceSource();

}  // namespace engine
