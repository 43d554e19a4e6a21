#pragma once
// VideoPlayer: plays a video file onto a UI image, its sound track through the mixer.
//
// The file is named by `clip`, relative to the content folder's video/ directory ("intro.mp4"),
// or set from code with setFile (a downloaded video). play() opens it; a file that is missing or
// cannot be read is logged and skipped: the player counts as finished at once (onFinished runs),
// so whatever waits for the video goes on.
//
// Time. Playback advances with the game's (scaled) time each frame, whether or not anything is
// drawn. The pictures are decoded only when the picture is drawn (the texture asks just before;
// Texture::prepareForDraw): a headless run decodes none unless a picture is taken, and a drawn
// frame decodes forward to the picture of the current time. The sound track decodes once, when
// playback starts, and plays as one voice on `bus` at `volume`.
//
// End. Past its length a looping video starts again; otherwise it stops and onFinished runs once.
// skip() ends it the same way at once (a tap on the intro). Deactivating the object stops it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_world.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_methods.h"
#include "engine/video/video_decoder.h"

namespace engine {

class ComponentRegistry;
class Image;
class Sprite;
class VideoTexture;

class VideoPlayer : public Component {
 public:
  std::string clip;           // file under content/video/ (with its extension)
  bool playOnAwake = true;    // play when the scene starts (or the object is first active)
  bool isLooping = false;
  bool playSound = true;      // the sound track into the mixer
  float volume = 1;           // 0..1
  std::string bus;            // mixer bus of the sound ("" = master only)
  Ref<Image> targetImage;     // shows the picture; the player gives it a sprite of the video
  UiEvent onFinished;         // the end was reached (not looping), skipped, or the file failed

  // Where clip names are looked up: contentDir/video/ (set once at start by the game).
  static void setContentFolder(std::filesystem::path contentDir);
  // Plays a file by path instead of `clip` (from the next play()).
  void setFile(std::filesystem::path file);
  // True when the player has something to play: a `clip` name or a file set.
  bool hasClip() const { return !clip.empty() || !file_.empty(); }

  // Opens (first time) and plays from the start; false when the file failed (then finished).
  bool play();
  void stop();
  // Ends playback now as if the end was reached (onFinished runs). Nothing when not playing.
  void skip();
  bool isPlaying() const { return playing_; }
  bool isFinished() const { return finished_; }

  // Seconds into the video; its length (0 before it opened).
  double time() const;
  double length() const { return decoder_ ? decoder_->info().duration : 0; }
  // The file's properties, null before it opened (or when it failed).
  const VideoInfo* info() const { return decoder_ ? &decoder_->info() : nullptr; }
  // The texture the pictures go into (made when the video opens).
  std::shared_ptr<VideoTexture> texture() const { return texture_; }
  // Pictures converted for drawing so far (diagnostics and tests).
  int picturesShown() const { return picturesShown_; }

  // Decodes up to the picture of the current time, if not there yet (the texture calls it).
  void bringPictureUpToDate();

  // Scene fields: clip, playOnAwake, isLooping, playSound, volume, bus, targetImage, onFinished.
  void fields(Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool openFile();
  void startSound(double at);
  void stopSound();
  void finish();

  std::filesystem::path file_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<VideoTexture> texture_;
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<AudioClip> sound_;
  bool soundTried_ = false;
  VoiceId voice_ = 0;
  double time_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  bool failed_ = false;
  int shownIndex_ = -1;  // picture now in the texture
  int picturesShown_ = 0;
};

// The texture a VideoPlayer draws into: asks its player for the current picture just before it
// is drawn. It outlives its player harmlessly (it then keeps the last picture).
class VideoTexture : public Texture {
 public:
  explicit VideoTexture(VideoPlayer& player, int width, int height);
  void prepareForDraw() override;
  void detach() { player_ = nullptr; }

 private:
  VideoPlayer* player_;
};

// "VideoPlayer", and the UI operations "VideoPlayer.Play", ".Stop", ".Skip".
void registerVideoComponents(ComponentRegistry& registry);

}  // namespace engine
