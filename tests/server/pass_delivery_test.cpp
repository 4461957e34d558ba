// What the relay handles in one pass leaves in that pass: every receiver has all of it, each sender's
// messages in the order they were sent, without another pass of the relay.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <thread>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kEach = 60;
constexpr int32_t kView = 1001;

// What `client` heard from `sender`, in arrival order: the events' numbers, or the updates' sequences.
std::vector<int32_t> EventsFrom(const TestClient& client, int32_t sender) {
  std::vector<int32_t> numbers;
  for (const net::RoomEvent& event : client.All<net::RoomEvent>())
    if (event.sender == sender) numbers.push_back(std::get<int32_t>(event.payload.at(0)));
  return numbers;
}
std::vector<int32_t> UpdatesOf(const TestClient& client, int32_t viewId) {
  std::vector<int32_t> sequences;
  for (const net::StreamUpdate& update : client.All<net::StreamUpdate>())
    if (update.viewId == viewId) sequences.push_back(update.sequence);
  return sequences;
}

void PollAlone(TestClient& client, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    for (net::ClientEvent& event : client.connection.Poll(10)) client.events.push_back(std::move(event));
  }
}

TEST(OnePass, EverythingItHandledReachesEachReceiverInOrderBeforeTheNextPass) {
  RelayHarness harness;
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  TestClient& c = harness.AddClient("C");
  harness.Gather("track-1", {}, a, {&b, &c});

  // Two senders interleave reliable events, and one streams as well, all before the relay looks.
  for (int32_t i = 0; i < kEach; ++i) {
    a.connection.Send(net::RaiseEvent{1, net::EventTarget::Others, {i}});
    a.connection.SendState(kView, {i});
    b.connection.Send(net::RaiseEvent{2, net::EventTarget::Others, {i}});
  }
  for (TestClient* sender : {&a, &b})
    for (net::ClientEvent& event : sender->connection.Poll()) sender->events.push_back(std::move(event));
  std::this_thread::sleep_for(100ms);  // loopback has carried them all to the relay's socket
  harness.relay().Service(0);

  std::vector<int32_t> inOrder(kEach);
  std::iota(inOrder.begin(), inOrder.end(), 0);
  std::vector<int32_t> sequences(kEach);
  std::iota(sequences.begin(), sequences.end(), 1);
  PollAlone(c, [&] { return EventsFrom(c, 1).size() + EventsFrom(c, 2).size() == 2 * kEach && UpdatesOf(c, kView).size() == kEach; });
  PollAlone(b, [&] { return EventsFrom(b, 1).size() == kEach && UpdatesOf(b, kView).size() == kEach; });
  PollAlone(a, [&] { return EventsFrom(a, 2).size() == kEach; });
  EXPECT_EQ(EventsFrom(c, 1), inOrder);
  EXPECT_EQ(EventsFrom(c, 2), inOrder);
  EXPECT_EQ(UpdatesOf(c, kView), sequences);
  EXPECT_EQ(EventsFrom(b, 1), inOrder);
  EXPECT_EQ(UpdatesOf(b, kView), sequences);
  EXPECT_EQ(EventsFrom(a, 2), inOrder);
}

}  // namespace
}  // namespace relay::testing
