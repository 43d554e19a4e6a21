#pragma once
// Whether the device reports a network connection.
//
// LocalNetworkReachability answers from the last probe of the setting "net.probeUrl" (any HTTP
// answer counts as reachable, see HttpClient::probe): a query starts a new probe when the last one
// is older than the interval, and the answer is the last known state, so asking every frame costs
// nothing and never waits. Until the first probe answers, and when no probe URL is set, the device
// counts as connected. A forced state (setForced, for tests and scripted runs) overrides probing.
//
// One service is current for the process (install/current); main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/http.h"

namespace engine {

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  // True unless the network is known to be unreachable.
  virtual bool isReachable() = 0;

  // The service game code uses. Until one is installed it is a LocalNetworkReachability without a
  // probe URL (always reachable).
  static NetworkReachability& current();
  static void install(std::shared_ptr<NetworkReachability> service);
};

class LocalNetworkReachability : public NetworkReachability {
 public:
  // `client` (the process-wide one when null) must outlive the service. Interval and timeout are
  // real seconds; an interval of 0 probes again as soon as the last probe has answered.
  explicit LocalNetworkReachability(std::string probeUrl = {}, double intervalSeconds = 30, double timeoutSeconds = 5,
                                    HttpClient* client = nullptr);

  bool isReachable() override;

  // Forces the answer (nothing: back to probing).
  void setForced(std::optional<bool> reachable) { forced_ = reachable; }

 private:
  std::string url_;
  double interval_, timeout_;
  HttpClient* client_;
  std::optional<bool> forced_;
  bool reachable_ = true;
  double lastProbe_ = -1;  // real seconds since the clock's epoch
  HttpTicket probe_;
};

}  // namespace engine
