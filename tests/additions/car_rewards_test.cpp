// The main menu's garage shows the cars of the levels escaped from, half a second after it opens.
#include "tests/meta/meta_fixture.h"

namespace game::test {
namespace {

class CarRewardsTest : public MetaTest {
 protected:
  // Stores the flags, opens the menu and waits `seconds`.
  void open(std::initializer_list<std::pair<const char*, int>> flags, double seconds) {
    for (auto [key, value] : flags) engine::plainPrefs().setInt(key, value);
    load("Menu");
    runtime.stepSeconds(seconds);
  }
  int carsShown() {
    int n = 0;
    for (int k = 1; k <= 25; ++k) n += shown("Menu Canvas/Garage/Car " + std::to_string(k));
    return n;
  }
};

TEST_F(CarRewardsTest, OnlyTheThirdMapsFlagShowsTheThirdCarAndItsBadge) {
  open({{"Mapcars3", 1}}, 0.3);
  EXPECT_EQ(carsShown(), 0);  // not before half a second
  runtime.stepSeconds(0.3);
  EXPECT_EQ(carsShown(), 1);
  EXPECT_TRUE(shown("Menu Canvas/Garage/Car 3"));
  EXPECT_TRUE(shown("Menu Canvas/Garage/Car 3/New"));
  EXPECT_FALSE(shown("Menu Canvas/Garage/Prison Car"));
}

TEST_F(CarRewardsTest, OnlyAFlagOfOneEarnsACar) {
  open({{"Mapcars5", 2}, {"Mapcars25", 0}, {"prison", 1}}, 1);
  EXPECT_EQ(carsShown(), 0);
  EXPECT_TRUE(shown("Menu Canvas/Garage/Prison Car"));
}

}  // namespace
}  // namespace game::test
