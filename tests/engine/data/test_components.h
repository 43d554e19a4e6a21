#pragma once
// Small component classes that exercise every kind of scene-set field, for the data tests.
#include <array>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/data/mesh.h"

namespace datatest {

enum class Mood { Calm = 0, Angry = 3, Scared = 7 };
inline const engine::EnumNames<Mood> kMoodNames{{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Scared", Mood::Scared}};

// A texture stand-in: an asset of another kind than meshes.
class Picture : public engine::Asset {
 public:
  static constexpr const char* kKind = "texture";
};

class Lamp : public engine::Component {
 public:
  float intensity = 1;
  void fields(engine::Fields& f) override { f("intensity", intensity); }
};

class Sound : public engine::Component {
 public:
  float volume = 1;
  void fields(engine::Fields& f) override { f("volume", volume); }
};

class Everything : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  engine::Vec2 v2{};
  engine::Vec3 v3{};
  engine::Vec4 v4{};
  engine::Color tint{};
  engine::Quat turn{};
  Mood mood = Mood::Calm;
  engine::Ref<engine::Object> target;
  engine::Ref<Lamp> lamp;
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<Picture> picture;
  std::vector<int> numbers;
  std::array<engine::Vec3, 2> pair{};
  std::vector<engine::Ref<engine::Object>> waypoints;
  std::vector<std::string> names;

  void fields(engine::Fields& f) override {
    f("flag", flag);
    f("count", count);
    f("speed", speed);
    f("precise", precise);
    f("label", label);
    f("v2", v2);
    f("v3", v3);
    f("v4", v4);
    f("tint", tint);
    f("turn", turn);
    f("mood", mood, kMoodNames);
    f("target", target);
    f("lamp", lamp);
    f("mesh", mesh);
    f("picture", picture);
    f("numbers", numbers);
    f("pair", pair);
    f("waypoints", waypoints);
    f("names", names);
  }
};

// Holds references to its own tree and to the outside, for prefab remapping.
class Holder : public engine::Component {
 public:
  engine::Ref<engine::Object> other;
  engine::Ref<Lamp> lamp;
  std::vector<engine::Ref<engine::Object>> list;
  int hits = 0;
  void fields(engine::Fields& f) override {
    f("other", other);
    f("lamp", lamp);
    f("list", list);
    f("hits", hits);
  }
};

// Writes its hooks into a shared journal ("create A", "start A", ...) and what it saw at create.
class Recorder : public engine::Component {
 public:
  static std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
  }
  std::string label;
  engine::Ref<engine::Object> friendObject;
  bool sawFriendAtCreate = false;
  void fields(engine::Fields& f) override {
    f("label", label);
    f("friend", friendObject);
  }
  void onCreate() override {
    sawFriendAtCreate = static_cast<bool>(friendObject);
    journal().push_back("create " + label);
  }
  void onEnable() override { journal().push_back("enable " + label); }
  void onStart() override { journal().push_back("start " + label); }
  void onDestroy() override { journal().push_back("destroy " + label); }
};

// Registers the classes above (once) and the built-in meshes and a "Stripes" picture.
void registerTestTypes();

}  // namespace datatest
