#pragma once
// The autoplay bot: `horror --headless --autoplay --scene Mansion --difficulty D --seed S` plays a
// level from its start to the escape through the same input a player uses.
//
// Each frame, before the frame runs, the bot looks at the level, picks its goal (the nearest
// active money bag by walking distance, or the exit once it is open), plans a path to it on the
// navigation mesh and steers along it (planning again when the player strays from it or the goal
// moves): one finger holds the on-screen joystick and pushes it towards the next point of the
// path, another drags on the look pad to turn the view towards it.
// Close to a bag it stops, looks at the bag and taps it on the screen once the bag is in view and
// within the tap's reach; at the exit it taps the door. A bag inside a cupboard or drawer is taken
// from in front of the piece: the bot taps the shut piece open first, then the bag. Room doors
// open by themselves as the bot walks into them. A tap is a third finger. Fingers go down
// only where the ray under them meets nothing tappable, so no press reaches a prop by accident.
//
// Windows over the level it handles as a player would: the story photo and note it closes after
// a look; the journal it opens once (after two bags, while calm), turns a page and closes; the
// map it opens once after the first map fragment, and closes.
//
// It watches the monster the whole time, as a player listening and looking out would: bags by the
// monster or behind it count as a long way round, and once the monster is close (8 m, a floor
// counting 12 m), sees the player, or hunts them (chase or search), the bot runs instead of
// collecting. It runs to a place it reaches well before the monster can (its walking distance at
// the monster's speed against the player's), along a way where the monster, walking straight at
// the player, stays out of reach, preferring places far from the monster and out of its sight;
// it keeps its choice unless another is clearly better. Running, it looks round again every
// 0.75 s once it or the monster has moved 1.5 m since the last look, else every 3 s. Back to the bags once the monster is 12 m
// off and calm for 1.5 s. With two monsters on stage the nearest is the one watched. Against the
// Dog it also fetches a piece of meat while it carries none (as a bag 15 m nearer), and throws one
// (the HUD meat button) while running from the dog within 12 m, at most every 3 s. A hunt heard
// from afar counts only while the monster walks; a run ends after 20 s once the monster is
// neither within 8 m nor in sight, and a hunt heard from afar then starts no new run for 10 s.
// It takes the sprint offer once while calm (sprints then need no cool-down) and from then on
// presses the sprint button whenever it is free (before, only while the monster is close or
// hunting).
//
// The Mansion's puzzles keep bags: the bot gathers the pieces of the safe's code (goals counted a
// little farther than a bag), taps the safe open and takes the bag from in front of its door; it
// fetches the saw, taps the planks off the secret room's door and walks in for the bag. A goal
// not taken within 60 s is left for 30 s.
//
// Bottles it tells apart by their colour and the legend stands. A bag-vision bottle within 8 m it
// drinks on the way while no effect runs, counted 4 m farther than a bag (until it has tried one:
// within 16 m, counted 4 m nearer). Hunted, it runs to a cloak bottle within 9 m when it can get
// there first and drinks it; cloaked, it goes back to the bags (the monster cannot see it, and
// only a chase kills), running only from a monster within 2.5 m, until it is 3.5 m off.
//
// The run ends with the escape (the next scene loads, or 6 game seconds pass after WIN; a plain
// door out, as the Prison's, leads to "MenuLoader" once the bags are in), a death
// (the revive window opens), or when the game-time limit passes. The bot then reports one line:
//   autoplay: escaped, bags 20/20, game 151.2 s, wall 0.48 s, 315.0 game s per wall s
// Runs are repeatable: the engine's random source and the game's shuffles take the seed.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_finds.h"
#include "engine/input/on_screen_controls.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {
struct NavPath;
class FirstPersonInput;
class Input;
class Object;
class Runtime;
class SceneManager;
}  // namespace engine

namespace game {
class MoneyBagsManager;
class FullscreenStoryObject;
class JournalWindow;
class MapManager;
class Furniture;
class SpaceManger;
class Safe;
}

namespace app {

struct AutoplayOptions {
  std::string scene = "Mansion";
  std::string difficulty = "Normal";  // a Difficulty member name
  std::uint64_t seed = 0x5eed;
  double gameSecondsLimit = 1200;     // the run is given up after this much game time
};

struct AutoplayResult {
  std::string outcome = "timeout";  // "escaped", "died", "timeout", or "no level"
  int bags = 0;                     // collected
  int bagsToCollect = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  bool escaped() const { return outcome == "escaped"; }
  // Game seconds per wall second (0 when no wall time was measured).
  double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
  // The report line (without a line break).
  std::string line() const;
};

// Sets the run up (GameState, the seeds), loads the level, plays it and returns the outcome.
// `input` is the runtime's input (Input::of(runtime) when null).
AutoplayResult runAutoplay(engine::Runtime& runtime, engine::SceneManager& scenes, engine::Input* input,
                           const AutoplayOptions& options);

// The player's side of the run, one frame at a time (runAutoplay drives it; tests may too).
class AutoplayBot {
 public:
  AutoplayBot(engine::Runtime& runtime, engine::Input& input);
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  // Reads the level and injects this frame's touches. Call once before each frame.
  void beforeFrame();
  // Metres walked since the start, and the goal of the moment (for diagnostics).
  float walked() const { return walked_; }
  // Taps on cupboards and drawers to reach the bags inside.
  int piecesOpened() const { return piecesOpened_; }
  std::string goal() const;
  // The level's bag manager, as Runtime::findObjectOfType answers (from the bot's kept finds: the
  // run's loop asks it every frame until found), or null.
  game::MoneyBagsManager* bagsManager();
  // A potion bottle's kind as the player reads it: its colour against the legend stands (-1 when
  // they do not tell).
  int bottleKind(engine::Object& bottle) const;

 private:
  enum class Finger { Up, Down };
  struct Pad {
    int id = 0;
    Finger state = Finger::Up;
    engine::Vec2 position{};
    // The control's screen area when the finger went down: the finger works from there (the
    // joystick measures its push from the point it was pressed at) until it lifts.
    engine::ScreenRect area{};
  };

  bool findLevel();
  void chooseGoal();
  // The space base's goals after the bags (autoplay_space.cpp): the space items, then the
  // passage's airlock door once the exit door has shown it. False where the level's own goals hold.
  bool chooseSpaceGoal();
  bool plan(engine::Vec3 target);
  // How far the player at `feet` stands off the way held, across the floor (m).
  float offTheWay(engine::Vec3 feet) const;
  void steer();
  void look(float yawError, float pitchError);
  void holdJoystick(engine::Vec2 value);
  void releaseJoystick();
  // Taps the screen point of `world` when the first thing under it is `target`.
  bool tapAt(engine::Vec3 world, const engine::Object* target);
  // The story pictures, the journal and the map; true while the bot's frame goes to one of them.
  bool attendWindows();
  // A tap on the centre of a UI element (by its path); false when it is not on the screen.
  bool click(std::string_view path);
  bool click(engine::Object* element);
  void OnMapFragment() { fragmentFound_ = true; }
  bool safeScreenPoint(engine::Vec2 point) const;
  // A point of the look pad's `area` where a finger presses nothing tappable (else its middle).
  engine::Vec2 safePadPoint(const engine::ScreenRect& area) const;
  void skipGoal(float seconds);
  // The dog's meat: pieces are worth fetching while the player carries none, and one is thrown
  // (the HUD meat button) when the dog closes in.
  engine::Object* meatButton() const;
  bool carriesNoMeat() const;
  void throwMeat();
  // What the bot may walk to next: a bag, a piece of meat, or a step of a puzzle that keeps a bag.
  struct GoalOption {
    engine::Object* target;
    float guess;               // metres, a quick estimate for sorting (bonus taken off)
    game::Furniture* holder;   // the cupboard or drawer it lies in, or null
    engine::Vec3 stand;        // where to walk to
    bool fromStand = false;    // it is tapped from `stand` (not walked up to)
    float bonus = 0;           // metres it counts nearer than it is (less than 0: farther)
    bool standLater = false;   // `stand` (in front of the holder) is found once the option is weighed
  };
  // Puzzles (autoplay_puzzles.cpp): the safe opened by the pieces of its code and the planked door
  // opened with the saw each keep a bag. A player finds the pieces and the saw on the way, then
  // taps the safe's door or the planks.
  struct PuzzleStep {
    engine::Object* target;
    engine::Vec3 stand;
    bool fromStand;
  };
  bool keptByPuzzle(engine::Object& bag) const;
  // Where to stand to take a bag out of an opened safe (in front of its door); empty for others.
  std::optional<engine::Vec3> puzzleStand(engine::Object& bag) const;
  engine::Vec3 safeFront(const game::Safe& safe) const;
  std::vector<PuzzleStep> puzzleSteps() const;
  // The goal is taken or no longer takes a tap (its collider is off and no piece of furniture
  // holds it), or gone.
  bool goalDone() const;
  // Where a tap on `o` aims: the middle of its collider, else its position.
  engine::Vec3 aimPoint(engine::Object& o) const;
  // The player's first-person input (the joystick, the look pad), or null.
  engine::FirstPersonInput* playerInput() const;
  // Sprint (autoplay_potions.cpp): the offer once, while calm, which ends the sprint cool-downs;
  // then the sprint button whenever it is free.
  void useSprint();
  // Potions (autoplay_potions.cpp): whether an effect runs, the cloak among them.
  bool effectRunning() const;
  bool cloaked() const;
  // Bag-vision bottles close by, worth a short detour while no effect runs (counted
  // bottleDetour() metres farther than a bag; less than 0, nearer, until one was tried), and
  // cloak bottles near `from`, places to run to while hunted (refuges cloakBonus() better than
  // others); drunk on arrival, the cloak hides the player from the monster.
  std::vector<PuzzleStep> bottlesOnTheWay();
  float bottleDetour() const;
  std::vector<engine::Object*> cloakBottlesNear(engine::Vec3 from) const;
  static float cloakBonus();

  // ---- Keeping away from the monster ----
  struct Threat {
    bool present = false;     // a monster is on stage
    engine::Vec3 position{};  // its feet
    bool hunting = false;     // it chases the player or searches where they were
    float distance = 1e9f;    // from the player, floors counted as long walks (apart())
    float speed = 0;          // m/s, its agent's
    bool moving = false;      // its agent walks
  };
  void watchMonster();
  // Distance between two points as a walk: straight on one floor, a floor between counts 12 m.
  static float apart(engine::Vec3 a, engine::Vec3 b);
  // How close a path comes to the monster: the sum over its metres of the shortfall to `radius`.
  float danger(const std::vector<engine::Vec3>& corners, float radius) const;
  // Picks somewhere to run to that takes the player away from the monster, out of its sight if
  // it can; a place chosen before is kept unless another is clearly better.
  void chooseRefuge();
  // Where a walk to a place that stays where it is (a patrol point, a bag) ends on the mesh, kept
  // while the mesh stands.
  engine::NavWorld::MeshEnd standingEnd(engine::Vec3 place);
  // The closest the monster comes to the player along a way, if it walks straight at the player
  // at its speed while the player walks the way at theirs (m). The walk stops once the monster
  // has come within `atMost`: the answer is then `atMost` or less, which is all a caller
  // comparing against that bound needs to know.
  float clearance(const std::vector<engine::Vec3>& corners,
                  float atMost = -std::numeric_limits<float>::infinity()) const;
  // Lower is better; 1e9 for a place to keep away from.
  // `chase` is the monster's walk to the start of the player's ways (the same for every way from
  // where they stand): NaN until asked, then kept for the other places of the same look round.
  float refugeScore(engine::Vec3 place, const engine::NavPath& path, float& chase,
                    std::optional<bool> seen = std::nullopt) const;
  // The monster's eyes have a free line to a player standing at `feet`.
  bool inMonsterView(engine::Vec3 feet) const;
  // inMonsterView for the player where they stand, looked along every kSightEvery seconds (as
  // often as the monsters look for the player) and the answer kept in between.
  bool playerInMonsterView(const engine::Component& monster);

  engine::Runtime& runtime_;
  engine::Input& input_;
  mutable LevelFinds finds_{runtime_};  // what the bot looks up every frame
  engine::Ref<engine::Object> player_, camera_;
  engine::Ref<game::MoneyBagsManager> bags_;
  engine::Ref<game::SpaceManger> spaceBase_;
  engine::Ref<engine::Object> goalObject_;
  engine::Ref<game::Furniture> goalHolder_;  // the piece the goal bag lies in, or empty
  bool goalIsExit_ = false;
  bool goalFromStand_ = false;
  mutable std::map<const engine::Object*, engine::Vec3> safeDoors_;  // the middle of each shut safe door
  double goalSince_ = 0;
  engine::Vec3 goalPoint_{};
  std::vector<engine::Vec3> path_;  // the corners still ahead
  double plannedAt_ = -1e9;
  engine::Vec3 plannedTo_{};  // the place path_ was planned to
  engine::Vec3 legFrom_{};    // where the stretch to path_.front() starts (the last corner passed)
  double lastTap_ = -1e9;
  double lastThrow_ = -1e9;
  bool sprintOfferTaken_ = false;
  double lastSprintTap_ = -1e9;
  int tapsOnGoal_ = 0;
  int piecesOpened_ = 0;
  std::vector<std::pair<engine::Ref<engine::Object>, double>> skipped_;  // goal, until (game time)

  Pad stick_{1}, look_{2};
  int tapFinger_ = 3;

  engine::Vec3 facing_{};  // the player's forward when yaw_ was worked out (zero: not yet)
  float yaw_ = 0;           // its heading (degrees)
  engine::Vec3 lastPosition_{};
  double progressCheckAt_ = 0;
  engine::Vec3 progressFrom_{};
  int stuck_ = 0;
  double unstickUntil_ = -1;
  float unstickDirection_ = 1;
  float walked_ = 0;

  engine::Ref<game::FullscreenStoryObject> story_;
  engine::Ref<game::JournalWindow> journal_;
  engine::Ref<game::MapManager> map_;
  bool journalSeen_ = false, mapSeen_ = false, fragmentFound_ = false;
  int windowFrames_ = 0, clickWait_ = 0, journalTries_ = 0, mapTries_ = 0;

  Threat threat_;
  bool fleeing_ = false;
  engine::Vec3 refuge_{};
  engine::Ref<engine::Object> refugeBottle_;  // the cloak bottle the run heads for, or empty
  double drinkingSince_ = 0;
  bool potionTried_ = false;  // an effect has run (until then bottles are worth a longer way)
  double refugeChosenAt_ = -1e9;
  double calmSince_ = 0;
  double fleeingSince_ = 0;
  double huntIgnoredUntil_ = -1;
  const engine::Component* sightOf_ = nullptr;  // the monster the kept sight answer is of
  double sightAt_ = -1e9;                       // game time it was looked along
  bool seen_ = false;
  // The last look round for a refuge: when, and where the player and the monster stood for it.
  double lookedRoundAt_ = -1e9;
  engine::Vec3 lookedFrom_{}, lookedMonster_{};
  std::map<std::array<std::uint32_t, 3>, engine::NavWorld::MeshEnd> standingEnds_;  // by the place's bits
  std::uint64_t standingEndsMesh_ = 0;  // the hash of the mesh they were found on
};

}  // namespace app
