// The game device: SDL events into the engine's input and device state, and captures through the
// engine's screen capture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/input.h"
#include "engine/render/application.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/runtime.h"
#include "engine/window/game_window.h"

using namespace engine;

namespace {

// Fixture that opens an offscreen window and feeds it through SDL's own event queue, so the tests
// cover the path from a raw event to the state that Input, Screen and Application report.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Screen and Application hold static state that outlives a test, so it is reset on both sides
    // of each one.
    Screen::resetDefaults();
    Application::resetDefaults();
    WindowOptions options;
    options.offscreen = true;
    options.width = 80;
    options.height = 60;
    std::string error;
    device = GameWindow::open(options, error);
    ASSERT_NE(device, nullptr) << error;
  }
  void TearDown() override {
    // The device closes before the resets, so nothing it changes while closing carries over into
    // the next test.
    device.reset();
    Screen::resetDefaults();
    Application::resetDefaults();
  }

  // SDL copies the event into its queue, so the address of a by-value parameter is enough. A
  // return of 1 means it was queued; 0 means a filter dropped it.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  SDL_Event key(int sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = device->window().id();
    e.key.keysym.sym = sym;
    return e;
  }
  SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = device->window().id();
    e.window.event = what;
    return e;
  }
  SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = device->window().id();
    e.button.button = SDL_BUTTON_LEFT;
    // SDL counts y downwards from the window's top edge, unlike the engine's touch positions.
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Takes the events and runs the frame that sees them.
  void frame() {
    // Polling comes before the step, so events pushed beforehand are visible to the checks right
    // after this frame.
    device->pollEvents(rt);
    rt.step();
  }

  std::unique_ptr<GameWindow> device;
  Runtime rt;
  // Must stay below rt: members are initialised in declaration order, and this reference is taken
  // from the runtime.
  Input& input = Input::of(rt);
};

}  // namespace

TEST_F(DeviceTest, TheScreenTakesTheWindowsSize) {
  EXPECT_EQ(Screen::width(), device->window().width());
  EXPECT_EQ(Screen::height(), device->window().height());
  Screen::setResolution(64, 48, false);  // carried out by the window
  // The new size is readable at once, without a poll or a step in between.
  EXPECT_EQ(Screen::width(), 64);
  EXPECT_EQ(Screen::height(), 48);
}

TEST_F(DeviceTest, KeysReachTheInputAsTheGameNamesThem) {
  push(key(SDLK_w, true));
  push(key(SDLK_LSHIFT, true));
  frame();
  EXPECT_TRUE(input.keyDown(KeyCode::W));
  EXPECT_TRUE(input.key("left shift"));
  // Holding W alone drives the axis fully to 1, and the release brings it back to 0 within a
  // single frame, with no gradual return.
  EXPECT_EQ(input.axis("Vertical"), 1);
  push(key(SDLK_w, false));
  frame();
  EXPECT_TRUE(input.keyUp(KeyCode::W));
  EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(DeviceTest, TheMouseIsAFingerFromTheBottomLeft) {
  int h = device->window().height();
  push(mouseButton(true, 10, 5));  // 5 points below the window's top edge
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  Touch t = input.touch(0);
  EXPECT_EQ(t.fingerId, kMouseFingerId);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 10);
  // The y axis is flipped on the way in: in a window 60 high, an SDL y of 5 becomes 55.
  EXPECT_FLOAT_EQ(t.position.y, static_cast<float>(h - 5));
  push(mouseButton(false, 10, 5));
  frame();
  // A released touch is still listed for the frame in which it ends, so game code can see the
  // Ended phase.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
}

TEST_F(DeviceTest, LosingFocusLiftsHeldKeysAndTellsTheGame) {
  push(key(SDLK_a, true));
  frame();
  EXPECT_TRUE(input.key(KeyCode::A));
  // No key-up event follows for A; losing focus alone has to release it. The focus flag is checked
  // after one frame, the key only after a second.
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  frame();
  EXPECT_FALSE(Application::isFocused());
  frame();
  EXPECT_FALSE(input.key(KeyCode::A));
  // Minimizing is what pauses the game here. The restore and focus events are then queued together
  // and must both take effect in one frame.
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  frame();
  EXPECT_TRUE(Application::isPaused());
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  frame();
  EXPECT_FALSE(Application::isPaused());
  EXPECT_TRUE(Application::isFocused());
}

TEST_F(DeviceTest, ClosingTheWindowQuitsTheGame) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
  // Polling alone raises the quit request; no step is needed.
  device->pollEvents(rt);
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(DeviceTest, ACaptureWithinAnEdgeKeepsTheScreensProportions) {
  rt.createObject("Camera")->addComponent<Camera>();
  rt.step();
  auto file = std::filesystem::temp_directory_path() / ("horror_capture_within_" + std::to_string(::getpid()) + ".png");
  // Half the longer side forces a real reduction: an 80 x 60 screen gives an edge of 40 and a 40 x
  // 30 picture.
  const int edge = std::max(Screen::width(), Screen::height()) / 2;
  ASSERT_TRUE(ScreenCapture::captureToFileWithin(file.string(), edge));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture p;
  std::string error;
  ASSERT_TRUE(decodePicture(bytes, p, error)) << error;
  EXPECT_EQ(std::max(p.width, p.height), edge);
  // The tolerance is tight enough to catch one wrong pixel row: 40 / 31 is about 1.29, against the
  // expected 1.33.
  EXPECT_NEAR(static_cast<double>(p.width) / p.height, static_cast<double>(Screen::width()) / Screen::height(), 0.01);
  std::filesystem::remove(file);
  // A limit larger than the screen takes it as it is.
  ASSERT_TRUE(ScreenCapture::captureToFileWithin(file.string(), 8192));
  in = std::ifstream(file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ASSERT_TRUE(decodePicture(bytes, p, error)) << error;
  // The limit only ever shrinks, so 8192 does not enlarge the picture.
  EXPECT_EQ(p.width, Screen::width());
  std::filesystem::remove(file);
}

TEST_F(DeviceTest, TheGamesScreenCaptureWritesTheFrameAtItsSuperSize) {
  Object* o = rt.createObject("Camera");
  auto* c = o->addComponent<Camera>();
  c->setClearMode(ClearMode::SolidColor);
  c->setBackgroundColor({1, 0, 0, 1});
  rt.step();
  auto file = std::filesystem::temp_directory_path() / ("horror_capture_test_" + std::to_string(::getpid()) + ".png");
  // Any leftover file goes first, so the picture read below can only come from this capture.
  std::filesystem::remove(file);
  ASSERT_TRUE(ScreenCapture::available());
  ASSERT_TRUE(ScreenCapture::captureToFile(file.string(), 2));

  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture p;
  std::string error;
  ASSERT_TRUE(decodePicture(bytes, p, error)) << error;
  // The factor applies to each side, so 80 x 60 becomes 160 x 120, four times the pixels.
  EXPECT_EQ(p.width, Screen::width() * 2);
  EXPECT_EQ(p.height, Screen::height() * 2);
  EXPECT_GT(p.at(p.width / 2, p.height / 2).r, 0.99f);
  std::filesystem::remove(file);

  // Resetting here is fine for TearDown, whose own reset then finds an empty pointer.
  device.reset();  // closing the device puts the headless refusal back
  EXPECT_FALSE(ScreenCapture::available());
  EXPECT_FALSE(ScreenCapture::captureToFile(file.string()));
}
