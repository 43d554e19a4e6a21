/*
 * Builds the services from the settings and makes them current, in one straight run. Those with an
 * install() get new objects, while the database and the bundle cache are reached through functions
 * and configured in place.
 */
#include "engine/services/local_services.h"

#include <memory>

#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/services/analytics.h"
#include "engine/services/bundle_cache.h"
#include "engine/services/cloud_database.h"
#include "engine/services/localisation.h"
#include "engine/services/network_reachability.h"
#include "engine/services/push_notifications.h"

namespace engine {

void installLocalServices(const Settings& settings, const std::filesystem::path& contentFolder,
                          const std::filesystem::path& dataFolder) {
  // An empty folder must stay an empty path: joined to the name it would give a relative file in
  // the working directory.
  std::filesystem::path events = dataFolder.empty() ? std::filesystem::path() : dataFolder / "analytics.jsonl";
  Analytics::install(std::make_shared<LocalAnalytics>(events, settings.getString("analytics.endpoint")));

  auto localisation = std::make_shared<LocalLocalisation>();
  // The result is not checked: without a table the service still answers, and translate() returns
  // the term itself.
  localisation->load(contentFolder / "terms" / "terms.csv");
  std::string language = settings.getString("localisation.language");
  if (!language.empty() && !localisation->setLanguage(language))
    log::warn("Localisation has no language \"{}\"; showing {}", log::printable(language), localisation->currentLanguage());
  Localisation::install(localisation);

  PushNotifications::install(std::make_shared<LocalPushNotifications>());

  NetworkReachability::install(std::make_shared<LocalNetworkReachability>(
      settings.getString("net.probeUrl"), settings.getNumber("net.probeIntervalSeconds", 30),
      settings.getNumber("net.probeTimeoutSeconds", 5)));

  cloudDatabase().configureFromSettings(settings);
  bundleCache().configureFromSettings(settings, dataFolder);
}

}  // namespace engine
