#pragma once
// Puts the local implementation of each service of this folder in place, configured from settings:
//   analytics     LocalAnalytics writing <data folder>/analytics.jsonl, sending to "analytics.endpoint"
//                 when that is set
//   localisation  LocalLocalisation reading <content folder>/terms/terms.csv, in the language
//                 "localisation.language" when the table has it (else its first language)
//   push          LocalPushNotifications
//   reachability  LocalNetworkReachability probing "net.probeUrl" every "net.probeIntervalSeconds"
//                 (30) with the timeout "net.probeTimeoutSeconds" (5)
//   database      cloudDatabase() on "remote.databaseUrl" (off when empty)
//   bundles       bundleCache() in <data folder>/bundles, "remote.bundleBaseUrl", "bundles.publicKey",
//                 "bundles.maxBytes", "bundles.allowedHosts"
// The app calls it once at start, after the settings are loaded.
#include <filesystem>

namespace engine {

class Settings;

void installLocalServices(const Settings& settings, const std::filesystem::path& contentFolder,
                          const std::filesystem::path& dataFolder);

}  // namespace engine
