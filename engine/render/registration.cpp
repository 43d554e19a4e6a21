/*
 * Registers the render components by name and gives the asset registry loaders that turn JSON
 * files into materials, textures, meshes and light probe sets. The loaders here share one pattern:
 * check the name, parse the file, then carry a single `ok` flag through the steps so that work
 * stops at the first fault. The Reader holds that fault's message until the end, where it is
 * copied to `error` and the partly filled asset is dropped. Materials and models also receive the
 * registry, because they refer to other assets.
 */
#include "engine/render/registration.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/cloth.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/lightmaps.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/asset_reader.h"
#include "engine/render/model_file.h"

namespace engine {

using Json = nlohmann::json;
using asset_reader::assetFile;
using asset_reader::checkName;
using asset_reader::enumByName;
using asset_reader::Reader;

// These strings are the type names scenes use, as in "type": "MeshRenderer", so changing one
// breaks the scenes that hold it.
void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
  registry.add<ParticleSystem>("ParticleSystem");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<Cloth>("Cloth");
  registry.add<RenderSettingsComponent>("RenderSettings");
  registry.add<LightmapSettings>("LightmapSettings");
}

namespace {

// ---------------------------------------------------------------- loaders

std::shared_ptr<Asset> loadMaterial(AssetRegistry& registry, const std::filesystem::path& dir, std::string_view name, std::string& error) {
  // Comes before the path is built, so a refused name never reaches the file system.
  if (!checkName("material", name, error)) return nullptr;
  Reader r(assetFile(dir, name));
  // parse reports through `error` itself, so this exit returns at once; later faults stay in the
  // Reader and are copied out at the end.
  auto json = r.parse(error);
  if (!json) return nullptr;
  const Json& j = *json;
  auto material = std::make_shared<Material>();
  bool ok = r.onlyKeys(j, {"shader", "color", "floats", "vectors", "colors", "textures"});

  std::shared_ptr<Shader> shader;
  if (ok && j.contains("shader")) ok = r.asset(registry, j["shader"], "shader", shader);
  else if (ok) ok = r.asset(registry, Json("Standard"), "shader", shader);
  if (ok) material->setShader(shader);

  if (ok && j.contains("color")) {
    Color c;
    ok = r.color(j["color"], "color", c);
    material->setColor(c);
  }
  // The assignment inside the condition is deliberate: a "floats" value that is not an object
  // skips the loop and also fails the load. The blocks below work the same way.
  if (ok && j.contains("floats") && (ok = r.object(j["floats"], "floats")))
    for (auto it = j["floats"].begin(); ok && it != j["floats"].end(); ++it) {
      float v = 0;
      // Passing the entry's own key makes the message name the faulty property, such as
      // "_Glossiness", and not just the group.
      if ((ok = r.number(it.value(), it.key(), v))) material->setFloat(it.key(), v);
    }
  if (ok && j.contains("vectors") && (ok = r.object(j["vectors"], "vectors")))
    for (auto it = j["vectors"].begin(); ok && it != j["vectors"].end(); ++it) {
      Vec4 v;
      if ((ok = r.vec4(it.value(), it.key(), v))) material->setVector(it.key(), v);
    }
  if (ok && j.contains("colors") && (ok = r.object(j["colors"], "colors")))
    for (auto it = j["colors"].begin(); ok && it != j["colors"].end(); ++it) {
      Color c;
      if ((ok = r.color(it.value(), it.key(), c))) material->setColor(it.key(), c);
    }
  if (ok && j.contains("textures") && (ok = r.object(j["textures"], "textures")))
    for (auto it = j["textures"].begin(); ok && it != j["textures"].end(); ++it) {
      const Json& t = it.value();
      TextureSlot slot;
      // Two forms are accepted: an object with a texture and optional offset and scale, or the
      // bare texture name. The bare form leaves the slot's default offset and scale, which are
      // then set like given ones.
      if (t.is_object()) {
        ok = r.onlyKeys(t, {"texture", "offset", "scale"});
        // Tested before the lookup because reading a missing key from a const JSON object is
        // undefined in nlohmann::json.
        if (ok && !t.contains("texture")) ok = r.fail(it.key(), "names no \"texture\"");
        if (ok) ok = r.asset(registry, t["texture"], it.key(), slot.texture);
        if (ok && t.contains("offset")) ok = r.vec2(t["offset"], it.key(), slot.offset);
        if (ok && t.contains("scale")) ok = r.vec2(t["scale"], it.key(), slot.scale);
      } else {
        ok = r.asset(registry, t, it.key(), slot.texture);
      }
      if (ok) {
        material->setTexture(it.key(), slot.texture);
        material->setTextureOffset(it.key(), slot.offset);
        material->setTextureScale(it.key(), slot.scale);
      }
    }
  if (!ok) {
    error = r.error();
    return nullptr;
  }
  return material;
}

std::shared_ptr<Asset> loadTexture(const std::filesystem::path& dir, std::string_view name, std::string& error) {
  if (!checkName("texture", name, error)) return nullptr;
  Reader r(assetFile(dir, name));
  auto json = r.parse(error);
  if (!json) return nullptr;
  const Json& j = *json;
  bool ok = r.onlyKeys(j, {"width", "height", "filter", "wrap", "renderTexture", "depth"});
  // Depth 24 applies when the key is absent; width and height have no default, and their zeros
  // never reach a texture because both keys are required.
  int width = 0, height = 0, depth = 24;
  bool isRender = false;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Repeat;
  if (ok) ok = j.contains("width") ? r.integer(j["width"], "width", 1, Texture::kMaxSize, width) : r.fail("width", "missing");
  if (ok) ok = j.contains("height") ? r.integer(j["height"], "height", 1, Texture::kMaxSize, height) : r.fail("height", "missing");
  if (ok && j.contains("filter")) ok = enumByName(r, j["filter"], "filter", kFilterModeNames, filter);
  if (ok && j.contains("wrap")) ok = enumByName(r, j["wrap"], "wrap", kWrapModeNames, wrap);
  if (ok && j.contains("renderTexture")) {
    if (!j["renderTexture"].is_boolean()) ok = r.fail("renderTexture", "expected true or false");
    else isRender = j["renderTexture"].get<bool>();
  }
  if (ok && j.contains("depth")) {
    // The range check alone would let 17 through, so the next line narrows it to the four accepted
    // depths.
    ok = r.integer(j["depth"], "depth", 0, 32, depth);
    if (ok && depth != 0 && depth != 16 && depth != 24 && depth != 32) ok = r.fail("depth", "expected 0, 16, 24 or 32");
    // Runs after "renderTexture" has been read, wherever the keys stand in the file. Even a valid
    // depth is refused on a plain texture, so the key is not silently ignored.
    if (ok && !isRender) ok = r.fail("depth", "only render textures have a depth buffer");
  }
  if (!ok) {
    error = r.error();
    return nullptr;
  }
  std::shared_ptr<Texture> texture = isRender ? RenderTexture::make(width, height, depth) : std::make_shared<Texture>(width, height);
  texture->setFilterMode(filter);
  texture->setWrapMode(wrap);
  return texture;
}

std::shared_ptr<Asset> loadLightProbes(const std::filesystem::path& dir, std::string_view name, std::string& error) {
  if (!checkName("light probe set", name, error)) return nullptr;
  Reader r(assetFile(dir, name));
  auto json = r.parse(error);
  if (!json) return nullptr;
  const Json& j = *json;
  auto set = std::make_shared<LightProbes>();
  bool ok = r.onlyKeys(j, {"probes"});
  if (ok && !j.contains("probes")) ok = r.fail("probes", "missing");
  if (ok && !j["probes"].is_array()) ok = r.fail("probes", "expected a list");
  // An empty list is accepted and gives a set with no probes.
  if (ok)
    for (const Json& p : j["probes"]) {
      LightProbe probe;
      // The object test must come first, since the key checks that follow assume an object.
      ok = r.object(p, "probes") && r.onlyKeys(p, {"position", "sh"});
      if (ok) ok = p.contains("position") ? r.vec3(p["position"], "position", probe.position) : r.fail("position", "missing");
      // The size test is what keeps the nine indexed reads below within the array.
      if (ok && !(p.contains("sh") && p["sh"].is_array() && p["sh"].size() == 9)) ok = r.fail("sh", "expected 9 RGB coefficients");
      for (std::size_t i = 0; ok && i < 9; ++i) ok = r.vec3(p["sh"][i], "sh", probe.sh[i]);
      // Without this break the next probe would overwrite `ok` and hide the fault.
      if (!ok) break;
      set->probes.push_back(probe);
    }
  if (!ok) {
    error = r.error();
    return nullptr;
  }
  return set;
}

}  // namespace

void registerRenderAssets(AssetRegistry& registry, const std::filesystem::path& contentDir) {
  registerBuiltinShaders(registry);
  // `dir` is a copy owned by the loader, so the caller's path may go away. The registry is
  // captured by reference and must still be alive, at the same address, whenever the loader runs.
  registry.setLoader(Material::kKind, [&registry, dir = contentDir / "materials"](std::string_view name, std::string& error) {
    return loadMaterial(registry, dir, name, error);
  });
  // Textures name no other assets, so this loader needs only the folder.
  registry.setLoader(Texture::kKind, [dir = contentDir / "textures"](std::string_view name, std::string& error) {
    return loadTexture(dir, name, error);
  });
  registry.setLoader(Mesh::kKind, [&registry, dir = contentDir / "models"](std::string_view name, std::string& error) {
    return loadModel(registry, dir, name, error);
  });
  registry.setLoader(LightProbes::kKind, [dir = contentDir / "lightprobes"](std::string_view name, std::string& error) {
    return loadLightProbes(dir, name, error);
  });
}

}  // namespace engine
