#pragma once
// The process-wide ads switch: interstitials and the connection watch run only while it is on.
// The store turns it off while the ad-free item is owned.
namespace game {

struct AdStaticState {
  static inline bool adsEnabled = true;
};

}  // namespace game
