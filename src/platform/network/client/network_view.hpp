#pragma once
// A network view gives its object an identity shared by every player in the room: a view id, an
// owner, the remote calls made on it and the state stream of the components it observes.
//
// Views on network-instantiated objects get their ids from the client, in hierarchy order, before the
// object's components are created. A view placed in a scene is given a fixed id from 1 to 999 by the
// scene's author (SetSceneViewId), the same on every machine; the room's host controls it.
//
// Outside a room nothing is shared and this device owns every view: isMine() is true.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/network/client/message_info.hpp"
#include "platform/network/client/stream_observer.hpp"
#include "platform/network/client/typed_values.hpp"
#include "platform/network/client/types.hpp"

namespace network {

class NetworkClient;
struct Player;

class NetworkView final : public engine::Component {
 public:
  // The view with this id on the engine's main client, or null.
  static NetworkView* Find(int32_t viewId);

  // 0 until the view has an id.
  int32_t viewId() const { return viewId_; }
  bool isSceneView() const;
  // A scene view's fixed id, from 1 to 999; anything else is refused with an error line.
  void SetSceneViewId(int32_t viewId);

  // The actor whose id range holds the view (0 for scene views).
  int32_t creatorActorNumber() const;
  // The actor the view belongs to now (0: the scene, controlled by the host).
  int32_t ownerActorNumber() const { return owner_; }
  // The owner as a player of the room, or null (a scene view, or an owner who has left).
  const Player* owner() const;
  // Who acts for the view: its owner while they are active in the room, otherwise the host.
  int32_t controllerActorNumber() const;
  // This client controls the view (always, outside a room).
  bool isMine() const;
  // The local player owns the view (outside a room: always; a scene view: as isMine). Unlike
  // isMine, the view of an owner who is away stays theirs on the host.
  bool isOwnerLocal() const;
  // The owner is an active player of the room (for a scene view: the host always is).
  bool isOwnerActive() const;

  // Set on the root view of a network-instantiated object.
  uint8_t group() const { return group_; }
  const ValueList& instantiationData() const { return instantiationData_; }

  // Adds a component to the state stream; it must implement StreamObserver.
  template <class T> void Observe(T& component) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<StreamObserver, T>,
                  "an observed component is an engine::Component implementing network::StreamObserver");
    AddObserved(component, component);
  }

  // Remote call of `method` on every target's copy of this view's object, e.g.
  //   view.Rpc("NetworkPlayerSpawned", network::RpcTarget::AllBuffered, carViewId);
  // False (with a log line) when it could not be sent.
  template <class... A> bool Rpc(std::string_view method, RpcTarget target, const A&... args) {
    return SendRpc(method, target, ValueList{ToValue(args)...});
  }
  bool SendRpc(std::string_view method, RpcTarget target, ValueList args);

  // Asks the view's controller to hand it over; they hear OnOwnershipRequest.
  bool RequestOwnership();
  // Only the controller may give a view away.
  bool TransferOwnership(int32_t actorNumber);

  // The client this view belongs to: the engine's main client unless bound to another one.
  NetworkClient& client() const;
  // Before the view has an id: makes it belong to another client (a second connection).
  void BindClient(NetworkClient& client);

  void OnDestroyed() override;

 private:
  friend class NetworkClient;

  struct Observed {
    engine::Handle<engine::Component> component;
    StreamObserver* observer = nullptr;
  };

  void AddObserved(engine::Component& component, StreamObserver& observer);
  void CallObservers(Stream& stream, const MessageInfo& info);
  // Called by the client.
  void Assign(NetworkClient& client, int32_t viewId, int32_t owner);
  void SetOwner(int32_t owner) { owner_ = owner; }
  void DeliverRpc(const std::string& method, const ValueList& args, const MessageInfo& info);
  void DeliverRefusal(const std::string& method, ErrorCode code, const std::string& why);
  // False when no observer wrote anything.
  bool WriteStream(ValueList& out, const MessageInfo& info);
  void ReadStream(const ValueList& values, const MessageInfo& info);

  NetworkClient* client_ = nullptr;
  int32_t viewId_ = 0;
  int32_t owner_ = 0;
  uint8_t group_ = 0;
  ValueList instantiationData_;
  // The object a network instantiation made, on its root view only.
  engine::Handle<engine::GameObject> instanceRoot_;
  std::vector<Observed> observed_;
  bool streamProblemReported_ = false;
};

}  // namespace network
