#pragma once
// What the GPU holds for the render state: meshes as vertex arrays, textures, and the frame
// buffers that render textures and the screen are drawn into. Private to engine/window.
//
// Entries are keyed by the engine object and hold a weak reference to it: an object that is gone
// (or a new one at a reused address) is noticed and its GPU copy freed by sweep(), which the
// renderer calls once a frame. Textures re-upload when their revision() moves; a render texture
// that was released gives its frame buffer back at the next sweep and is made again on next use.
//
// Sampling follows the engine's quality settings (QualitySettings): a mipmapped texture starts at
// the mip level of the global texture mipmap limit (never past its smallest level), and forced
// anisotropic filtering samples every texture at the lowest forced level, when the driver offers
// anisotropic filtering. A change of those settings re-applies to each texture at its next use.
#include <algorithm>
#include <cstdint>
#include <vector>
#include <memory>
#include <unordered_map>

#include "engine/data/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  struct Part {
    int firstIndex = 0, indexCount = 0;
  };
  std::vector<Part> parts;  // one per part of the mesh (at least one)
  // The part a material slot draws (see Mesh::subMeshForSlot).
  const Part& partForSlot(int slot) const { return parts[static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(parts.size()) - 1))]; }
};

// A frame buffer with a colour texture and an optional depth buffer.
struct RenderTarget {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool valid() const { return fbo != 0; }
};

// A multisampled frame buffer (colour and 24-bit depth render buffers) that cameras draw into
// when anti-aliasing is on; it is resolved into a RenderTarget of the same size.
struct MultisampleTarget {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  bool valid() const { return fbo != 0; }
};

// Makes `target` width x height with `samples` samples a pixel (clamped to the driver's most),
// freeing what it held. False (logged once) when the driver refuses; the target is then empty.
bool makeMultisampleTarget(MultisampleTarget& target, int width, int height, int samples);
void freeMultisampleTarget(MultisampleTarget& target);

// Makes `target` a width x height frame buffer (RGBA8 colour, depth of `depthBits`: 0, 16, 24 or
// 32), freeing what it held. Nearest filtering when `point`. False (logged) when the driver
// refuses; the target is then empty.
bool makeRenderTarget(RenderTarget& target, int width, int height, int depthBits, bool point);
void freeRenderTarget(RenderTarget& target);

class GpuResources {
 public:
  GpuResources() = default;
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // The mesh uploaded (normals made flat from the faces when it has none); null for a mesh with
  // nothing to draw.
  const GpuMesh* mesh(const std::shared_ptr<Mesh>& mesh);
  // The GL texture to sample for `texture`: its pixels, a render texture's picture, or plain
  // white for a null texture or one without pixels in memory.
  unsigned texture(const std::shared_ptr<Texture>& texture);
  unsigned white();
  // The frame buffer of a render texture, made (and the texture marked created) on first use.
  RenderTarget* renderTarget(const std::shared_ptr<RenderTexture>& texture);

  // Frees the GPU copies of objects that are gone, and of released render textures.
  void sweep();
  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }
  std::size_t renderTargetCount() const { return targets_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    const void* positions = nullptr;
    std::size_t vertexCount = 0, indexCount = 0;
    GpuMesh gpu;
  };
  // What the quality settings ask of texture sampling.
  struct Sampling {
    int mipmapLimit = 0;
    float anisotropy = 1;
    bool operator==(const Sampling&) const = default;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> source;
    std::uint64_t revision = 0;
    unsigned id = 0;
    Sampling sampling;
  };
  Sampling wantedSampling();
  // The driver's highest anisotropy, 0 without the extension; asked once.
  float maxAnisotropy();
  struct TargetEntry {
    std::weak_ptr<RenderTexture> source;
    std::uint64_t revision = 0;
    RenderTarget target;
  };

  std::unordered_map<const void*, MeshEntry> meshes_;
  std::unordered_map<const void*, TextureEntry> textures_;
  std::unordered_map<const void*, TargetEntry> targets_;
  unsigned white_ = 0;
  float maxAnisotropy_ = -1;
};

}  // namespace engine::gl
