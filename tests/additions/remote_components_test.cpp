// The remote configuration, promo codes, update prompt and bundle downloaders, against the content
// server (tools/content-server) on a free 127.0.0.1 port with its request counter.
#include <chrono>
#include <regex>
#include <thread>

#include "additions/gem_wallet.h"
#include "additions/object_bundles.h"
#include "additions/remote_config.h"
#include "additions/scene_bundles.h"
#include "additions/version_message.h"
#include "additions_fixture.h"
#include "engine/platform/content_bundle.h"
#include "engine/platform/http.h"
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/scene/log.h"
#include "engine/services/bundle_cache.h"
#include "engine/services/cloud_database.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "tools/content-server/content_server.h"

namespace game::test {
namespace {

// Runs the networked components against a real local HTTP server, with the database and the bundle
// cache pointed at it and bundles signed by a key pair made for the test. A test sets a database
// node or serves a file, builds or loads a scene, and steps frames until the reply shows in a
// component, a static or the active scene. Request counts then tell a transfer from a cache hit.
// The components keep part of their state in statics that outlive a scene, so the fixture resets
// them at the start, and tests reset them again to imitate a new launch. The derived fixtures add
// the scene and the waiting that one group of components needs.
class RemoteTest : public AdditionsTest {
 protected:
  RemoteTest() {
    std::filesystem::create_directories(folder / "server" / "bundles");
    std::filesystem::create_directories(folder / "server" / "display");
    // The keys must exist before the cache is configured: it gets the public half, while serve()
    // signs with the secret half.
    keys = engine::makeBundleKeys();
    engine::bundleCache().configure(folder / "cache", keys.publicKey);
    startServer();
    engine::attachHttp(runtime);
    engine::attachDatabase(runtime);
    // A short retry wait lets a database request that failed be repeated many times within the 5
    // seconds stepUntil() allows.
    engine::cloudDatabase().retrySeconds = 0.05;
    RemoteLinksReader::onlineversion.clear();
    RemoteLinksReader::LnkforMenu.clear();
    RemoteLinksReader::gameLink.clear();
    PromoCodeReader::updatestate = false;
    NewmenuLoad::done = false;
    LoadVideo::done = false;
    LoadVideo::clipOfTheRun.clear();
    LoadNew::assetBundle.reset();
    playGameScript::assetBundle.reset();
    engine::Application::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  // The services and settings are shared by the whole process, so they are cleared here or a later
  // test would talk to a port that is gone. The URL opener captures this fixture and must be
  // removed before `opened` is destroyed.
  ~RemoteTest() override {
    engine::cloudDatabase().setBaseUrl("");
    engine::bundleCache().configure({}, "");
    engine::bundleCache().baseUrl.clear();
    engine::settings().set("remote.messageUrl", "");
    engine::Application::setUrlOpener(nullptr);
    engine::Application::resetDefaults();
    server.reset();
  }

  // Also called in mid-test, after server.reset(), to change the throttle. The new server may
  // listen on another port, so both base URLs are written again. It is a void function of its own
  // because ASSERT_TRUE cannot be used in a constructor.
  void startServer(std::size_t throttle = 0) {
    tools::ContentServer::Options o;
    o.data = folder / "server";
    o.throttle = throttle;
    server = std::make_unique<tools::ContentServer>(o);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    engine::cloudDatabase().setBaseUrl(server->url() + "/db");
    engine::bundleCache().baseUrl = server->url() + "/bundles";
  }
  // Signs the bundle with the fixture's key and places it where the server looks. The atomic write
  // keeps a request from reading a half-written file.
  void serve(const std::string& file, const engine::BundleSource& source) {
    std::string error;
    auto bytes = engine::writeBundle(source, keys.secretKey, &error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(engine::writeFileAtomic(folder / "server" / "bundles" / file, *bytes));
  }
  // Steps frames until `done`, at most `seconds` of real time (replies come in real time).
  bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
    // The deadline is real time while step() advances game time, so the two drift apart. The
    // condition is tested after a step, which means at least one frame runs even if it already
    // holds. The 1 ms sleep leaves the server time to answer between frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      runtime.step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The marker goes into the JSON unescaped, so it must not contain quotes or backslashes.
  static std::string scene(const std::string& marker) { return R"({"objects": [{"name": ")" + marker + R"("}]})"; }
  // The order matters, because the menu updater opens the third scene, RemoteMenu. At most 3
  // scenes can be asked for, the length of `names`; menuBundle(2) gives a bundle without
  // RemoteMenu.
  static engine::BundleSource menuBundle(int scenes = 3) {
    engine::BundleSource s;
    s.name = "menu";
    const char* names[] = {"MenuNotice", "MenuNews", "RemoteMenu"};
    for (int i = 0; i < scenes; ++i) s.scenes.emplace_back(std::string("scenes/") + names[i] + ".json", scene(std::string(names[i]) + " Marker"));
    return s;
  }

  engine::BundleKeys keys;
  std::unique_ptr<tools::ContentServer> server;
  std::vector<std::string> opened;
};

// ---------------------------------------------------------------- promo codes

class PromoTest : public RemoteTest {
 protected:
  // Builds a scene with the links reader, the store and the promo panel wired by hand. Calling it
  // again replaces the scene and so gives fresh components, while statics, save files and
  // preferences stay, which is how the tests imitate a restart.
  void openPanel(const std::string& gameVersion = "12") {
    build("Promo", [gameVersion](engine::Runtime& rt) {
      rt.createObject("Links")->addComponent<RemoteLinksReader>();
      engine::Object* shop = rt.createObject("Shop");
      shop->addComponent<StoreManager>();
      shop->addComponent<Store>();
      engine::Object* panel = rt.createObject("Panel");
      auto* promo = panel->addComponent<PromoCodeReader>();
      promo->GameVersion = gameVersion;
      promo->STORE = shop;
      promo->inp = rt.createObject("Code")->addComponent<engine::InputField>();
      // The first entry spells out std::pair so that the type of the list can be deduced; the
      // others convert to it. `ref` points at the panel's field, which is filled in the loop body.
      for (auto [name, ref] : {std::pair{"Wrong", &promo->wromg}, {"Right", &promo->wright}, {"Restart", &promo->textpleasrestaart},
                               {"Online", &promo->onlinebutton}}) {
        engine::Object* o = rt.createObject(name);
        // The notices start hidden, so a later shown() proves that the panel turned them on.
        o->setActive(false);
        *ref = o;
      }
    });
    runtime.step();
  }
  PromoCodeReader& promo() { return *find<PromoCodeReader>(); }
  // Waits for the promo reader itself to hold the secret, which proves that the answer has arrived
  // and been applied, not merely sent.
  bool answered(const std::string& secret) {
    return stepUntil([&] { return promo().secretcode == secret; });
  }
  void type(const std::string& code) {
    promo().inp->setText(code);
    promo().code();
    runtime.step();
  }
  // Reads the live Store component of the current scene; Store::SavedBalance() is checked
  // separately for what reached the save file.
  int gems() { return find<Store>()->myj; }
};

TEST_F(PromoTest, ACodeIsRedeemedOncePerDeviceAndTextAndNeverBeforeTheAnswer) {
  server->setNode("Main", {{"openButton", "true"}, {"codeunlock", "CODE2024"}, {"Amount", "50"}, {"Version2", "12"}});
  openPanel();
  type("CODE2024");  // the database has not answered yet
  EXPECT_TRUE(shown("Wrong"));
  EXPECT_EQ(gems(), 0);
  ASSERT_TRUE(answered("CODE2024"));
  runtime.stepSeconds(1.1);

  // Near misses in letter case, in a trailing space and in being empty: the comparison must be
  // exact, with no trimming.
  for (const char* wrong : {"code2024", "CODE2024 ", ""}) {
    type(wrong);
    EXPECT_TRUE(shown("Wrong")) << wrong;
    // Time passes between attempts because a notice still on display from the last one would
    // satisfy the next check by itself.
    runtime.stepSeconds(1.1);
  }
  type("CODE2024");
  EXPECT_EQ(gems(), 50);
  EXPECT_EQ(Store::SavedBalance(), 50);
  EXPECT_TRUE(shown("Right"));
  runtime.stepSeconds(4.1);
  EXPECT_FALSE(shown("Right"));
  // The same text again is refused and the balance stays at 50, since the code is now in the saved
  // list of redeemed ones.
  type("CODE2024");
  EXPECT_TRUE(shown("Wrong"));
  EXPECT_EQ(gems(), 50);

  // The list survives a restart; a new code text from the database is new.
  openPanel();
  ASSERT_TRUE(answered("CODE2024"));
  type("CODE2024");
  EXPECT_EQ(gems(), 50);
  // The panel stays open here: the changed node must reach the running component. The new text
  // counts as unused, so the balance goes from 50 to 50 + 20 = 70.
  server->setNode("Main", {{"openButton", "true"}, {"codeunlock", "SPRING"}, {"Amount", "20"}});
  ASSERT_TRUE(answered("SPRING"));
  type("SPRING");
  EXPECT_EQ(gems(), 70);
  auto saved = engine::saveFiles().load<engine::nrbf::StringList>(PromoCodeReader::kSaveFile);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->items, (std::vector<std::optional<std::string>>{"CODE2024", "SPRING"}));
}

TEST_F(PromoTest, AnEmptySecretNeverMatchesAndOnlyABoundedWholeAmountIsGranted) {
  // A refused case grants 0 and must also show the Wrong notice. The accepted range is 1 to 10000
  // inclusive, as the pairs 0 and 1, 10000 and 10001 pin down; 99999999999 does not fit a 32-bit
  // int and must be refused, not wrapped.
  struct Case {
    const char* secret;
    const char* amount;
    const char* typed;
    int granted;
  } cases[] = {
      {"", "50", "", 0},           {"KEY", "-5", "KEY", 0},     {"KEY", "0", "KEY", 0},
      {"KEY", "1.5", "KEY", 0},    {"KEY", "abc", "KEY", 0},    {"KEY", "10001", "KEY", 0},
      {"KEY", "99999999999", "KEY", 0}, {"KEY", "10000", "KEY", 10000}, {"KEY", "1", "KEY", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.secret) + " / " + c.amount);
    // Balance and redeemed list are emptied for each case. KEY is used again and again, so without
    // this the final case would be refused as already redeemed after the 10000 case had accepted
    // it.
    engine::saveFiles().save(Store::kSaveFile, engine::nrbf::BoxedInt{0});
    engine::saveFiles().save(PromoCodeReader::kSaveFile, engine::nrbf::StringList{});
    const std::string marker = "v" + std::to_string(++n);  // each case waits for its own answer
    server->setNode("Main", {{"openButton", "false"}, {"codeunlock", c.secret}, {"Amount", c.amount}, {"Version2", marker}});
    openPanel();
    // onlineversion is static and still holds the previous marker, such as v1 when the second case
    // starts, so the wait ends only with this case's v2.
    ASSERT_TRUE(stepUntil([&] { return RemoteLinksReader::onlineversion == marker; }));
    // The wait above watches the links reader, not the promo reader; the extra frame lets the
    // latter take the same answer before a code is typed.
    runtime.step();
    type(c.typed);
    EXPECT_EQ(gems(), c.granted);
    EXPECT_EQ(shown("Wrong"), c.granted == 0);
  }
}

TEST_F(PromoTest, TheRestartNoticeAndOnlineButtonFollowTheDatabase) {
  openPanel("12");
  runtime.stepSeconds(0.4);
  EXPECT_TRUE(shown("Restart"));  // the online version is not known yet
  // "TRUE" in capitals still counts as a boolean, and Version2 equals the panel's GameVersion of
  // 12, so the restart notice has to go away.
  server->setNode("Main", {{"openButton", "TRUE"}, {"codeunlock", "A"}, {"Amount", "5"}, {"Version2", "12"}});
  ASSERT_TRUE(answered("A"));
  runtime.step();
  EXPECT_FALSE(shown("Restart"));
  EXPECT_TRUE(shown("Online"));

  // A non-boolean "openButton" skips the whole update; the version is still taken by the links.
  server->setNode("Main", {{"openButton", "yes"}, {"codeunlock", "B"}, {"Amount", "7"}, {"Version2", "13"}});
  // Waiting with answered("B") would time out, because the secret never becomes B. The version
  // does change, and 13 against the panel's 12 brings the restart notice back.
  ASSERT_TRUE(stepUntil([] { return RemoteLinksReader::onlineversion == "13"; }));
  runtime.step();
  EXPECT_EQ(promo().secretcode, "A");
  EXPECT_TRUE(shown("Online"));
  EXPECT_TRUE(shown("Restart"));
}

TEST_F(PromoTest, ADatabaseErrorIsLoggedAndKeepsTheValuesAndTheComponentsLetGoWhenDestroyed) {
  server->setNode("Main", {{"openButton", "true"}, {"codeunlock", "A"}, {"Amount", "5"}, {"Version2", "3"}, {"VClown2", "menu.bundle"}});
  openPanel();
  ASSERT_TRUE(answered("A"));
  // One subscription from the links reader and one from the promo reader.
  EXPECT_EQ(engine::cloudDatabase().subscriberCount(), 2u);
  // The capture must be in place before the bad node is set, or the message could be logged
  // unseen.
  engine::log::Capture log;
  server->setNode("Main", nlohmann::json::array({1}));
  ASSERT_TRUE(stepUntil([&] { return log.contains("not an object"); }));
  EXPECT_EQ(promo().secretcode, "A");
  EXPECT_EQ(RemoteLinksReader::onlineversion, "3");
  // Building another scene destroys the old components, and with them both subscriptions must end;
  // otherwise the next node change would call into destroyed objects.
  build("Empty", [](engine::Runtime&) {});
  EXPECT_EQ(engine::cloudDatabase().subscriberCount(), 0u);
  server->setNode("Main", {{"Version2", "4"}});
  runtime.stepFrames(5);  // no callback reaches the destroyed components
  EXPECT_EQ(RemoteLinksReader::onlineversion, "3");
}

TEST_F(PromoTest, TheLinksAreCopiedToThePreferencesAndFeedTheMenuDownloadOffline) {
  server->setNode("Main", {{"Version2", "7"}, {"VClown2", "menu.bundle"}, {"LinkGame", "https://example.invalid/game"}});
  openPanel();
  ASSERT_TRUE(stepUntil([] { return RemoteLinksReader::onlineversion == "7"; }));
  // Seeing the new version in the static does not yet prove the copy to the preferences, so that
  // gets time of its own.
  runtime.stepSeconds(1.1);
  EXPECT_EQ(engine::plainPrefs().getString("DawnloadV"), "7");
  EXPECT_EQ(engine::plainPrefs().getString("DawnloadURL"), "menu.bundle");

  // The next launch, offline: the statics start empty and come from the preferences.
  server.reset();
  // Clearing the statics imitates a new process; the preferences are left alone and are now the
  // only source of the link and version.
  RemoteLinksReader::onlineversion.clear();
  RemoteLinksReader::LnkforMenu.clear();
  load("MenuUpdate");
  runtime.step();
  auto* loader = find<NewmenuLoad>();
  ASSERT_TRUE(loader);
  EXPECT_TRUE(find<NewmenuLoad>());
  // With no server, a new links reader has to refill the statics from the preferences. The loader
  // in the next scene then takes them over, with the text "7" read as the number 7.
  build("Links Again", [](engine::Runtime& rt) {
    rt.createObject("Links")->addComponent<RemoteLinksReader>();
  });
  runtime.step();
  EXPECT_EQ(RemoteLinksReader::onlineversion, "7");
  EXPECT_EQ(RemoteLinksReader::LnkforMenu, "menu.bundle");
  load("MenuUpdate");
  runtime.step();
  EXPECT_EQ(find<NewmenuLoad>()->downloaded, 7);
  EXPECT_EQ(find<NewmenuLoad>()->url, "menu.bundle");
}

TEST_F(PromoTest, NothingKnownIsNotWrittenOverTheScenesOwnLink) {
  server.reset();  // no answer at all
  engine::cloudDatabase().setBaseUrl("");
  openPanel();
  runtime.stepSeconds(1.1);
  // The keys must be absent, not just empty: with nothing stored, the loader below keeps the link
  // and the version 1 that its scene gives it.
  EXPECT_FALSE(engine::plainPrefs().hasKey("DawnloadURL"));
  EXPECT_FALSE(engine::plainPrefs().hasKey("DawnloadV"));
  load("MenuUpdate");
  runtime.step();
  EXPECT_EQ(find<NewmenuLoad>()->url, "menu.bundle");
  EXPECT_EQ(find<NewmenuLoad>()->downloaded, 1);
}

// ---------------------------------------------------------------- the update prompt

class PromptTest : public RemoteTest {
 protected:
  // The body has tab-separated fields: a status, where 0 means success, then the link and the
  // offered version.
  void reply(const std::string& body) { ASSERT_TRUE(engine::writeFileAtomic(folder / "server" / "display" / "1.txt", body)); }
  void openScene(const std::string& appVersion) {
    engine::Application::setVersion(appVersion);
    // The address is set before the scene is built, so it is there when the component makes its
    // first request.
    engine::settings().set("remote.messageUrl", server->url());
    build("Prompt", [](engine::Runtime& rt) {
      engine::Object* prompt = rt.createObject("Prompt");
      prompt->setActive(false);
      rt.createObject("Messages")->addComponent<HexScript>()->updateCanvas = prompt;
    });
  }
  // Until the check has asked and decided (its 0.5 s after the reply included).
  void settle() {
    // The server's counter runs on through all cases, so the wait is for a rise above the present
    // value, not for a fixed number.
    const int before = server->count("/v91/display.php");
    stepUntil([&] { return server->count("/v91/display.php") > before; });
    // The counter rises when the request reaches the server, not when the reply is back. The
    // condition that is never true simply steps frames for 0.15 s of real time so the reply can
    // arrive; the 0.6 s of game time after it covers the component's own delay.
    stepUntil([] { return false; }, 0.15);
    runtime.stepSeconds(0.6);
  }
};

TEST_F(PromptTest, TheNewerVersionPromptsAndItsButtonOpensTheLink) {
  // The prompt needs a strictly newer version: 2.5 prompts for 2.4 but not for 2.5 itself.
  // Versions are compared as decimals, so 1.10 reads as 1.1 and is older than 1.9.
  struct Case {
    const char* app;
    const char* body;
    bool prompt;
  } cases[] = {
      {"2.4", "0\thttps://example.invalid/update\t2.5", true},
      {"2.5", "0\thttps://example.invalid/update\t2.5", false},
      {"2.6", "0\thttps://example.invalid/update\t2.5", false},
      {"1.9", "0\thttps://example.invalid/update\t1.10", false},  // decimal numbers, not dotted versions
      {"2.4", "1\tsomething went wrong", false},
      {"2.4", "", false},                                            // an empty reply
      {"2.4", "0\thttps://example.invalid/update", false},          // two fields
      {"2.4", "0\thttps://example.invalid/update\tsoon", false},    // not a number
      {"5.6.0", "0\thttps://example.invalid/update\t9", false},     // the app's version is not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " / " + c.body);
    reply(c.body);
    openScene(c.app);
    settle();
    EXPECT_EQ(shown("Prompt"), c.prompt);
  }
  // The cases above end on a reply that does not prompt, so a good one is served again before the
  // stored link and the button are checked.
  reply("0\thttps://example.invalid/update\t2.5");
  openScene("2.4");
  settle();
  EXPECT_EQ(engine::plainPrefs().getString("theurl"), "https://example.invalid/update");
  EXPECT_EQ(engine::plainPrefs().getString("thever"), "2.5");
  find<HexScript>()->OpenToUpdate();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/update"}));

  // CallDisplay asks again and decides again.
  reply("0\thttps://example.invalid/update\t2.3");
  // The prompt is still visible from the 2.5 reply, and 2.3 is older than the app's 2.4, so the
  // second decision must also hide it.
  find<HexScript>()->CallDisplay();
  settle();
  EXPECT_FALSE(shown("Prompt"));
}

TEST_F(PromptTest, TheLinkOpensOnlyWhenItIsWebAndVersionsReadTheSameInEveryLanguage) {
  // Version 9.5 is newer, so the prompt appears as usual; the scheme of the link is judged when
  // the button is pressed, and nothing may open.
  reply("0\tjavascript:alert(1)\t9.5");
  openScene("2.4");
  settle();
  EXPECT_TRUE(shown("Prompt"));
  find<HexScript>()->OpenToUpdate();
  EXPECT_TRUE(opened.empty());

  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because a later setlocale() call may overwrite the string it returned.
  const std::string keep = previous ? previous : "C";
  // Takes the first of these decimal-comma locales that is installed. If none is, the locale stays
  // as it was and the checks run under that one.
  for (const char* comma : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_NUMERIC, comma)) break;
  // Under a decimal-comma locale, strtof would stop at the point and read "2.4" as 2, and would
  // accept "2,4". The parser must do neither.
  EXPECT_EQ(HexScript::ParseVersion("2.4"), 2.4f);
  EXPECT_EQ(HexScript::ParseVersion("2,4"), std::nullopt);
  EXPECT_EQ(HexScript::ParseVersion("1.2.3"), std::nullopt);
  // The numeric locale belongs to the whole process, so later tests need the old one back.
  std::setlocale(LC_NUMERIC, keep.c_str());
}

// ---------------------------------------------------------------- scene bundles

class SceneBundleTest : public RemoteTest {
 protected:
  // A stub replaces the built-in menu, since the tests here look at the name of the active scene
  // and not at its contents.
  SceneBundleTest() { stubScene("Menu"); }
  int menuRequests() { return server->count("/bundles/menu.bundle"); }
};

TEST_F(SceneBundleTest, TheMenuUpdaterLoadsTheBundlesThirdSceneAndASecondTimeWithoutATransfer) {
  serve("menu.bundle", menuBundle());
  load("MenuUpdate");
  runtime.stepSeconds(2.9);
  // The updater waits 3 s before it asks, so at 2.9 s the server must not have seen a request.
  EXPECT_EQ(menuRequests(), 0);  // the first wait
  ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "RemoteMenu"; }));
  EXPECT_TRUE(runtime.find("RemoteMenu Marker"));
  EXPECT_EQ(menuRequests(), 1);
  EXPECT_TRUE(NewmenuLoad::done);

  // The next run (same version): from the cache, after the 3 s wait.
  NewmenuLoad::done = false;
  load("MenuUpdate");
  runtime.stepSeconds(3.1);
  EXPECT_EQ(scenes.activeScene(), "RemoteMenu");
  // The count is still 1 although the remote menu opened again, so the bundle came from the cache.
  EXPECT_EQ(menuRequests(), 1);

  // Later visits in the same run: the built-in menu after 5 s.
  load("MenuUpdate");
  // The second run has set `done` again, so this visit takes the other route: still in MenuUpdate
  // at 4.9 s, in Menu at 5.1 s.
  runtime.stepSeconds(4.9);
  EXPECT_EQ(scenes.activeScene(), "MenuUpdate");
  runtime.stepSeconds(0.2);
  EXPECT_EQ(scenes.activeScene(), "Menu");
}

TEST_F(SceneBundleTest, ANewVersionDownloadsOnceCountingUpInWholePercents) {
  serve("menu.bundle", [] {
    auto s = menuBundle();
    // The 150000-character name makes the bundle large enough for the throttled transfer to spread
    // over many frames; a small one could finish before any percentage in between was drawn.
    s.scenes[0].second = R"({"objects": [{"name": ")" + std::string(150000, 'x') + R"("}]})";
    return s;
  }());
  // The throttle is an option given at construction, so the server has to be replaced. The bundle
  // stays in the folder, and the request count starts from zero.
  server.reset();
  startServer(300000);
  load("MenuUpdate");
  // Set before the first frame is stepped, so the loader downloads as version 5; the cache file
  // checked at the end carries that number.
  RemoteLinksReader::onlineversion = "5";
  // The label as drawn, each frame (the last one, "Loading", is drawn in the frame the menu is asked for).
  std::vector<std::string> labels;
  runtime.addPhaseHook(engine::Phase::Render, [&] {
    // After the switch to the new scene there is no Screen/Label to find, so the hook must stop
    // before the lookup.
    if (scenes.activeScene() != "MenuUpdate") return;
    const std::string text = runtime.find("Screen/Label")->getComponent<engine::Text>()->text();
    if (labels.empty() || labels.back() != text) labels.push_back(text);
  });
  ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "RemoteMenu"; }, 10));
  EXPECT_EQ(menuRequests(), 1);
  // At least two digits: 0 is written as 00, and 100 still matches with three.
  const std::regex form("Downloading Update  (\\d\\d+)%");
  int last = -1;
  // Leaves out the last label, "Loading", which has no percentage. Starting `last` at -1 lets 00%
  // pass, and from there the numbers may repeat or grow but not fall.
  for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(labels[i], m, form)) << labels[i];
    EXPECT_GE(std::stoi(m[1]), last);
    last = std::stoi(m[1]);
  }
  EXPECT_EQ(labels.front(), "Downloading Update  00%");
  EXPECT_EQ(labels.back(), "Loading");
  // Besides the first 00% and the final "Loading" there must be at least two labels in between,
  // which shows that progress was really drawn.
  EXPECT_GT(labels.size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(engine::bundleCache().cacheFile("menu.bundle", 5)));
}

TEST_F(SceneBundleTest, AnyFailureLeadsToTheBuiltInMenu) {
  auto tampered = menuBundle();
  std::string error;
  std::string bytes = *engine::writeBundle(tampered, keys.secretKey, &error);
  // One byte changed after signing leaves the archive readable, but its contents no longer match
  // their recorded hash.
  bytes[bytes.find("RemoteMenu Marker")] = 'X';
  ASSERT_TRUE(engine::writeFileAtomic(folder / "server" / "bundles" / "tampered.bundle", bytes));
  serve("two.bundle", menuBundle(2));
  auto badScene = menuBundle();
  // This bundle is signed properly and passes verification; it fails later, when the third scene
  // is built from an unknown component type.
  badScene.scenes[2].second = R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})";
  serve("badscene.bundle", badScene);
  // A well-formed bundle signed with a different key pair: the cache knows only the fixture's
  // public key and must refuse it.
  engine::BundleKeys other = engine::makeBundleKeys();
  ASSERT_TRUE(engine::writeFileAtomic(folder / "server" / "bundles" / "foreign.bundle", *engine::writeBundle(menuBundle(), other.secretKey)));
  ASSERT_TRUE(engine::writeFileAtomic(folder / "server" / "bundles" / "garbage.bundle", "not a bundle at all"));
  // All cases end in the same menu, so the logged text is what shows that each one failed for its
  // own reason.
  struct Case {
    const char* link;
    const char* logged;
  } cases[] = {{"tampered.bundle", "hash"},     {"two.bundle", "holds 2 scenes"},   {"badscene.bundle", "NoSuchThing"},
               {"foreign.bundle", "signature"}, {"garbage.bundle", "not an archive"}, {"missing.bundle", "404"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // With `done` left true the updater would go to the built-in menu without downloading, and the
    // case would reach Menu without testing its bundle.
    NewmenuLoad::done = false;
    RemoteLinksReader::LnkforMenu = c.link;
    engine::log::Capture log;
    load("MenuUpdate");
    ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "Menu"; }));
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_FALSE(scenes.contains("RemoteMenu"));
    EXPECT_FALSE(NewmenuLoad::done);
  }
  // The server is down.
  server.reset();
  // With no remote link the loader falls back on the one in its scene, and the request fails
  // because nobody is listening.
  RemoteLinksReader::LnkforMenu.clear();
  engine::log::Capture log;
  load("MenuUpdate");
  ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "Menu"; }));
  EXPECT_TRUE(log.contains("Download had an error:"));
}

TEST_F(SceneBundleTest, ExtraScenesComeByName) {
  serve("extra.bundle", menuBundle());
  build("Launcher", [](engine::Runtime& rt) {
    engine::Object* o = rt.createObject("Launcher");
    auto* plain = o->addComponent<LoadNew>();
    // The two lists run in parallel: the number given to playGamePressed() picks both the link and
    // the scene name.
    plain->url = {"extra.bundle", "extra.bundle"};
    plain->sceneNames = {"MenuNews", "Nowhere"};
    auto* cached = o->addComponent<playGameScript>();
    cached->BundleURL = "extra.bundle";
    cached->sceneNames = {"MenuNotice"};
  });
  find<LoadNew>()->playGamePressed(0);
  ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "MenuNews"; }));
  EXPECT_EQ(server->count("/bundles/extra.bundle"), 1);
  EXPECT_TRUE(LoadNew::assetBundle);
  // A later press (another scene's launcher) keeps the run's bundle: no second download.
  build("Launcher Plain", [](engine::Runtime& rt) {
    auto* plain = rt.createObject("Launcher")->addComponent<LoadNew>();
    // No url is given on purpose: MenuNotice can then come only from the bundle that the static of
    // the first press still holds.
    plain->sceneNames = {"MenuNotice"};
  });
  find<LoadNew>()->playGamePressed(0);
  ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "MenuNotice"; }));
  EXPECT_EQ(server->count("/bundles/extra.bundle"), 1);

  // The static is empty after each load here, so the second press has to find its bundle in the
  // cache on disk.
  for (int press = 0; press < 2; ++press) {
    build("Launcher Again", [](engine::Runtime& rt) {
      auto* cached = rt.createObject("Launcher")->addComponent<playGameScript>();
      cached->BundleURL = "extra.bundle";
      cached->sceneNames = {"MenuNotice"};
    });
    find<playGameScript>()->playGamePressed(0);
    ASSERT_TRUE(stepUntil([&] { return scenes.activeScene() == "MenuNotice"; }));
    EXPECT_FALSE(playGameScript::assetBundle);  // let go after each load
  }
  // One transfer for LoadNew, one for the first cached press; the second press came from the cache.
  EXPECT_EQ(server->count("/bundles/extra.bundle"), 2);
}

// ---------------------------------------------------------------- video and objects

TEST_F(RemoteTest, TheStoryVideoComesOncePerRunAndTheOverlayNeverStrandsThePlayer) {
  engine::BundleSource story;
  story.name = "story";
  ASSERT_TRUE(engine::readFile(std::filesystem::path(HORROR_CONTENT_DIR) / "video" / "intro.mp4").ok());
  // The intro clip stands in for the story video; the asset name VideoStory and the .mp4 path are
  // given here, independent of the source file.
  story.assets = {{"VideoStory", "video/VideoStory.mp4", engine::readFile(std::filesystem::path(HORROR_CONTENT_DIR) / "video" / "intro.mp4").bytes}};
  serve("story.bundle", story);
  load("StoryVideo");
  EXPECT_TRUE(shown("Screen/Loader"));
  ASSERT_TRUE(stepUntil([&] { return !shown("Screen/Loader"); }));
  auto* player = runtime.find("Story Player")->getComponent<engine::VideoPlayer>();
  EXPECT_TRUE(player->hasClip());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(LoadVideo::done);
  EXPECT_EQ(server->count("/bundles/story.bundle"), 1);

  // A second visit in the run plays the run's clip without fetching anything.
  load("StoryVideo");
  // `done` and the clip are static, so the reloaded scene has the clip without a request and the
  // overlay must be gone.
  runtime.stepSeconds(1);
  EXPECT_FALSE(shown("Screen/Loader"));
  EXPECT_TRUE(runtime.find("Story Player")->getComponent<engine::VideoPlayer>()->isPlaying());
  EXPECT_EQ(server->count("/bundles/story.bundle"), 1);

  // A failed download hides the overlay too (a new run, nothing cached, no server).
  LoadVideo::done = false;
  LoadVideo::clipOfTheRun.clear();
  // Without deleting the cache, the story bundle from the first part could still be loaded from
  // disk and the download would not fail.
  std::filesystem::remove_all(folder / "cache");
  server.reset();
  load("StoryVideo");
  ASSERT_TRUE(stepUntil([&] { return !shown("Screen/Loader"); }));
  EXPECT_FALSE(runtime.find("Story Player")->getComponent<engine::VideoPlayer>()->hasClip());
}

TEST_F(RemoteTest, TheHearseIsPlacedFromTheCacheAndFreshAndAFailurePlacesNothing) {
  engine::BundleSource cars;
  cars.name = "cars";
  // Body names Hearse as its parent, so a correct placement gives the path Spot/Hearse/Body and
  // not two separate objects.
  cars.assets = {{"cars", "objects/cars.json", R"({"objects": [{"name": "Hearse"}, {"name": "Body", "parent": "Hearse"}]})"}};
  cars.main = "cars";
  serve("cars.bundle", cars);
  load("Showroom");
  ASSERT_TRUE(stepUntil([&] { return runtime.find("Cached Spot/Hearse") && runtime.find("Fresh Spot/Hearse"); }));
  EXPECT_TRUE(runtime.find("Cached Spot/Hearse/Body"));
  runtime.stepSeconds(9);
  engine::Object* progress = app::ScriptRunner::findObject(runtime, "Screen/Progress/Text");
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->getComponent<engine::Text>()->text(), "Loading Please Wait");
  EXPECT_TRUE(shown("Screen/Wait"));
  // On this first visit both spots fetch the bundle, one filling the cache and one bypassing it.
  // The second visit adds a single request, 2 + 1 = 3.
  EXPECT_EQ(server->count("/bundles/cars.bundle"), 2);
  load("Showroom");  // the cached copy comes from the cache, the fresh one is fetched again
  ASSERT_TRUE(stepUntil([&] { return runtime.find("Cached Spot/Hearse") && runtime.find("Fresh Spot/Hearse"); }));
  EXPECT_EQ(server->count("/bundles/cars.bundle"), 3);

  // `xc` waits for the button; `AssetName` picks the object by name.
  build("Button Showroom", [](engine::Runtime& rt) {
    auto* t = rt.createObject("Spot")->addComponent<remote::test>();
    t->BundleURL = "cars.bundle";
    t->version = 1;
    t->AssetName = "cars";
    t->xc = true;
  });
  runtime.stepSeconds(1);
  // After a second of game time nothing may be placed yet; the call to testf() below is what
  // starts the load.
  EXPECT_FALSE(runtime.find("Spot/Hearse"));
  find<remote::test>()->testf();
  ASSERT_TRUE(stepUntil([&] { return runtime.find("Spot/Hearse") != nullptr; }));

  cars.assets[0].bytes = R"({"objects": [{"name": "Hearse", "components": [{"type": "NoSuchThing"}]}]})";
  // Signed again under a new name, so it passes verification, cannot be confused with the cached
  // cars.bundle, and fails only when its objects are built.
  serve("broken.bundle", cars);
  engine::log::Capture log;
  build("Broken Showroom", [](engine::Runtime& rt) { rt.createObject("Spot")->addComponent<LoadAssestBundle>()->url = "broken.bundle"; });
  ASSERT_TRUE(stepUntil([&] { return log.contains("NoSuchThing"); }));
  EXPECT_FALSE(runtime.find("Spot/Hearse"));
}

}  // namespace
}  // namespace game::test
