// The safe and its code, the saw and the planks, the portraits, and the small props of the levels,
// in small scenes made from text; taps go through the latch as the interaction manager hands them.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/data/scene_file.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "level/blackouts.h"
#include "level/level_interactables.h"
#include "level/portraits.h"
#include "level/safe.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Every scene of this file starts with these objects. The text ends with a comma, so at least one
// object must follow it, and the last one must have no comma after it.
constexpr const char* kSounds = R"(
  {"name": "SoundGroups", "components": [{"type": "SoundGroupManager", "fields": {"groups": "default"}}]},
  {"name": "Managers", "components": [{"type": "NewSoundManger"}]},
  {"name": "Player", "tag": "Player"},
  {"name": "Heart", "tag": "Heart", "parent": "Player"},)";

// The lights of a level, as the lamp switches them.
class RecordingLights : public BlackoutHandler {
 public:
  // Each switch is stored with its game time, so the lamp's rhythm can be compared as well as the
  // order.
  std::vector<std::pair<double, bool>> switches;  // game time, on
  void On() override { switches.emplace_back(engine::Time::time(), true); }
  void Off() override { switches.emplace_back(engine::Time::time(), false); }
};

class PuzzlesTest : public LevelTest {
 protected:
  // Observing starts in the constructor, before any scene is built, so labels shown while a scene
  // starts up are recorded too. The destructor removes the same pair.
  PuzzlesTest() { MessageBus::AddObserver(Messages::FEEDBACK_LABEL, this, &PuzzlesTest::OnFeedback); }
  ~PuzzlesTest() override { MessageBus::RemoveObserver(Messages::FEEDBACK_LABEL, this, &PuzzlesTest::OnFeedback); }
  void OnFeedback(const std::string& text) { feedback.push_back(text); }

  // Loads the objects (a JSON list's inside) after the sound objects and runs two frames.
  void build(const std::string& objects) {
    // The loader's error text is printed if the scene is refused. A failed ASSERT leaves only this
    // function, and the calling test goes on without its objects.
    std::string error;
    ASSERT_TRUE(engine::loadSceneText(runtime, std::string(R"({"objects": [)") + kSounds + objects + "]}", "props", error))
        << error;
    runtime.stepFrames(2);
  }
  template <class T>
  T* get(std::string_view path) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
    // object is reported with its path and gives null, as does an object without the component.
    engine::Object* o = runtime.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<T>() : nullptr;
  }
  // Goes through TryInteract() and then steps a frame. Tests that want the bare press, past the
  // latch, call onPointerDown() themselves.
  void tap(Interactable* prop) {
    prop->TryInteract();
    runtime.stepFrames(1);
  }
  // Expected labels are looked up by term in the current language, so the tests do not depend on
  // the wording of a translation.
  std::string term(std::string_view name) { return engine::Localisation::current().translate(name); }

  std::vector<std::string> feedback;
};

// Writes n spots, each followed by a comma, so the result has to stand before another object and
// never at the end of a list.
std::string fragmentSpots(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += R"({"name": "Spot )" + std::to_string(i) + R"(", "tag": "SafeFragment", "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer"}, {"type": "SafeCode"}]},)";
  return s;
}

// The safe turns towards the rotation of "Open", 100 degrees about y. The bag has a collider of
// its own, which the safe holds back until it is open. No comma follows, so this text can end a
// list.
constexpr const char* kSafe = R"(
  {"name": "Open", "transform": {"rotation": [0, 100, 0]}},
  {"name": "Bag", "components": [{"type": "BoxCollider"}]},
  {"name": "Safe", "components": [{"type": "BoxCollider"},
    {"type": "Safe", "fields": {"bag": "Bag", "safeCollider": "Safe", "endTransform": "Open",
      "codeFragmentMesh": ["CodeScrap1", "CodeScrap2", "CodeScrap3", "CodeScrap4"],
      "safe": {"entryId": "SAFE_CODE", "shortContent": "JournalSafeCodeShort"}}}]})";

TEST_F(PuzzlesTest, FourPiecesOfTheCodeLieOnFourSpotsAndTellTheCodeInTheOrderFound) {
  // Six spots for four pieces: two spots must drop out, and a search by tag then finds just the
  // four that hold one.
  build(fragmentSpots(6) + kSafe);
  auto* safe = get<Safe>("Safe");
  std::vector<engine::Object*> shown = runtime.findAllWithTag("SafeFragment");
  ASSERT_EQ(shown.size(), 4u);
  // Each tap on the locked safe gives its label again; the second is not swallowed.
  tap(safe);
  tap(safe);
  EXPECT_EQ(feedback, (std::vector<std::string>{term("SafeLocked"), term("SafeLocked")}));
  feedback.clear();
  // The lines must come in the order of finding, not of the spots, so the spots are tapped
  // backwards and the first line is still expected first.
  std::reverse(shown.begin(), shown.end());  // whichever piece comes first, the first line shows
  for (engine::Object* spot : shown) tap(spot->getComponent<SafeCode>());
  EXPECT_EQ(feedback, (std::vector<std::string>{term("safe_code_1"), term("safe_code_2"), term("safe_code_3"),
                                                term("safe_code_4")}));
  EXPECT_TRUE(runtime.findAllWithTag("SafeFragment").empty());
  // The fourth piece unlocks the safe by itself. Its journal entry is stored under "journal_" plus
  // the entryId, here journal_SAFE_CODE.
  EXPECT_FALSE(safe->isLocked);
  EXPECT_EQ(engine::plainPrefs().getInt("journal_SAFE_CODE"), 1);

  auto* bag = runtime.find("Bag")->getComponent<engine::Collider>();
  // Unlocked is not yet open: the bag stays out of reach until the safe has been tapped and has
  // turned. The safe's own collider goes off at once, the bag's comes on within 0.6 s.
  EXPECT_FALSE(bag->enabled());
  tap(safe);
  EXPECT_FALSE(runtime.find("Safe")->getComponent<engine::Collider>()->enabled());
  runtime.stepSeconds(0.6);
  EXPECT_TRUE(bag->enabled());
  EXPECT_LT(engine::angleBetween(safe->transform().rotation(), runtime.find("Open")->transform().rotation()), 2.0f);
}

TEST_F(PuzzlesTest, ALevelWithTooFewSpotsGetsAPieceOnEachAndStartsAtOnce) {
  // Four different spots cannot be picked out of two, so a draw that insisted on four would not
  // end. That build() returns at all is part of the check.
  build(fragmentSpots(2) + kSafe);
  EXPECT_EQ(runtime.findAllWithTag("SafeFragment").size(), 2u);
  EXPECT_TRUE(get<Safe>("Safe")->isLocked);
}

std::string sawSpots(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += R"({"name": "Saw )" + std::to_string(i) + R"(", "tag": "Saw", "components": [{"type": "BoxCollider"}, {"type": "Saw"}]},)";
  return s;
}

// The planks hold back the door behind them: its collider starts off and comes on when the boards
// are gone.
constexpr const char* kPlanks = R"(
  {"name": "Door Behind", "components": [{"type": "BoxCollider", "enabled": false, "fields": {"isTrigger": true}}]},
  {"name": "Planks", "components": [{"type": "BoxCollider"},
    {"type": "SecretRoomDoor", "fields": {"capsuleCollider": "Planks", "doorCollider": "Door Behind", "planks": "Planks/Boards"}}]},
  {"name": "Boards", "parent": "Planks"})";

TEST_F(PuzzlesTest, ThePlanksComeOffOnlyWithTheOneSawOfTheLevel) {
  // Three saws are laid out and one is kept, so the planks have to accept whichever one is left.
  build(sawSpots(3) + kPlanks);
  std::vector<engine::Object*> saws = runtime.findAllWithTag("Saw");
  ASSERT_EQ(saws.size(), 1u);
  auto* planks = get<SecretRoomDoor>("Planks");
  tap(planks);
  EXPECT_EQ(feedback, std::vector<std::string>{term("YouNeedASaw")});
  EXPECT_TRUE(runtime.find("Planks/Boards"));
  tap(saws[0]->getComponent<Saw>());
  EXPECT_FALSE(saws[0]->activeSelf());
  EXPECT_EQ(feedback.back(), term("ThisSawMight"));
  tap(planks);
  EXPECT_EQ(runtime.find("Planks/Boards"), nullptr);
  EXPECT_FALSE(runtime.find("Planks")->getComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(runtime.find("Door Behind")->getComponent<engine::Collider>()->enabled());
  // The latch is shared by all props through a static flag, so the planks must have let go of it
  // once they are off.
  EXPECT_FALSE(Interactable::isAnyActive);
}

TEST_F(PuzzlesTest, ALevelWithoutASawKeepsItsPlanks) {
  build(std::string(kPlanks).substr(1));
  tap(get<SecretRoomDoor>("Planks"));
  EXPECT_EQ(feedback, std::vector<std::string>{term("YouNeedASaw")});
}

// Builds four portraits, each with its turned position, sketch and slot. Slot k stands at x = k,
// so the x of a sketch tells which slot it was put in. All four share one material for the
// untouched state, which the test compares against.
std::string portraits() {
  std::string s;
  const char* entries[] = {"PORTRAIT_FATHER", "PORTRAIT_MOTHER", "PORTRAIT_OLDER", "PORTRAIT_YOUNGER"};
  const char* terms[] = {"PortraitFather", "PortraitMother", "PortraitChildOlder", "PortraitChildYounger"};
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k);
    s += R"({"name": "Turned )" + n + R"(", "transform": {"rotation": [0, 0, -20]}},
      {"name": "Portrait )" + n + R"(", "layer": "Interactable", "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer"},
        {"type": "Portrait", "fields": {"interactable": "PortraitFather", "nonInteractable": "PortraitChosen", "portraitIndex": )" + n +
         R"(, "endRotation": "Turned )" + n + R"(", "journalEntry": {"entryId": ")" + entries[k] + R"(", "shortContent": ")" + terms[k] + R"("}}}]},
      {"name": "Sketch )" + n + R"("}, {"name": "Slot )" + n + R"(", "transform": {"position": [)" + n + R"(, 2, 0]}},)";
  }
  s += R"({"name": "Wardrobe"}, {"name": "Aside", "transform": {"position": [2, 0, 0]}},
    {"name": "Puzzle", "components": [{"type": "PortraitsMinigame", "fields": {"sketches": ["Sketch 0", "Sketch 1", "Sketch 2", "Sketch 3"],
      "slots": ["Slot 0", "Slot 1", "Slot 2", "Slot 3"], "wardrobe": "Wardrobe", "wardrobeEnd": "Aside",
      "secretRoom": {"entryId": "SECRET_ROOM", "shortContent": "JournalSecretRoomShort"}}}]})";
  return s;
}

struct Solved {
  int count = 0;
  void OnSolved() { ++count; }
};

TEST_F(PuzzlesTest, ThePortraitsInTheSketchesOrderMoveTheWardrobeAndAWrongOrderTurnsThemBack) {
  build(portraits());
  Solved solved;
  // The observer is a local, so it has to be removed before the test's scope ends.
  MessageBus::AddObserver(Messages::PORTRAITS_MINIGAME_SOLVED, &solved, &Solved::OnSolved);
  auto* puzzle = get<PortraitsMinigame>("Puzzle");
  // The order is drawn by the puzzle and copied here. If it is 2, 0, 3, 1, sketch 2 must stand at
  // x = 0 and sketch 1 at x = 3.
  const std::vector<int> order = puzzle->portraitsOrder;
  // Sketch k shows portrait k; the first slot holds the first portrait to choose.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(runtime.find("Sketch " + std::to_string(order[static_cast<std::size_t>(i)]))->transform().position().x, i);
  auto portrait = [&](int k) { return get<Portrait>("Portrait " + std::to_string(k)); };

  // A wrong order: the first three wait, the fourth turns every portrait back.
  std::vector<int> wrong = order;
  // Swapping the last two turns 2, 0, 3, 1 into 2, 0, 1, 3. The third choice is already wrong, yet
  // the puzzle must not judge before the fourth.
  std::swap(wrong[2], wrong[3]);
  for (int i = 0; i < 3; ++i) tap(portrait(wrong[static_cast<std::size_t>(i)]));
  EXPECT_EQ(puzzle->portraitsChosen.size(), 3u);
  portrait(wrong[2])->onPointerDown();  // pressed again: chosen already, not counted twice
  EXPECT_EQ(puzzle->portraitsChosen.size(), 3u);
  tap(portrait(wrong[3]));
  runtime.stepSeconds(0.6);
  EXPECT_TRUE(puzzle->portraitsChosen.empty());
  EXPECT_EQ(feedback.size(), 4u) << "each portrait's entry, on its first tap only";
  // Flag, material and layer must all be back as they were, since the same portraits are tapped
  // again below.
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(portrait(k)->isRotated);
    EXPECT_EQ(portrait(k)->mesh->sharedMaterial(), portrait(k)->interactable);
    EXPECT_EQ(portrait(k)->object().layer(), engine::Layers::nameToLayer("Interactable"));
  }

  for (int k : order) tap(portrait(k));
  runtime.stepSeconds(0.6);
  EXPECT_EQ(solved.count, 1);
  // The second round adds no labels, because each portrait gave its journal entry in the first.
  EXPECT_EQ(feedback.size(), 4u);
  EXPECT_LT(engine::distance(runtime.find("Wardrobe")->transform().position(), {2, 0, 0}), 0.1f);
  EXPECT_EQ(engine::plainPrefs().getInt("journal_SECRET_ROOM"), 1);
  MessageBus::RemoveObserver(Messages::PORTRAITS_MINIGAME_SOLVED, &solved, &Solved::OnSolved);
}

TEST_F(PuzzlesTest, TheBasementKeyCanBeTakenAfterASecondAndOpensTheDoor) {
  build(R"({"name": "Hatch", "components": [{"type": "BoxCollider"}, {"type": "BasementDoor", "fields": {"dd": "Hatch Frame"}}]},
           {"name": "Hatch Frame"},
           {"name": "Key", "components": [{"type": "BoxCollider", "enabled": false}, {"type": "BasementKey"}]})");
  int found = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&found};
  MessageBus::AddObserver(Messages::BASEMENT_KEY_FOUND, &counter, &Counter::On);
  auto* key = runtime.find("Key")->getComponent<engine::BoxCollider>();
  // The key's collider starts off. It must still be off 0.8 s in and be on after a further 0.3 s,
  // which brackets the one second.
  runtime.stepSeconds(0.8);
  EXPECT_FALSE(key->enabled());
  tap(get<BasementDoor>("Hatch"));
  EXPECT_EQ(feedback.back(), term("YouNeedToFindAKey"));
  runtime.stepSeconds(0.3);
  EXPECT_TRUE(key->enabled());
  tap(key->object().getComponent<BasementKey>());
  EXPECT_EQ(found, 1);
  EXPECT_EQ(feedback.back(), term("KeyFound"));
  // Taking the key removes three objects: the hatch, the frame named in its field, and the key
  // itself.
  EXPECT_EQ(runtime.find("Hatch"), nullptr);
  EXPECT_EQ(runtime.find("Hatch Frame"), nullptr);
  EXPECT_EQ(runtime.find("Key"), nullptr);
  MessageBus::RemoveObserver(Messages::BASEMENT_KEY_FOUND, &counter, &Counter::On);
}

TEST_F(PuzzlesTest, TheBathroomLampFlickersBurstsAndLeavesTheLightsOn) {
  build(R"({"name": "Lights", "components": [{"type": "BlackoutManager"}]},
           {"name": "Lamp", "components": [{"type": "BoxCollider"}, {"type": "Bathroom", "fields": {"sparks": "Lamp/Sparks", "coll": "Lamp"}}]},
           {"name": "Sparks", "parent": "Lamp", "active": false})");
  auto* lights = runtime.find("Lights")->addComponent<RecordingLights>();
  // The list is replaced as a whole, so the recorder is the only handler and sees every switch the
  // lamp makes.
  BlackoutManager::Instance()->blackoutHandlers = {lights};
  auto* lamp = get<Bathroom>("Lamp");
  // Taken before the tap, so the first switch lies at 0 on this scale.
  const double t0 = engine::Time::time();
  tap(lamp);
  EXPECT_FALSE(runtime.find("Lamp")->getComponent<engine::Collider>()->enabled()) << "a second tap is impossible";
  // Past the last switch at 2.73 s, but before the lamp is removed.
  runtime.stepSeconds(2.9);
  EXPECT_TRUE(runtime.find("Lamp/Sparks")) << "sparks after the burst";
  runtime.stepSeconds(1);
  EXPECT_EQ(runtime.find("Lamp"), nullptr);
  const std::vector<bool> expected{false, true, false, true, false, true, false, true};
  // An ASSERT, because the loop below indexes the recorded switches by the expected count.
  ASSERT_EQ(lights->switches.size(), expected.size());
  // Even entries switch off, odd ones on. The dark spells last 0.15, 0.35, 0.2 and, after the
  // burst, 1.5 s (1.23 to 2.73). The tolerance allows for waits that end on a frame and not at the
  // exact time.
  const double at[] = {0, 0.15, 0.35, 0.7, 0.8, 1.0, 1.23, 2.73};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lights->switches[i].second, expected[i]) << i;
    EXPECT_NEAR(lights->switches[i].first - t0, at[i], 0.04) << i;
  }
}

TEST_F(PuzzlesTest, TheGramophoneLocksForASecondAndItsSongStartsASecondAfterSwitchingOn) {
  std::string objects;
  for (const char* name : {"G0", "G1"})
    objects += std::string(R"({"name": ")") + name + R"(", "components": [{"type": "BoxCollider"},
        {"type": "Gramofon", "fields": {"journalEntryGramofon": {"entryId": "HOSPITAL_RECORD_PLAYER", "shortContent": "JournalRecordPlayerShort"}}},
        {"type": "RecordPlayer"}]},
      {"name": "teller", "parent": ")" + name + R"("}, {"name": "arm", "parent": ")" + name + R"("},)";
  // Each gramophone ends with a comma; the last one is taken off so that the list closes properly.
  objects.pop_back();
  build(objects);
  struct Case {
    const char* name;
    Level level;
    bool entry;  // the journal's entry: only in the Hospital
  };
  // The Mansion comes first because a stored journal entry stays: after the Hospital's round the
  // preference would be 1 and the check for 0 would fail.
  for (Case c : {Case{"G0", Level::Mansion, false}, Case{"G1", Level::Hospital, true}}) {
    SCOPED_TRACE(c.name);
    feedback.clear();
    GameState::currentLevel = c.level;
    auto* gramophone = get<Gramofon>(c.name);
    auto* player = get<RecordPlayer>(c.name);
    auto* source = runtime.find(c.name)->getComponent<engine::AudioSource>();
    tap(gramophone);
    EXPECT_TRUE(player->recordPlayerActive);
    EXPECT_EQ(feedback.size(), c.entry ? 1u : 0u);
    EXPECT_EQ(engine::plainPrefs().getInt("journal_HOSPITAL_RECORD_PLAYER"), c.entry ? 1 : 0);
    runtime.stepSeconds(0.5);
    // Half a second after switching on, the tap is ignored: the gramophone stays on and the song
    // has not begun. Past the full second, the same tap further down switches it off.
    tap(gramophone);
    EXPECT_TRUE(gramophone->turnOn) << "locked: ignored";
    EXPECT_FALSE(source->isPlaying());
    runtime.stepSeconds(0.6);
    EXPECT_TRUE(source->isPlaying()) << "the song, a second after switching on";
    EXPECT_FLOAT_EQ(player->armAngle, RecordPlayer::kArmOnRecord);
    EXPECT_EQ(player->mode, 2);
    tap(gramophone);
    EXPECT_FALSE(player->recordPlayerActive);
    EXPECT_FALSE(source->isPlaying());
    // The sound stops at once, but the arm and the record need time to come to rest: mode goes
    // from 2 back to 0.
    runtime.stepSeconds(3);
    EXPECT_EQ(player->mode, 0) << "the record has run down and the arm is back";
    EXPECT_FLOAT_EQ(player->armAngle, 0);
  }
}

TEST_F(PuzzlesTest, TheTelephoneRingsForAKrasueRunOnlyAndItsHandsetAnswersThenHangsUp) {
  // The trigger is 3 units wide, reaching 1.5 from the phone, so the walker is inside at the
  // origin and outside at z = 10.
  build(R"({"name": "Phone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 3, 3]}},
             {"type": "Phone", "fields": {"phoneCollider": "Handset"}}]},
           {"name": "Handset", "components": [{"type": "BoxCollider", "enabled": false}, {"type": "Call", "fields": {"phone": "Phone"}}]},
           {"name": "Walker", "tag": "Player", "transform": {"position": [0, 0, 10]}, "components": [{"type": "CapsuleCollider"}]})");
  engine::Object* walker = runtime.find("Walker");
  auto* handset = runtime.find("Handset")->getComponent<engine::Collider>();
  // Reports whether the phone rings, told by the handset's collider being on. The walker is left
  // standing in the trigger, so leave() has to follow before a new visit can count as entering.
  auto visit = [&](double seconds) {
    walker->transform().setPosition({0, 0, 0});
    runtime.stepSeconds(seconds);
    const bool ringing = handset->enabled();
    return ringing;
  };
  auto leave = [&] {
    walker->transform().setPosition({0, 0, 10});
    runtime.stepFrames(3);
  };
  GameState::currentEnemy = Enemy::Charlie;
  EXPECT_FALSE(visit(4)) << "no ring against another monster";
  leave();
  GameState::currentEnemy = Enemy::Krasue;
  // Two seconds are too short for a ring and 3.2 are enough. After leaving, two more seconds pass,
  // so a timer that kept running would have rung by then.
  EXPECT_FALSE(visit(2));
  leave();
  runtime.stepSeconds(2);
  EXPECT_FALSE(handset->enabled()) << "leaving cancels the ring";
  EXPECT_TRUE(visit(3.2));
  auto* call = runtime.find("Handset")->getComponent<Call>();
  // The first tap answers and must leave the handset's collider on, since a second tap is needed
  // to hang up.
  tap(call);
  EXPECT_FALSE(get<Phone>("Phone")->firstTime) << "answered";
  EXPECT_TRUE(handset->enabled());
  tap(call);
  EXPECT_FALSE(handset->enabled()) << "hung up";
  leave();
  EXPECT_FALSE(visit(4)) << "it never rings again";
}

TEST_F(PuzzlesTest, TheMusicBoxClosesAtTheSecondTapAndTheWardrobeTurnsOnce) {
  build(R"({"name": "Box", "components": [{"type": "BoxCollider"}, {"type": "Animation"},
             {"type": "MusicBox", "fields": {"openBox": "lid_open", "playMusic": "music_box_play", "closeBox": "lid_close"}}]},
           {"name": "Lid", "parent": "Box"},
           {"name": "Wardrobe", "layer": "Interactable", "components": [{"type": "BoxCollider"}, {"type": "Wardrobe"}]})");
  auto* box = get<MusicBox>("Box");
  tap(box);
  EXPECT_TRUE(Interactable::isAnyActive) << "held while the lid opens";
  runtime.stepSeconds(1.1);
  EXPECT_FALSE(Interactable::isAnyActive);
  EXPECT_TRUE(box->isPlaying);
  // Closing ends the music within the tap, while the lid takes its time; its angle is checked a
  // second later.
  tap(box);
  EXPECT_FALSE(box->isPlaying);
  runtime.stepSeconds(1);
  EXPECT_NEAR(runtime.find("Box/Lid")->transform().localEulerAngles().x, 0, 0.5f) << "closed";
  tap(box);
  EXPECT_TRUE(box->isPlaying) << "a third tap opens it again";

  auto* wardrobe = get<Wardrobe>("Wardrobe");
  tap(wardrobe);
  runtime.stepSeconds(1.1);
  // Called directly, so the latch cannot be what stops the second turn.
  wardrobe->onPointerDown();  // a press after the turn: no second turn
  runtime.stepSeconds(1.1);
  float yaw = wardrobe->transform().eulerAngles().y;
  // Angles may come back as 270 instead of -90, so values above 180 are brought down by 360 first.
  // A second turn would have ended away from -90.
  EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, -90, 0.5f);
  // The wardrobe has left the Interactable layer it started on.
  EXPECT_EQ(wardrobe->object().layer(), 0);
}

}  // namespace
}  // namespace game::test
