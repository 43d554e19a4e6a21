#include "engine/data/asset_files.h"

#include <fstream>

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
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path.string() + " (missing or not a file)";
    return false;
  }
  if (size > maxBytes) {
    error = path.string() + " is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
