#pragma once
// Reading the render module's asset files (materials, textures, light probes, models): JSON with
// `//` comments, checked key by key; the first fault reads "FILE: "KEY": what is wrong". Private to
// engine/render.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/asset.h"
#include "engine/data/asset_files.h"
#include "engine/data/fields.h"
#include "engine/platform/json.h"
#include "engine/scene/math.h"

namespace engine::asset_reader {

using Json = nlohmann::json;

// Reads one asset file; each check reports "FILE: KEY: what is wrong" and stops the load.
class Reader {
 public:
  explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

  // Asset files are small; a larger one is refused before it is read.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  std::optional<Json> parse(std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(file_, kMaxBytes, bytes, error)) {
      // Asked only when the read failed: the common case costs one lookup of the path.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file_, ec)) error = file_.string() + ": file not found";
      return std::nullopt;
    }
    JsonResult parsed = parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  {kMaxBytes, 32, /*comments=*/true});
    if (!parsed || !parsed.value->is_object()) {
      error = file_.string() + ": not a JSON object" + (parsed ? "" : " (" + parsed.error + ")");
      return std::nullopt;
    }
    return std::move(*parsed.value);
  }

  bool fail(std::string_view key, std::string_view what) {
    if (error_.empty()) error_ = file_.string() + ": \"" + std::string(key) + "\": " + std::string(what);
    return false;
  }
  const std::string& error() const { return error_; }

  bool onlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (std::string_view k : keys) known = known || it.key() == k;
      if (!known) return fail(it.key(), "unknown key");
    }
    return true;
  }

  bool number(const Json& v, std::string_view key, float& out) {
    if (!v.is_number()) return fail(key, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) return fail(key, "expected a finite number");
    out = static_cast<float>(d);
    return true;
  }

  bool integer(const Json& v, std::string_view key, int lo, int hi, int& out) {
    if (!v.is_number_integer()) return fail(key, "expected a whole number");
    auto i = v.get<long long>();
    if (i < lo || i > hi) return fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<int>(i);
    return true;
  }

  // `min` to `max` numbers into out[0..], the rest left as they are.
  bool numbers(const Json& v, std::string_view key, std::size_t min, std::size_t max, float* out) {
    if (!v.is_array() || v.size() < min || v.size() > max)
      return fail(key, "expected " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!number(v[i], key, out[i])) return false;
    return true;
  }

  bool color(const Json& v, std::string_view key, Color& out) {
    float c[4] = {0, 0, 0, 1};
    if (!numbers(v, key, 3, 4, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }

  bool vec2(const Json& v, std::string_view key, Vec2& out) {
    float c[2] = {0, 0};
    if (!numbers(v, key, 2, 2, c)) return false;
    out = {c[0], c[1]};
    return true;
  }

  bool vec3(const Json& v, std::string_view key, Vec3& out) {
    float c[3] = {0, 0, 0};
    if (!numbers(v, key, 3, 3, c)) return false;
    out = {c[0], c[1], c[2]};
    return true;
  }

  bool vec4(const Json& v, std::string_view key, Vec4& out) {
    float c[4] = {0, 0, 0, 0};
    if (!numbers(v, key, 2, 4, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }

  bool string(const Json& v, std::string_view key, std::string& out) {
    if (!v.is_string()) return fail(key, "expected a string");
    out = v.get<std::string>();
    return true;
  }

  bool object(const Json& v, std::string_view key) { return v.is_object() || fail(key, "expected an object"); }

  // An asset this file names, from the registry (which may load it in turn).
  template <class T>
  bool asset(AssetRegistry& registry, const Json& v, std::string_view key, std::shared_ptr<T>& out) {
    std::string name;
    if (!string(v, key, name)) return false;
    std::string error;
    out = std::dynamic_pointer_cast<T>(registry.find(T::kKind, name, error));
    if (!out) return fail(key, error.empty() ? "no " + std::string(T::kKind) + " named \"" + name + "\"" : error);
    return true;
  }

 private:
  std::filesystem::path file_;
  std::string error_;
};

template <class E>
bool enumByName(Reader& r, const Json& v, std::string_view key, const EnumNames<E>& names, E& out) {
  std::string text;
  if (!r.string(v, key, text)) return false;
  for (auto& [n, value] : names)
    if (n == text) {
      out = value;
      return true;
    }
  return r.fail(key, "unknown value \"" + text + "\"");
}

inline std::filesystem::path assetFile(const std::filesystem::path& dir, std::string_view name) {
  return dir / (std::string(name) + ".json");
}

inline bool checkName(std::string_view kind, std::string_view name, std::string& error) {
  if (isSafeAssetName(name)) return true;
  // Built by appending: GCC 12 misreads `"literal" + std::string` here as an overlapping copy.
  error.assign(1, '"').append(name).append("\" is not a usable ").append(kind).append(" name");
  return false;
}

}  // namespace engine::asset_reader
