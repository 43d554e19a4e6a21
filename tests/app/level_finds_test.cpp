#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay_finds.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace {

class Lamp : public engine::Component {};
class Lantern : public Lamp {};
class Bell : public engine::Component {};
// A class of two bases: its type information does not list its bases in a line.
struct Wick {
  virtual ~Wick() = default;
};
class Torch : public Lantern, public Wick {};
// Its subclass of one base, above it.
class Brand : public Torch {};

// After every kind of change to the level, what the bot's kept finds answer is what the
// runtime's own finds answer: a change they missed would have the bot chase a monster that left,
// tap a hidden button or read a component that was freed.
TEST(LevelFinds, AnswerAsTheRuntimeDoesAfterEveryChange) {
  engine::Runtime rt;
  engine::Object* hall = rt.createObject("Hall");
  engine::Object* lamp = rt.createObject("Lamp", hall);
  lamp->addComponent<Lamp>();
  lamp->setTag("Potion");
  engine::Object* other = rt.createObject("Lamp");
  Lamp* second = other->addComponent<Lamp>();
  engine::Object* bare = rt.createObject("Bare", nullptr, false);

  const engine::Ref<engine::Object> objects[] = {lamp, other, bare};  // empty once destroyed
  app::LevelFinds finds(rt);
  auto agree = [&](const std::string& after) {
    EXPECT_EQ(finds.all<Lamp>(), rt.findObjectsOfType<Lamp>()) << after;
    EXPECT_EQ(finds.first<Lamp>(), rt.findObjectOfType<Lamp>()) << after;
    EXPECT_EQ(finds.first<Bell>(), rt.findObjectOfType<Bell>()) << after;
    EXPECT_EQ(finds.tagged("Potion"), rt.findAllWithTag("Potion")) << after;
    EXPECT_EQ(finds.at("Hall/Lamp"), rt.find("Hall/Lamp")) << after;
    EXPECT_EQ(finds.at("Lamp"), rt.find("Lamp")) << after;
    for (const engine::Ref<engine::Object>& held : objects)
      if (engine::Object* o = held.get()) {
        EXPECT_EQ(finds.component<Lamp>(*o), o->getComponent<Lamp>()) << after << ", " << o->name();
        EXPECT_EQ(finds.component<Bell>(*o), o->getComponent<Bell>()) << after << ", " << o->name();
      }
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"a frame", [&] { rt.step(); }},
      {"the hall turned off", [&] { hall->setActive(false); }},
      {"the hall turned on", [&] { hall->setActive(true); }},
      {"a component attached to an object found before", [&] { bare->addComponent<Bell>(); }},
      {"an inactive object turned on", [&] { bare->setActive(true); }},
      {"a second component on it", [&] { bare->addComponent<Lamp>(); }},
      {"a retag", [&] { other->setTag("Potion"); }},
      {"a rename", [&] { lamp->setName("Candle"); }},
      {"a reparent", [&] { other->transform().setParent(&hall->transform(), true); }},
      {"a subclass attached, never seen before", [&] { hall->addComponent<Lantern>(); }},
      {"a component destroyed", [&] { rt.destroy(second); }},
      {"the frame that frees it", [&] { rt.step(); }},
      {"an object destroyed", [&] { rt.destroy(lamp); }},
      {"the frame after", [&] { rt.step(); }},
      {"a component of another class destroyed and freed", [&] {
         if (engine::Object* o = objects[2].get()) rt.destroy(o->getComponent<Bell>());
         rt.step();
       }},
      {"a new object with both", [&] {
         engine::Object* late = rt.createObject("Lamp", hall);
         late->addComponent<Bell>();
         late->addComponent<Lamp>();
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    agree(what);
  }
}

// Types expected up front are read together in one walk of the level, and read together again
// when components come and go: each list is still the runtime's own, subclasses in their place.
TEST(LevelFinds, TypesReadTogetherAnswerAsTheRuntimeDoes) {
  engine::Runtime rt;
  engine::Object* hall = rt.createObject("Hall");
  hall->addComponent<Bell>();
  hall->addComponent<Lantern>();
  engine::Object* shed = rt.createObject("Shed");
  Lamp* lamp = shed->addComponent<Lamp>();
  shed->addComponent<Torch>();
  rt.createObject("Yard")->addComponent<Brand>();
  app::LevelFinds finds(rt);
  finds.expect<Lamp, Lantern, Bell>();
  auto agree = [&](const char* after) {
    EXPECT_EQ(finds.all<Lantern>(), rt.findObjectsOfType<Lantern>()) << after;
    EXPECT_EQ(finds.all<Bell>(), rt.findObjectsOfType<Bell>()) << after;
    EXPECT_EQ(finds.all<Lamp>(), rt.findObjectsOfType<Lamp>()) << after;
  };
  agree("the first question");
  rt.createObject("Porch")->addComponent<Lantern>();
  agree("a lantern attached");
  rt.destroy(lamp);
  agree("a lamp destroyed");
  rt.step();
  agree("the frame that frees it");
  hall->setActive(false);
  agree("the hall turned off");
}

class Drum : public engine::Component {};
class Horn : public engine::Component {};

// The first read tells the runtime which classes are not of the types read, as a cast would: more
// components of those classes coming later leave the kept lists standing (the bot does not walk the
// level again every time a sound or a page is made).
TEST(LevelFinds, ClassesReadAreNotedAsNoneOfTheTypesAsked) {
  engine::Runtime rt;
  rt.createObject("Hall")->addComponent<Drum>();
  app::LevelFinds finds(rt);
  finds.expect<Horn>();
  EXPECT_TRUE(finds.all<Horn>().empty());
  const std::uint64_t before = rt.componentsVersion();
  rt.createObject("Porch")->addComponent<Drum>();
  EXPECT_FALSE(rt.typeChangedSince<Horn>(before));
  rt.createObject("Loft")->addComponent<Horn>();
  EXPECT_TRUE(rt.typeChangedSince<Horn>(before));
  EXPECT_EQ(finds.all<Horn>(), rt.findObjectsOfType<Horn>());
}

}  // namespace
