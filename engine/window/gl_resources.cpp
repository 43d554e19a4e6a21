/*
 * Builds the GL copies of meshes, textures and render textures on demand and keeps them in three
 * maps keyed by object address. A lookup compares its entry with the live object, rebuilds it when
 * they differ, and otherwise returns the stored copy. The free functions above and between the
 * lookups do the raw GL work; texture() hands render textures on to renderTarget(), which goes
 * through makeRenderTarget(). Everything here acts on the current context, and building an entry
 * can change the texture or vertex array binding, so callers should bind what they need after a
 * lookup. sweep() drops the entries whose objects are gone, which ends the life of the pointers
 * handed out for them.
 */
#include "engine/window/gl_resources.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/quality.h"
#include "engine/scene/log.h"
#include "engine/window/gl_api.h"

namespace engine::gl {

namespace {

// Zeroing the struct at the end makes a second call harmless and empties the parts list, so the
// entry can be filled again straight away.
void freeMesh(GpuMesh& m) {
  if (m.vao) api.DeleteVertexArrays(1, &m.vao);
  if (m.vbo) api.DeleteBuffers(1, &m.vbo);
  if (m.ibo) api.DeleteBuffers(1, &m.ibo);
  m = {};
}

// Interleaved position, normal, uv: 8 floats a vertex.
bool uploadMesh(const Mesh& mesh, GpuMesh& out) {
  // The index list is rebuilt instead of copied, because dropping bad triangles shifts all that
  // follows. Returning false leaves out.indexCount at the 0 that freeMesh() set, and mesh() reads
  // that as nothing to draw.
  std::size_t n = mesh.positions.size();
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  out.parts.clear();
  for (int part = 0; part < mesh.subMeshCount(); ++part) {
    SubMesh range = mesh.subMeshForSlot(part);
    // The part's start is its place in the rebuilt list, not in the mesh's own. If part 0 lists 6
    // indices and one of its two triangles is dropped, part 1 starts at 3, not 6.
    GpuMesh::Part kept{static_cast<int>(indices.size()), 0};
    // Testing i + 2 against the end skips a leftover of one or two indices: a part of 7 gives
    // triangles at 0 and 3 and ignores the last index.
    for (std::size_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
      // A triangle naming a vertex the mesh lacks is dropped rather than read out of bounds.
      if (mesh.indices[i] >= n || mesh.indices[i + 1] >= n || mesh.indices[i + 2] >= n) continue;
      indices.insert(indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
      kept.indexCount += 3;
    }
    // Pushed even when the part kept no triangles, so that position i in the list still answers
    // for material slot i.
    out.parts.push_back(kept);
  }
  if (n == 0 || indices.empty()) {
    out.parts.clear();
    return false;
  }
  std::size_t listed = 0;
  // Rounds each part down to whole triangles as the loop above does (7 counts as 6), so only
  // dropped triangles make the totals differ, not leftover indices.
  for (int part = 0; part < mesh.subMeshCount(); ++part) listed += mesh.subMeshForSlot(part).indexCount / 3 * 3;
  if (indices.size() != listed)
    log::warnOnce("mesh.badIndex." + mesh.name(), "Mesh \"" + mesh.name() + "\" has triangles with vertices it lacks; they are not drawn");

  std::vector<Vec3> normals = mesh.normals;
  // Normals are used only when there is one for each vertex; a list of another length is replaced
  // as a whole.
  if (normals.size() != n) {
    // Flat-ish normals: each vertex takes the sum of its faces' normals.
    normals.assign(n, Vec3{});
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      Vec3 a = mesh.positions[indices[i]], b = mesh.positions[indices[i + 1]], c = mesh.positions[indices[i + 2]];
      // The cross product is left unnormalised, so its length is twice the triangle's area and
      // larger faces weigh more in the sum. For corners (0,0,0), (1,0,0), (0,1,0) it is (0,0,1).
      Vec3 face = cross(b - a, c - a);
      for (int k = 0; k < 3; ++k) normals[indices[i + static_cast<std::size_t>(k)]] += face;
    }
    for (Vec3& v : normals) v = v.normalized();
  }
  std::vector<float> vertices;
  vertices.reserve(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    Vec3 p = mesh.positions[i], nn = normals[i];
    // A uv list shorter than the positions is allowed: the vertices past its end get a default
    // Vec2.
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    vertices.insert(vertices.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
  }
  api.GenVertexArrays(1, &out.vao);
  // The vertex array must be bound before the index buffer and the attribute pointers below, since
  // it is what records them; drawing then needs only the vao.
  api.BindVertexArray(out.vao);
  api.GenBuffers(1, &out.vbo);
  api.BindBuffer(GL_ARRAY_BUFFER, out.vbo);
  api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  api.GenBuffers(1, &out.ibo);
  api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ibo);
  api.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  // Attributes 0, 1 and 2 are position, normal and uv, at byte offsets 0, 12 and 24 of a 32-byte
  // vertex. Shaders that draw these meshes have to use the same locations.
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  api.EnableVertexAttribArray(2);
  api.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  // Unbound so that a later index buffer binding elsewhere is not recorded into this mesh's vertex
  // array.
  api.BindVertexArray(0);
  out.indexCount = static_cast<int>(indices.size());
  return true;
}

// The smallest mip level of a texture this size.
int lastMipLevel(int width, int height) {
  // Halves the longer side until it reaches 1, counting the steps: 256 x 64 gives 8, and 1 x 1
  // gives 0.
  int size = std::max(width, height), level = 0;
  while (size > 1) size >>= 1, ++level;
  return level;
}

// Works on the texture bound to GL_TEXTURE_2D, so the caller binds it first. The mipmap filter is
// chosen only when hasMips is true, because a texture without its mip chain is incomplete under
// such a filter and would not sample properly.
void applySampling(const Texture& t, bool hasMips) {
  GLint wrap = t.wrapMode() == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = t.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint min = mag;
  if (hasMips && t.filterMode() == FilterMode::Trilinear) min = GL_LINEAR_MIPMAP_LINEAR;
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

// Depths other than 16 and 32 get 24 bits. Zero never reaches here, as makeRenderTarget() attaches
// no depth buffer for it.
GLenum depthFormat(int bits) {
  switch (bits) {
    case 16: return GL_DEPTH_COMPONENT16;
    case 32: return GL_DEPTH_COMPONENT32;
    default: return GL_DEPTH_COMPONENT24;
  }
}

}  // namespace

bool makeRenderTarget(RenderTarget& target, int width, int height, int depthBits, bool point) {
  // Made in the middle of a camera's drawing too (a material showing a texture no camera has
  // drawn yet): what this changes is put back at the end.
  GLint boundFramebuffer = 0, boundTexture = 0;
  // Read before the old target is freed, since deleting a bound frame buffer or texture resets its
  // binding to 0.
  api.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundFramebuffer);
  api.GetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  GLboolean scissor = api.IsEnabled(GL_SCISSOR_TEST), depthWrite = GL_TRUE;
  api.GetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
  GLfloat clearColor[4] = {0, 0, 0, 0};
  api.GetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  // The destructor puts the state back on each way out, including the early returns. It points at
  // clearColor, which is declared earlier and so outlives it.
  struct Restore {
    GLint framebuffer, texture;
    GLboolean scissor, depthWrite;
    GLfloat* color;
    ~Restore() {
      api.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
      api.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
      // Only the enabling is needed: the function itself at most turns the scissor test off.
      if (scissor) api.Enable(GL_SCISSOR_TEST);
      api.DepthMask(depthWrite);
      api.ClearColor(color[0], color[1], color[2], color[3]);
    }
  } restore{boundFramebuffer, boundTexture, scissor, depthWrite, clearColor};
  freeRenderTarget(target);
  // The old target is already freed here, so a size below 1 leaves it empty, without a log line.
  if (width < 1 || height < 1) return false;
  api.GenTextures(1, &target.color);
  api.BindTexture(GL_TEXTURE_2D, target.color);
  api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // A filter without mipmaps has to be set: the default minifying filter expects a mip chain, and
  // this texture has only level 0.
  GLint filter = point ? GL_NEAREST : GL_LINEAR;
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  api.GenFramebuffers(1, &target.fbo);
  api.BindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  if (depthBits > 0) {
    api.GenRenderbuffers(1, &target.depth);
    api.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
    api.RenderbufferStorage(GL_RENDERBUFFER, depthFormat(depthBits), width, height);
    api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  GLenum status = api.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    // A new picture starts black, not with whatever the memory held.
    api.Disable(GL_SCISSOR_TEST);
    // Clears obey the scissor box and the write masks, so a camera's leftover state could
    // otherwise leave part of the new picture, or its depth, uncleared.
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api.DepthMask(GL_TRUE);
    api.ClearColor(0, 0, 0, 0);
    api.ClearDepth(1);
    api.Clear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
  }
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::error("OpenGL: a {}x{} frame buffer is incomplete (0x{:04x})", width, height, static_cast<unsigned>(status));
    freeRenderTarget(target);
    return false;
  }
  // The size is written only on success, so an empty target keeps 0 x 0.
  target.width = width;
  target.height = height;
  return true;
}

bool makeMultisampleTarget(MultisampleTarget& target, int width, int height, int samples) {
  freeMultisampleTarget(target);
  GLint most = 0;
  api.GetIntegerv(GL_MAX_SAMPLES, &most);
  // Asking for 8 samples where the driver offers 4 gives 4. Fewer than 2 after this means no
  // multisampling, and the function returns false without a warning.
  samples = std::min(samples, static_cast<int>(most));
  if (width < 1 || height < 1 || samples < 2) return false;
  GLint boundFramebuffer = 0;
  api.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundFramebuffer);
  api.GenRenderbuffers(1, &target.color);
  api.BindRenderbuffer(GL_RENDERBUFFER, target.color);
  api.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  api.GenRenderbuffers(1, &target.depth);
  api.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
  // Every attachment of a frame buffer must have the same sample count, so depth uses the clamped
  // value too.
  api.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  api.GenFramebuffers(1, &target.fbo);
  api.BindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
  api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  GLenum status = api.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Put back before the status is judged, so success and failure both leave the caller's frame
  // buffer bound.
  api.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::warnOnce("gl.noMultisample", "OpenGL: no multisampled frame buffer here; anti-aliasing is off");
    freeMultisampleTarget(target);
    return false;
  }
  target.width = width;
  target.height = height;
  // Holds the count after clamping, which can be lower than the one asked for.
  target.samples = samples;
  return true;
}

void freeMultisampleTarget(MultisampleTarget& target) {
  if (target.fbo) api.DeleteFramebuffers(1, &target.fbo);
  if (target.color) api.DeleteRenderbuffers(1, &target.color);
  if (target.depth) api.DeleteRenderbuffers(1, &target.depth);
  target = {};
}

void freeRenderTarget(RenderTarget& target) {
  if (target.fbo) api.DeleteFramebuffers(1, &target.fbo);
  if (target.color) api.DeleteTextures(1, &target.color);
  if (target.depth) api.DeleteRenderbuffers(1, &target.depth);
  target = {};
}

GpuResources::~GpuResources() {
  // The function pointer is null when the GL functions were never loaded, and then there is
  // nothing to free. Otherwise the context must still be current when this object is destroyed.
  if (!api.DeleteTextures) return;
  for (auto& [key, e] : meshes_) freeMesh(e.gpu);
  for (auto& [key, e] : textures_) api.DeleteTextures(1, &e.id);
  for (auto& [key, e] : targets_) freeRenderTarget(e.target);
  if (white_) api.DeleteTextures(1, &white_);
}

// The returned pointer refers into the map. Adding other meshes does not move it, but it ends when
// sweep() erases the entry, and its contents change when the mesh is uploaded again.
const GpuMesh* GpuResources::mesh(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  MeshEntry& e = meshes_[mesh.get()];
  // A new upload follows when the object behind this address is another one, when its position
  // array has moved, or when the vertex or index count has changed.
  bool same = !e.source.expired() && e.source.lock() == mesh && e.positions == mesh->positions.data() &&
              e.vertexCount == mesh->positions.size() && e.indexCount == mesh->indices.size();
  if (!same) {
    freeMesh(e.gpu);
    // Recorded even if the upload finds nothing to draw, so an empty mesh is not tried again on
    // each call until it changes.
    e.source = mesh;
    e.positions = mesh->positions.data();
    e.vertexCount = mesh->positions.size();
    e.indexCount = mesh->indices.size();
    uploadMesh(*mesh, e.gpu);
  }
  return e.gpu.indexCount > 0 ? &e.gpu : nullptr;
}

// Made on first use and shared by all callers. White leaves a colour unchanged when multiplied
// with it, so untextured surfaces can take the same shader path.
unsigned GpuResources::white() {
  if (!white_) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    api.GenTextures(1, &white_);
    api.BindTexture(GL_TEXTURE_2D, white_);
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

unsigned GpuResources::texture(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white();
  // Render textures are told apart first, because their picture lives in a frame buffer's colour
  // texture and not in pixels to upload.
  if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) {
    RenderTarget* target = renderTarget(rt);
    return target ? target->color : white();
  }
  // Runs before pixels() and revision() are read, so both are taken after whatever it prepares.
  texture->prepareForDraw();
  if (texture->pixels().empty()) return white();
  TextureEntry& e = textures_[texture.get()];
  bool same = !e.source.expired() && e.source.lock() == texture && e.revision == texture->revision();
  Sampling wanted = wantedSampling();
  // Pixels and sampling are checked apart: a changed quality setting alone skips the upload and
  // only sets the parameters further down.
  if (same && e.sampling == wanted) return e.id;
  // The GL name is kept when pixels are uploaded again, so an id handed out earlier shows the new
  // picture.
  if (!e.id) api.GenTextures(1, &e.id);
  api.BindTexture(GL_TEXTURE_2D, e.id);
  bool mips = texture->filterMode() == FilterMode::Trilinear;
  if (!same) {
    e.source = texture;
    e.revision = texture->revision();
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    if (mips) api.GenerateMipmap(GL_TEXTURE_2D);
    applySampling(*texture, mips);
  }
  // With a limit of 2, a 256 x 256 texture starts at level 2 (64 x 64), while a 2 x 2 one stops at
  // its last level, 1. Textures without mips stay at 0, the only level they have.
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL,
                    mips ? std::min(wanted.mipmapLimit, lastMipLevel(texture->width(), texture->height())) : 0);
  // The parameter is touched only where the extension exists, as it is a GL error elsewhere. The
  // driver's limit caps it: 16 asked with a limit of 8 gives 8.
  if (maxAnisotropy() > 0) api.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, std::min(wanted.anisotropy, maxAnisotropy()));
  e.sampling = wanted;
  return e.id;
}

GpuResources::Sampling GpuResources::wantedSampling() {
  Sampling s;
  s.mipmapLimit = QualitySettings::globalTextureMipmapLimit();
  // Textures ask for no anisotropy of their own; forced, they take at least the lower limit.
  if (QualitySettings::anisotropicFiltering() == AnisotropicFiltering::ForceEnable)
    s.anisotropy = static_cast<float>(QualitySettings::anisotropicMinLevel());
  return s;
}

float GpuResources::maxAnisotropy() {
  // The field starts at -1 for not asked yet. It is set to 0 before the search, so a driver
  // without the extension is also asked, and logged, just once.
  if (maxAnisotropy_ >= 0) return maxAnisotropy_;
  maxAnisotropy_ = 0;
  GLint count = 0;
  api.GetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    auto* name = reinterpret_cast<const char*>(api.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name && (!std::strcmp(name, "GL_EXT_texture_filter_anisotropic") || !std::strcmp(name, "GL_ARB_texture_filter_anisotropic"))) {
      GLfloat most = 0;
      api.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
      maxAnisotropy_ = most;
      break;
    }
  }
  if (maxAnisotropy_ <= 0) log::info("The driver has no anisotropic filtering: the setting has no effect");
  return maxAnisotropy_;
}

RenderTarget* GpuResources::renderTarget(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return nullptr;
  // Has to come before the entry is used: sweep() frees the targets of textures that are not
  // created, so this one would be lost at the next sweep.
  if (!texture->isCreated()) texture->create();
  TargetEntry& e = targets_[texture.get()];
  // A target that could not be made is not valid, so the next call tries again.
  bool same = !e.source.expired() && e.source.lock() == texture && e.revision == texture->revision() && e.target.valid();
  if (!same) {
    e.source = texture;
    e.revision = texture->revision();
    makeRenderTarget(e.target, texture->width(), texture->height(), texture->depthBits(), texture->filterMode() == FilterMode::Point);
    if (e.target.valid()) {
      // makeRenderTarget() has put the previous texture binding back, so the colour texture is
      // bound again to replace its default clamping and filter with the texture's own modes.
      api.BindTexture(GL_TEXTURE_2D, e.target.color);
      applySampling(*texture, false);
    }
  }
  return e.target.valid() ? &e.target : nullptr;
}

// Needs the context current, as it deletes GL objects. Each loop steps with the iterator erase()
// returns, since the erased one is no longer usable.
void GpuResources::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      freeMesh(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      api.DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    // Locked rather than just tested for expiry, because the object must stay alive while
    // isCreated() is asked.
    auto source = it->second.source.lock();
    if (!source || !source->isCreated()) {
      freeRenderTarget(it->second.target);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
