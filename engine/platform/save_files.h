#pragma once
// Save files: one value of a fixed shape per file in the data folder, in the binary format of
// nrbf.h. Names are the game's fixed file names, with or without the leading "/" the game puts in
// front ("/savedGameT.gd"); a name with a folder part or ".." is refused.
//
// load() gives nothing when the file is missing; a file that cannot be read or holds another shape
// is moved aside (see files.h), logged, and also gives nothing, so the caller keeps its defaults.
// save() hands the bytes to the FileWriter (atomic replacement off the main thread); a load right
// after a save sees the new value. Without a folder (never opened) files live in memory only.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/nrbf.h"

namespace engine {

class FileWriter;

class SaveFiles {
 public:
  SaveFiles();
  ~SaveFiles();

  // Files live in `folder`, written through `writer` (which must outlive this).
  void open(const std::filesystem::path& folder, FileWriter& writer);
  const std::filesystem::path& folder() const { return folder_; }

  // The value stored under `name` if it is there and of type T (one of nrbf's value types).
  template <class T>
  std::optional<T> load(std::string_view name) {
    auto v = loadValue(name, nrbf::shapeFor<T>());
    if (!v) return std::nullopt;
    return std::get<T>(std::move(*v));
  }
  template <class T>
  bool save(std::string_view name, const T& value) {
    return saveValue(name, nrbf::Value(value));
  }

  std::optional<nrbf::Value> loadValue(std::string_view name, nrbf::Shape shape);
  // False when the name is refused or the file was unreadable and could not be moved aside.
  bool saveValue(std::string_view name, const nrbf::Value& value);
  bool exists(std::string_view name) const;
  // The path of `name` in the folder (empty when the name is refused).
  std::filesystem::path pathOf(std::string_view name) const;

 private:
  void keepAside(const std::filesystem::path& path);

  std::filesystem::path folder_;
  FileWriter* writer_ = nullptr;
  std::map<std::string, std::string, std::less<>> memory_;  // without a folder
  std::set<std::filesystem::path> blocked_;  // unreadable files that could not be moved aside
};

}  // namespace engine
