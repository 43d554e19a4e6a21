// What a pass of update hooks does when a hook changes another component during it: whether the
// other component still gets its update in that frame depends only on where it stands in creation
// order against the component that changed it, and on whether it existed when the pass began.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Notes the frames it was updated in (late updates too, with a minus sign).
class FrameNoter : public Component {
 public:
  explicit FrameNoter(std::vector<int>& frames) : frames_(frames) {}
  void onUpdate() override { frames_.push_back(static_cast<int>(runtime().time().frameCount())); }
  void onLateUpdate() override { frames_.push_back(-static_cast<int>(runtime().time().frameCount())); }

 private:
  std::vector<int>& frames_;
};

// Runs an action from its update hook in one frame.
class Actor : public Component {
 public:
  Actor(int frame, std::function<void()> action) : frame_(frame), action_(std::move(action)) {}
  void onUpdate() override {
    if (runtime().time().frameCount() == frame_) action_();
  }

 private:
  int frame_;
  std::function<void()> action_;
};

struct Scene {
  Runtime& rt;
  Object* target;       // holds the noter (made before or after the actor)
  FrameNoter* noter;
  std::vector<int>* frames;
};

struct Case {
  const char* name;
  bool targetFirst;                           // the target was made before the actor
  bool asleep;                                // the target was made inactive (its noter has never started)
  std::function<void(Scene&)> afterFrameOne;  // between frames 1 and 2
  std::function<void(Scene&)> inFrameThree;   // from the actor's update in frame 3
  std::vector<int> frames;                    // the noter's updates (late ones negative) over frames 1-4
};

}  // namespace

TEST(DispatchOrder, ChangesMadeDuringAnUpdatePassFollowCreationOrder) {
  auto disable = [](Scene& s) { s.noter->setEnabled(false); };
  auto enable = [](Scene& s) { s.noter->setEnabled(true); };
  auto deactivate = [](Scene& s) { s.target->setActive(false); };
  auto wakeAndCloseBatch = [](Scene& s) {
    s.target->setActive(true);  // create and enable run here
    s.rt.beginActivationBatch();
    s.rt.endActivationBatch();  // and pending starts here
  };
  auto nothing = [](Scene&) {};
  auto activate = [](Scene& s) { s.target->setActive(true); };
  const std::vector<Case> cases = {
      {"enabled again, later in the order: updated in the same pass", false, false, disable, enable, {1, -1, 3, -3, 4, -4}},
      {"enabled again, earlier in the order: the pass has gone by", true, false, disable, enable, {1, -1, -3, 4, -4}},
      {"disabled, later in the order: no update", false, false, nothing, disable, {1, -1, 2, -2}},
      {"disabled, earlier in the order: already updated", true, false, nothing, disable, {1, -1, 2, -2, 3}},
      {"disabled and enabled again at once: updated as before", false, false, nothing,
       [](Scene& s) {
         s.noter->setEnabled(false);
         s.noter->setEnabled(true);
       },
       {1, -1, 2, -2, 3, -3, 4, -4}},
      {"destroyed, later in the order: no update", false, false, nothing, [](Scene& s) { s.rt.destroy(s.noter); }, {1, -1, 2, -2}},
      {"object woken again, later in the order", false, false, deactivate, activate, {1, -1, 3, -3, 4, -4}},
      {"object woken again, earlier in the order", true, false, deactivate, activate, {1, -1, -3, 4, -4}},
      {"first wake, later in the order: starts before the late update", false, true, nothing, activate, {-3, 4, -4}},
      {"first wake and a batch closing, later in the order: starts there, updates in the same pass", false, true, nothing,
       wakeAndCloseBatch, {3, -3, 4, -4}},
      {"first wake and a batch closing, earlier in the order: updates next frame", true, true, nothing, wakeAndCloseBatch,
       {-3, 4, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    std::vector<int> frames;
    Object* target = nullptr;
    FrameNoter* noter = nullptr;
    Scene scene{rt, nullptr, nullptr, &frames};
    auto makeTarget = [&] {
      target = rt.createObject("Target", nullptr, !c.asleep);
      noter = target->addComponent<FrameNoter>(frames);
      scene.target = target;
      scene.noter = noter;
    };
    if (c.targetFirst) makeTarget();
    rt.createObject("Actor")->addComponent<Actor>(3, [&] { c.inFrameThree(scene); });
    if (!c.targetFirst) makeTarget();
    rt.step();
    c.afterFrameOne(scene);
    rt.stepFrames(3);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST(DispatchOrder, ComponentsMadeDuringAPassWaitForTheirStartAndTheNextPass) {
  Runtime rt;
  std::vector<int> early, late;
  Object* host = rt.createObject("Host");
  host->addComponent<FrameNoter>(early);
  rt.createObject("Actor")->addComponent<Actor>(2, [&] {
    // A component made mid-pass on an old object, and one on a new object that wakes in a batch.
    host->addComponent<FrameNoter>(late);
    rt.beginActivationBatch();
    rt.createObject("New")->addComponent<FrameNoter>(late);
    rt.endActivationBatch();
  });
  rt.stepFrames(3);
  EXPECT_EQ(early, (std::vector<int>{1, -1, 2, -2, 3, -3}));
  EXPECT_EQ(late, (std::vector<int>{-2, -2, 3, 3, -3, -3})) << "neither updates in the pass it was made in";
}

// Re-enables a list of components, in the given order, from its update in frame 3.
class Waker : public Component {
 public:
  std::vector<Component*> toWake;
  void onUpdate() override {
    if (runtime().time().frameCount() == 3)
      for (Component* c : toWake) c->setEnabled(true);
  }
};

// Appends its number to a shared order each update.
class Numbered : public Component {
 public:
  Numbered(std::vector<int>& order, int n) : order_(order), n_(n) {}
  void onUpdate() override { order_.push_back(n_); }

 private:
  std::vector<int>& order_;
  int n_;
};

TEST(DispatchOrder, ComponentsEnabledAgainInAnyOrderRunInCreationOrder) {
  Runtime rt;
  std::vector<int> order;
  std::vector<Numbered*> made;
  auto* waker = rt.createObject("Waker")->addComponent<Waker>();
  for (int i = 0; i < 6; ++i) made.push_back(rt.createObject("N" + std::to_string(i))->addComponent<Numbered>(order, i));
  rt.step();
  for (int i : {1, 2, 4, 5}) made[static_cast<std::size_t>(i)]->setEnabled(false);
  rt.step();
  order.clear();
  waker->toWake = {made[5], made[2], made[4], made[1]};
  rt.step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "woken in the pass, after the waker";
  made[4]->setEnabled(false);
  made[2]->setEnabled(false);
  rt.step();
  made[4]->setEnabled(true);
  made[2]->setEnabled(true);
  made[1]->setEnabled(false);
  made[1]->setEnabled(true);
  order.clear();
  rt.step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "woken between frames";
}
