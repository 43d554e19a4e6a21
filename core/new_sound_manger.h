#pragma once
// Sound lookup by variation name. The sound-group manager (engine/audio/sound_groups.h) keeps its
// sounds as a tree of scene objects: the root, one child per group, one grandchild per variation
// carrying an audio source with the variation's clip. Code that plays a clip on its own audio source
// (instead of through the manager) finds the variation objects by name in the flat list built here.
//
// NewSoundManger is reached through CustomSingleton<NewSoundManger>::Instance(); its lists are built
// when its scene starts and are empty before that, or when the scene has no sound-group root.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class AudioSource;
}

namespace game {

class NewSoundManger : public engine::Component {
 public:
  engine::Ref<engine::Object> Main;              // the sound-group root
  std::vector<engine::Ref<engine::Object>> all;  // the groups, in child order
  std::vector<engine::Ref<engine::Object>> list1;  // the variations, group by group, in child order

  // Finds the root by its name and fills the lists (a scene without one keeps them empty, logged).
  void onStart() override;

  // Does nothing.
  void newsound(const std::string& name);

  // The lookup as callers do it: every variation of `list1` named exactly `name` plays its clip once
  // on `source`, every match and not only the first. A name no variation has plays nothing.
  // Returns how many clips were started.
  static int PlayOnSource(std::string_view name, engine::AudioSource& source);
  // A random variation of a group: every group of `all` named exactly `group` picks one of its
  // variations uniformly (the engine's random source) and plays its clip once on `source`. A group
  // without variations plays nothing. Returns how many clips were started.
  static int PlayRandomOfGroup(std::string_view group, engine::AudioSource& source);
};

}  // namespace game
