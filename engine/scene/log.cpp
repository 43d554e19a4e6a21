/*
 * Sets up the spdlog default logger, escapes outside text, drops repeated warnings and records
 * lines for tests. Log calls run init first, so the logger and its frame-stamping formatter exist
 * before a line is written. A Capture adds its own sink beside the console one and takes it out
 * again when destroyed.
 */
#include "engine/scene/log.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <set>

#include "engine/scene/utf8.h"

namespace engine::log {
namespace {

// Relaxed access is enough: the number only labels lines and orders no other data.
std::atomic<long long> g_frame{0};

class FrameFlag : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override {
    auto text = std::to_string(g_frame.load(std::memory_order_relaxed));
    dest.append(text.data(), text.data() + text.size());
  }
  // spdlog clones a formatter to give each sink its own, so a custom flag has to be able to copy
  // itself.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<FrameFlag>(); }
};

std::once_flag g_initOnce;

}  // namespace

void init() {
  std::call_once(g_initOnce, [] {
    auto logger = std::make_shared<spdlog::logger>("horror", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag must be registered before set_pattern, which compiles the pattern; a custom F takes
    // precedence over spdlog's built-in %F.
    formatter->add_flag<FrameFlag>('F').set_pattern("[%H:%M:%S.%e] [frame %F] [%l] %v");
    logger->set_formatter(std::move(formatter));
    logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(logger);
  });
}

void setFrame(long long frame) { g_frame.store(frame, std::memory_order_relaxed); }

std::string printable(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t i = 0;
  // The limit is tested before each code point, so an escape is never split, but the last one may
  // run a few bytes past maxBytes.
  while (i < text.size() && out.size() < maxBytes) {
    std::uint32_t cp = 0;
    std::size_t n = utf8::decode(text, i, cp);
    // A newline becomes \x0a; U+0085, two bytes in UTF-8, becomes \xc2\x85.
    if (n == 0 || cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) {
      // A control character, or a byte that is not UTF-8: its bytes in hex.
      for (std::size_t k = 0; k < (n ? n : 1); ++k) {
        auto b = static_cast<unsigned char>(text[i + k]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    } else if (utf8::isLayoutControl(cp)) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 15];
    } else if (cp == '\\') {
      out += "\\\\";
    } else {
      out.append(text.substr(i, n));
    }
    // A failed decode reports length 0; stepping one byte keeps the loop moving and retries at the
    // next byte.
    i += n ? n : 1;
  }
  if (i < text.size()) out += "...";
  return out;
}

void warnOnce(std::string_view key, std::string_view text) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> seen;
  {
    // The insert decides which thread logs a key; the lock is dropped before logging, so a slow
    // sink does not hold up other keys.
    std::lock_guard lock(mutex);
    if (!seen.emplace(key).second) return;
  }
  warn(text);
}

// base_sink holds mutex_ while it calls sink_it_; exposing it lets Capture read the lines under
// the same lock.
struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
  using base_sink::mutex_;
  std::vector<std::string> lines;
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

Capture::Capture() : sink_(std::make_shared<Sink>()) {
  // Must come before the sink is added: a later first init would replace the default logger and
  // leave this sink behind.
  init();
  spdlog::default_logger()->sinks().push_back(sink_);
}

Capture::~Capture() {
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> Capture::lines() const {
  std::lock_guard lock(sink_->mutex_);
  return sink_->lines;
}

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int Capture::count(std::string_view fragment) const {
  std::lock_guard lock(sink_->mutex_);
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                        [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

void Capture::clear() {
  std::lock_guard lock(sink_->mutex_);
  sink_->lines.clear();
}

}  // namespace engine::log
