/*
 * Turns authored JSON into sound groups, builds them as a tree of objects, and plays their
 * variations by name. SoundGroupSet::parse() checks the whole file and looks up each clip; a
 * manager's onCreate() then builds the tree from the set. The play calls meet in start(), which
 * picks a variation, starts a voice in the AudioWorld and records it in playing_. Voice limits,
 * stops and volume changes work from that list, so finished voices are pruned from it first.
 * world_ is set from onCreate() to onDestroy(); outside that span nothing plays.
 */
#include "engine/audio/sound_groups.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

// ---------------------------------------------------------------- authored data

namespace {

using Json = nlohmann::json;

// Reads the optional members of one JSON object, refusing unknown or mistyped ones.
class Reader {
 public:
  // Keeps references to the JSON object and the caller's error string, so both must outlive the
  // Reader. The string is also the state behind ok(), so it has to be empty at the start.
  Reader(const Json& j, std::string where, std::string& error) : j_(j), where_(std::move(where)), error_(error) {}
  bool ok() const { return error_.empty(); }
  // Keeps the first fault only, so later reads can run on without hiding it.
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = where_ + ": " + why;
    return false;
  }
  void string(const char* key, std::string& out, bool required) {
    seen_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) fail(std::string("needs \"") + key + "\"");
      return;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
      fail(std::string("\"") + key + "\" must be a non-empty string");
      return;
    }
    out = it->get<std::string>();
  }
  // An absent key leaves `out` at the default of the data struct. Both bounds are allowed, so a
  // volume of 1 passes and 1.5 is refused.
  void number(const char* key, float& out, float lo, float hi) {
    seen_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
      fail(std::string("\"") + key + "\" must be a number from " + fmt(lo) + " to " + fmt(hi));
      return;
    }
    out = it->get<float>();
  }
  void integer(const char* key, int& out, int lo, int hi) {
    seen_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) return;
    // Checked as long long before narrowing: 4294967297 would otherwise turn into 1 as an int and
    // pass for `voices`.
    if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
      fail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out = it->get<int>();
  }
  void boolean(const char* key, bool& out) {
    seen_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) return;
    if (!it->is_boolean()) {
      fail(std::string("\"") + key + "\" must be true or false");
      return;
    }
    out = it->get<bool>();
  }
  const Json* list(const char* key) {
    seen_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) return nullptr;
    if (!it->is_array()) {
      fail(std::string("\"") + key + "\" must be a list");
      return nullptr;
    }
    return &*it;
  }
  // Call last: any member not read above is a fault.
  void noOthers() {
    // Compares against the keys the readers noted, so a new field must be read before this call or
    // files that use it are refused.
    for (auto& [key, value] : j_.items())
      if (!seen_.count(key)) {
        fail("unknown field \"" + key + "\"");
        return;
      }
  }

 private:
  // Shortens a bound for messages: 100000 becomes "100000.000000", then "100000.", then "100000".
  // The decimal point stops the erase from eating zeros of the whole part.
  static std::string fmt(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const Json& j_;
  std::string where_;
  std::string& error_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace

std::shared_ptr<SoundGroupSet> SoundGroupSet::parse(std::string_view json, AssetRegistry& clips, std::string& error) {
  error.clear();
  JsonResult parsed = parseJson(json, {16u << 20, 32});
  if (!parsed || !parsed.value->is_object()) {
    error = parsed ? "not a JSON object" : parsed.error;
    return nullptr;
  }
  const Json& doc = *parsed.value;
  auto set = std::make_shared<SoundGroupSet>();
  Reader top(doc, "the file", error);
  const Json* groups = top.list("groups");
  top.noOthers();
  if (!top.ok()) return nullptr;
  // list() returns null without an error for an absent key, so the one required list is checked
  // here.
  if (!groups) {
    error = "the file: needs \"groups\"";
    return nullptr;
  }
  std::set<std::string, std::less<>> groupNames;
  for (std::size_t g = 0; g < groups->size(); ++g) {
    const Json& gj = (*groups)[g];
    std::string where = "group " + std::to_string(g);
    if (!gj.is_object()) {
      error = where + ": must be an object";
      return nullptr;
    }
    SoundGroupData group;
    if (gj.contains("name") && gj["name"].is_string()) where = "group \"" + gj["name"].get<std::string>() + "\"";
    Reader rg(gj, where, error);
    rg.string("name", group.name, true);
    rg.number("volume", group.volume, 0, 1);
    rg.boolean("music", group.music);
    rg.number("minDistance", group.minDistance, 0, 100000);
    rg.number("maxDistance", group.maxDistance, 0, 100000);
    rg.string("bus", group.bus, false);
    const Json* variations = rg.list("variations");
    rg.noOthers();
    if (!rg.ok()) return nullptr;
    if (!groupNames.insert(group.name).second) {
      error = where + ": the name is used twice";
      return nullptr;
    }
    std::set<std::string, std::less<>> variationNames;
    for (std::size_t v = 0; variations && v < variations->size(); ++v) {
      const Json& vj = (*variations)[v];
      std::string vwhere = where + ", variation " + std::to_string(v);
      if (!vj.is_object()) {
        error = vwhere + ": must be an object";
        return nullptr;
      }
      SoundVariationData variation;
      std::string clipName;
      if (vj.contains("name") && vj["name"].is_string()) vwhere = where + ", variation \"" + vj["name"].get<std::string>() + "\"";
      Reader rv(vj, vwhere, error);
      rv.string("name", variation.name, true);
      rv.string("clip", clipName, true);
      rv.number("volume", variation.volume, 0, 1);
      rv.number("pitch", variation.pitch, 0, 3);
      rv.integer("voices", variation.voices, 1, 64);
      rv.boolean("loop", variation.loop);
      rv.noOthers();
      if (!rv.ok()) return nullptr;
      if (!variationNames.insert(variation.name).second) {
        error = vwhere + ": the name is used twice in the group";
        return nullptr;
      }
      // A separate string, because text left in `error` would make the next Reader fail at once.
      std::string clipError;
      // The cast also gives null for an asset that is not an AudioClip, so both cases are refused
      // below.
      variation.clip = std::dynamic_pointer_cast<AudioClip>(clips.find(AudioClip::kKind, clipName, clipError));
      if (!variation.clip) {
        error = vwhere + ": clip \"" + clipName + "\": " + clipError;
        return nullptr;
      }
      group.variations.push_back(std::move(variation));
    }
    set->groups.push_back(std::move(group));
  }
  return set;
}

// ---------------------------------------------------------------- tree components

std::shared_ptr<AudioClip> SoundVariation::clip() const {
  AudioSource* s = source();
  return s ? s->clip() : nullptr;
}

AudioSource* SoundVariation::source() const { return getComponent<AudioSource>(); }

void SoundVariation::fields(Fields& f) {
  Component::fields(f);
  f("volume", volume);
  f("pitch", pitch);
  f("voices", voices);
  f("loop", loop);
}

std::vector<SoundVariation*> SoundGroup::variations() const {
  std::vector<SoundVariation*> out;
  for (Transform* child : transform().children())
    if (child->object().isAlive())
      if (auto* v = child->object().getComponent<SoundVariation>()) out.push_back(v);
  return out;
}

// Looked up among the children themselves, with no list made: a scene's sound groups are built
// variation by variation, each asking first whether its group has it.
SoundVariation* SoundGroup::variation(std::string_view name) const {
  for (Transform* child : transform().children())
    if (child->object().isAlive() && child->object().name() == name)
      if (auto* v = child->object().getComponent<SoundVariation>()) return v;
  return nullptr;
}

void SoundGroup::fields(Fields& f) {
  Component::fields(f);
  f("volume", volume);
  f("music", music);
  f("minDistance", minDistance);
  f("maxDistance", maxDistance);
  f("bus", bus);
}

// ---------------------------------------------------------------- the manager

SoundGroupManager* SoundGroupManager::current() {
  Runtime* r = Runtime::currentOrNull();
  return r ? current(*r) : nullptr;
}

SoundGroupManager* SoundGroupManager::current(const Runtime& runtime) { return runtime.findObjectOfType<SoundGroupManager>(); }

SoundGroupManager* SoundGroupManager::create(Runtime& runtime, std::shared_ptr<SoundGroupSet> groups) {
  Object* root = runtime.createObject(kRootName, nullptr, false);
  auto* manager = root->addComponent<SoundGroupManager>();
  manager->groups_ = std::move(groups);
  // Activated last: onCreate() is the only place that builds from groups_, so the set has to be in
  // place before it runs.
  root->setActive(true);
  return manager;
}

// Values loaded here do not go through the setters, so onCreate() does the clamping. The mute
// state is not among them.
void SoundGroupManager::fields(Fields& f) {
  Component::fields(f);
  f("groups", groups_);
  f("use", use_);
  f("masterVolume", masterVolume_);
  f("playlistMasterVolume", playlistMasterVolume_);
}

void SoundGroupManager::onCreate() {
  world_ = &AudioWorld::of(runtime());
  // Non-finite values become 1 before clamping, so NaN does not reach the volume product; a loaded
  // 1.5 becomes 1 and -0.5 becomes 0.
  masterVolume_ = clamp01(std::isfinite(masterVolume_) ? masterVolume_ : 1.0f);
  playlistMasterVolume_ = clamp01(std::isfinite(playlistMasterVolume_) ? playlistMasterVolume_ : 1.0f);
  if (groups_) build(*groups_);
}

void SoundGroupManager::onDestroy() {
  // Has to run while world_ is still set, or the voices would be dropped from playing_ without
  // being stopped.
  stopAll();
  world_ = nullptr;
}

void SoundGroupManager::build(const SoundGroupSet& set) {
  for (const SoundGroupData& data : set.groups) {
    if (!use_.empty() && std::find(use_.begin(), use_.end(), data.name) == use_.end()) continue;
    // For example, if the scene has "fx" with "paper" and the set gives it "paper" and "door",
    // only "door" is added.
    SoundGroup* g = group(data.name);
    if (!g) {
      g = makeGroup(data.name);
      g->volume = data.volume;
      g->music = data.music;
      g->minDistance = data.minDistance;
      g->maxDistance = data.maxDistance;
      g->bus = data.bus;
    }
    // A group the scene already has keeps its settings and variations; authored ones it lacks join it.
    for (const SoundVariationData& v : data.variations)
      if (!g->variation(v.name)) addVariationObject(*g, v);
  }
}

SoundGroup* SoundGroupManager::makeGroup(std::string_view name) {
  Object* o = runtime().createObject(std::string(name), &object());
  auto* g = o->addComponent<SoundGroup>();
  g->setTypeName("SoundGroup");
  return g;
}

void SoundGroupManager::addVariationObject(SoundGroup& group, const SoundVariationData& data) {
  Object* o = runtime().createObject(data.name, &group.object(), false);
  auto* source = o->addComponent<AudioSource>();
  source->setTypeName("AudioSource");
  source->setPlayOnAwake(false);  // the clip holder never plays by itself
  source->setClip(data.clip);
  auto* v = o->addComponent<SoundVariation>();
  v->setTypeName("SoundVariation");
  v->volume = data.volume;
  v->pitch = data.pitch;
  v->voices = data.voices;
  v->loop = data.loop;
  // Activated last, so the source already has play-on-awake off and its clip set.
  o->setActive(true);
}

std::vector<SoundGroup*> SoundGroupManager::groups() const {
  std::vector<SoundGroup*> out;
  for (Transform* child : transform().children())
    if (child->object().isAlive())
      if (auto* g = child->object().getComponent<SoundGroup>()) out.push_back(g);
  return out;
}

SoundGroup* SoundGroupManager::group(std::string_view name) const {
  for (Transform* child : transform().children())  // as SoundGroup::variation, with no list made
    if (child->object().isAlive() && child->object().name() == name)
      if (auto* g = child->object().getComponent<SoundGroup>()) return g;
  return nullptr;
}

SoundGroup* SoundGroupManager::groupOrLog(std::string_view name) const {
  SoundGroup* g = group(name);
  if (!g) log::warnOnce("soundgroup:" + std::string(name), "Sound group \"" + std::string(name) + "\" does not exist");
  return g;
}

// Const because the queries call it; playing_ is mutable for that. Without pruning, a finished
// sound would go on holding one of its variation's voices, and with `voices` at 1 the variation
// could not play again.
void SoundGroupManager::prune() const {
  std::erase_if(playing_, [this](const Playing& p) {
    // With no world there are no voices to keep, so the list is emptied; isGroupPlaying() relies
    // on this.
    if (!world_) return true;
    // A variation that went (removed, or its tree destroyed) takes its sounds with it.
    if (!p.variation) world_->stop(p.voice);
    return !p.variation || !world_->isAlive(p.voice);
  });
}

// Counts records as they stand, so prune() has to run first, as it does in start().
int SoundGroupManager::busyVoices(const SoundVariation& v) const {
  int n = 0;
  for (const Playing& p : playing_)
    if (p.variation.get() == &v) ++n;
  return n;
}

// Recomputes everything from the current group, variation and manager, so the same method serves a
// new voice and a refresh. The clip is left unset, and start() fills it in.
VoiceSettings SoundGroupManager::settingsFor(const Playing& p) const {
  VoiceSettings s;
  SoundVariation* v = p.variation.get();
  SoundGroup* g = p.group.get();
  float master = g && g->music ? playlistMasterVolume_ : masterVolume_;
  // A request of 0.5 on a variation at 0.8, in a group at 0.5 with master 1, gives 0.2. The
  // component volumes are public fields and may hold values outside 0 to 1, so each is clamped
  // before the product.
  s.volume = clamp01(p.volume * (v ? clamp01(v->volume) : 1.0f) * (g ? clamp01(g->volume) : 1.0f) * master);
  s.pitch = v ? clamp(v->pitch, 0.0f, 3.0f) : 1.0f;
  s.loop = v && v->loop;
  s.mute = muted_;
  s.spatialBlend = p.spatial ? 1.0f : 0.0f;
  if (g) {
    s.minDistance = g->minDistance;
    s.maxDistance = g->maxDistance;
    s.bus = g->bus;
  }
  return s;
}

// The play calls all end here: 2D passes no object, playAt() an object and its position,
// playAtPosition() only a position. A record is added once the world has given a voice, so a
// refused play does not count against the limits.
bool SoundGroupManager::start(std::string_view groupName, std::string_view variationName, float volume, Object* at, Vec3 position,
                              bool spatial) {
  if (!world_) return false;
  SoundGroup* g = groupOrLog(groupName);
  if (!g) return false;
  prune();
  SoundVariation* chosen = nullptr;
  if (!variationName.empty()) {
    chosen = g->variation(variationName);
    if (!chosen) {
      log::warnOnce("soundvariation:" + std::string(groupName) + "/" + std::string(variationName),
                    "Sound group \"" + std::string(groupName) + "\" has no variation \"" + std::string(variationName) + "\"");
      return false;
    }
    // A limit of 0 or less, possible from a scene or code, counts as 1. When the named variation
    // is full, no other is tried in its place.
    if (busyVoices(*chosen) >= std::max(1, chosen->voices) || !chosen->clip()) return false;
  } else {
    // Only variations with a clip and a free voice take part: with three variations and one busy,
    // the pick is between the other two. When none is free, no random number is drawn.
    std::vector<SoundVariation*> free;
    for (SoundVariation* v : g->variations())
      if (v->clip() && busyVoices(*v) < std::max(1, v->voices)) free.push_back(v);
    if (free.empty()) return false;
    chosen = free[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(free.size())))];
  }
  // The voice stays 0 until the world assigns one, because settingsFor() needs the rest of the
  // record first. A voice still 0 after that means the start failed.
  Playing p{0, Ref<SoundVariation>(chosen), Ref<SoundGroup>(g), Ref<Object>(at), std::isfinite(volume) ? clamp01(volume) : 1.0f, spatial};
  VoiceSettings s = settingsFor(p);
  s.clip = chosen->clip();
  p.voice = world_->start(s, 0, at, position);
  if (!p.voice) return false;
  playing_.push_back(std::move(p));
  return true;
}

bool SoundGroupManager::play(std::string_view group, float volume, std::string_view variation) {
  return start(group, variation, volume, nullptr, {}, false);
}

bool SoundGroupManager::playAt(std::string_view group, Object& at, float volume, std::string_view variation) {
  return start(group, variation, volume, &at, at.transform().position(), true);
}

bool SoundGroupManager::playAt(std::string_view group, Transform& at, float volume, std::string_view variation) {
  return playAt(group, at.object(), volume, variation);
}

bool SoundGroupManager::playAtPosition(std::string_view group, Vec3 position, float volume, std::string_view variation) {
  return start(group, variation, volume, nullptr, position, true);
}

template <class Pred>
void SoundGroupManager::stopWhere(Pred pred) {
  // Pruned first, so the predicate sees only records whose variation and voice still live. The
  // predicate must not start or stop sounds, since playing_ is being erased from while it runs.
  prune();
  std::erase_if(playing_, [&](const Playing& p) {
    if (!pred(p)) return false;
    if (world_) world_->stop(p.voice);
    return true;
  });
}

void SoundGroupManager::stopAllAt(const Object& at) {
  // Sounds played in 2D or at a fixed position hold no object, so they never match.
  stopWhere([&](const Playing& p) { return p.at.get() == &at; });
}

void SoundGroupManager::stopGroupAt(std::string_view group, const Object& at) {
  SoundGroup* g = groupOrLog(group);
  if (!g) return;
  stopWhere([&](const Playing& p) { return p.at.get() == &at && p.group.get() == g; });
}

void SoundGroupManager::stopGroup(std::string_view group) {
  SoundGroup* g = groupOrLog(group);
  if (!g) return;
  stopWhere([&](const Playing& p) { return p.group.get() == g; });
}

void SoundGroupManager::stopAll() {
  stopWhere([](const Playing&) { return true; });
}

bool SoundGroupManager::isGroupPlaying(std::string_view group) const {
  SoundGroup* g = group.empty() ? nullptr : this->group(group);
  if (!g) return false;
  prune();
  // world_ needs no check: without a world prune() has emptied the list, so the lambda does not
  // run.
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Playing& p) { return p.group.get() == g && world_->isPlaying(p.voice); });
}

int SoundGroupManager::activeVoices(std::string_view group) const {
  SoundGroup* g = this->group(group);
  if (!g) return 0;
  prune();
  return static_cast<int>(std::count_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.group.get() == g; }));
}

int SoundGroupManager::totalVoices(std::string_view group) const {
  SoundGroup* g = this->group(group);
  if (!g) return 0;
  int n = 0;
  // Uses the same minimum as start(): limits of 2, 0 and 3 add up to 2 + 1 + 3 = 6.
  for (SoundVariation* v : g->variations()) n += std::max(1, v->voices);
  return n;
}

bool SoundGroupManager::addVariation(std::string_view groupName, std::string_view name, std::shared_ptr<AudioClip> clip, float volume,
                                     float pitch) {
  if (name.empty() || !clip) {
    log::warn("Sound group \"{}\": a variation needs a name and a clip", groupName);
    return false;
  }
  SoundGroup* g = group(groupName);
  if (!g) {
    log::warn("Sound group \"{}\" does not exist; made it for variation \"{}\"", groupName, name);
    g = makeGroup(groupName);
  }
  volume = std::isfinite(volume) ? clamp01(volume) : 1.0f;
  pitch = std::isfinite(pitch) ? clamp(pitch, 0.0f, 3.0f) : 1.0f;
  if (SoundVariation* existing = g->variation(name)) {
    // Stopped first, because those sounds were started with the old clip. `voices` and `loop` of
    // the existing variation are kept.
    stopWhere([&](const Playing& p) { return p.variation.get() == existing; });
    existing->volume = volume;
    existing->pitch = pitch;
    if (AudioSource* s = existing->source()) s->setClip(std::move(clip));
    return true;
  }
  // The new variation gets one voice, and `loop` stays at its default of false.
  addVariationObject(*g, SoundVariationData{std::string(name), std::move(clip), volume, pitch, 1});
  return true;
}

bool SoundGroupManager::removeVariation(std::string_view groupName, std::string_view name) {
  SoundGroup* g = group(groupName);
  SoundVariation* v = g ? g->variation(name) : nullptr;
  if (!v) return false;
  // Stopped while the variation still exists, since the match compares against its pointer.
  stopWhere([&](const Playing& p) { return p.variation.get() == v; });
  runtime().destroy(&v->object());
  return true;
}

// Pushes current settings to the playing voices. Writing a group's or variation's volume directly
// calls nothing here, so such a change reaches voices already playing at the next refresh.
void SoundGroupManager::refreshVoices() {
  if (!world_) return;
  prune();
  for (const Playing& p : playing_) world_->configure(p.voice, settingsFor(p));
}

void SoundGroupManager::muteEverything() {
  // Sounds started while muted_ is set are muted as well, through settingsFor(), and are heard
  // after unmuting if they still play.
  muted_ = true;
  refreshVoices();
}

void SoundGroupManager::unmuteEverything() {
  muted_ = false;
  refreshVoices();
}

void SoundGroupManager::setMasterVolume(float volume) {
  // Groups marked `music` are unaffected, as settingsFor() takes the other master for them.
  masterVolume_ = std::isfinite(volume) ? clamp01(volume) : 1.0f;
  refreshVoices();
}

void SoundGroupManager::setPlaylistMasterVolume(float volume) {
  playlistMasterVolume_ = std::isfinite(volume) ? clamp01(volume) : 1.0f;
  refreshVoices();
}

}  // namespace engine
