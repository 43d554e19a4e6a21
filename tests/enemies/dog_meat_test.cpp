// The Dog's meat as the Mansion places it: picked up with a tap, counted, thrown from the HUD button,
// eaten once by a dog that can see it, and gone 7 s in against any other monster.
#include "core/game_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/ui/selectable.h"
#include "enemies/dog_meat.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

struct MeatPosts {
  int collected = 0, left = 0, consumed = 0;
  std::vector<std::string> feedback;
  void OnCollected() { ++collected; }
  void OnLeft() { ++left; }
  void OnConsumed() { ++consumed; }
  void OnFeedback(const std::string& text) { feedback.push_back(text); }
  void listen() {
    MessageBus::AddObserver(Messages::MEAT_COLLECTED, this, &MeatPosts::OnCollected);
    MessageBus::AddObserver(Messages::MEAT_LEFT, this, &MeatPosts::OnLeft);
    MessageBus::AddObserver(Messages::MEAT_CONSUMED, this, &MeatPosts::OnConsumed);
    MessageBus::AddObserver(Messages::FEEDBACK_LABEL, this, &MeatPosts::OnFeedback);
  }
  ~MeatPosts() {
    MessageBus::RemoveObserver(Messages::MEAT_COLLECTED, this, &MeatPosts::OnCollected);
    MessageBus::RemoveObserver(Messages::MEAT_LEFT, this, &MeatPosts::OnLeft);
    MessageBus::RemoveObserver(Messages::MEAT_CONSUMED, this, &MeatPosts::OnConsumed);
    MessageBus::RemoveObserver(Messages::FEEDBACK_LABEL, this, &MeatPosts::OnFeedback);
  }
};

class DogMeatTest : public MonsterTest {
 protected:
  void loadAgainst(Enemy enemy) {
    GameState::currentEnemy = enemy;
    loadLevel("Mansion");
    meatPosts.listen();
    manager = find<MeatManager>();
    ASSERT_TRUE(manager);
  }
  Meat* piece(std::string_view name) { return runtime.find(name)->getComponent<Meat>(); }
  // The HUD meat button, as the player presses it.
  void pressMeatButton() { object("Meat Button")->getComponent<engine::Button>()->onClick.invoke(); }
  // Brings the dog (off its agent, facing the piece) to `offset` from the piece: at 2 m its head
  // is 1.15 m from the piece, its body in the scent zone.
  void dogTo(engine::Object& piece, engine::Vec3 offset) {
    engine::Object* dog = object("Enemy_Dog");
    dog->getComponent<engine::NavMeshAgent>()->setEnabled(false);
    dog->transform().setPosition(piece.transform().position() + offset);
    dog->transform().setRotation(engine::Quat::lookRotation(offset * -1.0f));
    advance(0.1);
  }

  MeatManager* manager = nullptr;
  MeatPosts meatPosts;
};

TEST_F(DogMeatTest, TwoPickupsHintOnceAndTwoThrowsUseThemUp) {
  loadAgainst(Enemy::Dog);
  pressMeatButton();
  EXPECT_EQ(meatPosts.left, 0) << "no meat, no throw";
  piece("Meat 0")->TryInteract();
  piece("Meat 1")->TryInteract();
  EXPECT_EQ(manager->GetAvailableMeat(), 2);
  EXPECT_EQ(meatPosts.feedback.size(), 1u) << "the hint shows on the first pickup only";
  EXPECT_FALSE(object("Meat 0")) << "a picked-up piece is hidden";
  const std::size_t lying = runtime.findObjectsOfType<Meat>().size();
  pressMeatButton();
  pressMeatButton();
  pressMeatButton();
  EXPECT_EQ(manager->GetAvailableMeat(), 0);
  EXPECT_EQ(meatPosts.left, 2);
  EXPECT_EQ(runtime.findObjectsOfType<Meat>().size(), lying + 2) << "each throw leaves a piece of its own";
}

TEST_F(DogMeatTest, TheDogEatsAPieceItCanSeeOnceAndNotOneBehindAWall) {
  loadAgainst(Enemy::Dog);
  engine::Object& meat = *object("Meat 2");
  meat.transform().setPosition({25, 0.3f, -15});  // the middle of a ground-floor room
  advance(1);  // the piece has settled on the floor
  // A wall between the dog and the piece: nothing is eaten.
  engine::Object* wall = runtime.createObject("Test Wall");
  wall->transform().setPosition(meat.transform().position() + engine::Vec3{0.6f, 0.5f, 0});
  wall->addComponent<engine::BoxCollider>()->size = {0.1f, 3, 3};
  runtime.step();
  dogTo(meat, {2.0f, 0, 0});
  EXPECT_EQ(meatPosts.consumed, 0);
  EXPECT_TRUE(piece("Meat 2")->canBeCollected);
  runtime.destroy(wall);
  dogTo(meat, {6, 0, 0});

  // In plain sight it is eaten, once, however often the dog comes back.
  dogTo(meat, {2.0f, 0, 0});
  EXPECT_EQ(meatPosts.consumed, 1);
  dogTo(meat, {6, 0, 0});
  dogTo(meat, {2.0f, 0, 0});
  EXPECT_EQ(meatPosts.consumed, 1) << "an eaten piece is eaten once";
  piece("Meat 2")->TryInteract();
  EXPECT_EQ(meatPosts.collected, 0) << "the eaten piece cannot be taken";
  EXPECT_FALSE(Interactable::isAnyActive) << "the tap still ends";
  advance(2.1);
  EXPECT_FALSE(meat.activeSelf()) << "gone 2 s after it was eaten";
}

TEST_F(DogMeatTest, EveryPieceALevelLaysOutLiesStillWhereItWasLaidAndFallsAsleep) {
  // Laid on its floor and clear of everything else, a piece neither drops nor is pushed out of a
  // wall, a door or furniture it was put into.
  for (const char* level : {"Mansion", "Hospital", "School"}) {
    SCOPED_TRACE(level);
    GameState::currentEnemy = Enemy::Dog;
    loadLevel(level);
    std::vector<std::pair<engine::Object*, engine::Vec3>> laid;
    for (Meat* meat : runtime.findObjectsOfType<Meat>()) laid.emplace_back(&meat->object(), meat->transform().position());
    ASSERT_GE(laid.size(), 4u);
    advance(0.5);
    for (auto [piece, at] : laid) {
      SCOPED_TRACE(piece->name());
      const engine::Vec3 now = piece->transform().position();
      EXPECT_NEAR(now.x, at.x, 2e-3f);
      EXPECT_NEAR(now.y, at.y, 2e-3f);
      EXPECT_NEAR(now.z, at.z, 2e-3f);
      EXPECT_TRUE(piece->getComponent<engine::Rigidbody>()->isSleeping());
    }
  }
}

TEST_F(DogMeatTest, APieceLiesAsleepFromTheStartAndAThrownOneFlies) {
  // No step of the physics moves a piece the level lays: it is asleep where it was laid from
  // the first one. A thrown piece is pushed awake and flies ahead of the player.
  loadAgainst(Enemy::Dog);
  std::vector<std::pair<engine::Object*, engine::Vec3>> laid;
  for (Meat* meat : runtime.findObjectsOfType<Meat>()) laid.emplace_back(&meat->object(), meat->transform().position());
  ASSERT_GE(laid.size(), 4u);
  advance(0.1);
  for (auto [piece, at] : laid) {
    SCOPED_TRACE(piece->name());
    EXPECT_TRUE(piece->getComponent<engine::Rigidbody>()->isSleeping());
    EXPECT_EQ(piece->transform().position(), at);
  }
  piece("Meat 0")->TryInteract();
  const std::size_t lying = runtime.findObjectsOfType<Meat>().size();
  pressMeatButton();
  std::vector<Meat*> now = runtime.findObjectsOfType<Meat>();
  ASSERT_EQ(now.size(), lying + 1);
  engine::Object& thrown = now.back()->object();
  const engine::Vec3 from = thrown.transform().position();
  advance(0.1);
  EXPECT_FALSE(thrown.getComponent<engine::Rigidbody>()->isSleeping());
  EXPECT_GT((thrown.transform().position() - from).length(), 0.1f);
}

TEST_F(DogMeatTest, AgainstAnyOtherMonsterTheMeatVanishesSevenSecondsIn) {
  loadAgainst(Enemy::Krasue);
  EXPECT_FALSE(object("Meat Button")) << "the meat button is only there against the Dog";
  advance(6.5);
  EXPECT_TRUE(object("Meat 0"));
  advance(0.7);
  EXPECT_TRUE(runtime.findObjectsOfType<Meat>().empty());
}

}  // namespace
}  // namespace game::test
