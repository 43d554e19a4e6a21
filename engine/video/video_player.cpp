/*
 * Plays a video on a UI image, with a clock that runs apart from the decoding. play() opens the
 * file on first use, shows the sprite and starts the sound, and onUpdate() only moves the time on.
 * Pictures are decoded when the texture is about to be drawn, so a video that is not drawn costs
 * no picture decoding. Reaching the end, skip() and a failed open all go through finish(), which
 * reports to onFinished.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/data/asset_files.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_assets.h"

namespace engine {
namespace {

std::filesystem::path& contentFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void VideoPlayer::setContentFolder(std::filesystem::path contentDir) { contentFolder() = std::move(contentDir); }

// Clears the failure marks too, so a player that gave up on one file can try another.
void VideoPlayer::setFile(std::filesystem::path file) {
  stop();
  file_ = std::move(file);
  decoder_.reset();
  sound_.reset();
  soundTried_ = false;
  failed_ = false;
}

void VideoPlayer::fields(Fields& f) {
  f("clip", clip);
  f("playOnAwake", playOnAwake);
  f("isLooping", isLooping);
  f("playSound", playSound);
  f("volume", volume);
  f("bus", bus);
  f("targetImage", targetImage);
  f("onFinished", onFinished.calls);
}

// Opens at most once per file: a failure is remembered, so later play() calls neither retry nor
// log again. A path from setFile() takes precedence over `clip`.
bool VideoPlayer::openFile() {
  if (decoder_) return true;
  if (failed_) return false;
  std::string error;
  if (file_.empty()) {
    auto path = assetFilePath(contentFolder(), "video", clip, "", error);
    if (!path) {
      log::error("Video {}: {}", clip, error);
      failed_ = true;
      return false;
    }
    file_ = *path;
  }
  decoder_ = VideoDecoder::open(file_, error);
  if (!decoder_) {
    log::error("Video skipped: {}", error);
    failed_ = true;
    return false;
  }
  const VideoInfo& info = decoder_->info();
  log::info("Video {}: {} x {}, {} pictures at {:.2f}/s, {:.2f} s", file_.filename().string(), info.width, info.height,
            info.frameCount, info.frameRate, info.duration);
  texture_ = std::make_shared<VideoTexture>(*this, info.width, info.height);
  texture_->setWrapMode(WrapMode::Clamp);
  sprite_ = std::make_shared<Sprite>();
  sprite_->texture = texture_;
  sprite_->rect = {0, 0, static_cast<float>(info.width), static_cast<float>(info.height)};
  shownIndex_ = -1;
  return true;
}

bool VideoPlayer::play() {
  finished_ = false;
  if (!openFile()) {
    // A video that cannot be opened still counts as finished, so whatever waits on onFinished goes
    // on.
    finish();
    return false;
  }
  if (targetImage) targetImage->setSprite(sprite_);
  time_ = 0;
  playing_ = true;
  startSound(0);
  return true;
}

// Ends playback without setting finished_ or calling onFinished; the time stays where it was.
void VideoPlayer::stop() {
  playing_ = false;
  stopSound();
}

void VideoPlayer::skip() {
  if (!playing_) return;
  finish();
}

// The callback comes last, so a handler that calls play() again is not undone by the lines above.
void VideoPlayer::finish() {
  stop();
  finished_ = true;
  onFinished.invoke();
}

double VideoPlayer::time() const { return time_; }

void VideoPlayer::startSound(double at) {
  // Ends the old voice first, or a loop would lay a second one over it.
  stopSound();
  if (!playSound || !decoder_ || !decoder_->info().hasAudio) return;
  // The whole track is decoded on first need, and a failure is not tried again until setFile().
  if (!soundTried_) {
    soundTried_ = true;
    std::string error;
    sound_ = decoder_->decodeSound(error);
    if (!sound_) log::warn("Video {} plays without sound: {}", file_.filename().string(), error);
  }
  // A track shorter than the pictures leaves the rest silent.
  if (!sound_ || at >= sound_->length()) return;
  VoiceSettings s;
  s.clip = sound_;
  s.volume = clamp01(volume);
  s.bus = bus;
  voice_ = AudioWorld::of(runtime()).start(s, at);
}

void VideoPlayer::stopSound() {
  if (voice_) {
    // Uses find(), whose result may be null, rather than of() as in startSound().
    if (AudioWorld* world = AudioWorld::find(runtime())) world->stop(voice_);
  }
  voice_ = 0;
}

void VideoPlayer::onStart() {
  if (playOnAwake) play();
}

void VideoPlayer::onUpdate() {
  if (!playing_ || !decoder_) return;
  time_ += runtime().time().delta();
  const double length = decoder_->info().duration;
  if (time_ < length) return;
  if (isLooping && length > 0) {
    // Keeps the overshoot so loops do not drift: 10.03 s into a 10 s video goes on at 0.03 s, for
    // the sound as well.
    time_ = std::fmod(time_, length);
    startSound(time_);
    return;
  }
  time_ = length;
  finish();
}

// Turns the time into a picture index and moves the decoder there. decoded() is also the index of
// the picture that next() gives: after picture 12 it is 13, so going to 15 skips 13 and 14, while
// going to 5 needs a rewind.
void VideoPlayer::bringPictureUpToDate() {
  if (!decoder_) return;
  const VideoInfo& info = decoder_->info();
  // The small addition keeps a product just under a whole number from falling back one picture. At
  // 25 per second, 0.5 s gives 12.
  int want = static_cast<int>(std::floor(time_ * info.frameRate + 1e-6));
  // At the end the time equals the length: 10 s at 25 per second gives 250, held to the last
  // index, 249.
  want = std::clamp(want, 0, info.frameCount - 1);
  if (want == shownIndex_) return;
  std::string error;
  if (want < decoder_->decoded()) {  // behind the decoder: only forward decoding, so start again
    if (!decoder_->rewind(error)) {
      log::warnOnce("video-rewind-" + file_.string(), error);
      return;
    }
  }
  // Skip ahead without converting; only the picture shown is turned into pixels.
  while (decoder_->decoded() < want) {
    if (!decoder_->next(nullptr, error)) break;
  }
  std::vector<std::uint8_t> rgba;
  if (decoder_->decoded() == want && decoder_->next(&rgba, error)) {
    texture_->setPixels(info.width, info.height, std::move(rgba));
    ++picturesShown_;
  } else if (!error.empty()) {
    log::warnOnce("video-decode-" + file_.string(), error);
  }
  shownIndex_ = want;  // a picture that failed is not tried again every frame
}

void VideoPlayer::onDisable() { stop(); }

void VideoPlayer::onDestroy() {
  stop();
  // The texture points back to this player and is shared with the sprite, which others may still
  // hold, so the link must be cut here.
  if (texture_) texture_->detach();
}

VideoTexture::VideoTexture(VideoPlayer& player, int width, int height) : Texture(width, height), player_(&player) {}

void VideoTexture::prepareForDraw() {
  if (player_) player_->bringPictureUpToDate();
}

void registerVideoComponents(ComponentRegistry& registry) {
  registry.add<VideoPlayer>("VideoPlayer");
  // play() returns a bool, so it is wrapped in a call that drops the result.
  UiMethods::add("VideoPlayer", "Play", [](Component& c) { static_cast<VideoPlayer&>(c).play(); });
  UiMethods::add<VideoPlayer>("VideoPlayer", "Stop", &VideoPlayer::stop);
  UiMethods::add<VideoPlayer>("VideoPlayer", "Skip", &VideoPlayer::skip);
}

}  // namespace engine
