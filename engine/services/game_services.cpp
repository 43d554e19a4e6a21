/*
 * Keeps one game service and one page view for the whole process, and implements the service that
 * stores its data in a local file. The constructor reads the file into two maps; from then on the
 * maps lead, and each accepted change is followed by save(), which writes both out whole. Writes
 * go through a FileWriter when one was given, so load() asks it for queued bytes before it turns
 * to the disk.
 */
#include "engine/services/game_services.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/dates.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/persistence.h"
#include "engine/scene/clock.h"
#include "engine/scene/log.h"

namespace engine {
namespace {
// Services hold their clock by reference, so it lives at namespace scope and not in the function
// that makes them.
const Clock systemClock;

std::shared_ptr<GameServices>& installed() {
  static std::shared_ptr<GameServices> services;
  return services;
}
}  // namespace

// With nothing installed, a memory-only service is made on first use. The reference is good until
// install() swaps the service, so it should not be kept.
GameServices& GameServices::current() {
  auto& s = installed();
  if (!s) s = std::make_shared<LocalGameServices>(std::filesystem::path{}, systemClock);
  return *s;
}

void GameServices::install(std::shared_ptr<GameServices> services) { installed() = std::move(services); }

namespace {
std::function<void(GameServices::Page)>& view() {
  static std::function<void(GameServices::Page)> v;
  return v;
}
}  // namespace

bool GameServices::showPage(Page page) {
  if (!view()) {
    log::warn("No game services view in this scene; the {} page is not shown",
              page == Page::Achievements ? "achievements" : "leaderboards");
    return false;
  }
  view()(page);
  return true;
}

void GameServices::setView(std::function<void(Page)> v) { view() = std::move(v); }

LocalGameServices::LocalGameServices(std::filesystem::path folder, const Clock& clock, FileWriter* writer)
    : file_(folder.empty() ? std::filesystem::path{} : folder / kFile), clock_(clock), writer_(writer) {
  load();
}

void LocalGameServices::load() {
  if (file_.empty()) return;
  ReadResult read;
  // What is still queued for the file is newer than what the disk holds.
  if (auto queued = writer_ ? writer_->pending(file_) : std::nullopt) read = {ReadStatus::Ok, std::move(*queued), {}};
  else read = readFile(file_, 1u << 20);
  // No file is the normal first start, so nothing is moved aside or logged.
  if (read.status == ReadStatus::Missing) return;
  // A failed read leaves an empty result, so it takes the same way out as bad JSON or a root that
  // is not an object.
  JsonResult json = read.ok() ? parseJson(read.bytes) : JsonResult{};
  const nlohmann::json* root = json.value && json.value->is_object() ? &*json.value : nullptr;
  if (!root) {
    auto aside = moveAside(file_);
    log::error("The game services file {} does not read ({}); kept as {} and started afresh", file_.string(),
               read.ok() ? json.error : read.error, aside ? aside->string() : "nothing");
    return;
  }
  if (auto a = root->find("achievements"); a != root->end() && a->is_object()) {
    for (auto& [id, v] : a->items()) {
      if (!v.is_object()) continue;
      Achievement entry;
      entry.progress = std::clamp(v.value("progress", 0.0), 0.0, 100.0);
      entry.unlockedAt = v.value("unlockedAt", std::string{});
      achievements_[id] = entry;
    }
  }
  if (auto s = root->find("scores"); s != root->end() && s->is_object()) {
    for (auto& [board, v] : s->items())
      if (v.is_number_integer()) scores_[board] = v.get<long long>();
  }
}

void LocalGameServices::save() const {
  if (file_.empty()) return;
  nlohmann::json root = {{"achievements", nlohmann::json::object()}, {"scores", nlohmann::json::object()}};
  for (auto& [id, a] : achievements_) root["achievements"][id] = {{"progress", a.progress}, {"unlockedAt", a.unlockedAt}};
  for (auto& [board, score] : scores_) root["scores"][board] = score;
  if (writer_) return writer_->write(file_, root.dump(2));  // a failed write is logged by the writer's owner
  std::string error;
  if (!writeFileAtomic(file_, root.dump(2), &error)) log::error("The game services file was not saved: {}", error);
}

void LocalGameServices::unlockAchievement(std::string_view id) { reportProgress(id, 100); }

void LocalGameServices::reportProgress(std::string_view id, double percent) {
  if (id.empty()) return;
  Achievement& a = achievements_[std::string(id)];
  const double p = std::clamp(percent, 0.0, 100.0);
  // At 40, a report of 30 or 40 stops here without a save, while 250 is clamped to 100 and
  // unlocks. Once unlocked, the first date stays.
  if (a.unlocked() || p <= a.progress) return;
  a.progress = p;
  if (p >= 100) {
    a.unlockedAt = formatIsoUtc(utcNow(clock_));
    log::info("Achievement unlocked: {}", id);
  }
  save();
}

void LocalGameServices::submitScore(std::string_view board, long long score, bool lowerIsBetter) {
  if (board.empty()) return;
  // try_emplace leaves an existing score alone, and a first score is stored whatever its value. On
  // a time board holding 90, both 95 and 90 return without a save and 80 replaces it.
  auto [it, added] = scores_.try_emplace(std::string(board), score);
  if (!added) {
    if (lowerIsBetter ? score >= it->second : score <= it->second) return;
    it->second = score;
  }
  save();
}

void installLocalGameServices(const std::filesystem::path& folder) {
  GameServices::install(std::make_shared<LocalGameServices>(folder, systemClock, &persistence().writer()));
}

}  // namespace engine
