#pragma once
// A component that writes every hook it receives into a shared journal, as "name:hook".
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal& journal, std::string name, bool updates = false) : journal_(journal), name_(std::move(name)), updates_(updates) {}
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    if (!updates_) return Component::onUpdate();
    note("update");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
  Journal& journal_;
  std::string name_;
  bool updates_;
};

// Journal entries of one recorder, without the name.
inline std::vector<std::string> hooksOf(const Journal& journal, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& e : journal)
    if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
  return out;
}

}  // namespace test
