/*
 * Checks the timing and the visible result of ScreenFader: the alpha of its material, the overlays
 * on the cameras and the faded flag. The fixture sets up two cameras and a fader but runs no
 * frame, so each test begins with the screen covered. Tests ask for a fade through fadeIn and then
 * count frames until the flag changes.
 */
#include <gtest/gtest.h>

#include "core/screen_fader.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene.h"

using namespace game;

namespace {

class ScreenFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Main camera", "HUD camera"}) cameras_.push_back(rt_.createObject(name)->addComponent<engine::Camera>());
    fader_ = rt_.createObject("Fader")->addComponent<ScreenFader>();
    fader_->fadeMaterial = material_;
  }
  float alpha() const { return material_->color().a; }
  int overlays() const {
    int n = 0;
    for (auto* c : cameras_) n += static_cast<int>(c->overlays().size());
    return n;
  }
  // Frames until the fader reports `covered`.
  int framesUntil(bool covered) {
    int frames = 0;
    // The limit ends the loop if a fade never finishes; the result is then 1000 and the comparison
    // in the test fails.
    while (fader_->faded != covered && frames < 1000) {
      rt_.step();
      ++frames;
    }
    return frames;
  }

  engine::Runtime rt_;
  std::vector<engine::Camera*> cameras_;
  std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>();
  ScreenFader* fader_ = nullptr;
};

}  // namespace

TEST_F(ScreenFaderTest, TheSceneStartsCoveredAndFadesInOverEveryCameraIn100Frames) {
  EXPECT_TRUE(fader_->faded);
  EXPECT_EQ(alpha(), 1.0f);
  rt_.step();
  EXPECT_EQ(overlays(), 2) << "every camera shows the overlay during the fade-in";
  EXPECT_LT(alpha(), 1.0f);
  // One frame has already run, so 99 of the 100 remain; 100 steps of 0.02 s make a fade of 2 s.
  EXPECT_EQ(framesUntil(false), 99) << "100 frames of 0.02 s at 60 frames per second, the first included";
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(overlays(), 0) << "none after it";
  EXPECT_TRUE(fader_->fadeControls.empty());
}

TEST_F(ScreenFaderTest, FadingOutCoversTheScreenAndKeepsTheOverlay) {
  rt_.step();
  // The opening fade-in has to finish first, so that the fade-out starts from a clear screen.
  framesUntil(false);
  fader_->fadeIn = false;
  rt_.step();
  fader_->fadeIn = false;  // asked again: no second fade
  EXPECT_EQ(overlays(), 2);
  EXPECT_EQ(framesUntil(true), 99);
  EXPECT_EQ(alpha(), 1.0f);
  rt_.stepFrames(5);
  EXPECT_EQ(overlays(), 2) << "the screen stays covered until a fade-in";
  // Two controls match the two cameras of a single fade-out; a second fade would have added more.
  EXPECT_EQ(fader_->fadeControls.size(), 2u) << "one fade-out only";
}

TEST_F(ScreenFaderTest, FadingOutWhenAlreadyCoveredChangesNothingVisible) {
  fader_->fadeIn = false;  // before the first frame: the screen is covered, lastFadeIn is false
  rt_.stepFrames(3);
  EXPECT_TRUE(fader_->faded);
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(overlays(), 0) << "no fade started";
}

TEST_F(ScreenFaderTest, FixedStepsMakeTheFadeIndependentOfTheTimeScale) {
  // With a scale of 0 the scaled frame time is 0, so a fade driven by it would never move and the
  // count would run to its limit.
  rt_.time().setTimeScale(0);
  rt_.step();
  EXPECT_EQ(framesUntil(false), 99);
}

TEST(ScreenFader, WithoutAMaterialTheFadesStillRunTheirCourse) {
  engine::log::Capture capture;
  engine::Runtime rt;
  rt.createObject("Camera")->addComponent<engine::Camera>();
  auto* fader = rt.createObject("Fader")->addComponent<ScreenFader>();
  // One frame more than the 100 the fade takes.
  rt.stepFrames(101);
  EXPECT_FALSE(fader->faded);
  EXPECT_TRUE(capture.contains("ScreenFader has no fadeMaterial"));
  EXPECT_TRUE(fader->fadeControls.empty());
}
