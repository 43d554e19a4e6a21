/*
 * Asks a message server for the newest version and shows a prompt when the app's own version is
 * lower. onStart() reads the app's version first, then starts DisplayInfo(), which sends the
 * request, waits for the reply, keeps link and version, and ends in ShowMsg(), where the two
 * versions are compared as floats from ParseVersion(). new_g_ver_f and linkk outlive a check, so a
 * later one that brings nothing new decides with the earlier values.
 */
#include "additions/version_message.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/scene/log.h"
#include "engine/ui/text.h"

namespace game {

std::optional<float> HexScript::ParseVersion(const std::string& text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  int points = 0;
  // from_chars would also take words such as "inf" or "nan", so the characters are checked first.
  // A minus is accepted only at the front, and a second point fails below: "5.6.0" gives nothing,
  // "2.5" gives 2.5.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') ++points;
    else if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0)) return std::nullopt;
  }
  if (points > 1) return std::nullopt;
  float value = 0;
  // from_chars reads "." whatever the locale.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The whole text has to be used up. A lone "-" or "." passes the checks above and is refused
  // here.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

void HexScript::fields(engine::Fields& f) {
  f("urlText", urlText);
  f("verText", verText);
  f("updateCanvas", updateCanvas);
}

void HexScript::onStart() {
  current_g_ver = engine::Application::version();
  known_ = false;
  if (auto v = ParseVersion(current_g_ver)) {
    current_g_ver_f = *v;
    known_ = true;
  } else {
    engine::log::warnOnce("hexscript-version", "version message: the app's version \"" + engine::log::printable(current_g_ver) +
                                                   "\" is not a decimal number; no update prompt is shown");
  }
  startRoutine(DisplayInfo());
}

void HexScript::CallDisplay() { startRoutine(DisplayInfo()); }

void HexScript::ShowMsg() {
  // An app version that cannot be read compares with nothing: no prompt rather than a prompt for
  // every version.
  if (updateCanvas) updateCanvas->setActive(known_ && current_g_ver_f - new_g_ver_f < 0);
}

void HexScript::OpenToUpdate() { engine::Application::openUrl(linkk); }

engine::Routine HexScript::DisplayInfo() {
  const std::string host = engine::settings().getString("remote.messageUrl", "");
  if (host.empty()) co_return;  // no message server in this build
  // kPath starts with a slash, so those at the end of the setting are cut.
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  engine::HttpRequest request = engine::http().defaults;
  request.url = base + kPath;
  request.method = "POST";
  request.contentType = "application/x-www-form-urlencoded";
  request.body = "id=" + std::to_string(theID);
  request.maxBytes = 64u << 10;
  // Shared with the reply's callback: the routine may be stopped (its object hidden) first.
  auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::http().send(*this, request, [answer](const engine::HttpResponse& r) { *answer = r; });
  // A plain pointer in the predicate (the routine keeps `answer` alive): a copy of a shared
  // pointer inside an awaited temporary is not released reliably by the compiler.
  co_await engine::wait::until([raw = answer.get()] { return raw->has_value(); });
  const engine::HttpResponse reply = **answer;
  if (!reply.ok() || reply.body.empty()) {
    engine::log::warn("version message: {}", reply.ok() ? std::string("empty reply") : engine::log::printable(reply.errorText));
    co_return;
  }
  const std::string& text = reply.body;
  if (text[0] == '0') {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at tabs and keeps empty fields; the piece after the last tab is added before the loop
    // ends. A line end left on the version is trimmed below, because ParseVersion() would refuse
    // it.
    while (true) {
      std::size_t tab = text.find('\t', start);
      parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (parts.size() < 3) co_return;
    urlText = parts[1];
    verText = parts[2];
    while (!verText.empty() && (verText.back() == '\n' || verText.back() == '\r' || verText.back() == ' ')) verText.pop_back();
    engine::plainPrefs().setString("theurl", urlText);
    engine::plainPrefs().setString("thever", verText);
    linkk = urlText;
    // When the version cannot be parsed, new_g_ver_f keeps its earlier value and ShowMsg()
    // compares with that.
    if (auto v = ParseVersion(engine::plainPrefs().getString("thever"))) new_g_ver_f = *v;
    else engine::log::warn("version message: the version \"{}\" is not a decimal number", engine::log::printable(verText));
  } else {
    engine::log::info("Error while retrieving data: \n{}.", engine::log::printable(text));
  }
  co_await engine::wait::seconds(0.5);
  ShowMsg();
}

void ApplicationVersioon::fields(engine::Fields& f) { f("text", text); }

void ApplicationVersioon::onStart() {
  if (text) text->setText(engine::Application::version());
}

}  // namespace game
