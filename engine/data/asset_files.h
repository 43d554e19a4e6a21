#pragma once
// Asset names to files under the content folder, for the loaders of each asset kind.
//
// Asset names come from scene files and downloaded content bundles, so they are outside input:
// a name may hold letters, digits, '_', '-', '.', ' ' and '/' between folder names, and never
// names a parent folder, an absolute path or a hidden file. Anything else is refused, so a name
// cannot make a loader read a file outside its folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True when `name` may name an asset file (see above).
bool isSafeAssetName(std::string_view name);

// contentDir/folder/name + extension, or nothing (with `error` set) for an unsafe name.
std::optional<std::filesystem::path> assetFilePath(const std::filesystem::path& contentDir, std::string_view folder,
                                                   std::string_view name, std::string_view extension, std::string& error);

// Reads a whole file of at most `maxBytes`; false with `error` set when it is missing, unreadable
// or larger.
bool readAssetFile(const std::filesystem::path& path, std::size_t maxBytes, std::vector<unsigned char>& bytes, std::string& error);

}  // namespace engine
