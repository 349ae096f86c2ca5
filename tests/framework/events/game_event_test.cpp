/*
 * Tests GameEvent, a list of handlers that Invoke calls in the order of subscription. Handlers
 * made from an object and a member function compare equal when both match, while lambdas are found
 * again through the handler that Subscribe returned. The cases fix what happens with duplicates,
 * null handlers, changes during a raise and exceptions. The last test adds engine components,
 * whose handlers stop being called once the component is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "framework/events/game_event.h"
#include "tests/support/engine_fixture.h"

namespace {

using framework::GameEvent;

// Handlers append to a shared string, so one comparison checks who ran, how often and in which
// order.
struct Listener {
  std::string* out;
  char id;
  void OnEvent() { *out += id; }
  void OnOther() { *out += '?'; }
  void OnLap(int lap, float time) { *out += std::string(1, id) + std::to_string(lap) + ":" + std::to_string(int(time)); }
};

TEST(GameEvent, SameHandlerTwiceRunsTwiceAndOneUnsubscribeRemovesOne) {
  std::string out;
  Listener h{&out, 'h'};
  GameEvent<> event;
  event.Subscribe({&h, &Listener::OnEvent});
  event.Subscribe({&h, &Listener::OnEvent});
  event.Invoke();
  EXPECT_EQ(out, "hh");
  event.Unsubscribe({&h, &Listener::OnEvent});  // a handler made afresh finds the earlier one
  event.Invoke();
  EXPECT_EQ(out, "hhh");
}

TEST(GameEvent, UnsubscribeRemovesTheLastEqualHandlerOnly) {
  std::string out;
  Listener a{&out, 'a'}, b{&out, 'b'}, never{&out, 'n'};
  GameEvent<> event;
  event.Subscribe({&a, &Listener::OnEvent});
  event.Subscribe({&b, &Listener::OnEvent});
  event.Subscribe({&a, &Listener::OnEvent});
  // With a, b, a subscribed, this takes away the last a. Removing the first instead would leave
  // the order b, a and the result "ba".
  event.Unsubscribe({&a, &Listener::OnEvent});
  event.Unsubscribe({&never, &Listener::OnEvent});  // never subscribed
  event.Unsubscribe({&b, &Listener::OnOther});      // same target, other member
  event.Invoke();
  EXPECT_EQ(out, "ab");
  EXPECT_EQ(event.subscriberCount(), 2u);
  event.Unsubscribe({&a, &Listener::OnEvent});  // the first entry goes; b moves up
  event.Invoke();
  EXPECT_EQ(out, "abb");
}

TEST(GameEvent, ArgumentsReachEveryHandlerInOrder) {
  std::string out;
  Listener a{&out, 'a'}, b{&out, 'b'};
  GameEvent<int, float> event;
  event.Subscribe({&a, &Listener::OnLap});
  event.Subscribe({&b, &Listener::OnLap});
  event.Invoke(2, 7.0f);
  EXPECT_EQ(out, "a2:7b2:7");
}

TEST(GameEvent, LambdaIsFoundByTheHandlerSubscribeReturned) {
  int calls = 0;
  GameEvent<int> event;
  auto handler = event.Subscribe([&](int n) { calls += n; });
  // The same source text still creates a separate lambda, so nothing is removed and the next raise
  // adds 1.
  event.Unsubscribe([&](int n) { calls += n; });  // another lambda is another handler
  event.Invoke(1);
  event.Unsubscribe(handler);
  event.Invoke(1);
  EXPECT_EQ(calls, 1);
}

TEST(GameEvent, NullHandlerAndEmptyRaiseDoNothing) {
  GameEvent<> event;
  event.Invoke();
  event.Subscribe(nullptr);
  event.Unsubscribe(nullptr);
  EXPECT_EQ(event.subscriberCount(), 0u);
  EXPECT_NO_THROW(event.Invoke());
}

TEST(GameEvent, ARaiseWalksTheHandlersAsTheyWereWhenItBegan) {
  std::string out;
  GameEvent<> event;
  // Declared before it is assigned because the lambda refers to its own handler. It is captured by
  // reference, so the variable has to outlive the raises.
  framework::Callback<void()> self;
  framework::Callback<void()> late = [&] { out += 'L'; };
  self = [&] {
    out += 'S';
    event.Unsubscribe(self);  // still finishes this turn, the rest still runs
    event.Subscribe(late);    // first runs on the next raise
  };
  event.Subscribe(self);
  event.Subscribe([&] { out += 'b'; });
  event.Invoke();
  EXPECT_EQ(out, "Sb");
  // The list is now b, late. The first handler is gone and cannot add late a second time, so this
  // raise appends "bL" to "Sb".
  event.Invoke();
  EXPECT_EQ(out, "SbbL");
}

TEST(GameEvent, ThrowingHandlerEndsTheRaiseAfterTheEarlierOnes) {
  std::string out;
  GameEvent<> event;
  event.Subscribe([&] { out += 'a'; });
  event.Subscribe([] { throw std::runtime_error("boom"); });
  event.Subscribe([&] { out += 'c'; });
  // The exception passes through Invoke to the caller, and handlers after the throwing one are not
  // called in that raise.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(out, "a");
}

class Hud : public engine::Component {
 public:
  int calls = 0;
  void OnCrash() { ++calls; }
};

class GameEventOnComponents : public test::EngineTest {};

TEST_F(GameEventOnComponents, DestroyedComponentLeavesTheEventAtOnce) {
  auto* hud = engine::GameObject::Create("hud")->AddComponent<Hud>();
  GameEvent<> event;
  event.Subscribe({hud, &Hud::OnCrash});
  event.Invoke();
  engine::Destroy(hud);
  event.Invoke();  // the handler is skipped even before the memory goes at the end of the frame
  // The counter has to be read before Frame, because the component's memory is released at the end
  // of the frame and hud must not be used after that.
  EXPECT_EQ(hud->calls, 1);
  Frame();
  EXPECT_NO_THROW(event.Invoke());
}

}  // namespace
