#pragma once
// WAV decoding for audio clips.
//
// The reader is strict, since clip files may come from downloaded content: a RIFF/WAVE file with
// one "fmt " chunk before its "data" chunk; PCM of 8, 16, 24 or 32 bits, or 32-bit float (also in
// the extensible layout); 1 or 2 channels; 1000 to 384000 Hz; block align and byte rate that
// match; every chunk inside the file; whole sample frames. Other chunks are skipped. Anything else
// is refused with a message naming the fault, never read past the end.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clip in `bytes`, or null with `error` set. The clip is not named.
std::shared_ptr<AudioClip> decodeWav(std::span<const unsigned char> bytes, std::string& error);

}  // namespace engine
