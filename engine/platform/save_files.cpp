/*
 * Maps save names to files in one folder and moves encoded values between them and the caller,
 * using a map in memory instead while no writer is bound. Loads and saves both filter the name
 * first and refuse it with a logged error when nothing usable is left. A load prefers bytes still
 * queued in the writer to the file on disk. A file that cannot be read or decoded goes aside, and
 * if that move fails its path stays in blocked_, which a later save must clear before it queues a
 * write.
 */
#include "engine/platform/save_files.h"

#include "engine/platform/files.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

// "savedGameT.gd" from "/savedGameT.gd"; empty when the name is not a plain file name.
std::string_view plainName(std::string_view name) {
  // Drops one slash only: "//a" becomes "/a", which the search for '/' below refuses.
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return {};
  return name;
}

}  // namespace

SaveFiles::SaveFiles() = default;
SaveFiles::~SaveFiles() = default;

void SaveFiles::keepAside(const std::filesystem::path& path) {
  if (auto aside = moveAside(path)) log::warn("The unreadable save file was kept as {}", aside->string());
  else blocked_.insert(path);
}

void SaveFiles::open(const std::filesystem::path& folder, FileWriter& writer) {
  folder_ = folder;
  writer_ = &writer;
  // Values saved before a folder was opened are dropped here, not written to it.
  memory_.clear();
  blocked_.clear();
}

std::filesystem::path SaveFiles::pathOf(std::string_view name) const {
  std::string_view plain = plainName(name);
  if (plain.empty()) return {};
  return folder_ / std::string(plain);
}

bool SaveFiles::exists(std::string_view name) const {
  std::string_view plain = plainName(name);
  if (plain.empty()) return false;
  if (!writer_) return memory_.count(plain) != 0;
  auto path = pathOf(name);
  // A queued write counts as existing, since its file may not be on disk yet.
  if (writer_->pending(path)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<nrbf::Value> SaveFiles::loadValue(std::string_view name, nrbf::Shape shape) {
  std::string_view plain = plainName(name);
  if (plain.empty()) {
    log::error("Save file name \"{}\" is refused", log::printable(name));
    return std::nullopt;
  }
  std::string bytes;
  std::filesystem::path path;
  if (!writer_) {
    auto it = memory_.find(plain);
    if (it == memory_.end()) return std::nullopt;
    bytes = it->second;
  } else {
    path = pathOf(name);
    // Ask the queue before the disk, where the file can still be the previous one or not be there
    // at all.
    if (auto queued = writer_->pending(path)) {
      bytes = std::move(*queued);
    } else {
      ReadResult r = readFile(path, nrbf::Limits{}.maxBytes);
      if (r.status == ReadStatus::Missing) return std::nullopt;
      if (!r.ok()) {
        log::error("Save file {} could not be read ({}); using the defaults", path.string(), r.error);
        keepAside(path);
        return std::nullopt;
      }
      bytes = std::move(r.bytes);
    }
  }
  nrbf::Decoded<nrbf::Value> d = nrbf::decode(bytes, shape);
  if (d) return std::move(d.value);
  log::error("Save file {} is not a valid {} ({}); using the defaults", std::string(plain),
             nrbf::shapeName(shape), log::printable(d.error.describe(), 1000));
  if (writer_) {
    keepAside(path);
  } else {
    // No file has to be kept here, so the bytes are dropped and the next load simply finds
    // nothing.
    memory_.erase(std::string(plain));
  }
  return std::nullopt;
}

bool SaveFiles::saveValue(std::string_view name, const nrbf::Value& value) {
  std::string_view plain = plainName(name);
  if (plain.empty()) {
    log::error("Save file name \"{}\" is refused", log::printable(name));
    return false;
  }
  if (!writer_) {
    memory_.insert_or_assign(std::string(plain), nrbf::encode(value));
    return true;
  }
  auto path = pathOf(name);
  if (blocked_.count(path)) {
    // The unreadable file is still there: move it now or refuse to write over it.
    std::error_code ec;
    // A failed move alone does not refuse the save: when the file has gone in the meantime, there
    // is nothing left to protect.
    if (!moveAside(path) && std::filesystem::exists(path, ec)) {
      log::error("Save file {} was not written: the unreadable file could not be moved aside", path.string());
      return false;
    }
    blocked_.erase(path);
  }
  writer_->write(path, nrbf::encode(value));
  return true;
}

}  // namespace engine
