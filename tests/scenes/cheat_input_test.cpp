// Cheat codes typed on the open world's arrow pads.
#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "engine/third_person/third_person.h"
#include "scenes/cheat_input.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

class CheatInputTest : public ScenesTest {
 protected:
  CheatInputTest() {
    reader = runtime.createObject("Cheat Reader")->addComponent<cheatinput>();
    for (const char* tag : {"CheatUp", "CheatDown", "CheatR", "CheatL"}) {
      engine::Object* pad = runtime.createObject(tag);
      pad->setTag(tag);
      pads.push_back(pad->addComponent<engine::BoxCollider>());
    }
    snow = runtime.createObject("Snow");
    rain = runtime.createObject("Rain");
    gift = runtime.createObject("Gift", nullptr, false);
    walker = runtime.createObject("Walker");
    mover = walker->addComponent<engine::ThirdPersonMovement>();
    engine::Object* there = runtime.createObject("Gift Point");
    there->transform().setPosition({3, 0, 4});
    reader->ListOfCODE = {"1234", "4321", "11", "22", "33"};
    reader->check = {"snow", "Rain", "", "speed", "jump"};
    reader->ListOfOPEN = {snow, rain, gift, {}, {}};
    reader->allweather = {snow, rain};
    reader->playerr = walker;
    reader->Playerpos = there;
  }
  // Touches the pads of `digits` ("1" up ... "4" left), `gap` seconds apart, then lets a frame run.
  void type(const std::string& digits, double gap = 0.5) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0) runtime.stepSeconds(gap);
      reader->onTriggerEnter(*pads[digits[i] - '1']);
    }
    runtime.step();
  }

  cheatinput* reader = nullptr;
  std::vector<engine::BoxCollider*> pads;
  engine::Object *snow, *rain, *gift, *walker;
  engine::ThirdPersonMovement* mover;
};

TEST_F(CheatInputTest, TouchesMustComeWithinTwoSeconds) {
  snow->setActive(false);
  type("1234", 1.9);
  EXPECT_TRUE(snow->activeSelf());
  EXPECT_EQ(reader->code, "");

  runtime.stepSeconds(3);  // the window is out: a new entry
  type("12", 0.2);
  runtime.stepSeconds(2.1);
  EXPECT_EQ(reader->code, "");  // too slow: started again empty
  type("34", 0.2);
  EXPECT_EQ(reader->code, "34");
  EXPECT_EQ(reader->check[0], "nosnow");  // only the first entry applied
}

TEST_F(CheatInputTest, WeatherCodesToggleAndHideTheOtherWeather) {
  type("1234");
  EXPECT_TRUE(snow->activeSelf());
  EXPECT_FALSE(rain->activeSelf());
  type("4321");  // rain: every weather hidden first
  EXPECT_FALSE(snow->activeSelf());
  EXPECT_TRUE(rain->activeSelf());
  // Snow's word flipped to "nosnow" at its first use, so its code now only hides everything.
  type("1234");
  EXPECT_FALSE(snow->activeSelf());
  EXPECT_FALSE(rain->activeSelf());
  type("1234");
  EXPECT_TRUE(snow->activeSelf());
}

TEST_F(CheatInputTest, AnEmptyWordBringsItsObjectOnce) {
  type("11");
  EXPECT_TRUE(gift->activeSelf());
  EXPECT_EQ(gift->transform().position(), engine::Vec3(3, 0, 4));
  EXPECT_EQ(reader->check[2], "done");
  gift->setActive(false);
  gift->transform().setPosition({0, 0, 0});
  type("11");
  EXPECT_FALSE(gift->activeSelf());
  EXPECT_EQ(gift->transform().position(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(reader->code, "");  // the used-up entry still empties the code
}

TEST_F(CheatInputTest, SpeedAndJumpCodesSwitchTheWalkerBackAndForth) {
  type("22");
  EXPECT_FLOAT_EQ(mover->moveSpeedMultiplier, 4);
  type("33");
  EXPECT_FLOAT_EQ(mover->jumpPower, 28);
  type("22");
  type("33");
  EXPECT_FLOAT_EQ(mover->moveSpeedMultiplier, 1);
  EXPECT_FLOAT_EQ(mover->jumpPower, 7);
}

}  // namespace
}  // namespace game::test
