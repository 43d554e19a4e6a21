/*
 * Compares KeptFind, which holds on to an earlier answer, with a fresh lookup by the runtime after
 * each of a series of hierarchy changes. The runtime's own find is the reference, so no expected
 * object is written down. A second test checks that an answer kept for one runtime is not given
 * for another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/kept_find.h"
#include "engine/scene/scene.h"

using namespace game;

// After every kind of hierarchy change, a kept find answers what the runtime answers: a change it
// missed would leave a script holding a gone, hidden or renamed object.
TEST(KeptFind, AnswersAsTheRuntimeDoesAfterEveryHierarchyChange) {
  engine::Runtime rt;
  engine::Object* holder = rt.createObject("Holder");
  engine::Object* first = rt.createObject("Music");
  first->setTag("player");
  engine::Object* second = rt.createObject("Music", holder);
  second->setTag("player");
  engine::Object* hidden = rt.createObject("Hidden", nullptr, false);

  // Each finder keeps to one query throughout, so its kept answer comes from the previous change
  // and would show up as stale.
  KeptFind byName, byTag, byPath;
  auto agree = [&](const std::string& after) {
    EXPECT_EQ(byName.byName(rt, "Music"), rt.find("Music")) << after;
    EXPECT_EQ(byTag.byTag(rt, "player"), rt.findWithTag("player")) << after;
    EXPECT_EQ(byPath.byName(rt, "Holder/Music"), rt.find("Holder/Music")) << after;
  };
  // The changes add up and their order matters: turning the parent on needs the step that turned
  // it off, and the frame after the destroy looks at the state left by that destroy.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"a frame", [&] { rt.step(); }},
      {"the first turned off", [&] { first->setActive(false); }},
      {"the parent turned off", [&] { holder->setActive(false); }},
      {"the parent turned on", [&] { holder->setActive(true); }},
      {"an inactive object named and turned on", [&] { hidden->setName("Music"), hidden->setActive(true); }},
      {"a rename", [&] { hidden->setName("Other"); }},
      {"a retag", [&] { second->setTag("Untagged"); }},
      {"a tag given", [&] { hidden->setTag("player"); }},
      {"a reparent", [&] { second->transform().setParent(nullptr, true); }},
      {"a new object", [&] { rt.createObject("Music", holder); }},
      {"the first turned on", [&] { first->setActive(true); }},
      {"a destroy", [&] { rt.destroy(first); }},
      {"the frame after the destroy", [&] { rt.step(); }},
      {"another destroy", [&] { rt.destroy(second), rt.destroy(hidden); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    agree(what);
  }
}

TEST(KeptFind, AnotherRuntimeIsAskedAfresh) {
  engine::Runtime a;
  engine::Object* inA = a.createObject("Music");
  KeptFind find;
  EXPECT_EQ(find.byName(a, "Music"), inA);
  // Both runtimes exist at once here, so the finder has to tell them apart and not just compare a
  // version number.
  engine::Runtime b;
  EXPECT_EQ(find.byName(b, "Music"), nullptr) << "the version of another runtime says nothing about it";
  // Locals are destroyed in reverse order, so b goes first; a is made current before that happens.
  a.makeCurrent();
}
