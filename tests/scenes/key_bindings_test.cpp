// Key bindings: the "input.settings" file as players edit it, saving, and capturing a new key.
#include <fstream>

#include "engine/platform/files.h"
#include "engine/scene/log.h"
#include "engine/ui/text.h"
#include "scenes/game_input.h"
#include "scenes_fixture.h"

namespace game::test {
namespace {

using engine::KeyCode;

// Builds three key-binding rows in memory and runs them through file text, saves, injected keys
// and captures, checking the stored key and often the label beside it. The tests share one
// GameInput whose row list is filled by hand, so the index given to row() and label() follows the
// order of building. No frame runs during construction: a test either calls LoadSettings itself or
// steps the runtime first, which loads the bindings as the scene starts.
class KeyBindingsTest : public ScenesTest {
 protected:
  // Rows Forward (W), Back (S) and Jump (Space), each with its label, not yet loaded.
  KeyBindingsTest() {
    bindings = runtime.createObject("Bindings")->addComponent<GameInput>();
    for (auto [name, key] : {std::pair{"Forward", KeyCode::W}, {"Back", KeyCode::S}, {"Jump", KeyCode::Space}}) {
      engine::Object* row = runtime.createObject(name);
      auto* label = runtime.createObject("Label", row)->addComponent<engine::Text>();
      auto* c = row->addComponent<InputComponent>();
      c->_defaultKeyName = name;
      c->_defaultKeyCode = c->keyCode = key;
      c->_buttonText = label;
      c->ShowKey();
      // The order of these pushes is the order of the lines in a saved file and the order in which
      // lookups search.
      bindings->_input.push_back(c);
    }
  }
  // ASSERT_TRUE leaves this helper only; after a failed write the calling test is marked failed
  // but runs on.
  void writeFile(std::string_view bytes) { ASSERT_TRUE(engine::writeFileAtomic(bindingsPath(), bytes)); }
  InputComponent& row(int i) { return *bindings->_input[static_cast<std::size_t>(i)]; }
  std::string label(int i) { return row(i)._buttonText->text(); }

  GameInput* bindings = nullptr;
};

TEST_F(KeyBindingsTest, TheFileIsReadAsPlayersWriteIt) {
  // Keys are compared as plain ints because the table holds numbers such as 99999 and -5 that no
  // KeyCode names.
  struct Case {
    const char* what;
    const char* file;
    int forward;
    const char* forwardLabel;
    int back;
  };
  // Back starts at 120 (X) before every load, so an action the file leaves out shows as 120.
  const Case cases[] = {
      {"plain lines", "Forward=102\nBack=115\nJump=32\n", 102, "F", 115},
      {"letters set no key", "Forward=abc\n", 0, "None", 120},
      {"the later of two lines wins", "Forward=100\nForward=101\n", 101, "E", 120},
      {"a line without = is skipped", "nonsense\nForward=102\n", 102, "F", 120},
      {"CRLF line ends", "Forward=102\r\nBack=97\r\n", 102, "F", 97},
      {"a byte-order mark", "\xEF\xBB\xBF" "Forward=102\n", 102, "F", 120},
      {"spaces around the parts", "  Forward = 102 \n", 102, "F", 120},
      {"parts after the second are ignored", "Forward=102=7\n", 102, "F", 120},
      {"an unknown action is ignored", "Fly=5\nForward=102", 102, "F", 120},
      {"a number above every key is kept as a number", "Forward=99999\n", 99999, "99999", 120},
      {"a negative number is kept as a number", "Forward=-5\n", -5, "-5", 120},
      {"a number beyond int is no number", "Forward=99999999999\n", 0, "None", 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the same rows, so both are reset before each load. W is 119, which no case
    // expects, so a Forward the load failed to touch is caught. Back gets X and not its default S:
    // 120 afterwards means the key was left alone, while 115 would mean the default came back.
    row(0).keyCode = KeyCode::W;
    row(1).keyCode = KeyCode::X;
    writeFile(c.file);
    bindings->LoadSettings();
    EXPECT_EQ(static_cast<int>(row(0).keyCode), c.forward);
    EXPECT_EQ(label(0), c.forwardLabel);
    EXPECT_EQ(static_cast<int>(row(1).keyCode), c.back);
  }
}

TEST_F(KeyBindingsTest, AKeyNumberThatNamesNoKeyReadsAsNotPressed) {
  writeFile("Forward=99999\nBack=-1\n");
  bindings->LoadSettings();
  // W is Forward's default key. Holding it down would make GetKey true if the number 99999 fell
  // back to the default.
  input().injectKey(KeyCode::W, true);
  runtime.step();
  EXPECT_FALSE(bindings->GetKey("Forward"));
  EXPECT_FALSE(bindings->GetKeyDown("Back"));
  EXPECT_EQ(bindings->FindKey("Forward"), static_cast<KeyCode>(99999));
}

TEST_F(KeyBindingsTest, WithoutAFileTheDefaultsHoldAndNothingIsWritten) {
  // Q differs from the default, so the W expected below can only come from the load.
  row(0).keyCode = KeyCode::Q;
  bindings->LoadSettings();
  EXPECT_EQ(row(0).keyCode, KeyCode::W);
  EXPECT_EQ(label(0), "W");
  EXPECT_FALSE(std::filesystem::exists(bindingsPath()));
}

TEST_F(KeyBindingsTest, SavedBindingsLoadBackInRowOrder) {
  row(0).keyCode = KeyCode::F;
  row(2).keyCode = KeyCode::Mouse1;
  ASSERT_TRUE(bindings->SaveSettings());
  EXPECT_EQ(engine::readFile(bindingsPath()).bytes, "Forward=102\nBack=115\nJump=324\n");

  // Puts the defaults back in memory first; otherwise F would still be there from the edit above
  // and the load would prove nothing.
  bindings->DefaultSettings();
  EXPECT_EQ(row(0).keyCode, KeyCode::W);
  bindings->LoadSettings();
  EXPECT_EQ(row(0).keyCode, KeyCode::F);
  EXPECT_EQ(label(2), "Mouse1");
}

TEST_F(KeyBindingsTest, AFailedSaveIsReportedAndLeavesWhatWasThere) {
  // A folder where the file should be: the file cannot be replaced.
  std::filesystem::create_directories(folder.path() / "input.settings" / "keep");
  // The capture has to exist before the save, so that the messages of the save land in it.
  engine::log::Capture log;
  EXPECT_FALSE(bindings->SaveSettings());
  EXPECT_TRUE(log.contains("Save failed"));
  EXPECT_FALSE(log.contains("Save ...:"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "input.settings" / "keep"));
}

TEST_F(KeyBindingsTest, LookupsTakeTheFirstRowAndTheFileChangesEveryRowOfAnAction) {
  row(1)._defaultKeyName = "Forward";  // two rows now bind Forward: W and S
  EXPECT_EQ(bindings->FindKey("Forward"), KeyCode::W);
  // SetKey takes one line in the form the file uses. It changes both rows, while FindKey stops at
  // the first match, which is why W was returned above and not S.
  bindings->SetKey("Forward=102");
  EXPECT_EQ(row(0).keyCode, KeyCode::F);
  EXPECT_EQ(row(1).keyCode, KeyCode::F);
  EXPECT_EQ(bindings->FindKey("Nothing"), KeyCode::None);
  EXPECT_FALSE(bindings->GetKey("Nothing"));
}

TEST_F(KeyBindingsTest, BoundKeysAnswerByActionName) {
  runtime.step();  // the scene starts: the bindings load (the defaults here)
  ASSERT_EQ(GameInput::Key(), bindings);
  input().injectKey(KeyCode::W, true);
  // An injected key is seen by the next step, so each change of W is followed by one before the
  // queries.
  runtime.step();
  EXPECT_TRUE(bindings->GetKey("Forward"));
  EXPECT_TRUE(bindings->GetKeyDown("Forward"));
  EXPECT_FALSE(bindings->GetKey("Back"));
  input().injectKey(KeyCode::W, false);
  runtime.step();
  EXPECT_TRUE(bindings->GetKeyUp("Forward"));
}

TEST_F(KeyBindingsTest, CaptureTakesTheNextKeyAndEscapeKeepsTheOldOne) {
  runtime.step();
  row(0).ButtonSetKey();
  EXPECT_EQ(label(0), "Press Key");
  // With no key pressed the capture stays open over these frames, and Escape is what ends it.
  runtime.stepFrames(3);
  press(KeyCode::Escape);
  EXPECT_EQ(row(0).keyCode, KeyCode::W);
  EXPECT_EQ(label(0), "W");
  EXPECT_FALSE(row(0).capturing());

  row(0).ButtonSetKey();
  press(KeyCode::F);
  EXPECT_EQ(row(0).keyCode, KeyCode::F);
  EXPECT_EQ(label(0), "F");
  EXPECT_FALSE(row(0).capturing());
  EXPECT_FALSE(std::filesystem::exists(bindingsPath()));  // in memory until saved
}

TEST_F(KeyBindingsTest, CaptureOfKeysTogetherTakesTheHighestAndAClickBindsTheMouse) {
  runtime.step();
  row(0).ButtonSetKey();
  runtime.step();
  // Both keys go down before the same step, so the capture sees them in one frame and has to
  // choose. LeftShift has the higher key number.
  input().injectKey(KeyCode::A, true);
  input().injectKey(KeyCode::LeftShift, true);
  runtime.step();
  EXPECT_EQ(row(0).keyCode, KeyCode::LeftShift);

  // A and LeftShift are still held here, since nothing releases them, yet this row has to wait for
  // the click.
  row(1).ButtonSetKey();
  runtime.step();
  input().injectMouseButton(0, true);
  runtime.step();
  EXPECT_EQ(row(1).keyCode, KeyCode::Mouse0);
}

TEST_F(KeyBindingsTest, PressingTheRowAgainDuringACaptureStillRestoresTheOldLabel) {
  runtime.step();
  row(0).ButtonSetKey();
  runtime.step();
  // The label already reads "Press Key" at this second press. If that text were remembered as the
  // old label, Escape would bring it back in place of "W".
  row(0).ButtonSetKey();
  runtime.step();
  press(KeyCode::Escape);
  EXPECT_EQ(label(0), "W");
  EXPECT_FALSE(row(0).capturing());
}

}  // namespace
}  // namespace game::test
