#include "engine/platform/preferences.h"

// File formats (JSON, one object):
//   plain:    {"format": "horror-preferences", "version": 1,
//              "values": {"KEY": {"int": 5} | {"float": 0.5} | {"floatBits": N} | {"string": "s"} | {"bytes": "base64"}}}
//   obscured: {"format": "horror-obscured-preferences", "version": 1, "values": {"KEY": "base64"},
//              "kept": {"KEY": ["base64", ...]}}   ("kept" only when some value did not open)
// Floats that JSON cannot hold (NaN, infinities) are kept as their bits; strings that are not UTF-8
// as base64 bytes, so every value reads back exactly.
//
// Obscured values: XChaCha20-Poly1305 (libsodium's AEAD) over a type byte and the value bytes,
// with the key name as associated data (a value copied to another key does not open), a fresh
// random nonce per write; stored as base64(nonce || ciphertext). The key is BLAKE2b of the secret,
// keyed with the store's own context string. A value that does not open reads as the default and
// the store logs them once; its text is never thrown away by a write. When the game sets such a
// key, the new value goes to "values" and the text that did not open to "kept" (the newest few). On
// reading, a key's newest text that opens is its value: so after a run with a wrong secret in the
// settings, the right secret finds every value it stored, and a key with an edited value still
// stores what the game sets. Only deleting the key drops its texts.

#include <sodium.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kPlainFormat = "horror-preferences";
constexpr std::string_view kObscuredFormat = "horror-obscured-preferences";
// A store file is three levels deep.
constexpr JsonLimits kStoreJsonLimits{4u << 20, 8};

void initSodium() {
  static const int once = sodium_init();
  (void)once;
}

std::string toBase64(std::string_view bytes) {
  initSodium();
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

bool fromBase64(std::string_view text, std::string& out) {
  initSodium();
  out.resize(text.size() / 4 * 3 + 3);
  std::size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  out.resize(len);
  return true;
}

std::uint32_t floatBits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

float floatFromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

// The value's bytes for encryption: a type byte, then the payload.
std::string packEntry(const std::variant<std::int32_t, float, std::string>& v) {
  std::string out;
  if (auto* i = std::get_if<std::int32_t>(&v)) {
    out.push_back('i');
    auto u = static_cast<std::uint32_t>(*i);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(u >> (8 * k)));
  } else if (auto* f = std::get_if<float>(&v)) {
    out.push_back('f');
    std::uint32_t u = floatBits(*f);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(u >> (8 * k)));
  } else {
    out.push_back('s');
    out += std::get<std::string>(v);
  }
  return out;
}

bool unpackEntry(std::string_view bytes, std::variant<std::int32_t, float, std::string>& v) {
  if (bytes.empty()) return false;
  auto word = [&] {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1 + k])) << (8 * k);
    return u;
  };
  switch (bytes[0]) {
    case 'i':
      if (bytes.size() != 5) return false;
      v = static_cast<std::int32_t>(word());
      return true;
    case 'f':
      if (bytes.size() != 5) return false;
      v = floatFromBits(word());
      return true;
    case 's':
      v = std::string(bytes.substr(1));
      return true;
    default:
      return false;
  }
}

bool fitsInt32(const json& x) {
  if (x.is_number_unsigned()) return x.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  return x.is_number_integer() && x.get<std::int64_t>() >= INT32_MIN && x.get<std::int64_t>() <= INT32_MAX;
}

std::string associatedData(std::string_view key) { return std::string("horror-obscured-v1:") + std::string(key); }

bool checkHeader(const json& doc, std::string_view format, std::string& error) {
  if (!doc.is_object()) return error = "not a JSON object", false;
  auto f = doc.find("format");
  auto v = doc.find("version");
  if (f == doc.end() || !f->is_string() || f->get<std::string>() != format) return error = "not a " + std::string(format) + " file", false;
  if (v == doc.end() || !v->is_number_integer() || v->get<int>() != 1) return error = "unknown version", false;
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) return error = "no values", false;
  return true;
}

}  // namespace

// ---- PreferenceStore ----

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::open(const std::filesystem::path& file, FileWriter& writer) {
  file_ = file;
  writer_ = &writer;
  values_.clear();
  dirty_ = false;
  blocked_ = false;
  removeStaleTemporaries(file);
  // Bytes still queued in this process are newer than the file.
  std::string bytes;
  if (auto queued = writer.pending(file)) {
    bytes = std::move(*queued);
  } else {
    ReadResult r = readFile(file, 4u << 20);
    if (r.status == ReadStatus::Missing) return true;
    if (r.ok()) bytes = std::move(r.bytes);
    else {
      log::error("The {} file could not be read ({}); using the defaults", label(), r.error);
      if (auto aside = moveAside(file)) log::warn("The unreadable {} file was kept as {}", label(), aside->string());
      else blocked_ = true;
      return false;
    }
  }
  std::string error;
  Map parsed;
  if (!parse(bytes, parsed, error)) {
    log::error("The {} file {} is malformed ({}); using the defaults", label(), file.string(), log::printable(error, 1000));
    if (auto aside = moveAside(file)) log::warn("The malformed {} file was kept as {}", label(), aside->string());
    else blocked_ = true;
    return false;
  }
  values_ = std::move(parsed);
  return true;
}

const PreferenceStore::Stored* PreferenceStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.readable) return nullptr;
  return &it->second;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  const Stored* s = find(key);
  if (!s) return defaultValue;
  auto* v = std::get_if<std::int32_t>(&s->value);
  return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  const Stored* s = find(key);
  if (!s) return defaultValue;
  auto* v = std::get_if<float>(&s->value);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  const Stored* s = find(key);
  if (!s) return std::string(defaultValue);
  auto* v = std::get_if<std::string>(&s->value);
  return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

template <class T>
void PreferenceStore::set(std::string_view key, T&& value) {
  using V = std::decay_t<T>;
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), Stored{Entry(std::in_place_type<V>, std::forward<T>(value)), {}, true});
    dirty_ = true;
    return;
  }
  Stored& s = it->second;
  if (s.readable) {
    if (auto* old = std::get_if<V>(&s.value)) {
      // Same bits: nothing to write (a float compares by bits, so NaN and -0 count as changes).
      if constexpr (std::is_same_v<V, float>) {
        if (floatBits(*old) == floatBits(value)) return;
      } else if (*old == value) {
        return;
      }
      *old = std::forward<T>(value);
      dirty_ = true;
      return;
    }
  }
  if (!s.readable && !s.opaque.empty())
    log::warnOnce("kept:" + file_.string(),
                  fmt::format("The {} value \"{}\" that could not be read is set now; what was stored is kept beside the "
                              "new value", label(), log::printable(key)));
  s.value.template emplace<V>(std::forward<T>(value));
  s.readable = true;
  dirty_ = true;
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, static_cast<std::int32_t>(value)); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) {
  // In place when the key already holds a string: no temporary, and the old buffer is reused.
  auto it = values_.find(key);
  if (it != values_.end() && it->second.readable)
    if (auto* old = std::get_if<std::string>(&it->second.value)) {
      if (*old == value) return;
      old->assign(value);
      dirty_ = true;
      return;
    }
  set(key, std::string(value));
}

void PreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::save() {
  if (!dirty_) return true;
  if (!writer_) {
    dirty_ = false;
    return true;
  }
  if (blocked_) {
    // The unreadable file could not be moved away before; try again, never write over it.
    if (!moveAside(file_)) {
      std::error_code ec;
      if (std::filesystem::exists(file_, ec)) return false;
    }
    blocked_ = false;
  }
  writer_->write(file_, serialize(values_));
  dirty_ = false;
  ++saves_;
  return true;
}

// The file is written directly, to the very bytes the JSON library writes for the document built
// as a tree (tab indents, keys in order): a store is written in a frame where something happened
// (a journal entry found, a task done), and building the tree cost 20-50 us there. A key that is
// not UTF-8 is stored under a base64 name, which sorts elsewhere: that store goes through the tree.
std::string PreferenceStore::serialize(const Map& values) const {
  for (auto& [key, s] : values)
    if (!isValidUtf8(key)) return serializeThroughTree(values);
  std::string out;
  out.reserve(96 + 48 * values.size());
  out += "{\n\t\"format\": ";
  appendJsonString(out, kPlainFormat);
  out += ",\n\t\"values\": ";
  if (values.empty()) out += "{}";
  else {
    out += "{\n";
    char number[64];
    bool first = true;
    for (auto& [key, s] : values) {
      if (!first) out += ",\n";
      first = false;
      out += "\t\t";
      appendJsonString(out, key);
      out += ": {\n\t\t\t";
      if (auto* i = std::get_if<std::int32_t>(&s.value)) {
        out += "\"int\": ";
        out.append(number, std::to_chars(number, number + sizeof number, *i).ptr);
      } else if (auto* f = std::get_if<float>(&s.value)) {
        if (std::isfinite(*f)) {
          out += "\"float\": ";
          out.append(number, nlohmann::detail::to_chars(number, number + sizeof number, static_cast<double>(*f)));  // the library's own digits
        } else {
          out += "\"floatBits\": ";
          out.append(number, std::to_chars(number, number + sizeof number, floatBits(*f)).ptr);
        }
      } else {
        const auto& str = std::get<std::string>(s.value);
        if (isValidUtf8(str)) {
          out += "\"string\": ";
          appendJsonString(out, str);
        } else {
          out += "\"bytes\": ";
          appendJsonString(out, toBase64(str));
        }
      }
      out += "\n\t\t}";
    }
    out += "\n\t}";
  }
  out += ",\n\t\"version\": 1\n}\n";
  return out;
}

std::string PreferenceStore::serializeThroughTree(const Map& values) {
  json out = json::object();
  for (auto& [key, s] : values) {
    json v;
    if (auto* i = std::get_if<std::int32_t>(&s.value)) v["int"] = *i;
    else if (auto* f = std::get_if<float>(&s.value)) {
      if (std::isfinite(*f)) v["float"] = *f;
      else v["floatBits"] = floatBits(*f);
    } else {
      const auto& str = std::get<std::string>(s.value);
      if (isValidUtf8(str)) v["string"] = str;
      else v["bytes"] = toBase64(str);
    }
    out[isValidUtf8(key) ? key : "base64:" + toBase64(key)] = std::move(v);
  }
  json doc = {{"format", kPlainFormat}, {"version", 1}, {"values", std::move(out)}};
  return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

namespace {
bool decodeKey(const std::string& stored, std::string& key) {
  if (stored.rfind("base64:", 0) == 0) return fromBase64(std::string_view(stored).substr(7), key);
  key = stored;
  return true;
}
}  // namespace

bool PreferenceStore::parse(std::string_view bytes, Map& values, std::string& error) const {
  JsonResult parsed = parseJson(bytes, kStoreJsonLimits);
  if (!parsed) return error = "not valid JSON (" + parsed.error + ")", false;
  json& doc = *parsed.value;
  if (!checkHeader(doc, kPlainFormat, error)) return false;
  for (auto& [storedKey, v] : doc["values"].items()) {
    std::string key;
    if (!decodeKey(storedKey, key)) return error = "bad key \"" + storedKey + "\"", false;
    if (!v.is_object() || v.size() != 1) return error = "bad value for \"" + storedKey + "\"", false;
    auto only = v.begin();
    const std::string& type = only.key();
    const json& x = only.value();
    Stored s;
    if (type == "int" && fitsInt32(x))
      s.value = static_cast<std::int32_t>(x.get<std::int64_t>());
    else if (type == "float" && x.is_number() && std::fabs(x.get<double>()) <= FLT_MAX)
      s.value = static_cast<float>(x.get<double>());
    else if (type == "floatBits" && x.is_number_unsigned() && x.get<std::uint64_t>() <= UINT32_MAX)
      s.value = floatFromBits(static_cast<std::uint32_t>(x.get<std::uint64_t>()));
    else if (type == "string" && x.is_string())
      s.value = x.get<std::string>();
    else if (type == "bytes" && x.is_string()) {
      std::string raw;
      if (!fromBase64(x.get<std::string>(), raw)) return error = "bad bytes for \"" + storedKey + "\"", false;
      s.value = std::move(raw);
    } else
      return error = "bad value for \"" + storedKey + "\"", false;
    values.insert_or_assign(std::move(key), std::move(s));
  }
  return true;
}

// ---- ObscuredStore ----

ObscuredStore::ObscuredStore() { setSecret({}); }

ObscuredStore::~ObscuredStore() {
  if (!key_.empty()) sodium_memzero(key_.data(), key_.size());
}

void ObscuredStore::setSecret(std::string_view secret) {
  initSodium();
  static constexpr std::string_view context = "horror obscured preferences v1";
  key_.assign(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, 0);
  crypto_generichash(key_.data(), key_.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     reinterpret_cast<const unsigned char*>(context.data()), context.size());
}

std::string ObscuredStore::serialize(const Map& values) const {
  json out = json::object(), kept = json::object();
  for (auto& [key, s] : values) {
    std::string name = isValidUtf8(key) ? key : "base64:" + toBase64(key);
    // A value that did not open stands in "values" until the key is set; then the new value does
    // and the old text moves to "kept" (see the file format above).
    auto unopened = s.opaque.begin();
    if (!s.readable && unopened != s.opaque.end()) out[name] = *unopened++;
    else out[name] = seal(key, s.value);
    if (unopened != s.opaque.end()) kept[name] = json(std::vector<std::string>(unopened, s.opaque.end()));
  }
  json doc = {{"format", kObscuredFormat}, {"version", 1}, {"values", std::move(out)}};
  if (!kept.empty()) doc["kept"] = std::move(kept);
  return doc.dump(1, '\t') + "\n";
}

std::string ObscuredStore::seal(std::string_view key, const Entry& value) const {
  std::string plain = packEntry(value);
  std::string ad = associatedData(key);
  std::string box(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
  unsigned long long len = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &len,
                                             reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                             reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nullptr, nonce,
                                             key_.data());
  sodium_memzero(plain.data(), plain.size());
  return toBase64(box);
}

bool ObscuredStore::unseal(std::string_view key, const std::string& sealed, Entry& value) const {
  std::string box;
  constexpr std::size_t overhead = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES;
  if (!fromBase64(sealed, box) || box.size() < overhead) return false;
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
  std::string plain(box.size() - overhead, '\0');
  unsigned long long len = 0;
  std::string ad = associatedData(key);
  bool opened = false;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(plain.data()), &len, nullptr, nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
          box.size() - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, reinterpret_cast<const unsigned char*>(ad.data()),
          ad.size(), nonce, key_.data()) == 0) {
    plain.resize(static_cast<std::size_t>(len));
    opened = unpackEntry(plain, value);
  }
  sodium_memzero(plain.data(), plain.size());
  return opened;
}

bool ObscuredStore::parse(std::string_view bytes, Map& values, std::string& error) const {
  JsonResult parsed = parseJson(bytes, kStoreJsonLimits);
  if (!parsed) return error = "not valid JSON (" + parsed.error + ")", false;
  json& doc = *parsed.value;
  if (!checkHeader(doc, kObscuredFormat, error)) return false;
  const json noneKept = json::object();
  auto keptIt = doc.find("kept");
  const json& kept = keptIt == doc.end() ? noneKept : *keptIt;
  if (!kept.is_object()) return error = "\"kept\" is not an object", false;
  std::string unreadable;  // the keys that did not open, for one log line
  int unreadableCount = 0;
  for (auto& [storedKey, v] : doc["values"].items()) {
    std::string key;
    if (!decodeKey(storedKey, key)) return error = "bad key \"" + storedKey + "\"", false;
    if (!v.is_string()) return error = "bad value for \"" + storedKey + "\"", false;
    std::vector<std::string> texts{v.get<std::string>()};
    if (auto k = kept.find(storedKey); k != kept.end()) {
      if (!k->is_array()) return error = "bad kept values for \"" + storedKey + "\"", false;
      for (auto& t : *k) {
        if (!t.is_string()) return error = "bad kept values for \"" + storedKey + "\"", false;
        texts.push_back(t.get<std::string>());
      }
    }
    // The newest text that opens is the value; those that do not are kept (the newest few).
    Stored s;
    s.readable = false;
    for (std::string& text : texts) {
      Entry older;
      bool opens = unseal(key, text, s.readable ? older : s.value);
      if (opens && !s.readable) s.readable = true;
      else if (!opens && s.opaque.size() < kMaxKept) s.opaque.push_back(std::move(text));
    }
    if (!s.readable) {
      if (++unreadableCount <= 12) unreadable += (unreadable.empty() ? "\"" : ", \"") + log::printable(key, 60) + "\"";
      else if (unreadableCount == 13) unreadable += ", ...";
    }
    values.insert_or_assign(std::move(key), std::move(s));
  }
  if (unreadableCount > 0)
    log::warnOnce("obscured:" + unreadable,
                  fmt::format("{} obscured value(s) could not be read (a wrong preferences.obscuredKey or an edited file) and "
                              "count as unset; their stored text is kept: {}",
                              unreadableCount, unreadable));
  return true;
}

}  // namespace engine
