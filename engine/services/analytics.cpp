#include "engine/services/analytics.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"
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

namespace {

// The line built as a JSON tree and written by the JSON library: any text, names given twice.
std::string eventLineThroughTree(std::string_view name, const AnalyticsParameters& parameters) {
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

// Appends `text` as a JSON string, escaped as the JSON library escapes it. False (with nothing
// written) for text that is not plain ASCII, whose UTF-8 the library checks and mends.
bool appendAsciiString(std::string& out, std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  appendJsonString(out, text);
  return true;
}

}  // namespace

// An event comes with a bag taken, a chase begun, a scene loaded: in a frame that already does
// much more than usual, so the common line (ASCII names and texts, each name once) is written
// directly, to the very bytes the JSON library writes; any other goes through the library.
std::string LocalAnalytics::eventLine(std::string_view name, const AnalyticsParameters& parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (parameters[i].name == parameters[j].name) return eventLineThroughTree(name, parameters);  // the last value, in the first place
  std::string out;
  out.reserve(64 + 48 * parameters.size());
  out += "{\"event\":";
  bool plain = appendAsciiString(out, name);
  out += ",\"parameters\":{";
  for (std::size_t i = 0; plain && i < parameters.size(); ++i) {
    if (i) out += ',';
    const AnalyticsParameter& p = parameters[i];
    plain = appendAsciiString(out, p.name);
    out += ':';
    char number[64];
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>) {
            out += v ? "true" : "false";
          } else if constexpr (std::is_same_v<V, int>) {
            out.append(number, std::to_chars(number, number + sizeof number, v).ptr);
          } else if constexpr (std::is_same_v<V, float>) {
            const double d = shortestDecimal(v);
            if (!std::isfinite(d)) out += "null";
            else out.append(number, nlohmann::detail::to_chars(number, number + sizeof number, d));  // the library's own digits
          } else {
            plain = plain && appendAsciiString(out, v);
          }
        },
        p.value);
  }
  if (!plain) return eventLineThroughTree(name, parameters);
  out += "}}";
  return out;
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
