// Network-instantiated objects, their views, remote calls, ownership and state streams.
#include "platform/engine/log.hpp"
#include "platform/engine/resources/resources.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/network/client/log_text.hpp"
#include "platform/network/client/network_client.hpp"
#include "platform/network/client/network_view.hpp"
#include "platform/network/protocol/view_ids.hpp"

namespace network {
namespace {

// Creates, destroys and feeds the objects that players share, in both directions: calls by the
// game are checked, sent to the relay and partly applied at once, while Handle overloads apply
// what the relay reports. A view id ties an object's copies together, and views_ finds the local
// view for it. An object's first view also holds its instanceRoot_, which marks it as
// network-instantiated and lets it be destroyed by id. Ownership follows from the id's creator
// unless movedOwners_ says otherwise, and decides who writes a view's stream and who reads it.
net::Vec3 ToWire(engine::Vec3 v) { return {v.x, v.y, v.z}; }
net::Quat ToWire(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
engine::Vec3 FromWire(net::Vec3 v) { return {v.x, v.y, v.z}; }
engine::Quat FromWire(net::Quat q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

// --- building objects ---------------------------------------------------------------------------

std::shared_ptr<const engine::Template> NetworkClient::LoadTemplate(std::string_view resourcePath) const {
  const std::shared_ptr<engine::Asset> asset = engine_.Get<engine::Resources>().Load(resourcePath);
  auto source = std::dynamic_pointer_cast<const engine::Template>(asset);
  if (asset && !source)
    engine::Log().Error("Network: the asset at " + Quoted(resourcePath) + " is not a template");
  return source;
}

// Wraps the source in a temporary template whose builder also runs assign on the finished
// hierarchy, inactive children included. Assign returns an empty string on success, or the reason
// why the object must not exist.
engine::GameObject* NetworkClient::Build(const engine::Template& source, engine::Vec3 position,
                                         engine::Quat rotation, const ViewAssigner& assign) {
  std::string problem;
  // The views get their ids while the object is still being built, so that every component of the
  // object already sees its view's id and owner when it is created and enabled.
  const engine::Template withViews(source.name(), [&](engine::GameObject& root) {
    source.Build(root);
    problem = assign(root, root.GetComponentsInChildren<NetworkView>(true));
    if (!problem.empty()) root.SetActive(false);  // nothing of a refused object wakes
  });
  // Runs the builder above, so problem has its final value once this returns. A refused object has
  // still been created and is destroyed below.
  engine::GameObject& object = engine_.Instantiate(withViews, position, rotation);
  if (problem.empty()) return &object;
  engine::Log().Error("Network: cannot create " + Quoted(source.name()) + ": " + problem);
  engine_.Destroy(&object);
  return nullptr;
}

// Builds the local object first and then tells the relay, so the caller gets it without waiting
// for a reply. Null means that nothing was created or that it was taken back.
engine::GameObject* NetworkClient::Instantiate(std::string_view resourcePath, engine::Vec3 position,
                                               engine::Quat rotation, uint8_t group, ValueList data) {
  if (!CheckInRoom("Instantiate")) return nullptr;
  const std::shared_ptr<const engine::Template> source = LoadTemplate(resourcePath);
  if (!source) {
    Refuse("Instantiate", "there is no template at " + Quoted(resourcePath));
    return nullptr;
  }
  std::vector<int32_t> viewIds;
  engine::GameObject* object = Build(
      *source, position, rotation, [&](engine::GameObject& root, const std::vector<NetworkView*>& views) {
        if (views.empty()) return std::string("it has no NetworkView");
        // Ids are collected for all views before the first is assigned, so running out halfway
        // leaves no view with an id.
        for (size_t i = 0; i < views.size(); ++i) {
          const std::optional<int32_t> id = connection_->AllocateViewId();
          if (!id) return std::string("this player has used up their view ids in the room");
          viewIds.push_back(*id);
        }
        for (size_t i = 0; i < views.size(); ++i) views[i]->Assign(*this, viewIds[i], OwnerOf(viewIds[i]));
        NetworkView& rootView = *views.front();
        rootView.group_ = group;
        // A copy, because data is moved into the record for the relay after the build.
        rootView.instantiationData_ = data;
        rootView.instanceRoot_ = &root;
        return std::string();
      });
  if (object == nullptr) return nullptr;
  net::InstantiateData record{std::string(resourcePath), ToWire(position),  ToWire(rotation), group,
                              std::move(data),           std::move(viewIds)};
  if (!Send("Instantiate", net::Instantiate{std::move(record)})) {
    // The others will never hear of this object, so the local copy must not remain.
    engine_.Destroy(object);
    return nullptr;
  }
  return object;
}

// Builds another player's object from the relay's record, or one of this player's own that is not
// here. The ids come from the record instead of being allocated.
void NetworkClient::Handle(net::Instantiated& event) {
  if (!room_) return;
  const net::InstantiateData& record = event.object;
  // Already here: this player's own object replayed on rejoining.
  if (record.viewIds.empty() || views_.Find(record.viewIds.front()) != nullptr) return;
  const std::string whose = "actor " + std::to_string(event.owner) + "'s " + Quoted(record.resource);
  const std::shared_ptr<const engine::Template> source = LoadTemplate(record.resource);
  if (!source) {
    engine::Log().Error("Network: cannot create " + whose + ": there is no template there");
    return;
  }
  Build(*source, FromWire(record.position), FromWire(record.rotation),
        [&](engine::GameObject& root, const std::vector<NetworkView*>& views) {
          // Ids are matched to views by position, so the counts must agree. A template with 2
          // views and a record with 3 ids is refused whole. Equal counts also make front() valid
          // below, as an empty id list returned earlier.
          if (views.size() != record.viewIds.size()) {
            return "the template has " + std::to_string(views.size()) + " network views, " + whose + " has " +
                   std::to_string(record.viewIds.size());
          }
          for (size_t i = 0; i < views.size(); ++i) {
            views[i]->Assign(*this, record.viewIds[i], OwnerOf(record.viewIds[i]));
          }
          NetworkView& rootView = *views.front();
          rootView.group_ = record.group;
          rootView.instantiationData_ = record.data;
          rootView.instanceRoot_ = &root;
          return std::string();
        });
}

bool NetworkClient::Destroy(engine::GameObject& object) {
  if (!CheckInRoom("Destroy")) return false;
  NetworkView* root = object.GetComponentInChildren<NetworkView>(true);
  // The object must be the very root that was instantiated. A child of it, or an object placed in
  // the scene, is refused.
  if (root == nullptr || root->instanceRoot_.get() != &object) {
    return Refuse("Destroy", Quoted(object.name()) + " was not network-instantiated");
  }
  if (!root->isMine() && !isHost())
    return Refuse("Destroy", "only the object's controller or the host destroys it");
  // Sent before the local destroy, so a failed send leaves the object in place here as it is for
  // the others.
  if (!Send("Destroy", net::Destroy{root->viewId()})) return false;
  engine_.Destroy(&object);
  return true;
}

void NetworkClient::Handle(net::Destroyed& event) {
  if (!room_) return;
  NetworkView* view = views_.Find(event.viewId);
  engine::GameObject* root = view != nullptr ? view->instanceRoot_.get() : nullptr;
  // An object may already be on its way out, for instance because this client destroyed it; the
  // pending check avoids a second destroy.
  if (root != nullptr && !root->destroyPending()) engine_.Destroy(root);
}

// Views without an instanceRoot_, such as those placed in a scene, are passed over and stay
// registered for the next room.
void NetworkClient::DestroyNetworkObjects() {
  views_.ForEach([this](NetworkView& view) {
    engine::GameObject* root = view.instanceRoot_.get();
    if (root != nullptr && !root->destroyPending()) engine_.Destroy(root);
  });
}

// --- views --------------------------------------------------------------------------------------

void NetworkClient::RegisterView(NetworkView& view) {
  const NetworkView* holder = views_.Find(view.viewId());
  // A scene being built takes its scene views over from the scene it replaces (a reload, a restart),
  // which goes once the new one is loaded; any other clash is worth a line.
  const bool takingOver = holder != nullptr && !view.gameObject().scene().isLoaded() &&
                          &holder->gameObject().scene() != &view.gameObject().scene();
  if (holder != nullptr && holder != &view && !takingOver) {
    engine::Log().Warning("Network: view id " + std::to_string(view.viewId()) + " moves from " +
                          Quoted(holder->objectName()) + " to " + Quoted(view.objectName()));
  }
  // The newcomer is added whatever the check above found; that check decides only whether the move
  // is logged.
  views_.Add(view.viewId(), view);
}

// The view goes along with its id because, after a takeover, another view may hold that id.
void NetworkClient::UnregisterView(const NetworkView& view) { views_.Remove(view.viewId(), view); }

// If actor 2 creates a view and hands it to actor 5, movedOwners_ holds 5 and that is the answer.
// Once it returns to 2 the entry is erased and the creator in the id gives 2.
int32_t NetworkClient::OwnerOf(int32_t viewId) const {
  const auto moved = movedOwners_.find(viewId);
  return moved != movedOwners_.end() ? moved->second : net::ViewIdCreator(viewId);
}

// The player is null when the sender is not in the room's list, so receivers must be ready for
// that.
MessageInfo NetworkClient::InfoFrom(int32_t senderActor, NetworkView* view) const {
  return MessageInfo{senderActor, FindPlayer(senderActor), view};
}

// --- remote calls -------------------------------------------------------------------------------

bool NetworkClient::SendRpc(const NetworkView& view, std::string_view method, RpcTarget target,
                            ValueList args) {
  const std::string request = "remote call " + Quoted(method);
  if (!CheckInRoom(request)) return false;
  // Id 0 marks a view that was never given one; the relay could not address it.
  if (view.viewId() == 0) return Refuse(request, "the view on " + Quoted(view.objectName()) + " has no id");
  return Send(request, net::CallRemote{view.viewId(), std::string(method), target, std::move(args)});
}

void NetworkClient::Handle(net::RemoteCall& event) {
  if (!room_) return;
  NetworkView* view = views_.Find(event.viewId);
  if (view == nullptr) {
    // Unlike a stream update, a lost call is not made good by a later one, so it is logged.
    engine::Log().Warning("Network: remote call " + Quoted(event.method) + " from actor " +
                          std::to_string(event.sender) + " names view " + std::to_string(event.viewId) +
                          ", which does not exist here");
    return;
  }
  view->DeliverRpc(event.method, event.args, InfoFrom(event.sender, view));
}

void NetworkClient::Handle(net::CallRefused& event) {
  const std::string why = RefusalText(event.code, event.detail);
  engine::Log().Warning("Network: the relay refused the remote call " + Quoted(event.method) + " on view " +
                        std::to_string(event.viewId) + ": " + why);
  // The refusal is logged even after the room was left, but then there is no view to deliver it
  // to.
  if (!room_) return;
  if (NetworkView* view = views_.Find(event.viewId)) view->DeliverRefusal(event.method, event.code, why);
}

// --- ownership ----------------------------------------------------------------------------------

bool NetworkClient::RequestOwnership(const NetworkView& view) {
  if (!CheckInRoom("RequestOwnership")) return false;
  if (view.viewId() == 0) return Refuse("RequestOwnership", "the view has no id");
  if (view.isMine()) return Refuse("RequestOwnership", "this client already controls the view");
  return Send("RequestOwnership", net::RequestOwnership{view.viewId()});
}

bool NetworkClient::TransferOwnership(const NetworkView& view, int32_t actorNumber) {
  if (!CheckInRoom("TransferOwnership")) return false;
  if (view.viewId() == 0) return Refuse("TransferOwnership", "the view has no id");
  if (!view.isMine()) return Refuse("TransferOwnership", "only the view's controller gives it away");
  // An inactive player still has an entry in the room, so being listed is not enough to receive a
  // view.
  const Player* receiver = FindPlayer(actorNumber);
  if (receiver == nullptr || receiver->isInactive) {
    return Refuse("TransferOwnership", "actor " + std::to_string(actorNumber) + " is not active in the room");
  }
  return Send("TransferOwnership", net::TransferOwnership{view.viewId(), actorNumber});
}

void NetworkClient::Handle(net::OwnershipRequested& event) {
  if (!room_) return;
  NetworkView* view = views_.Find(event.viewId);
  const Player* requester = FindPlayer(event.requester);
  if (view == nullptr || requester == nullptr) return;
  // Nothing is granted here: the game decides in its callback, for instance by calling
  // TransferOwnership.
  targets_.Each<OwnershipCallbacks>([&](OwnershipCallbacks& t) { t.OnOwnershipRequest(*view, *requester); });
}

void NetworkClient::Handle(net::OwnershipChanged& event) {
  if (!room_) return;
  // The map keeps only owners that differ from the creator, so a view that goes back to its
  // creator loses its entry.
  if (event.owner == net::ViewIdCreator(event.viewId)) {
    movedOwners_.erase(event.viewId);
  } else {
    movedOwners_[event.viewId] = event.owner;
  }
  NetworkView* view = views_.Find(event.viewId);
  // The map is already updated, so a view built later for this id gets the right owner through
  // OwnerOf.
  if (view == nullptr) return;
  view->SetOwner(event.owner);
  targets_.Each<OwnershipCallbacks>(
      [&](OwnershipCallbacks& t) { t.OnOwnershipTransferred(*view, event.previousOwner); });
}

// --- state streams ------------------------------------------------------------------------------

void NetworkClient::SetSendRate(int perSecond) {
  // A refused rate leaves the old one in force. The lower bound also keeps the division in
  // SendDueStreams valid.
  if (perSecond < 1 || perSecond > NetworkSettings::kMaxSendRate) {
    engine::Log().Warning("Network: send rate " + std::to_string(perSecond) +
                          " refused: it must be from 1 to " + std::to_string(NetworkSettings::kMaxSendRate) +
                          " per second");
    return;
  }
  sendRate_ = perSecond;
}

void NetworkClient::SendDueStreams() {
  // During a reconnection the room still exists but has no working link, so nothing is written.
  if (!room_ || !connection_ || reconnect_) return;
  // A little slack, so that frames of exactly one interval are not pushed to the next frame by
  // rounding in the clock.
  constexpr double kSlack = 1e-6;
  const double now = engine_.time().unscaledTime();
  if (now + kSlack < nextSendAt_) return;
  const double interval = 1.0 / sendRate_;
  // Keeps a steady beat without catching up. At 20 per second the interval is 0.05 s: due at 10.00
  // and run at 10.02, the next is 10.05; run at 10.20, it is 10.25, and the missed sends are
  // skipped.
  nextSendAt_ = now - nextSendAt_ < interval ? nextSendAt_ + interval : now + interval;
  views_.ForEach([&](NetworkView& view) {
    if (view.observed_.empty() || !view.isMine()) return;
    ValueList values;
    // False means the view has nothing to send this time.
    if (!view.WriteStream(values, InfoFrom(localActor_, &view))) return;
    const net::SendResult sent = connection_->SendState(view.viewId(), std::move(values));
    if (!sent && !view.streamProblemReported_) {
      // Reported once per view, as a stream that fails would otherwise log at every send.
      view.streamProblemReported_ = true;
      engine::Log().Warning("Network: the stream of view " + std::to_string(view.viewId()) +
                            " cannot be sent (" + std::string(net::CodecErrorName(sent.codec)) + ")");
    }
  });
}

void NetworkClient::Handle(net::StreamUpdate& event) {
  if (!room_) return;
  NetworkView* view = views_.Find(event.viewId);
  // Updates for objects not built yet, and late ones from a previous owner, are dropped.
  if (view == nullptr || view->isMine()) return;
  view->ReadStream(event.values, InfoFrom(event.sender, view));
}

}  // namespace network
