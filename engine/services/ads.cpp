/*
 * Simulates an ad service without a network. Initialise, load and show requests turn into Answers
 * stamped with a due time and a sequence number; update() moves the clock now_ forward and hands
 * the due ones to deliver(), which first changes the service's state and then calls the listener.
 * Each unit goes from Idle through Loading to Loaded, or to Waiting after a failure, and a show
 * takes it back to Idle. The scripts filled in by configure() and setScript() decide how long
 * loads and shows take and how they end. One process-wide pointer holds the service that
 * attachAds() drives each frame.
 */
#include "engine/services/ads.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// can reach the pointer too.
std::shared_ptr<AdsService>& installed() {
  static std::shared_ptr<AdsService> service;
  return service;
}

// Reads one unit's script from a settings object; fields it lacks keep `into`'s values.
void readScript(const nlohmann::json& j, std::string_view unit, AdsUnitScript& into) {
  const std::string where = log::printable(unit);  // a unit name from a settings file
  if (!j.is_object()) {
    log::warn("ads: {} is not an object; its script is ignored", where);
    return;
  }
  if (auto it = j.find("fill"); it != j.end()) {
    if (it->is_boolean()) into.fill = it->get<bool>();
    else log::warn("ads: {}.fill is not a bool", where);
  }
  if (auto it = j.find("outcome"); it != j.end()) {
    // A value that is not a string becomes empty, matches none of the three names and ends in the
    // same warning as a misspelt one.
    std::string o = it->is_string() ? it->get<std::string>() : "";
    if (o == "completed") into.outcome = AdsOutcome::Completed;
    else if (o == "skipped") into.outcome = AdsOutcome::Skipped;
    else if (o == "failed") into.outcome = AdsOutcome::Failed;
    else log::warn("ads: {}.outcome is not \"completed\", \"skipped\" or \"failed\"", where);
  }
  auto seconds = [&](const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Zero is accepted and means the answer comes without delay. Negative and non-finite values
    // would upset the due times, so they are logged and the earlier value stays.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0) out = it->get<double>();
    else log::warn("ads: {}.{} is not a number of seconds", where, key);
  };
  seconds("lengthSeconds", into.lengthSeconds);
  seconds("loadSeconds", into.loadSeconds);
}

}  // namespace

// These overloads return string literals, so the pointer stays valid and needs no freeing. A value
// without a case of its own gives UNKNOWN.
const char* adsErrorName(AdsInitializationError e) {
  switch (e) {
    case AdsInitializationError::InternalError: return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    default: return "UNKNOWN";
  }
}
const char* adsErrorName(AdsLoadError e) {
  switch (e) {
    case AdsLoadError::Initialization: return "INITIALIZE_FAILED";
    case AdsLoadError::Internal: return "INTERNAL_ERROR";
    case AdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsLoadError::NoFill: return "NO_FILL";
    case AdsLoadError::Timeout: return "TIMEOUT";
    default: return "UNKNOWN";
  }
}
const char* adsErrorName(AdsShowError e) {
  switch (e) {
    case AdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdsShowError::NotReady: return "NOT_READY";
    case AdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdsShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdsShowError::Internal: return "INTERNAL_ERROR";
    default: return "UNKNOWN";
  }
}
const char* adsStateName(AdsShowCompletionState s) {
  switch (s) {
    case AdsShowCompletionState::Completed: return "COMPLETED";
    case AdsShowCompletionState::Skipped: return "SKIPPED";
    default: return "UNKNOWN";
  }
}

// Creates the fallback service when the pointer is empty, which is also the case after
// install(nullptr). The reference holds only as long as the service does, so don't keep it across
// an install().
AdsService& AdsService::current() {
  auto& s = installed();
  if (!s) s = std::make_shared<LocalAds>();
  return *s;
}

void AdsService::install(std::shared_ptr<AdsService> service) { installed() = std::move(service); }

// ---------------------------------------------------------------- LocalAds

LocalAds::LocalAds() = default;

void LocalAds::configure(const Settings& settings) {
  initializationFails_ = settings.getBool("ads.initializationFails", false);
  AdsUnitScript d = defaultScript_;
  d.fill = settings.getBool("ads.default.fill", d.fill);
  if (std::string o = settings.getString("ads.default.outcome"); !o.empty()) {
    // Wrapped in a small object so that readScript() checks it: the default outcome accepts the
    // same names and logs the same warning as a unit's own entry.
    nlohmann::json j = {{"outcome", o}};
    readScript(j, "ads.default", d);
  }
  auto seconds = [&](const char* key, double& out) {
    // The current value is the fallback, so a missing key changes nothing.
    double v = settings.getNumber(key, out);
    if (std::isfinite(v) && v >= 0) out = v;
    else log::warn("ads: {} is not a number of seconds", key);
  };
  seconds("ads.default.lengthSeconds", d.lengthSeconds);
  seconds("ads.default.loadSeconds", d.loadSeconds);
  // Must be stored before the units are read, because each entry starts as a copy of it.
  defaultScript_ = d;
  if (auto units = settings.getJson("ads.units")) {
    if (units->is_array()) {
      for (auto& j : *units) {
        // find() is used only on an object; for other values end() stands in, and the test below
        // rejects the entry before id is read.
        auto id = j.is_object() ? j.find("unit") : j.end();
        if (!j.is_object() || id == j.end() || !id->is_string()) {
          log::warn("ads: an entry of ads.units has no \"unit\" name; it is ignored");
          continue;
        }
        AdsUnitScript s = defaultScript_;
        readScript(j, "ads.units." + id->get<std::string>(), s);
        // When a unit is listed twice the later entry replaces the earlier one whole: it started
        // from the default script, not from the first entry.
        scripts_[id->get<std::string>()] = s;
      }
    } else {
      log::warn("ads: ads.units is not a list; no unit has a script of its own");
    }
  }
  setRetry(settings.getNumber("ads.retry.firstSeconds", retryFirst_), settings.getNumber("ads.retry.maxSeconds", retryMax_));
}

void LocalAds::setScript(std::string_view unit, const AdsUnitScript& script) { scripts_[std::string(unit)] = script; }

void LocalAds::setRetry(double firstSeconds, double maxSeconds) {
  // A back-off of nothing would let an offline game reload every frame; keep a floor.
  retryFirst_ = std::isfinite(firstSeconds) && firstSeconds >= 0.1 ? firstSeconds : 2;
  // The maximum may not lie below the first wait. With first 5 and max 3 the maximum becomes 60;
  // with first 90 and max 10 it becomes 90.
  retryMax_ = std::isfinite(maxSeconds) && maxSeconds >= retryFirst_ ? maxSeconds : std::max(retryFirst_, 60.0);
}

const AdsUnitScript& LocalAds::scriptOf(const std::string& unit) const {
  auto it = scripts_.find(unit);
  return it == scripts_.end() ? defaultScript_ : it->second;
}

// Creates the unit on first mention. References into a std::map survive later insertions, so
// callers may hold the result while other units are added.
LocalAds::Unit& LocalAds::unitOf(std::string_view unit) {
  auto it = units_.find(unit);
  if (it == units_.end()) it = units_.emplace(std::string(unit), Unit{}).first;
  return it->second;
}

void LocalAds::queue(Answer answer, double delay) {
  answer.due = now_ + std::max(0.0, delay);
  // The sequence number breaks ties between answers due at the same moment, so they arrive in the
  // order they were queued.
  answer.order = nextOrder_++;
  answers_.push_back(std::move(answer));
}

void LocalAds::initialize(std::string_view gameId, bool testMode, AdsTarget listener) {
  gameId_ = std::string(gameId);
  testMode_ = testMode;
  Answer a;
  a.listener = std::move(listener);
  if (initializationFails_) {
    a.kind = AnswerKind::InitFailed;
    a.error = static_cast<int>(AdsInitializationError::InternalError);
    a.message = "the ads service could not start";
  } else {
    a.kind = AnswerKind::InitComplete;
    // Lets a load asked right after initialize() go ahead before the completion has been
    // delivered; attempt() tests this flag as well as initialized_.
    initializing_ = true;
  }
  queue(std::move(a), 0);
}

void LocalAds::load(std::string_view unitId, AdsTarget listener) {
  const std::string unit(unitId);
  Unit& u = unitOf(unit);
  ++u.requests;
  // Stored before the state is looked at, so in every state the newest caller is the one who gets
  // told.
  u.loadListener = std::move(listener);
  switch (u.state) {
    case UnitState::Loading:
      return;  // the running load answers the newest listener
    case UnitState::Loaded: {
      Answer a;
      a.kind = AnswerKind::Loaded;
      a.unit = unit;
      a.listener = u.loadListener;
      queue(std::move(a), 0);
      return;
    }
    case UnitState::Waiting:
      // Only a flag, so five asks during one wait still lead to a single attempt when update()
      // finds the wait over.
      u.retryAsked = true;
      return;
    case UnitState::Idle:
      attempt(unit, u);
      return;
  }
}

void LocalAds::attempt(const std::string& unit, Unit& u) {
  ++u.attempts;
  u.state = UnitState::Loading;
  u.retryAsked = false;
  // The answer carries no listener. deliver() looks up the unit's loadListener when the answer
  // falls due, so a caller who asked in the meantime is the one told.
  Answer a;
  a.unit = unit;
  const AdsUnitScript& s = scriptOf(unit);
  if (!initialized_ && !initializing_) {
    // This failure passes through loadFinished() like a missing fill, so loading before
    // initialize() also starts the back-off.
    a.kind = AnswerKind::LoadFailed;
    a.error = static_cast<int>(AdsLoadError::Initialization);
    a.message = "the ads service is not initialised";
    queue(std::move(a), 0);
  } else if (s.fill) {
    a.kind = AnswerKind::Loaded;
    queue(std::move(a), s.loadSeconds);
  } else {
    a.kind = AnswerKind::LoadFailed;
    a.error = static_cast<int>(AdsLoadError::NoFill);
    a.message = "no ad to show";
    queue(std::move(a), s.loadSeconds);
  }
}

void LocalAds::show(std::string_view unitId, AdsTarget listener) {
  const std::string unit(unitId);
  Unit& u = unitOf(unit);
  ++u.shows;
  Answer a;
  a.unit = unit;
  a.listener = std::move(listener);
  a.kind = AnswerKind::ShowFailure;
  if (!initialized_) {
    a.error = static_cast<int>(AdsShowError::NotInitialized);
    a.message = "the ads service is not initialised";
  } else if (show_) {
    a.error = static_cast<int>(AdsShowError::AlreadyShowing);
    a.message = "another ad is showing";
  } else if (u.state != UnitState::Loaded) {
    a.error = static_cast<int>(AdsShowError::NotReady);
    a.message = "the ad is not loaded";
  } else {
    const AdsUnitScript& s = scriptOf(unit);
    u.state = UnitState::Idle;  // used up
    // Set at once rather than when the start is delivered, so a second show in the same frame is
    // refused with AlreadyShowing.
    show_ = ShowRun{unit, now_ + s.lengthSeconds};
    // A successful show queues two answers, its start now and its end after lengthSeconds. With a
    // length of 0 both are due together, and the start still comes first because it is queued
    // first.
    Answer start = a;
    start.kind = AnswerKind::ShowStart;
    queue(std::move(start), 0);
    if (s.outcome == AdsOutcome::Failed) {
      a.error = static_cast<int>(AdsShowError::VideoPlayerError);
      a.message = "the video could not play";
    } else {
      a.kind = AnswerKind::ShowComplete;
      a.state = s.outcome == AdsOutcome::Completed ? AdsShowCompletionState::Completed : AdsShowCompletionState::Skipped;
    }
    queue(std::move(a), s.lengthSeconds);
    return;
  }
  queue(std::move(a), 0);
}

void LocalAds::showBanner(std::string_view placement) {
  bannerShown_ = true;
  bannerPlacement_ = std::string(placement);
}

std::optional<LocalAds::Showing> LocalAds::showing() const {
  if (!show_) return std::nullopt;
  // While update() is delivering, now_ can already be past the end of a show whose last answer is
  // still to come; the clamp reports 0 then.
  return Showing{show_->unit, std::max(0.0, show_->endsAt - now_)};
}

bool LocalAds::isLoaded(std::string_view unit) const {
  auto it = units_.find(unit);
  return it != units_.end() && it->second.state == UnitState::Loaded;
}

// Counts every load() call, while loadAttempts() counts those that were tried: three asks during
// one wait add 3 here and 1 there. The lookups use find(), so a query doesn't create a unit.
int LocalAds::loadRequests(std::string_view unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? 0 : it->second.requests;
}
int LocalAds::loadAttempts(std::string_view unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? 0 : it->second.attempts;
}
int LocalAds::shows(std::string_view unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? 0 : it->second.shows;
}

void LocalAds::update(double realDelta) {
  // The clock never runs backwards: a negative, zero or non-finite delta leaves it where it is.
  if (std::isfinite(realDelta) && realDelta > 0) now_ += realDelta;

  // Waits that are over: the held load is tried now.
  for (auto& [unit, u] : units_) {
    if (u.state != UnitState::Waiting || now_ < u.retryAt) continue;
    // Without a held ask the unit rests in Idle and the next load() is tried at once. The failure
    // count stays, so another failure waits longer still.
    u.state = UnitState::Idle;
    if (u.retryAsked) attempt(unit, u);
  }

  // Deliver what is due, oldest first. Answers queued by a listener during this pass wait for the
  // next frame, so an answer that asks again can never spin inside one update.
  std::vector<Answer> due;
  // Moves the answers not yet due to the front, leaving the due ones as the tail. They leave
  // answers_ before any listener runs, because a listener may queue more and make that vector
  // reallocate.
  auto split = std::stable_partition(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.due > now_; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(answers_.end()));
  answers_.erase(split, answers_.end());
  std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (const Answer& a : due) deliver(a);
}

void LocalAds::loadFinished(const Answer& a) {
  Unit& u = unitOf(a.unit);
  if (a.kind == AnswerKind::Loaded) {
    u.state = UnitState::Loaded;
    u.failures = 0;
    return;
  }
  ++u.failures;
  // Doubles with each failure in a row: 2 and 60 give waits of 2, 4, 8, 16, 32 and then 60
  // seconds. The exponent stops at 30 to keep the power bounded; a successful load starts the row
  // again.
  double wait = retryFirst_ * std::pow(2.0, std::min(u.failures - 1, 30));
  u.retryAt = now_ + std::min(wait, retryMax_);
  u.state = UnitState::Waiting;
}

void LocalAds::deliver(const Answer& a) {
  // A copy, since a listener that calls load() from its callback replaces the unit's stored target
  // while this one is still in use.
  AdsTarget target = a.listener;
  switch (a.kind) {
    case AnswerKind::InitComplete:
      initializing_ = false;
      initialized_ = true;
      break;
    case AnswerKind::InitFailed:
      break;
    case AnswerKind::Loaded:
    case AnswerKind::LoadFailed:
      // Only the load still running counts (a loaded unit asked again answers with a copy).
      if (unitOf(a.unit).state == UnitState::Loading) loadFinished(a);
      if (!target.listener) target = unitOf(a.unit).loadListener;
      break;
    case AnswerKind::ShowComplete:
      show_.reset();
      break;
    case AnswerKind::ShowFailure:
      // A refused show, such as NotReady or AlreadyShowing, must not end the one that is running.
      // Only the playback failure belongs to the running show itself.
      if (show_ && show_->unit == a.unit && a.error == static_cast<int>(AdsShowError::VideoPlayerError)) show_.reset();
      break;
    case AnswerKind::ShowStart:
      break;
  }
  // Tested after the state changes above, so a load or show still finishes when its caller has
  // been destroyed. The callbacks come last, so a listener that asks again sees the new state.
  if (!target.alive()) return;  // the caller is gone: nobody to tell
  AdsListener& l = *target.listener;
  switch (a.kind) {
    case AnswerKind::InitComplete: l.onAdsInitializationComplete(); break;
    case AnswerKind::InitFailed: l.onAdsInitializationFailed(static_cast<AdsInitializationError>(a.error), a.message); break;
    case AnswerKind::Loaded: l.onAdsAdLoaded(a.unit); break;
    case AnswerKind::LoadFailed: l.onAdsFailedToLoad(a.unit, static_cast<AdsLoadError>(a.error), a.message); break;
    case AnswerKind::ShowStart: l.onAdsShowStart(a.unit); break;
    case AnswerKind::ShowComplete: l.onAdsShowComplete(a.unit, a.state); break;
    case AnswerKind::ShowFailure: l.onAdsShowFailure(a.unit, static_cast<AdsShowError>(a.error), a.message); break;
  }
}

void installLocalAds(const Settings& settings) {
  auto ads = std::make_shared<LocalAds>();
  // Configured before it is installed, so current() hands out a service whose script has been
  // read.
  ads->configure(settings);
  AdsService::install(std::move(ads));
}

void attachAds(Runtime& runtime) {
  Runtime* rt = &runtime;
  // Looks up the current service each frame, so one installed later is driven without attaching
  // again. The hook keeps a plain pointer to the runtime and must not run after it is gone.
  runtime.addPhaseHook(Phase::Input, [rt] { AdsService::current().update(rt->time().unscaledDelta()); });
}

}  // namespace engine
