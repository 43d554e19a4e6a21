#pragma once
// The update prompt: the game's message server names the newest version and a link to it.
//
// HexScript, when its scene starts (and on CallDisplay), POSTs the form "id" = `theID` to
// "remote.messageUrl" + "/v91/display.php". A reply "0<TAB>link<TAB>version" is good: the link and
// the version are kept (preferences "theurl", "thever"), and 0.5 s later the prompt
// `updateCanvas` shows exactly when the running version is lower. An error reply (not starting
// with "0") is logged and the prompt is decided 0.5 s later with what an earlier good reply of this
// scene said (nothing: no prompt). A failed request, an empty reply or a good one with fewer than
// three fields ends the check with nothing stored.
//
// Versions are plain decimal numbers compared as numbers (1.10 is lower than 1.9), always read
// with "." as the decimal point whatever the device's language; a version that is not such a
// number counts as unknown (no prompt from it); so does an app version that is not one (such as
// "5.6.0"), which would otherwise prompt for every version. The prompt's button opens the link only when it
// is an http or https link (Application::openUrl). ApplicationVersioon shows the app's version.
#include <optional>
#include <string>

#include "engine/platform/http.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class HexScript : public engine::Component {
 public:
  static constexpr const char* kPath = "/v91/display.php";

  std::string urlText, verText;
  engine::Ref<engine::Object> updateCanvas;

  void CallDisplay();
  void ShowMsg();
  void OpenToUpdate();

  // A plain decimal number ("2", "2.5", "-1.25"; "." only), or nothing.
  static std::optional<float> ParseVersion(const std::string& text);

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine DisplayInfo();
  int theID = 1;
  std::string current_g_ver;
  float current_g_ver_f = 0;
  float new_g_ver_f = 0;
  std::string linkk;
  bool known_ = false;  // the app's version could be read
};

class ApplicationVersioon : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
