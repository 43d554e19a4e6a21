// The menu's changelog, credits, links and the regional link's language rule.
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/menu_links.h"
#include "meta/menu_windows.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Exercises the menu's texts and links with the application's URL opener replaced by one that
// records addresses, so no browser is started. Some tests build single components on bare objects,
// while the changelog and credits test loads the real menu with the real terms. Opener and privacy
// setting are shared by the whole process, so the destructor puts both back.
class MenuLinksTest : public MetaTest {
 protected:
  MenuLinksTest() {
    engine::Application::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~MenuLinksTest() override {
    // The installed opener captures this fixture and must not be called once it is gone.
    engine::Application::setUrlOpener(nullptr);
    engine::settings().set("links.privacy", "");
  }
  std::vector<std::string> opened;
};

// The block headed 5.3.40 shows the term 5.4.0; in the other eleven the header and the term are
// the same. Blocks are parted by an empty line, with none after the last.
TEST_F(MenuLinksTest, TheChangelogIsTwelveVersionsNewestFirst) {
  // Terms read as their own names here, so each block shows its header and the term it names.
  EXPECT_EQ(WhatsNewLog::WhatsNewText(),
            "5.6.0\n5.6.0\n\n5.5.42\n5.5.42\n\n5.5.28\n5.5.28\n\n5.5.0\n5.5.0\n\n5.4.1\n5.4.1\n\n"
            "5.3.40\n5.4.0\n\n5.3.17\n5.3.17\n\n5.3.13\n5.3.13\n\n5.3.12\n5.3.12\n\n5.3\n5.3\n\n"
            "5.2.49\n5.2.49\n\n5.2.48\n5.2.48");
}

TEST_F(MenuLinksTest, TheRealMenuShowsTheChangelogAndTheCreditsUnderTheTitle) {
  auto terms = std::make_shared<engine::LocalLocalisation>();
  ASSERT_TRUE(terms->load(std::filesystem::path(HORROR_CONTENT_DIR) / "terms" / "terms.csv"));
  // Installed before the menu loads, so its texts are built from these terms.
  engine::Localisation::install(terms);
  load("Menu");
  runtime.step();
  auto* windows = find<MenuContentWindow>();
  windows->ShowWhatsNew();
  runtime.stepFrames(2);
  auto* log = runtime.find("Menu Canvas/Main Screen/Windows/Whats New/Panel/Log View/Log");
  ASSERT_TRUE(log);
  const std::string changelog = log->getComponent<engine::Text>()->text();
  // rfind with position 0 matches at the start only, so this tests for a prefix.
  EXPECT_EQ(changelog.rfind("5.6.0\n" + terms->translate("5.6.0") + "\n\n5.5.42\n", 0), 0u) << changelog;
  EXPECT_NE(changelog.find("5.3.40\n" + terms->translate("5.4.0") + "\n\n5.3.17\n"), std::string::npos);
  windows->ShowOptions();
  app::ScriptRunner::findObject(runtime, "Menu Canvas/Main Screen/Windows/Options/Panel/Credits")->setActive(true);
  runtime.stepFrames(2);
  auto* credits = runtime.find("Menu Canvas/Main Screen/Windows/Options/Panel/Credits/Text");
  ASSERT_TRUE(credits);
  const std::string text = credits->getComponent<engine::Text>()->text();
  EXPECT_EQ(text.rfind(terms->translate("GameTitle") + "\n\n", 0), 0u) << text;
  // More than 40 characters beyond the title means that real credits follow it.
  EXPECT_GT(text.size(), terms->translate("GameTitle").size() + 40);
}

TEST_F(MenuLinksTest, TheRegionalLinkShowsOnlyInRussian) {
  auto terms = std::make_shared<engine::LocalLocalisation>();
  ASSERT_TRUE(terms->loadText("Term,English,Russian\nHello,Hello,Privet\n", "test"));
  engine::Localisation::install(terms);
  struct Case {
    const char* language;
    bool shown;
  };
  // Going back to English shows that the rule follows the current language and does not stick
  // after Russian.
  for (Case c : {Case{"English", false}, Case{"Russian", true}, Case{"English", false}}) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(terms->setLanguage(c.language));
    engine::Object* link = runtime.createObject("Regional Link");
    // The component is added while the object is inactive, so its check runs on the activation
    // below, with the language already set.
    link->setActive(false);
    link->addComponent<Vk>();
    link->setActive(true);  // checked each time it becomes visible
    EXPECT_EQ(link->activeSelf(), c.shown);
  }
}

TEST_F(MenuLinksTest, LinksReportThenOpenOnlyWebAddresses) {
  engine::Object* o = runtime.createObject("Links");
  auto* page = o->addComponent<FacebookFanpageLink>();
  struct Case {
    const char* address;
    bool opens;
  };
  // The click is reported in all three cases, but an empty address and a file address open
  // nothing.
  for (Case c : {Case{"https://example.org/horror", true}, Case{"", false}, Case{"file:///etc/passwd", false}}) {
    SCOPED_TRACE(c.address);
    opened.clear();
    analytics->events.clear();
    page->facebookAddress = c.address;
    page->OpenFanpage();
    EXPECT_EQ(analytics->count("Menu - Facebook"), 1);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
  opened.clear();
  o->addComponent<PrivacyPolicy>()->OpenPrivacyPolicy();  // not set in this build: nothing opens
  EXPECT_TRUE(opened.empty());
  // The same component picks up the new value, so the setting is read at the press and not when
  // the component is created.
  engine::settings().set("links.privacy", "https://example.org/privacy");
  o->getComponent<PrivacyPolicy>()->OpenPrivacyPolicy();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

TEST_F(MenuLinksTest, AnImageIsPlacedBesideItsReferenceAfterTwoFrames) {
  engine::Object* canvas = runtime.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  auto place = [&](const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Object* o = runtime.createObject(name);
    o->transform().setParent(&canvas->transform(), false);
    auto* r = o->addComponent<engine::RectTransform>();
    r->setAnchoredPosition(pos);
    r->setSizeDelta(size);
    return o;
  };
  engine::Object* reference = place("Reference", {0, 0}, {200, 100});
  // Starts well away from the reference, so the position checks cannot pass without a move.
  engine::Object* badge = place("Badge", {300, 300}, {20, 20});
  auto* image = badge->addComponent<engine::Image>();
  auto* rel = badge->addComponent<UIPositionRelativeTo>();
  rel->relativeTo = reference->getComponent<engine::RectTransform>();
  rel->position = UIRelativeDirection::Right;
  runtime.step();
  // The image stays hidden until it is placed, so it is never drawn at its old position.
  EXPECT_FALSE(image->enabled());
  runtime.stepFrames(3);
  EXPECT_TRUE(image->enabled());
  const auto corners = reference->getComponent<engine::RectTransform>()->worldCorners();
  // Corner 2 is the top right one, so its x is the reference's right edge. The badge's own
  // position lands on that edge, level with the reference's position.
  EXPECT_NEAR(badge->transform().position().x, corners[2].x, 1e-3);
  EXPECT_NEAR(badge->transform().position().y, reference->transform().position().y, 1e-3);
}

}  // namespace
}  // namespace game::test
