// Streams read back what was written, in order and by type; remote-call handlers get typed arguments
// and refuse calls that do not fit them.
#include <gtest/gtest.h>

#include "platform/network/network.hpp"

namespace network {
namespace {

// Checks the value layer beneath state streams and remote calls, with no engine or connection. A
// Stream appends typed values to a ValueList or reads them back by position, so reader and writer
// must agree on order and type, and a mismatch gives a default value plus a readable problem.
// RpcReceiver takes a handler's argument types from its signature and runs it only when the
// received values fit.
TEST(Stream, ReadsBackEveryKindInOrder) {
  ValueList values;
  Stream writer = Stream::ForWriting(values);
  ASSERT_TRUE(writer.isWriting());
  writer.Write(int32_t{-7});
  writer.Write(2.5f);
  writer.Write(true);
  writer.Write("Coupe");
  writer.Write(engine::Vec3(1, 2, 3));
  writer.Write(engine::Quat(0, 0.5f, 0, 0.75f));
  EXPECT_EQ(writer.count(), 1u + 1 + 1 + 1 + 3 + 4) << "vectors and quaternions go as floats";

  Stream reader = Stream::ForReading(values);
  ASSERT_TRUE(reader.isReading());
  EXPECT_EQ(reader.Read<int32_t>(), -7);
  EXPECT_EQ(reader.Read<float>(), 2.5f);
  EXPECT_TRUE(reader.Read<bool>());
  EXPECT_EQ(reader.Read<std::string>(), "Coupe");
  EXPECT_EQ(reader.Read<engine::Vec3>(), engine::Vec3(1, 2, 3));
  const engine::Quat q = reader.Read<engine::Quat>();
  EXPECT_EQ(q.y, 0.5f);
  EXPECT_EQ(q.w, 0.75f);
  EXPECT_FALSE(reader.failed());
}

TEST(Stream, SerializeWritesOnOneSideAndReadsOnTheOther) {
  float points = 120.5f;
  int32_t spoiler = 3;
  ValueList values;
  Stream writer = Stream::ForWriting(values);
  writer.Serialize(points);
  writer.Serialize(spoiler);

  // The starting values differ from the ones sent, so a Serialize that did nothing while reading
  // would be noticed.
  float receivedPoints = 0;
  int32_t receivedSpoiler = -1;
  Stream reader = Stream::ForReading(values);
  reader.Serialize(receivedPoints);
  reader.Serialize(receivedSpoiler);
  EXPECT_EQ(receivedPoints, 120.5f);
  EXPECT_EQ(receivedSpoiler, 3);
}

TEST(Stream, AWrongTypeOrAMissingValueGivesTheDefaultAndAProblem) {
  const ValueList values{2.5f};
  Stream wrongType = Stream::ForReading(values);
  // Types must match exactly, with no conversion: 2.5 is not cut down to 2. The problem text
  // counts values from 1.
  EXPECT_EQ(wrongType.Read<int32_t>(), 0) << "a float is never read as an int32";
  EXPECT_TRUE(wrongType.failed());
  EXPECT_EQ(wrongType.problem(), "value 1 is float, read as int32");

  Stream pastTheEnd = Stream::ForReading(values);
  // Uses up the only value, so the next read asks for value 2 of 1 and gets an empty string.
  pastTheEnd.Read<float>();
  EXPECT_EQ(pastTheEnd.Read<std::string>(), "");
  EXPECT_EQ(pastTheEnd.problem(), "read value 2 of an update with 1");
}

// Registers handlers with two, one and no arguments. The trailing MessageInfo is supplied by the
// delivery and isn't counted among the values the caller sends.
class Receiver : public RpcReceiver {
 public:
  Receiver() {
    RegisterRpc("Spawned", [this](int32_t viewId, const std::string& name, const MessageInfo& info) {
      calls.push_back(name + "#" + std::to_string(viewId) + " from " + std::to_string(info.senderActor));
    });
    RegisterRpc("Moved", [this](engine::Vec3 to, const MessageInfo&) { lastMove = to; });
    RegisterRpc("Ping", [this](const MessageInfo&) { calls.push_back("ping"); });
  }
  std::vector<std::string> calls;
  engine::Vec3 lastMove;
};

TEST(RpcReceiver, DeliversTypedArgumentsWithTheSender) {
  Receiver receiver;
  std::string problem;
  // Only the sender's number is filled in; the handlers here read nothing else from it.
  const MessageInfo from2{2, nullptr, nullptr};
  EXPECT_EQ(receiver.Deliver("Spawned", {int32_t{2001}, std::string("Coupe")}, from2, problem),
            RpcReceiver::Delivery::Delivered);
  // A vector is sent as one value, a float array, so the handler's Vec3 counts as a single
  // argument.
  EXPECT_EQ(receiver.Deliver("Moved", {ToValue(engine::Vec3(4, 5, 6))}, from2, problem),
            RpcReceiver::Delivery::Delivered);
  EXPECT_EQ(receiver.Deliver("Ping", {}, from2, problem), RpcReceiver::Delivery::Delivered);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Coupe#2001 from 2", "ping"}));
  EXPECT_EQ(receiver.lastMove, engine::Vec3(4, 5, 6));
  // An unknown name has its own result, apart from BadArguments, so a caller can tell a missing
  // handler from a call that doesn't fit.
  EXPECT_EQ(receiver.Deliver("Unknown", {}, from2, problem), RpcReceiver::Delivery::NoHandler);
}

TEST(RpcReceiver, CallsThatDoNotFitTheHandlerAreNotRun) {
  struct Case {
    std::string method;
    ValueList args;
    std::string problem;
  };
  // Covers a wrong count, a wrong type in each position and an array of the wrong length. 2.0 is
  // refused for an int32 although it is a whole number, and two floats don't make a vector.
  const std::vector<Case> cases = {
      {"Spawned", {int32_t{1}}, "takes 2 arguments, got 1"},
      {"Spawned", {2.0f, std::string("x")}, "argument 1 is float, expected int32"},
      {"Spawned", {int32_t{1}, true}, "argument 2 is bool, expected text"},
      {"Moved", {std::vector<float>{1, 2}}, "argument 1 is float array, expected vector (3 floats)"},
  };
  Receiver receiver;
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(receiver.Deliver(c.method, c.args, {}, problem), RpcReceiver::Delivery::BadArguments)
        << c.problem;
    EXPECT_EQ(problem, c.problem);
  }
  // The receiver is shared by all cases, so one check at the end shows that none of the refused
  // "Spawned" calls ran its handler.
  EXPECT_TRUE(receiver.calls.empty());
}

}  // namespace
}  // namespace network
