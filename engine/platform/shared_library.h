#pragma once
// System libraries the game opens itself when a feature first needs them, instead of linking
// them: each linked library (with all it pulls in) costs every start of the game, the headless
// ones included, even when the feature never runs.
//
// A module keeps the functions it calls as pointers typed from the library's own headers
// (decltype(&::function)), opens the library by the file name the build found (its SONAME) and
// looks each function up once. A library that is missing or lacks a function gives a message;
// the module logs it and does without the feature. Handles stay open for the life of the process.
#include <cstdlib>
#include <string>

#include "engine/scene/log.h"

namespace engine {

class SharedLibrary {
 public:
  // Opens `file` (e.g. "libfoo.so.3", searched where the system searches); false with `error`.
  bool open(const char* file, std::string& error);
  // Sets `function` to the library's (or its dependencies') `name`; false with `error` when it
  // has none.
  template <class F>
  bool find(const char* name, F& function, std::string& error) const {
    function = reinterpret_cast<F>(symbol(name));
    if (!function) error = std::string("the library ") + file_ + " has no " + name;
    return function != nullptr;
  }

 private:
  void* symbol(const char* name) const;
  void* handle_ = nullptr;
  std::string file_;
};

// A module's table of functions (`Table`), filled once per process: the first call runs `open`
// (a callable taking Table&), which opens the libraries, fills the table and returns what went
// wrong ("" when nothing did). A failure is logged once as "FEATURE: what went wrong;
// CONSEQUENCE". Every call answers with the table, or null with `error` set to the same message.
// Each Table has one call site (its load()), so one table is filled per process.
template <class Table, class Open>
const Table* openOnce(Open open, const char* feature, const char* consequence, std::string& error) {
  struct Loaded {
    Table table;
    std::string error;
  };
  static const Loaded loaded = [&] {
    Loaded l;
    l.error = open(l.table);
    if (!l.error.empty()) log::error("{}: {}; {}", feature, l.error, consequence);
    return l;
  }();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.table;
}

// The usual table: one library file, every function looked up in it by `findAll` (which calls
// find for each and returns false, with `error` set, at the first that is missing).
template <class Table>
const Table* openOnce(const char* file, bool (*findAll)(const SharedLibrary& library, Table& table, std::string& error),
                      const char* feature, const char* consequence, std::string& error) {
  auto open = [file, findAll](Table& table) {
    SharedLibrary library;
    std::string why;
    if (!library.open(file, why) || !findAll(library, table, why)) return why;
    return std::string();
  };
  return openOnce<Table>(open, feature, consequence, error);
}

// The table of a module whose entry points opened it first (a window open, a device open): for
// the code that runs only after that. Aborts if it was never opened, which is a fault of ours.
template <class Table>
const Table& openedTable() {
  std::string error;
  const Table* table = Table::load(error);
  if (!table) std::abort();
  return *table;
}

}  // namespace engine
