// savefile: prints a save file as JSON and writes one from JSON, for people debugging saves.
//
//   savefile print FILE [--type TYPE]   the file as JSON on stdout (TYPE: require this shape)
//   savefile write FILE [JSON]          FILE from the JSON file (stdin when JSON is absent or "-"),
//                                       replaced atomically
//   savefile types                      the shapes a save file can hold
// Exit codes: 0 done, 1 the file or the JSON could not be read, 2 bad usage.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/nrbf.h"
#include "tools/savefile/save_json.h"

namespace {

int usage() {
  std::cerr << "usage: savefile print FILE [--type TYPE]\n"
               "       savefile write FILE [JSON|-]\n"
               "       savefile types\n";
  return 2;
}

int print(const std::string& file, const std::string& type) {
  engine::ReadResult r = engine::readFile(file, engine::nrbf::Limits{}.maxBytes);
  if (!r.ok()) {
    std::cerr << "savefile: " << file << ": " << (r.status == engine::ReadStatus::Missing ? "no such file" : r.error) << "\n";
    return 1;
  }
  engine::nrbf::Decoded<engine::nrbf::Value> d;
  if (type.empty()) {
    d = engine::nrbf::decodeAny(r.bytes);
  } else {
    auto shape = engine::nrbf::shapeFromName(type);
    if (!shape) {
      std::cerr << "savefile: unknown type \"" << type << "\" (see savefile types)\n";
      return 2;
    }
    d = engine::nrbf::decode(r.bytes, *shape);
  }
  if (!d) {
    std::cerr << "savefile: " << file << " is not a valid save file: " << d.error.describe() << "\n";
    return 1;
  }
  std::cout << savefile::toJson(*d.value).dump(2) << "\n";
  return 0;
}

int write(const std::string& file, const std::string& source) {
  std::string text;
  if (source.empty() || source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    engine::ReadResult r = engine::readFile(source, 64u << 20);
    if (!r.ok()) {
      std::cerr << "savefile: " << source << ": " << (r.status == engine::ReadStatus::Missing ? "no such file" : r.error) << "\n";
      return 1;
    }
    text = std::move(r.bytes);
  }
  engine::JsonResult json = engine::parseJson(text, {64u << 20, 16});
  if (!json) {
    std::cerr << "savefile: the JSON could not be read: " << json.error << "\n";
    return 1;
  }
  std::string error;
  auto value = savefile::fromJson(*json.value, error);
  if (!value) {
    std::cerr << "savefile: " << error << "\n";
    return 1;
  }
  if (!engine::writeFileAtomic(file, engine::nrbf::encode(*value), &error)) {
    std::cerr << "savefile: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "--help" || command == "-h") {
    usage();
    return 0;
  }
  if (command == "types" && argc == 2) {
    for (int i = 0; i < 9; ++i) std::cout << engine::nrbf::shapeName(static_cast<engine::nrbf::Shape>(i)) << "\n";
    return 0;
  }
  if (command == "print" && (argc == 3 || (argc == 5 && std::string(argv[3]) == "--type")))
    return print(argv[2], argc == 5 ? argv[4] : "");
  if (command == "write" && (argc == 3 || argc == 4)) return write(argv[2], argc == 4 ? argv[3] : "");
  return usage();
}
