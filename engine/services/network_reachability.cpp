/*
 * Answers whether the network is reachable from the last known state, and starts a new probe
 * through the HttpClient when one is due. The probe's callback sets reachable_, which later
 * queries return.
 */
#include "engine/services/network_reachability.h"

#include <chrono>

namespace engine {
namespace {

std::shared_ptr<NetworkReachability>& installed() {
  static std::shared_ptr<NetworkReachability> service = std::make_shared<LocalNetworkReachability>();
  return service;
}

double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

NetworkReachability& NetworkReachability::current() { return *installed(); }

void NetworkReachability::install(std::shared_ptr<NetworkReachability> service) {
  // Null puts a fresh LocalNetworkReachability in place, so current() has an object to return.
  installed() = service ? std::move(service) : std::make_shared<LocalNetworkReachability>();
}

LocalNetworkReachability::LocalNetworkReachability(std::string probeUrl, double intervalSeconds, double timeoutSeconds,
                                                   HttpClient* client)
    : url_(std::move(probeUrl)),
      interval_(intervalSeconds >= 0 ? intervalSeconds : 30),
      timeout_(timeoutSeconds > 0 ? timeoutSeconds : 5),
      client_(client ? client : &http()) {}

bool LocalNetworkReachability::isReachable() {
  if (forced_) return *forced_;
  if (url_.empty()) return true;
  double now = nowSeconds();
  // lastProbe_ holds the time a probe was started, so the interval runs from start to start, and a
  // probe still active holds the next one back.
  if (!probe_.active() && (lastProbe_ < 0 || now - lastProbe_ >= interval_)) {
    lastProbe_ = now;
    probe_ = client_->probe(url_, [this](bool reachable) { reachable_ = reachable; }, timeout_);
  }
  return reachable_;
}

}  // namespace engine
