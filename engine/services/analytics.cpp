#include "engine/services/analytics.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/scene/log.h"

namespace engine {
namespace {

std::shared_ptr<Analytics>& installed() {
  static std::shared_ptr<Analytics> service = std::make_shared<LocalAnalytics>();
  return service;
}

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1, not
// 0.100000001490116).
double shortestDecimal(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace

Analytics& Analytics::current() { return *installed(); }

void Analytics::install(std::shared_ptr<Analytics> service) {
  installed() = service ? std::move(service) : std::make_shared<LocalAnalytics>();
}

LocalAnalytics::LocalAnalytics(std::filesystem::path file, std::string endpoint, HttpClient* client)
    : file_(std::move(file)), endpoint_(std::move(endpoint)), client_(client ? client : &http()), out_(file_) {}

std::string LocalAnalytics::eventLine(std::string_view name, const AnalyticsParameters& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>) params[p.name] = shortestDecimal(v);
          else params[p.name] = v;
        },
        p.value);
  }
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  line["parameters"] = std::move(params);
  // Invalid UTF-8 in a name or text is replaced rather than refused: an event is never lost.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::customEvent(std::string_view name, const AnalyticsParameters& parameters) {
  ++events_;
  if (file_.empty() && endpoint_.empty()) return;
  std::string line = eventLine(name, parameters);
  if (!file_.empty()) write(line);
  if (!endpoint_.empty()) send(line);
}

void LocalAnalytics::write(const std::string& line) {
  if (failed_) return;
  if (!folderMade_) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    folderMade_ = true;
  }
  std::string why;
  if (!out_.append(line + '\n', &why)) {
    failed_ = true;
    log::error("Analytics events cannot be written to {} ({}); further events are not recorded", file_.string(), why);
  }
}

void LocalAnalytics::send(const std::string& line) {
  std::erase_if(sending_, [](const HttpTicket& t) { return !t.active(); });
  HttpRequest request = client_->defaults;
  request.url = endpoint_;
  request.method = "POST";
  request.contentType = "application/json";
  request.body = line;
  std::string endpoint = endpoint_;
  sending_.push_back(client_->send(std::move(request), [endpoint](const HttpResponse& response) {
    if (!response.ok())
      log::warnOnce("analytics endpoint " + endpoint,
                    "Analytics events could not be sent to " + endpoint + ": " + log::printable(response.errorText, 500));
  }));
}

}  // namespace engine
