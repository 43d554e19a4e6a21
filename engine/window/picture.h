#pragma once
// Pictures in memory and as PNG files: what a capture gives and what textures are read from.
//
// Pixels are RGBA, 8 bits a channel, rows from the bottom up (as GL reads them and as Texture
// holds them); PNG files store rows top down, so writing and reading flip them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

class Texture;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, bottom row first

  bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
  // The pixel at (x, y) from the bottom-left, as a colour in 0..1; transparent black outside.
  Color at(int x, int y) const;
};

// The image as PNG bytes; empty when it is empty.
std::vector<std::uint8_t> encodePng(const Picture& image);
// Writes a PNG file (the folder must exist); false (logged) when it cannot.
bool writePng(const std::filesystem::path& file, const Picture& image);
// Decodes PNG (or another format stb reads: JPEG, BMP, TGA) bytes; false with `error` on bad data.
// Pictures larger than Texture::kMaxSize on an edge are refused.
bool decodePicture(const std::vector<std::uint8_t>& bytes, Picture& out, std::string& error);
// A picture's size without decoding its pixels, after the checks decodePicture makes first; a PNG
// also has every chunk walked and its checksum checked, so a file cut short or damaged is refused
// here as decoding would refuse it (other formats are decoded to be sure). False with `error`.
bool inspectPicture(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& error);
// Gives `texture` the picture `bytes` hold, checked whole now (inspectPicture) and decoded when
// its pixels are first read (Texture::setPixelsOnDemand): a picture nothing draws is never
// decoded. False with `error` when the check fails, leaving the texture as it was.
bool setPictureOnDemand(std::vector<std::uint8_t> bytes, Texture& texture, std::string& error);
// Reads a picture file into a texture (its size becomes the picture's); false (logged) when the
// file is missing or unreadable, and the texture is then left as it was.
bool loadTextureFile(const std::filesystem::path& file, Texture& texture);
// Decodes picture bytes into a texture; false (logged) on bad data, leaving the texture as it was.
bool loadTextureBytes(const std::vector<std::uint8_t>& bytes, Texture& texture);

}  // namespace engine
