#include "engine/data/asset_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool isSafeAssetName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts would make "a//b" or a leading "/"; a leading '.' covers "..", "." and hidden files.
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                c == '.' || c == ' ';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> assetFilePath(const std::filesystem::path& contentDir, std::string_view folder,
                                                   std::string_view name, std::string_view extension, std::string& error) {
  if (!isSafeAssetName(name)) {
    error = "refused asset name \"" + std::string(name) + "\" (only letters, digits, '_', '-', '.', ' ' and folders)";
    return std::nullopt;
  }
  return contentDir / std::string(folder) / (std::string(name) + std::string(extension));
}

bool readAssetFile(const std::filesystem::path& path, std::size_t maxBytes, std::vector<unsigned char>& bytes, std::string& error) {
  // One open and one fstat on the opened file: a level start reads hundreds of these small files,
  // and every lookup of the path costs. Opened without blocking, so a pipe or device put where a
  // file should be is refused rather than waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (fd >= 0) ::close(fd);
    error = "cannot read " + path.string() + " (missing or not a file)";
    return false;
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > maxBytes) {
    ::close(fd);
    error = path.string() + " is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != bytes.size()) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
