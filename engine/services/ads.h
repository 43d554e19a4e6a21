#pragma once
// The advertising service: initialisation with a game id, ad units loaded and shown by id
// (interstitials and rewarded videos), and a banner.
//
// Every answer reaches its listener later, on the main thread, from the frame's Input phase
// (attachAds), never inside the call that asked for it; an answer whose listener has been
// destroyed is dropped. Listener roles:
//   initialisation  complete | failed(error, message)
//   load            loaded(unit) | failed to load(unit, error, message)
//   show            start(unit), click(unit), complete(unit, completed or skipped) |
//                   show failure(unit, error, message)
//
// LocalAds is the offline stand-in, scripted per unit (settings or tests): whether a load fills,
// what a show ends in (completed, skipped, failed), how long it lasts in real seconds, and how
// long a load takes. Rules it keeps, whatever the game asks:
//  - one load at a time per unit: asking again while a load runs, or once the unit is loaded,
//    changes nothing but the listener that will be told;
//  - after a failed load the unit waits before it tries again: retry.firstSeconds after the
//    first failure, doubling up to retry.maxSeconds; a load asked meanwhile is held and tried
//    when the wait is over (one attempt, whatever the number of asks). So a game that reloads
//    on every failure, offline, costs one attempt per back-off, never a loop;
//  - a shown ad is used up: the unit must be loaded again before its next show;
//  - one show at a time; a show of a unit that is not loaded fails with NotReady.
// While a show runs, showing() tells what a window draws over the game (the unit and the seconds
// left); headless nothing is drawn and the show simply ends after its length.
//
// One service is current for the process (install/current); main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {

class Runtime;
class Settings;

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument };
enum class AdsLoadError { Unknown, Initialization, Internal, InvalidArgument, NoFill, Timeout };
enum class AdsShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, AlreadyShowing, Internal };
enum class AdsShowCompletionState { Completed, Skipped, Unknown };
enum class BannerPosition { TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight, Center };

// Names of the values, as logs print them ("NoFill", "Completed").
const char* adsErrorName(AdsInitializationError e);
const char* adsErrorName(AdsLoadError e);
const char* adsErrorName(AdsShowError e);
const char* adsStateName(AdsShowCompletionState s);

// The roles a caller answers; each has a do-nothing default.
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void onAdsInitializationComplete() {}
  virtual void onAdsInitializationFailed(AdsInitializationError /*error*/, const std::string& /*message*/) {}
  virtual void onAdsAdLoaded(const std::string& /*unit*/) {}
  virtual void onAdsFailedToLoad(const std::string& /*unit*/, AdsLoadError /*error*/, const std::string& /*message*/) {}
  virtual void onAdsShowFailure(const std::string& /*unit*/, AdsShowError /*error*/, const std::string& /*message*/) {}
  virtual void onAdsShowStart(const std::string& /*unit*/) {}
  virtual void onAdsShowClick(const std::string& /*unit*/) {}
  virtual void onAdsShowComplete(const std::string& /*unit*/, AdsShowCompletionState /*state*/) {}
};

// A listener and the life token that says whether it still exists. Components (and anything
// else the runtime tracks) give their own token: AdsTarget(this).
struct AdsTarget {
  AdsListener* listener = nullptr;
  std::shared_ptr<LifeToken> life;  // none: the listener is taken to live for the process

  AdsTarget() = default;
  AdsTarget(AdsListener* l, std::shared_ptr<LifeToken> token) : listener(l), life(std::move(token)) {}
  template <class L>
    requires(std::is_base_of_v<AdsListener, L> && std::is_base_of_v<Tracked, L>)
  AdsTarget(L* l) : listener(l), life(l ? l->lifeToken() : nullptr) {}
  bool alive() const { return listener && (!life || life->alive); }
};

class AdsService {
 public:
  virtual ~AdsService() = default;

  // Initialises the service once; asking again answers the listener the same way.
  virtual void initialize(std::string_view gameId, bool testMode, AdsTarget listener) = 0;
  virtual bool isInitialized() const = 0;
  virtual void load(std::string_view unit, AdsTarget listener) = 0;
  virtual void show(std::string_view unit, AdsTarget listener) = 0;

  // The banner is a state: shown (with its placement) or not.
  virtual void setBannerPosition(BannerPosition position) = 0;
  virtual void showBanner(std::string_view placement) = 0;
  virtual void hideBanner() = 0;
  virtual bool bannerShown() const = 0;

  // Delivers the answers that are due; `realDelta` real seconds have passed since the last call.
  virtual void update(double realDelta) = 0;

  // The service game code uses. Until one is installed it is a LocalAds with the default script.
  static AdsService& current();
  static void install(std::shared_ptr<AdsService> service);
};

// What a scripted unit does.
enum class AdsOutcome { Completed, Skipped, Failed };

struct AdsUnitScript {
  bool fill = true;           // a load succeeds (else: failed to load, NoFill)
  AdsOutcome outcome = AdsOutcome::Completed;
  double lengthSeconds = 0;   // real seconds from show start to its end
  double loadSeconds = 0;     // real seconds a load takes
};

class LocalAds : public AdsService {
 public:
  LocalAds();

  // Reads the script from settings:
  //   ads.initializationFails  bool (false)
  //   ads.default.fill, .outcome ("completed" | "skipped" | "failed"), .lengthSeconds, .loadSeconds
  //                            the script of every unit without its own entry
  //   ads.units                a list of {"unit": "<unit id>", and any of the same four fields}
  //   ads.retry.firstSeconds (2), ads.retry.maxSeconds (60)
  // Bad values are logged and keep the defaults.
  void configure(const Settings& settings);

  void setDefaultScript(const AdsUnitScript& script) { defaultScript_ = script; }
  void setScript(std::string_view unit, const AdsUnitScript& script);
  void setInitializationFails(bool fails) { initializationFails_ = fails; }
  void setRetry(double firstSeconds, double maxSeconds);

  void initialize(std::string_view gameId, bool testMode, AdsTarget listener) override;
  bool isInitialized() const override { return initialized_; }
  void load(std::string_view unit, AdsTarget listener) override;
  void show(std::string_view unit, AdsTarget listener) override;
  void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void showBanner(std::string_view placement) override;
  void hideBanner() override { bannerShown_ = false; }
  bool bannerShown() const override { return bannerShown_; }
  void update(double realDelta) override;

  // ---- State, for a window's placeholder and for tests ----
  struct Showing {
    std::string unit;
    double secondsLeft = 0;
  };
  std::optional<Showing> showing() const;
  bool isLoaded(std::string_view unit) const;
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  const std::string& bannerPlacement() const { return bannerPlacement_; }
  // Loads asked by the game, and loads actually tried (what a network would see), per unit.
  int loadRequests(std::string_view unit) const;
  int loadAttempts(std::string_view unit) const;
  int shows(std::string_view unit) const;
  // Answers waiting to be delivered.
  std::size_t pendingAnswers() const { return answers_.size(); }

 private:
  enum class UnitState { Idle, Loading, Loaded, Waiting };
  struct Unit {
    UnitState state = UnitState::Idle;
    AdsTarget loadListener;
    bool retryAsked = false;   // a load asked while Waiting
    double retryAt = 0;        // when Waiting ends
    int failures = 0;          // failed loads in a row
    int requests = 0, attempts = 0, shows = 0;
  };
  enum class AnswerKind { InitComplete, InitFailed, Loaded, LoadFailed, ShowStart, ShowComplete, ShowFailure };
  struct Answer {
    double due = 0;
    std::uint64_t order = 0;
    AnswerKind kind = AnswerKind::InitComplete;
    std::string unit;
    AdsTarget listener;
    int error = 0;
    AdsShowCompletionState state = AdsShowCompletionState::Completed;
    std::string message;
  };

  const AdsUnitScript& scriptOf(const std::string& unit) const;
  Unit& unitOf(std::string_view unit);
  void queue(Answer answer, double delay);
  void attempt(const std::string& unit, Unit& u);
  void deliver(const Answer& a);
  void loadFinished(const Answer& a);

  AdsUnitScript defaultScript_;
  std::map<std::string, AdsUnitScript, std::less<>> scripts_;
  std::map<std::string, Unit, std::less<>> units_;
  std::vector<Answer> answers_;
  std::uint64_t nextOrder_ = 0;
  double now_ = 0;
  double retryFirst_ = 2, retryMax_ = 60;
  bool initializationFails_ = false;
  bool initializing_ = false, initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  struct ShowRun {
    std::string unit;
    double endsAt = 0;
  };
  std::optional<ShowRun> show_;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::string bannerPlacement_;
};

// Makes a LocalAds configured from `settings` the current service (the app calls it at start).
void installLocalAds(const Settings& settings);

// Delivers the current service's answers at the Input phase of every frame of `runtime`, with
// the frame's real (unscaled) delta.
void attachAds(Runtime& runtime);

}  // namespace engine
