#pragma once
// Handing a picture to the device's share sheet, and the permission query that guards it.
//
// A phone asks the player where to send the file (messages, mail, a social app); the desktop has
// no share sheet, so LocalSharing logs the file's path ("Shared picture: <path>") and keeps a list
// of what it was given. Storage permission is a phone's: on the desktop every permission counts as
// granted unless a test or a scripted run denies one (deny).
//
// One service is current for the process (install/current); main thread only.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sharing {
 public:
  virtual ~Sharing() = default;
  // Whether the platform granted `permission` (a phone's permission name).
  virtual bool permissionGranted(std::string_view permission) const = 0;
  // Offers the picture file to the player's share targets with `text` as its message. False when
  // it could not be offered (no such file); the player's choice is not reported back.
  virtual bool sharePicture(const std::filesystem::path& file, std::string_view text) = 0;

  // The service game code uses. Until one is installed it is a LocalSharing.
  static Sharing& current();
  static void install(std::shared_ptr<Sharing> service);
};

class LocalSharing : public Sharing {
 public:
  bool permissionGranted(std::string_view permission) const override;
  bool sharePicture(const std::filesystem::path& file, std::string_view text) override;

  void deny(std::string_view permission) { denied_.emplace(permission); }
  const std::vector<std::filesystem::path>& shared() const { return shared_; }

 private:
  std::set<std::string, std::less<>> denied_;
  std::vector<std::filesystem::path> shared_;
};

}  // namespace engine
