#pragma once
// The analytics service: named custom events with name/value parameters.
//
// LocalAnalytics keeps the record on the device: one JSON line per event,
//   {"event":"Scene loaded","parameters":{"Scene name":"Menu"}}
// appended to a file (analytics.jsonl in the data folder). Parameters keep the order they were
// given in. With an endpoint (the setting "analytics.endpoint", http or https), each line is also
// POSTed there as application/json through the HTTP client; delivery failures are logged once and
// never hold up the game. Sending works without a network; a file that cannot be written is
// reported once and events are then only counted.
//
// One service is current for the process (install/current); main thread only.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/http.h"

namespace engine {

using AnalyticsValue = std::variant<int, float, std::string, bool>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Records one event with its parameters (names distinct, in the order given).
  virtual void customEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;

  // The service game code uses. Until one is installed it is a LocalAnalytics without a file.
  static Analytics& current();
  static void install(std::shared_ptr<Analytics> service);
};

class LocalAnalytics : public Analytics {
 public:
  // Without a file, events are not written; without an endpoint, not sent. `client` (the
  // process-wide one when null) must outlive this service.
  explicit LocalAnalytics(std::filesystem::path file = {}, std::string endpoint = {}, HttpClient* client = nullptr);

  void customEvent(std::string_view name, const AnalyticsParameters& parameters) override;

  const std::filesystem::path& file() const { return file_; }
  const std::string& endpoint() const { return endpoint_; }
  std::size_t eventCount() const { return events_; }

  // The JSON line of one event, without the line break.
  static std::string eventLine(std::string_view name, const AnalyticsParameters& parameters);

 private:
  void write(const std::string& line);
  void send(const std::string& line);

  std::filesystem::path file_;
  std::string endpoint_;
  HttpClient* client_;
  std::vector<HttpTicket> sending_;
  AppendFile out_;
  bool failed_ = false;
  bool folderMade_ = false;
  std::size_t events_ = 0;
};

}  // namespace engine
