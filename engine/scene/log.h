#pragma once
// The engine's log: spdlog underneath, every line stamped with the wall time and the frame number.
// Game code logs its fixed messages through these; nothing here throws.
#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

// Sets up the default logger once (console, "[time] [frame N] [level] text"). Safe to call often.
void init();
// Frame number shown in each line; the runtime sets it at the start of each frame.
void setFrame(long long frame);

template <class... A>
void info(spdlog::format_string_t<A...> fmt, A&&... args) {
  init();
  spdlog::info(fmt, std::forward<A>(args)...);
}
template <class... A>
void warn(spdlog::format_string_t<A...> fmt, A&&... args) {
  init();
  spdlog::warn(fmt, std::forward<A>(args)...);
}
template <class... A>
void error(spdlog::format_string_t<A...> fmt, A&&... args) {
  init();
  spdlog::error(fmt, std::forward<A>(args)...);
}
inline void info(std::string_view text) { info("{}", text); }
inline void warn(std::string_view text) { warn("{}", text); }
inline void error(std::string_view text) { error("{}", text); }

// Text from outside the game (a file, a reply, the user) as it may stand inside a log line:
// control characters as \xNN, bidirectional and line-separator code points as \uNNNN, bytes that
// are not UTF-8 as \xNN and backslashes doubled, so such text can neither forge a line nor steer
// a terminal. Cut after `maxBytes` of output, with "..." added. Every such text goes through this.
std::string printable(std::string_view text, std::size_t maxBytes = 200);

// Logs `text` as a warning the first time `key` is seen in this process, and never again.
void warnOnce(std::string_view key, std::string_view text);

// Collects every line logged while it lives (message text only), for tests that check the game's
// fixed messages. Lines still reach the console.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<std::string> lines() const;
  // True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  void clear();

  struct Sink;

 private:
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine::log
