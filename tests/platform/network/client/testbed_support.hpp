#pragma once
// An in-process relay and several engine-side clients in one engine, meeting on an in-memory
// network (net::MemoryNetwork: no sockets, so what a test or benchmark spends is the game's), stepped
// together: each frame services the relay once, then steps the engine, whose network module services
// every client in its BeginFrame. The first peer is the module's own client; the others are extra
// clients of the same module (NetworkModule::AddClient), so all of them are served by the one
// per-frame dispatch the game uses.
//
// Bare protocol clients (net::ClientConnection with no engine) can join too, for the other side of a
// seam the engine clients cannot show from one engine (a host loading levels, for example).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "platform/network/protocol/memory_transport.hpp"
#include "server/relay/relay.hpp"

namespace network::testing {

// Every callback a client gives, one line each: "JoinedRoom", "PlayerEntered 2 B", "HostChanged 2",
// "RoomList track-1 1/4 scene=Harbour", "PlayerProps 1 Ready=true", ...
class CallbackLog : public engine::Component,
                    public ConnectionCallbacks,
                    public LobbyCallbacks,
                    public MatchmakingCallbacks,
                    public InRoomCallbacks,
                    public OwnershipCallbacks {
 public:
  void OnConnectedToMaster() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnLeftLobby() override;
  void OnRoomListUpdate(const std::vector<RoomInfo>& changed) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(ErrorCode code, std::string_view message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(ErrorCode code, std::string_view message) override;
  void OnJoinRandomFailed(ErrorCode code, std::string_view message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const Player& player) override;
  void OnPlayerLeftRoom(const Player& player) override;
  void OnRoomPropertiesUpdate(const PropertyTable& changed) override;
  void OnPlayerPropertiesUpdate(const Player& player, const PropertyTable& changed) override;
  void OnHostChanged(const Player& newHost) override;
  void OnOwnershipRequest(NetworkView& view, const Player& requester) override;
  void OnOwnershipTransferred(NetworkView& view, int32_t previousOwner) override;

  bool Has(std::string_view line) const;
  size_t Count(std::string_view line) const;
  // Lines starting with `prefix`, in order.
  std::vector<std::string> Starting(std::string_view prefix) const;

  std::vector<std::string> lines;
  // Set by a test to answer ownership requests at once.
  bool grantOwnership = false;
};

// "Ready=true,scene=Harbour": a table in key order.
std::string Describe(const PropertyTable& table);

struct Peer {
  NetworkClient& client;
  CallbackLog& log;
};

// A protocol client with no engine, remembering every event.
struct BareClient {
  explicit BareClient(std::unique_ptr<net::TransportHost> host) : connection(std::move(host)) {}
  template <class E> std::vector<E> All() const {
    std::vector<E> found;
    for (const net::ClientEvent& event : events) {
      if (const E* e = std::get_if<E>(&event)) found.push_back(*e);
    }
    return found;
  }
  net::ClientConnection connection;
  std::vector<net::ClientEvent> events;
};

relay::RelayConfig RelayConfigForTests();

class Testbed {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Testbed(relay::RelayConfig config = RelayConfigForTests());
  ~Testbed();

  engine::Engine& engine() { return engine_; }
  // The network the relay and every client of the testbed are on; a relay the game hosts in a test
  // goes on it too (its servers()).
  net::MemoryNetwork& network() { return network_; }
  relay::Relay& relay() { return *relay_; }
  // Settings that reach the in-process relay.
  NetworkSettings Settings() const;

  // A client connected and welcomed as `nickname`, with a callback log registered (kept alive
  // across scene loads). The first peer is the module's own client.
  Peer& AddPeer(const std::string& nickname);
  // A client with its log, not connected.
  Peer& AddIdlePeer(const std::string& nickname);
  BareClient& AddBare(const std::string& nickname);

  // Steps frames until `done` holds; false if it never did within the bound.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);
  void StepFrames(int frames);

  // The creator makes `room`, each joiner joins it, and all have seen each other arrive.
  void Gather(const std::string& room, const RoomOptions& options, Peer& creator,
              const std::vector<Peer*>& joiners);

  // A scene object carrying a view with a fixed scene id, bound to the peer's client.
  NetworkView& AddSceneView(Peer& peer, int32_t viewId, const std::string& name);

 private:
  net::MemoryNetwork network_;
  engine::Engine engine_;
  std::vector<std::string> relayLines_;
  relay::RelayLog relayLog_;
  std::unique_ptr<relay::Relay> relay_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::vector<std::unique_ptr<BareClient>> bares_;
};

}  // namespace network::testing
