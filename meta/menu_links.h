#pragma once
// The menu's small pieces: credits, what's new, links and a layout helper.
//
// Credits: when its scene starts its text becomes the title term "GameTitle" followed by the
// game's contributors. WhatsNewLog: the changelog, twelve versions newest first, each a header
// line and the version's term, blocks joined by a blank line (WhatsNewText gives the text).
//
// Links open in the system browser through Application::openUrl (http and https only; an empty
// link opens nothing). They are settings: FacebookFanpageLink opens its scene field
// facebookAddress after reporting "Menu - Facebook"; Vk ("links.regionalSocialPage") reports
// "Menu - VK" and is visible only while the language is "Russian" (checked each time it becomes
// visible); PrivacyPolicy opens "links.privacy".
//
// UIPositionRelativeTo: hides its image, waits two frames (for the layout to settle), then moves
// itself to the given side of the reference rectangle (x of its left or right edge, or y of its
// top or bottom edge, the other coordinate from the reference's position) and shows the image.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Credits : public engine::Component {
 public:
  // The contributors' lines that follow the title.
  static const char* const kContributors;
  void onStart() override;
};

class WhatsNewLog : public engine::Component {
 public:
  static std::string WhatsNewText();
  void onStart() override;
};

class FacebookFanpageLink : public engine::Component {
 public:
  std::string facebookAddress;
  void OpenFanpage();
  void fields(engine::Fields& f) override;
};

class Vk : public engine::Component {
 public:
  void OpenFanpage();
  void onEnable() override;
};

class PrivacyPolicy : public engine::Component {
 public:
  void OpenPrivacyPolicy();
};

enum class UIRelativeDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

class UIPositionRelativeTo : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> relativeTo;
  UIRelativeDirection position = UIRelativeDirection::Left;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Image> image;

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine Place();
};

class UrlStrings {};

}  // namespace game
