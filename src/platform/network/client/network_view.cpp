/*
 * Connects one object's components with the client that carries their traffic. Assign gives the
 * view its client, id and owner and then registers it. From then on the client drives it through
 * DeliverRpc, WriteStream and ReadStream, while outgoing calls and ownership requests are passed
 * straight to the client. Questions of control are worked out from the room's players at each
 * call, so a player going inactive or returning changes the answers without touching the stored
 * owner.
 */
#include "platform/network/client/network_view.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/network/client/log_text.hpp"
#include "platform/network/client/network_client.hpp"
#include "platform/network/client/network_module.hpp"
#include "platform/network/client/rpc_receiver.hpp"
#include "platform/network/protocol/view_ids.hpp"

namespace network {

// Searches the main client only: a view registered with a client from AddClient is not found here.
NetworkView* NetworkView::Find(int32_t viewId) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  NetworkModule* module = engine != nullptr ? engine->Find<NetworkModule>() : nullptr;
  return module != nullptr ? module->client().FindView(viewId) : nullptr;
}

// Id 0 means not yet assigned, so it is ruled out before the creator is looked at.
bool NetworkView::isSceneView() const {
  return viewId_ > 0 && net::ViewIdCreator(viewId_) == net::kSceneOwner;
}

void NetworkView::SetSceneViewId(int32_t viewId) {
  if (viewId < 1 || viewId >= net::kViewIdsPerActor) {
    engine::Log().Error("Network: scene view id " + std::to_string(viewId) + " on " + Quoted(objectName()) +
                        " refused: scene views take ids from 1 to " +
                        std::to_string(net::kViewIdsPerActor - 1));
    return;
  }
  NetworkClient& owner = client();
  // UnregisterView is handed only the view, so it has to run before Assign overwrites the old id.
  if (viewId_ != 0) owner.UnregisterView(*this);
  Assign(owner, viewId, owner.OwnerOf(viewId));
}

int32_t NetworkView::creatorActorNumber() const { return net::ViewIdCreator(viewId_); }

const Player* NetworkView::owner() const { return client().FindPlayer(owner_); }

// With owner 3 inactive and host 1 this gives 1, and 3 again once they are back. A scene view's
// owner 0 matches no player, as actor numbers start at 1, so it falls to the host too.
int32_t NetworkView::controllerActorNumber() const {
  const NetworkClient& c = client();
  if (!c.inRoom()) return -1;
  const Player* player = c.FindPlayer(owner_);
  return player != nullptr && !player->isInactive ? owner_ : c.room()->hostActor;
}

bool NetworkView::isMine() const {
  const NetworkClient& c = client();
  return !c.inRoom() || controllerActorNumber() == c.localPlayer().actorNumber;
}

bool NetworkView::isOwnerLocal() const {
  const NetworkClient& c = client();
  if (!c.inRoom()) return true;
  return owner_ == net::kSceneOwner ? isMine() : owner_ == c.localPlayer().actorNumber;
}

// Unlike isMine and isOwnerLocal, this is false outside a room.
bool NetworkView::isOwnerActive() const {
  const NetworkClient& c = client();
  if (!c.inRoom()) return false;
  if (owner_ == net::kSceneOwner) return true;
  const Player* player = c.FindPlayer(owner_);
  return player != nullptr && !player->isInactive;
}

// Adding a component twice has no effect, so it is not streamed twice. The handle tells whether
// the component still exists; the plain observer pointer may be used only after that check.
void NetworkView::AddObserved(engine::Component& component, StreamObserver& observer) {
  const bool known = std::any_of(observed_.begin(), observed_.end(),
                                 [&](const Observed& entry) { return entry.component.get() == &component; });
  if (!known) observed_.push_back({&component, &observer});
}

bool NetworkView::SendRpc(std::string_view method, RpcTarget target, ValueList args) {
  return client().SendRpc(*this, method, target, std::move(args));
}

bool NetworkView::RequestOwnership() { return client().RequestOwnership(*this); }

bool NetworkView::TransferOwnership(int32_t actorNumber) {
  return client().TransferOwnership(*this, actorNumber);
}

NetworkClient& NetworkView::client() const {
  return client_ != nullptr ? *client_ : engine().Get<NetworkModule>().client();
}

// Refused once the view has an id, because it would stay registered with its former client.
void NetworkView::BindClient(NetworkClient& client) {
  if (viewId_ != 0) {
    engine::Log().Error("Network: view " + std::to_string(viewId_) + " on " + Quoted(objectName()) +
                        " already belongs to a client");
    return;
  }
  client_ = &client;
}

// Reads client_ directly, as client() would fall back to the main client for a view that was never
// registered.
void NetworkView::OnDestroyed() {
  if (viewId_ != 0 && client_ != nullptr) client_->UnregisterView(*this);
}

void NetworkView::Assign(NetworkClient& client, int32_t viewId, int32_t owner) {
  client_ = &client;
  viewId_ = viewId;
  owner_ = owner;
  client.RegisterView(*this);
}

void NetworkView::DeliverRpc(const std::string& method, const ValueList& args, const MessageInfo& info) {
  bool handled = false;
  for (RpcReceiver* receiver : gameObject().GetComponents<RpcReceiver>()) {
    std::string problem;
    switch (receiver->Deliver(method, args, info, problem)) {
      case RpcReceiver::Delivery::NoHandler: break;
      case RpcReceiver::Delivery::Delivered: handled = true; break;
      case RpcReceiver::Delivery::BadArguments:
        // Counts as handled: a receiver knew the method, so the warning below that nothing handles
        // it would mislead.
        handled = true;
        engine::Log().Warning("Network: remote call " + Quoted(method) + " from actor " +
                              std::to_string(info.senderActor) + " on view " + std::to_string(viewId_) +
                              " not run: " + problem);
        break;
    }
  }
  if (!handled) {
    engine::Log().Warning("Network: nothing on " + Quoted(objectName()) + " (view " +
                          std::to_string(viewId_) + ") handles the remote call " + Quoted(method));
  }
}

void NetworkView::DeliverRefusal(const std::string& method, ErrorCode code, const std::string& why) {
  for (RpcReceiver* receiver : gameObject().GetComponents<RpcReceiver>()) receiver->OnRpcRefused(method, code, why);
}

// One stream passes through the observers in the order they were added, so both ends must add them
// in the same order for each to read what its counterpart wrote.
void NetworkView::CallObservers(Stream& stream, const MessageInfo& info) {
  // By index up to the count at the start: an observer may add observers while it runs, and those
  // wait for the next stream. Observers are never taken out; a destroyed one's handle is empty.
  const size_t count = observed_.size();
  for (size_t i = 0; i < count; ++i) {
    // Fetched anew each round and not used after the call: an observer that adds another can make
    // the vector reallocate, leaving this reference dangling.
    const Observed& entry = observed_[i];
    if (entry.component) entry.observer->OnSerializeView(stream, info);
  }
}

// The result is judged by `out` itself, so the caller must pass it in empty.
bool NetworkView::WriteStream(ValueList& out, const MessageInfo& info) {
  Stream stream = Stream::ForWriting(out);
  CallObservers(stream, info);
  return !out.empty();
}

void NetworkView::ReadStream(const ValueList& values, const MessageInfo& info) {
  Stream stream = Stream::ForReading(values);
  CallObservers(stream, info);
  // Streams arrive many times a second, so one lasting mismatch would otherwise flood the log.
  if (stream.failed() && !streamProblemReported_) {
    streamProblemReported_ = true;
    engine::Log().Warning("Network: the stream of view " + std::to_string(viewId_) + " from actor " +
                          std::to_string(info.senderActor) + " does not read back: " + stream.problem() +
                          " (reported once)");
  }
}

}  // namespace network
