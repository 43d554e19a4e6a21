// bundle: makes the game's signing keys, packs and signs content bundles, and checks them.
//   bundle keygen --public FILE --secret FILE   a new Ed25519 key pair, as hex (the secret file
//                                               readable by its owner only)
//   bundle sign --key SECRET_FILE --out FILE DESCRIPTION.json
//                                               packs the bundle a description names and signs it
//   bundle verify --key PUBLIC_FILE FILE         checks a bundle as the game does; exit 1 if refused
// A description (content/bundles/NAME/bundle.json) lists the files, relative to itself:
//   { "name": "Map1",
//     "scenes": [{"path": "scenes/Map1.json", "file": "Map1.json"}],
//     "assets": [{"name": "cars", "path": "objects/cars.json", "file": "cars.json"}],
//     "main": "cars" }
// The signing key never belongs in the repository: the build makes a pair in its own folder.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/platform/content_bundle.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace {

// Prints the message and returns 1, so a command can end with "return fail(...)" and have that as
// its exit code.
int fail(const std::string& message) {
  std::fprintf(stderr, "bundle: %s\n", message.c_str());
  return 1;
}

// Takes line ends and spaces off the end only; spaces at the front and tabs stay. keygen writes a
// newline after each key, and this removes it again.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Reads a key of either kind, with a limit of 4096 bytes on the file. It does not look at the
// key's form; that is left to the code that uses it. On failure key is left as it was and error
// names the file.
bool readKey(const std::string& file, std::string& key, std::string& error) {
  engine::ReadResult r = engine::readFile(file, 4096);
  if (!r.ok()) {
    // An empty error on a failed read means that the file is not there, so the word is put in
    // here. The other reads in this tool do the same.
    error = file + ": " + (r.error.empty() ? "missing" : r.error);
    return false;
  }
  key = trimmed(r.bytes);
  return true;
}

// Each key goes into its own file as one line. The first write that fails ends the command with
// its error.
int keygen(const std::string& publicFile, const std::string& secretFile) {
  engine::BundleKeys keys = engine::makeBundleKeys();
  std::string error;
  if (!engine::writeFileAtomic(publicFile, keys.publicKey + "\n", &error)) return fail(error);
  if (!engine::writeFileAtomic(secretFile, keys.secretKey + "\n", &error)) return fail(error);
  ::chmod(secretFile.c_str(), 0600);
  return 0;
}

// Reads the key and the description, loads every listed file into memory, then packs, signs and
// writes. The output is written last, so a failure before that leaves an earlier bundle at that
// path untouched.
int sign(const std::string& keyFile, const std::string& out, const std::string& descriptionFile) {
  std::string key, error;
  if (!readKey(keyFile, key, error)) return fail(error);
  engine::ReadResult text = engine::readFile(descriptionFile);
  if (!text.ok()) return fail(descriptionFile + ": " + (text.error.empty() ? "missing" : text.error));
  engine::JsonLimits limits;
  // Lets a description carry comments, which plain JSON does not allow.
  limits.comments = true;
  engine::JsonResult parsed = engine::parseJson(text.bytes, limits);
  // The object check matters for what follows: value() on anything but an object throws.
  if (!parsed || !parsed.value->is_object()) return fail(descriptionFile + ": not a JSON object " + parsed.error);
  const nlohmann::json& d = *parsed.value;
  // The listed files are found from the description's own folder, so the result does not depend on
  // where the tool is run.
  const std::filesystem::path base = std::filesystem::path(descriptionFile).parent_path();
  engine::BundleSource source;
  source.name = d.value("name", std::string());
  // Shared by scenes and assets. It fills in path, the name inside the bundle, and bytes, the
  // content of the file on disk. On failure it sets the outer error, to which the caller adds the
  // description's name.
  auto load = [&](const nlohmann::json& entry, std::string& path, std::string& bytes) {
    // All of this is checked before the values are read, because [] on a const JSON object must
    // not be used with a key it lacks.
    if (!entry.is_object() || !entry.contains("path") || !entry.contains("file") || !entry["path"].is_string() ||
        !entry["file"].is_string()) {
      error = "an entry needs \"path\" and \"file\"";
      return false;
    }
    path = entry["path"].get<std::string>();
    // 48u << 20 is 48 * 1048576 = 50331648 bytes, the most that one listed file may hold.
    engine::ReadResult r = engine::readFile(base / entry["file"].get<std::string>(), 48u << 20);
    if (!r.ok()) {
      error = entry["file"].get<std::string>() + ": " + (r.error.empty() ? "missing" : r.error);
      return false;
    }
    bytes = std::move(r.bytes);
    return true;
  };
  // A description without "scenes" counts as having an empty list, and the same goes for "assets"
  // below.
  for (const auto& s : d.value("scenes", nlohmann::json::array())) {
    std::string path, bytes;
    if (!load(s, path, bytes)) return fail(descriptionFile + ": " + error);
    source.scenes.emplace_back(path, bytes);
  }
  for (const auto& a : d.value("assets", nlohmann::json::array())) {
    engine::BundleSource::Asset asset;
    if (!load(a, asset.path, asset.bytes)) return fail(descriptionFile + ": " + error);
    asset.name = a.value("name", std::string());
    source.assets.push_back(std::move(asset));
  }
  source.main = d.value("main", std::string());
  // Packing and signing happen in this one call. An empty result means that it failed, with the
  // reason in error.
  auto bytes = engine::writeBundle(source, key, &error);
  if (!bytes) return fail(error);
  if (!engine::writeFileAtomic(out, *bytes, &error)) return fail(error);
  return 0;
}

int verify(const std::string& keyFile, const std::string& file) {
  std::string key, error;
  if (!readKey(keyFile, key, error)) return fail(error);
  // The read is capped at the default limit for a whole archive, so a larger file is turned down
  // before it is opened.
  engine::ReadResult bytes = engine::readFile(file, engine::BundleLimits{}.maxArchiveBytes);
  if (!bytes.ok()) return fail(file + ": " + (bytes.error.empty() ? "missing" : bytes.error));
  // Nothing about the content is printed until this has succeeded, so the listing below always
  // comes from a bundle that opened with the given key.
  engine::BundleOpenResult opened = engine::openBundle(bytes.bytes, key, {}, file);
  if (!opened) return fail(opened.error);
  std::printf("bundle \"%s\": %zu scenes, %zu assets, signature good\n", opened.bundle->name().c_str(),
              opened.bundle->scenePaths().size(), opened.bundle->assetNames().size());
  for (const auto& s : opened.bundle->scenePaths()) std::printf("  scene %s\n", s.c_str());
  for (const auto& a : opened.bundle->assetNames()) std::printf("  asset %s = %s\n", a.c_str(), opened.bundle->assetPath(a).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Makes keys for, signs and checks the game's content bundles."};
  // Exactly one subcommand must be given, which is why the end of main can take verify as the one
  // left over.
  cli.require_subcommand(1);
  // sign and verify share keyFile and input. That works because just one subcommand runs at a
  // time.
  std::string publicFile, secretFile, keyFile, out, input;
  auto* kg = cli.add_subcommand("keygen", "make a key pair");
  kg->add_option("--public", publicFile, "file for the public key")->required();
  kg->add_option("--secret", secretFile, "file for the secret key")->required();
  auto* sg = cli.add_subcommand("sign", "pack and sign a bundle from its description");
  sg->add_option("--key", keyFile, "the secret key file")->required();
  sg->add_option("--out", out, "the bundle to write")->required();
  sg->add_option("description", input, "the bundle's description (JSON)")->required();
  auto* vf = cli.add_subcommand("verify", "check a bundle");
  vf->add_option("--key", keyFile, "the public key file")->required();
  vf->add_option("bundle", input, "the bundle file")->required();
  // This macro returns from main by itself on a bad command line or a request for help, so the
  // code after it sees complete options.
  CLI11_PARSE(cli, argc, argv);
  // A subcommand converts to true when it was the one given on the command line.
  if (*kg) return keygen(publicFile, secretFile);
  if (*sg) return sign(keyFile, out, input);
  return verify(keyFile, input);
}
