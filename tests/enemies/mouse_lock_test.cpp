// A mouse locked for looking is freed whenever the player's input goes off, so a hidden pointer
// never presses a button the player cannot see and the menu never starts with a locked mouse.
#include "enemy_fixture.h"
#include "engine/input/input.h"
#include "level/pause_manager.h"

namespace game::test {
namespace {

class MouseLockTest : public MonsterTest {
 protected:
  void SetUp() override {
    loadLevel("Mansion");
    advance(1.5);  // past the level-start flash of monster sight, which takes the input too
  }
  // What the window's right button does: the cursor locked and hidden.
  void lock() {
    input().setCursorLocked(true);
    input().setCursorVisible(false);
  }
  void expectFree() {
    EXPECT_FALSE(input().cursorLocked());
    EXPECT_TRUE(input().cursorVisible());
  }
};

TEST_F(MouseLockTest, PausingFreesTheMouseAndResumingLeavesItFree) {
  lock();
  find<PauseManager>()->Toggle();
  expectFree();
  find<PauseManager>()->Toggle();
  runtime.step();
  expectFree();
}

TEST_F(MouseLockTest, DeathFreesTheMouse) {
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  advance(1);
  lock();
  engine::Vec3 m = monsterPosition();
  putPlayer({m.x, m.y, m.z - 0.6f});
  ASSERT_TRUE(stepUntil([&] { return monsterPosts.count("DEATH") == 1; }, 5));
  runtime.step();
  expectFree();
}

TEST_F(MouseLockTest, ASceneChangeFreesTheMouse) {
  stubScene("Elsewhere");
  lock();
  scenes.loadScene("Elsewhere");
  runtime.step();
  ASSERT_TRUE(object("Elsewhere"));
  expectFree();
}

}  // namespace
}  // namespace game::test
