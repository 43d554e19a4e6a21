/*
 * Pins the delivery rules of MessageBus: the order of calls, what changes made during a post do,
 * how channels are told apart, and how observers leave the bus. Probes write their names into a
 * shared list, so one comparison covers who was called, how often and in which order. Later tests
 * use components and tracked objects to check that destroyed observers are dropped. The bus is
 * static, so the fixture empties it around every test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "core/message_bus.h"
#include "engine/scene/scene.h"

using namespace game;
using Calls = std::vector<std::string>;

namespace {

// An observer that notes its name when called and then runs its scripted action.
struct Probe {
  Probe(std::string n, Calls* c) : name(std::move(n)), calls(c) {}
  std::string name;
  Calls* calls;
  std::function<void()> action;
  void On() {
    // The name is noted before the action runs, so a probe that removes itself or clears the bus
    // still shows up in the list.
    calls->push_back(name);
    if (action) action();
  }
  void OnBool(bool v) { calls->push_back(name + (v ? ":true" : ":false")); }
  void OnText(const std::string& v) { calls->push_back(name + ":" + v); }
};

class MessageBusTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageBus::ClearAll(); }
  // Observers are mostly locals of the test body, which are gone by now; entries left in the
  // tables would point at them in the next test.
  void TearDown() override { MessageBus::ClearAll(); }
};

enum class Action { None, RemoveSelf, RemoveA, RemoveC, AddD, ClearAll };

// One row of the rule table. The second post shows the lasting effect of an action, which can
// differ from its effect on the delivery in progress.
struct DeliveryCase {
  const char* rule;
  std::map<std::string, Action> actions;  // what each of A, B, C does when called (A added first)
  Calls firstPost, secondPost;
};

}  // namespace

TEST_F(MessageBusTest, DeliveryRules) {
  const DeliveryCase cases[] = {
      {"newest observer first", {}, {"C", "B", "A"}, {"C", "B", "A"}},
      {"an observer removing itself: the others are still called once", {{"B", Action::RemoveSelf}}, {"C", "B", "A"}, {"C", "A"}},
      {"removing an earlier-added observer not yet reached: it is skipped and nobody is called twice",
       {{"C", Action::RemoveA}}, {"C", "B"}, {"C", "B"}},
      {"removing a later-added observer already called changes nothing for this post",
       {{"A", Action::RemoveC}}, {"C", "B", "A"}, {"B", "A"}},
      {"an observer added during a delivery only receives later posts", {{"B", Action::AddD}}, {"C", "B", "A"},
       {"D", "C", "B", "A"}},
      {"clearing every table during a delivery stops it", {{"C", Action::ClearAll}}, {"C"}, {}},
  };
  for (const DeliveryCase& c : cases) {
    // The probes of the previous row have gone out of scope, so their registrations must go before
    // new ones are made.
    MessageBus::ClearAll();
    Calls calls;
    Probe a{"A", &calls}, b{"B", &calls}, cc{"C", &calls}, d{"D", &calls};
    // D is left out because no row scripts it; it only gets registered by the AddD action.
    std::map<std::string, Probe*> probes{{"A", &a}, {"B", &b}, {"C", &cc}};
    for (auto& [name, action] : c.actions) {
      Probe* self = probes[name];
      switch (action) {
        case Action::None: break;
        case Action::RemoveSelf:
          self->action = [self] { MessageBus::RemoveObserver(Messages::WIN, self, &Probe::On); };
          break;
        case Action::RemoveA: self->action = [&a] { MessageBus::RemoveObserver(Messages::WIN, &a, &Probe::On); }; break;
        case Action::RemoveC: self->action = [&cc] { MessageBus::RemoveObserver(Messages::WIN, &cc, &Probe::On); }; break;
        case Action::AddD:
          self->action = [&d, self] {
            MessageBus::AddObserver(Messages::WIN, &d, &Probe::On);
            self->action = nullptr;  // add it once
          };
          break;
        case Action::ClearAll: self->action = [] { MessageBus::ClearAll(); }; break;
      }
    }
    // Adding A, B, C in this order is what makes C, B, A the plain delivery order. If C removes A,
    // the first post gives C, B, because A was still waiting for its turn.
    for (Probe* p : {&a, &b, &cc}) MessageBus::AddObserver(Messages::WIN, p, &Probe::On);
    MessageBus::Post(Messages::WIN);
    EXPECT_EQ(calls, c.firstPost) << c.rule << " (first post)";
    calls.clear();
    // The actions are still set, so they run again here: a probe that is no longer registered gets
    // removed a second time, which must do no harm.
    MessageBus::Post(Messages::WIN);
    EXPECT_EQ(calls, c.secondPost) << c.rule << " (second post)";
  }
}

TEST_F(MessageBusTest, AChannelIsTheIdAndThePayloadType) {
  Calls calls;
  Probe achievements{"achievements", &calls}, blink{"blink", &calls}, events{"events", &calls};
  for (Probe* p : {&achievements, &blink, &events}) MessageBus::AddObserver(Messages::CHASE, p, &Probe::OnBool);
  MessageBus::Post(Messages::CHASE);
  // The payload type is taken from the argument as it is: 1 is an int and must not be converted to
  // reach the bool observers.
  MessageBus::Post(Messages::CHASE, 1);
  EXPECT_TRUE(calls.empty()) << "id 5 without payload, or with an int, reaches none of the bool observers";
  MessageBus::Post(Messages::CHASE, true);
  EXPECT_EQ(calls, (Calls{"events:true", "blink:true", "achievements:true"}));

  calls.clear();
  Probe label{"label", &calls};
  MessageBus::AddObserver(Messages::FEEDBACK_LABEL, &label, &Probe::OnText);
  // In C++ a string literal converts to bool more readily than to std::string, so the bus has to
  // treat literals as text on purpose.
  MessageBus::Post(Messages::FEEDBACK_LABEL, "Key found");
  EXPECT_EQ(calls, (Calls{"label:Key found"})) << "a text literal goes to the string channel, not the bool one";
}

TEST_F(MessageBusTest, AnObserverIsRegisteredOncePerChannelAndRemovingAStrangerDoesNothing) {
  Calls calls;
  Probe bag{"bag", &calls}, other{"other", &calls};
  MessageBus::AddObserver(Messages::MONEY_BAG_FOUND, &bag, &Probe::On);
  MessageBus::AddObserver(Messages::MONEY_BAG_FOUND, &bag, &Probe::On);
  MessageBus::RemoveObserver(Messages::MONEY_BAG_FOUND, &other, &Probe::On);
  // The bag is registered under another id, so this removal must leave that registration alone.
  MessageBus::RemoveObserver(Messages::WIN, &bag, &Probe::On);
  MessageBus::Post(Messages::MONEY_BAG_FOUND);
  EXPECT_EQ(calls, (Calls{"bag"}));
  // The void type argument selects the channel without payload.
  EXPECT_EQ(MessageBus::ObserverCount<void>(Messages::MONEY_BAG_FOUND), 1u);
}

namespace {
// Registers itself when created and has no code to unregister, so the tests can see whether the
// bus lets go of it by other means.
class WinListener : public engine::Component {
 public:
  int wins = 0;
  void onCreate() override { MessageBus::AddObserver(Messages::WIN, this, &WinListener::Won); }
  void Won() { ++wins; }
};
}  // namespace

TEST_F(MessageBusTest, TheBusCleanerOfALeftSceneDropsEveryObserver) {
  engine::Runtime rt;
  engine::Object* cleaner = rt.createObject("BusCleaner");
  cleaner->addComponent<BusCleaner>();
  auto* listener = rt.createObject("Listener")->addComponent<WinListener>();
  MessageBus::Post(Messages::WIN);
  EXPECT_EQ(listener->wins, 1);

  // Only the cleaner is destroyed. The listener stays alive, so its silence afterwards comes from
  // the emptied tables and not from its own death.
  rt.destroy(cleaner);
  rt.step();  // destroys run at the end of the frame
  MessageBus::Post(Messages::WIN);
  EXPECT_EQ(listener->wins, 1) << "after the cleaner is gone nothing is called";
  EXPECT_EQ(MessageBus::ObserverCount<void>(Messages::WIN), 0u);

  // Clearing drops the registrations but does not shut the bus: the same listener can register
  // again, and its count goes from 1 to 2.
  MessageBus::AddObserver(Messages::WIN, listener, &WinListener::Won);
  MessageBus::Post(Messages::WIN);
  EXPECT_EQ(listener->wins, 2) << "new observers work again";
}

TEST_F(MessageBusTest, AnObserverWhoseComponentWasDestroyedIsNeverCalled) {
  engine::Runtime rt;
  engine::Object* holder = rt.createObject("Listener");
  auto* listener = holder->addComponent<WinListener>();
  rt.destroy(holder);  // from the destroy call on its handlers must not run; memory goes at frame end
  MessageBus::Post(Messages::WIN);
  EXPECT_EQ(listener->wins, 0);
  EXPECT_EQ(MessageBus::ObserverCount<void>(Messages::WIN), 0u) << "the dead observer is dropped";
}

namespace {
struct Listener : engine::Tracked {
  int calls = 0;
  void On() { ++calls; }
  // Lets the test mark the object dead at a moment of its choosing.
  void die() { markDead(); }
};
}  // namespace

TEST_F(MessageBusTest, ANewObserverAtTheAddressOfADestroyedOneIsRegistered) {
  // Placement new puts both listeners at the same address. A bus that compared addresses alone
  // would take the second for the first, treat it as a duplicate and never call it.
  alignas(Listener) unsigned char storage[sizeof(Listener)];  // one address for both listeners
  auto* first = new (storage) Listener;
  MessageBus::AddObserver(Messages::WIN, first, &Listener::On);
  first->die();
  first->~Listener();
  auto* second = new (storage) Listener;
  MessageBus::AddObserver(Messages::WIN, second, &Listener::On);
  MessageBus::Post(Messages::WIN);
  EXPECT_EQ(second->calls, 1);
  // Objects made by placement new are not destroyed on their own, so the destructor is called by
  // hand while the storage still exists.
  second->~Listener();
}
