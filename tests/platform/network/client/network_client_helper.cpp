// One player of the two-process test, in its own process with its own engine:
//
//   network_client_helper --port N --nickname NAME --role host|guest
//
// The host creates the room "process-room", the guest joins it. Each spawns a car, greets the other
// with a buffered remote call on it and streams a tick counter; a first stream update is answered
// with the call "Heard". The host leaves once it has the guest's greeting, stream and answer; the
// guest then becomes host, sets a room property and finishes when it
// hears it back. Every step is printed on stdout, one line each; the exit code is 0 when the role's
// script completed within the time limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

namespace {

constexpr const char* kRoom = "process-room";
constexpr const char* kCar = "Helper Cars/Car";
constexpr auto kTimeLimit = std::chrono::seconds(15);

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

struct Progress {
  bool greeted = false;
  int streamUpdates = 0;
  // The guest has our stream: the host may leave without cutting it short.
  bool heardBack = false;
  bool hostChangedToMe = false;
  bool playingOn = false;
  bool leftRoom = false;
};

Progress progress;

// The car: greets on arrival, streams a counter, says what reached its copy.
class HelperCar : public engine::Component, public network::StreamObserver, public network::RpcReceiver {
 public:
  void OnCreated() override {
    view_ = GetComponent<network::NetworkView>();
    view_->Observe(*this);
    RegisterRpc("Greet", [](const std::string& nickname, const network::MessageInfo& info) {
      Say("rpc Greet from=" + std::to_string(info.senderActor) + " text=" + nickname);
      progress.greeted = true;
    });
    RegisterRpc("Heard", [](const network::MessageInfo&) { progress.heardBack = true; });
  }
  void OnEnabled() override {
    if (!view_->isMine()) {
      Say("copy view=" + std::to_string(view_->viewId()) +
          " owner=" + std::to_string(view_->ownerActorNumber()));
    }
  }
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override {
    if (stream.isWriting()) ++tick_;
    stream.Serialize(tick_);
    if (stream.isReading() && ++progress.streamUpdates == 1) {
      Say("stream view=" + std::to_string(view_->viewId()) + " from=" + std::to_string(info.senderActor));
      view_->Rpc("Heard", network::RpcTarget::Others);
    }
  }

 private:
  network::NetworkView* view_ = nullptr;
  int32_t tick_ = 0;
};

class Player : public engine::Component,
               public network::ConnectionCallbacks,
               public network::MatchmakingCallbacks,
               public network::InRoomCallbacks {
 public:
  explicit Player(bool host) : host_(host) {}

  void OnConnectedToMaster() override {
    Say("connected");
    if (host_) {
      network::Client().CreateRoom(kRoom);
    } else {
      network::Client().JoinRoom(kRoom);
    }
  }
  void OnDisconnected(network::DisconnectCause cause) override {
    Say("disconnected cause=" + std::string(network::DisconnectCauseName(cause)));
  }
  void OnJoinedRoom() override {
    network::NetworkClient& client = network::Client();
    Say("joined room=" + client.room()->name + " actor=" + std::to_string(client.localPlayer().actorNumber) +
        " host=" + std::to_string(client.room()->hostActor));
    engine::GameObject* car = client.Instantiate(kCar, engine::Vec3(0, 0, 0), engine::Quat());
    if (car == nullptr) return;
    car->GetComponent<network::NetworkView>()->Rpc("Greet", network::RpcTarget::OthersBuffered,
                                                   client.nickname());
  }
  void OnCreateRoomFailed(network::ErrorCode code, std::string_view message) override {
    Say("create failed " + std::string(message));
  }
  void OnJoinRoomFailed(network::ErrorCode code, std::string_view message) override {
    Say("join failed " + std::string(message));
  }
  void OnLeftRoom() override { progress.leftRoom = true; }
  void OnPlayerEnteredRoom(const network::Player& player) override { Say("entered " + player.nickname); }
  void OnHostChanged(const network::Player& newHost) override {
    Say("host-changed to=" + std::to_string(newHost.actorNumber));
    if (!newHost.isLocal) return;
    progress.hostChangedToMe = true;
    network::Client().SetRoomProperties({{"round", int32_t{2}}});
  }
  void OnRoomPropertiesUpdate(const network::PropertyTable& changed) override {
    const auto round = changed.find("round");
    if (round == changed.end() || !std::holds_alternative<int32_t>(round->second)) return;
    Say("playing-on round=" + std::to_string(std::get<int32_t>(round->second)));
    progress.playingOn = true;
  }

 private:
  bool host_;
};

std::string Argument(const std::vector<std::string>& args, std::string_view flag) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == flag) return args[i + 1];
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string role = Argument(args, "--role");
  const std::string nickname = Argument(args, "--nickname");
  const int port = std::atoi(Argument(args, "--port").c_str());
  if ((role != "host" && role != "guest") || nickname.empty() || port <= 0 || port > 65535) {
    std::fprintf(stderr, "usage: network_client_helper --port N --nickname NAME --role host|guest\n");
    return 2;
  }
  const bool host = role == "host";

  engine::Engine engine;
  engine.Get<engine::Resources>().Register(
      kCar, std::make_shared<engine::Template>("Car", [](engine::GameObject& root) {
        root.AddComponent<network::NetworkView>();
        root.AddComponent<HelperCar>();
      }));
  engine::GameObject& holder = engine.CreateObject("Player");
  engine.KeepAlive(holder);
  Player& player = holder.AddComponent<Player>(host);
  network::NetworkClient& client = network::Client();
  client.AddCallbackTarget(player);
  client.SetNickname(nickname);
  network::NetworkSettings settings;
  settings.port = static_cast<uint16_t>(port);
  if (!client.Connect(settings)) return 1;

  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  bool leaving = false;
  while (std::chrono::steady_clock::now() < deadline) {
    engine.Step(1.0f / 60);
    if (host && progress.greeted && progress.streamUpdates >= 5 && progress.heardBack && !leaving) {
      leaving = client.LeaveRoom(false);
    }
    const bool finished = host ? progress.leftRoom
                               : progress.greeted && progress.streamUpdates > 0 && progress.hostChangedToMe &&
                                     progress.playingOn;
    if (finished) {
      Say("done");
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  Say("timeout");
  return 1;
}
