/*
 * Pins down the order in which Event calls its handlers and what happens when they change the list
 * during a raise. Handlers are added as an object with a member function and removed by the same
 * pair, or added as a callable and removed by the id Subscribe returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/event.hpp"

using engine::Event;

namespace {

struct Listener {
  std::vector<int>* seen;
  int id;
  // Packs listener and value into one number: id 1 with value 5 gives 105.
  void OnValue(int v) { seen->push_back(id * 100 + v); }
};

TEST(Event, RaisesInSubscriptionOrderAndWithoutSubscribers) {
  Event<int> ev;
  ev.Raise(1);  // nobody listening is fine
  std::vector<int> seen;
  Listener a{&seen, 1}, b{&seen, 2};
  ev.Subscribe(&a, &Listener::OnValue);
  ev.Subscribe(&b, &Listener::OnValue);
  ev.Raise(5);
  EXPECT_EQ(seen, (std::vector<int>{105, 205}));

  ev.Unsubscribe(&a, &Listener::OnValue);
  ev.Raise(6);
  EXPECT_EQ(seen.back(), 206);
  EXPECT_EQ(ev.SubscriberCount(), 1u);
}

TEST(Event, SubscribingTheSameHandlerTwiceCallsItTwiceAndUnsubscribeRemovesOne) {
  Event<int> ev;
  std::vector<int> seen;
  Listener a{&seen, 1};
  ev.Subscribe(&a, &Listener::OnValue);
  ev.Subscribe(&a, &Listener::OnValue);
  ev.Raise(1);
  EXPECT_EQ(seen.size(), 2u);
  ev.Unsubscribe(&a, &Listener::OnValue);
  ev.Raise(2);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
  Event<> ev;
  std::vector<std::string> calls;
  // Declared ahead of the handlers, which capture them by reference: the first handler needs the
  // id of one subscribed after it.
  engine::SubscriptionId second = 0, added = 0;
  ev.Subscribe([&] {
    calls.push_back("first");
    ev.Unsubscribe(second);  // removed during the raise: not called, not even this time
    if (!added) added = ev.Subscribe([&] { calls.push_back("added"); });
  });
  second = ev.Subscribe([&] { calls.push_back("second"); });
  bool nested = false;
  ev.Subscribe([&] {
    calls.push_back("third");
    if (!nested) {
      nested = true;
      ev.Raise();  // a re-entrant raise sees the same live handlers
    }
  });
  ev.Raise();
  // The third handler's nested raise runs first and third again. The handler added along the way
  // is reached by neither raise, only by the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first", "third"}));
  calls.clear();
  ev.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(Event, AHandlerMayUnsubscribeItself) {
  Event<> ev;
  int count = 0;
  engine::SubscriptionId self = 0;
  self = ev.Subscribe([&] {
    ++count;
    ev.Unsubscribe(self);
  });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(ev.HasSubscribers());
}

}  // namespace
