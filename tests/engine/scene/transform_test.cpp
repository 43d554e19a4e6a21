#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

using namespace engine;

namespace {

// root -> mid -> leaf, and root -> side. Only translations, so a world position is the sum of
// the local ones up the chain.
struct Tree {
  Transform::PoseWatch watch;  // outlives the runtime: its transforms leave it as they go
  Runtime runtime;
  Transform* root = &runtime.createObject("root")->transform();
  Transform* mid = &runtime.createObject("mid", &root->object())->transform();
  Transform* leaf = &runtime.createObject("leaf", &mid->object())->transform();
  Transform* side = &runtime.createObject("side", &root->object())->transform();
  Tree() {
    mid->setLocalPosition({0, 1, 0});
    leaf->setLocalPosition({0, 0, 1});
    side->setLocalPosition({5, 0, 0});
    leaf->setPoseWatch(&watch);
  }
  bool leafListed() const { return std::find(watch.changed.begin(), watch.changed.end(), leaf) != watch.changed.end(); }
};

Vec3 summedUp(const Transform* t) {
  Vec3 sum{};
  for (; t; t = t->parent()) sum = sum + t->localPosition();
  return sum;
}

}  // namespace

// Marking a moved tree may stop where nobody looked since the last mark. Whatever a system
// looked at (the leaf's pose version, its pose watch's list, its or its parent's world pose),
// once the tree it hangs in moves again it must see the move: a new version, the leaf listed
// again, the new world pose.
TEST(Transform, AMoveIsSeenByWhateverLookedSinceTheLastOne) {
  struct Setup {
    std::string name;
    std::function<void(Tree&)> run;
  };
  const std::vector<Setup> setups = {
      {"nothing moved since it was made", [](Tree&) {}},
      {"the root moved unseen", [](Tree& t) { t.root->setLocalPosition({1, 0, 0}); }},
      {"the middle moved unseen", [](Tree& t) { t.mid->setLocalPosition({0, 2, 0}); }},
      {"the leaf went under a parent nobody looked at", [](Tree& t) {
         t.root->setLocalPosition({1, 0, 0});
         t.leaf->setParent(t.side, false);
       }},
  };
  std::optional<unsigned long long> version;
  struct Look {
    std::string name;
    std::function<void(Tree&)> run;
  };
  const std::vector<Look> looks = {
      {"its version", [&](Tree& t) { version = t.leaf->poseVersion(); }},
      {"its watch's list", [](Tree& t) {
         std::vector<Transform*> taken;
         Transform::takePoseChanges(t.watch, taken);
       }},
      {"its world pose", [](Tree& t) { (void)t.leaf->position(); }},
      {"its parent's world pose", [](Tree& t) { (void)t.leaf->parent()->rotation(); }},
  };
  for (const Setup& setup : setups)
    for (const Look& look : looks) {
      SCOPED_TRACE(setup.name + ", then a look at " + look.name);
      Tree t;
      version.reset();
      setup.run(t);
      look.run(t);
      t.root->setLocalPosition(t.root->localPosition() + Vec3{0, 0, 10});
      if (version) {
        EXPECT_NE(t.leaf->poseVersion(), *version);
      }
      EXPECT_TRUE(t.leafListed());
      const Vec3 at = t.leaf->position(), expected = summedUp(t.leaf);
      EXPECT_FLOAT_EQ(at.x, expected.x);
      EXPECT_FLOAT_EQ(at.y, expected.y);
      EXPECT_FLOAT_EQ(at.z, expected.z);
    }
}

// A version asked once stays put while nothing moves, however often it is asked, and moves
// again with each move of any transform above after each ask.
TEST(Transform, APoseVersionMovesWithEveryMoveAboveThatFollowsALook) {
  Tree t;
  unsigned long long seen = t.leaf->poseVersion();
  EXPECT_EQ(t.leaf->poseVersion(), seen);
  for (Transform* mover : {t.root, t.mid, t.leaf, t.root}) {
    mover->setLocalPosition(mover->localPosition() + Vec3{1, 0, 0});
    EXPECT_NE(t.leaf->poseVersion(), seen) << mover->object().name();
    seen = t.leaf->poseVersion();
    t.side->setLocalPosition(t.side->localPosition() + Vec3{0, 1, 0});  // a sibling's move is not the leaf's
    EXPECT_EQ(t.leaf->poseVersion(), seen);
  }
}
