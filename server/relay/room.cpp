/*
 * Keeps the state of one room and tells its members about each change. Players enter through Join
 * or Rejoin and go through Leave or ExpireInactive, while the Handle overloads check a member's
 * request, change the state and queue messages on outbox_. A refusal comes back as an Outcome
 * before anything has been queued. Membership decides the host, and the host stands in as
 * controller of views whose owner is inactive. buffer_, owners_ and level_ hold what a later
 * arrival must be sent to catch up. The code reads no clock, so callers pass the time in.
 */
#include "server/relay/room.hpp"

#include <algorithm>

#include "platform/network/protocol/codec.hpp"
#include "platform/network/protocol/sequence.hpp"
#include "platform/network/protocol/view_ids.hpp"

namespace relay {

using net::ErrorCode;

// With maxBuffered 1000 and 10 seats each share is 100; with 5 and 10 the division gives 0 and is
// raised to 1. The inner max keeps maxPlayers 0 from dividing by zero. The share reads options_,
// not the moved-from parameter, so options_ must be declared before buffer_.
Room::Room(std::string name, net::RoomOptions options, const RoomLimits& limits, Creator creator, Outbox& outbox)
    : name_(std::move(name)),
      options_(std::move(options)),
      creator_(std::move(creator)),
      outbox_(outbox),
      // Every seat gets an equal share, so a full room's members together fit the buffer.
      buffer_(limits.maxBuffered, std::max<size_t>(1, limits.maxBuffered / std::max<size_t>(1, options_.maxPlayers))),
      owners_(limits.maxMovedViews) {}

// playerCount includes inactive players, because their slots stay in players_ until Remove.
net::RoomListEntry Room::ListEntry() const {
  net::RoomListEntry entry{.name = name_,
                           .open = options_.open,
                           .visible = options_.visible,
                           .removed = false,
                           .playerCount = static_cast<uint8_t>(players_.size()),
                           .maxPlayers = options_.maxPlayers,
                           .properties = {}};
  // A listed key that has no value at the moment is left out of the entry.
  for (const std::string& key : options_.lobbyProperties) {
    if (const auto it = options_.properties.find(key); it != options_.properties.end()) entry.properties.insert(*it);
  }
  return entry;
}

// Join does not repeat these checks, so they have to be made before it is called. A room both
// closed and full reports closed.
Outcome Room::CheckJoin() const {
  if (!options_.open) return Refuse(ErrorCode::RoomClosed, "room '" + name_ + "' is closed");
  if (full()) return Refuse(ErrorCode::RoomFull, "room '" + name_ + "' is full");
  return {};
}

// Actor numbers only count up, so a number is not handed out again after its player is removed.
int32_t Room::Join(net::PeerId peer, std::string nickname, uint64_t rejoinToken, bool created) {
  const int32_t actor = nextActor_++;
  Player& player = players_[actor];
  player.info = {actor, std::move(nickname), {}, false};
  player.peer = peer;
  player.rejoinToken = rejoinToken;
  ++activePlayers_;
  listChanged_ = true;
  const int32_t previousHost = host_;
  // Must come before SendRoomTo, which copies host_ into the newcomer's RoomJoined. That is also
  // why HostChanged goes only to the others.
  PickHost();
  SendRoomTo(player, created);
  outbox_.Send(Peers(actor), net::PlayerJoined{player.info, false});
  if (host_ != previousHost) outbox_.Send(Peers(actor), net::HostChanged{host_});
  return actor;
}

// Takes back a slot that Leave kept. Unknown actor, slot still connected and wrong token share one
// refusal text. The list entry is not marked as changed, since an inactive player was counted all
// along.
Outcome Room::Rejoin(net::PeerId peer, int32_t actor, uint64_t rejoinToken) {
  const auto it = players_.find(actor);
  if (it == players_.end() || it->second.peer != net::kNoPeer || it->second.rejoinToken != rejoinToken) {
    return Refuse(ErrorCode::RejoinRefused, "no inactive slot in '" + name_ + "' for that actor and token");
  }
  Player& player = it->second;
  player.peer = peer;
  player.info.inactive = false;
  ++activePlayers_;
  const int32_t previousHost = host_;
  PickHost();
  SendRoomTo(player, false);
  outbox_.Send(Peers(actor), net::PlayerJoined{player.info, true});
  if (host_ != previousHost) outbox_.Send(Peers(actor), net::HostChanged{host_});
  return {};
}

// Finds the connection still sitting in a slot whose token matches. Rejoin refuses such a slot
// until Leave has made it inactive. kNoPeer means an unknown actor, a wrong token or a slot that
// is already inactive.
net::PeerId Room::StaleHolder(int32_t actor, uint64_t rejoinToken) const {
  const auto it = players_.find(actor);
  if (it == players_.end() || it->second.rejoinToken != rejoinToken) return net::kNoPeer;
  return it->second.peer;
}

void Room::Leave(int32_t actor, bool stayInactive, int64_t nowMs) {
  const auto it = players_.find(actor);
  // A repeated Leave stops here, so activePlayers_ is not counted down twice for one departure.
  if (it == players_.end() || it->second.peer == net::kNoPeer) return;
  --activePlayers_;
  if (stayInactive && options_.playerTtlMs > 0) {
    Player& player = it->second;
    // Cleared before Peers() is called, so the leaver is not among the receivers. Objects,
    // buffered calls and owned views stay as they are while the slot waits.
    player.peer = net::kNoPeer;
    player.info.inactive = true;
    // Leaving at 10000 with a playerTtlMs of 5000 gives 15000, and an ExpireInactive call at
    // exactly 15000 already removes the player.
    player.inactiveUntilMs = nowMs + options_.playerTtlMs;
    outbox_.Send(Peers(), net::PlayerLeft{actor, true});
  } else {
    Remove(actor);
  }
  const int32_t previousHost = host_;
  PickHost();
  // host_ is 0 when no active player remains, and then there is nobody to tell.
  if (host_ != previousHost && host_ != 0) outbox_.Send(Peers(), net::HostChanged{host_});
  if (activePlayers_ == 0) emptyUntilMs_ = nowMs + options_.emptyRoomTtlMs;
}

// Removed players get a second PlayerLeft, this time with false. activePlayers_ is left alone
// because Leave already took them out of it.
void Room::ExpireInactive(int64_t nowMs) {
  // Collected first, because Remove erases from players_ and would invalidate the iterator of the
  // loop.
  std::vector<int32_t> expired;
  for (const auto& [actor, player] : players_) {
    if (player.peer == net::kNoPeer && player.inactiveUntilMs <= nowMs) expired.push_back(actor);
  }
  for (const int32_t actor : expired) Remove(actor);
}

void Room::Remove(int32_t actor) {
  // Erased first, so the messages below go only to those who remain. They hear of destroyed
  // objects and returned views before the final PlayerLeft.
  players_.erase(actor);
  listChanged_ = true;
  if (options_.cleanupOnLeave) {
    for (const int32_t root : buffer_.RemoveActor(actor)) outbox_.Send(Peers(), net::Destroyed{actor, root});
    for (const net::ViewOwner& back : owners_.ForgetActor(actor)) {
      // The view gets a different sender, whose numbering need not continue the old one.
      streamSequence_.erase(back.viewId);
      outbox_.Send(Peers(), net::OwnershipChanged{back.viewId, back.owner, actor});
    }
    std::erase_if(streamSequence_, [actor](const auto& entry) { return net::ViewIdCreator(entry.first) == actor; });
  }
  outbox_.Send(Peers(), net::PlayerLeft{actor, false});
}

// An active host keeps the role. If host 1 drops and 2 takes over, 2 stays host after 1 rejoins.
void Room::PickHost() {
  if (IsActive(host_)) return;
  const auto next = std::find_if(players_.begin(), players_.end(),
                                 [](const auto& entry) { return entry.second.peer != net::kNoPeer; });
  host_ = next != players_.end() ? next->first : 0;
}

bool Room::IsActive(int32_t actor) const {
  const auto it = players_.find(actor);
  return it != players_.end() && it->second.peer != net::kNoPeer;
}

// The span points into peers_, which the next call refills, so use it before calling again.
// Passing 0 leaves nobody out.
std::span<const net::PeerId> Room::Peers(int32_t except) {
  peers_.clear();
  for (const auto& [actor, player] : players_) {
    if (player.peer != net::kNoPeer && actor != except) peers_.push_back(player.peer);
  }
  return peers_;
}

// If 3 owns a view and is inactive while 1 is host, the answer is 1. owners_ is not changed by
// this, so 3 controls the view again upon rejoining.
int32_t Room::Controller(int32_t viewId) const {
  const int32_t owner = owners_.OwnerOf(viewId);
  return IsActive(owner) ? owner : host_;
}

// The player must already be in players_ and the host already picked, since both go into
// RoomJoined.
void Room::SendRoomTo(const Player& player, bool created) {
  net::RoomJoined joined{.name = name_,
                         .options = options_,
                         .players = {},
                         .movedViews = owners_.Moved(),
                         .actor = player.info.actor,
                         .host = host_,
                         .level = level_,
                         .rejoinToken = player.rejoinToken,
                         .created = created};
  joined.players.reserve(players_.size());
  for (const auto& [actor, other] : players_) joined.players.push_back(other.info);
  outbox_.Send(player.peer, joined);
  // Replayed after RoomJoined, as the same messages the others received live, so the newcomer
  // knows the room before its objects and calls arrive.
  for (const RoomBuffer::Entry& entry : buffer_.entries()) {
    std::visit([&](const auto& message) { outbox_.Send(player.peer, message); }, entry);
  }
}

// Works on a copy, so a refusal leaves the table untouched. The limits apply to the merged result,
// not to the size of the changes.
Outcome Room::Merge(net::PropertyTable& table, const net::PropertyTable& changes) const {
  net::PropertyTable merged = table;
  net::ApplyChanges(merged, changes);
  if (merged.size() > net::kMaxTableEntries || net::EncodedSize(merged) > net::kMaxStoredTableBytes) {
    return Refuse(ErrorCode::TableTooLarge, "properties would pass " + std::to_string(net::kMaxTableEntries) +
                                                " entries or " + std::to_string(net::kMaxStoredTableBytes) +
                                                " bytes");
  }
  table = std::move(merged);
  return {};
}

Outcome Room::Handle(int32_t actor, net::SetRoomProperties& request) {
  // The properties listed in the lobby say what the room is (its track): what the others joined for
  // and what join-random matched, so they are the host's alone.
  const auto& listed = options_.lobbyProperties;
  const auto isListed = [&listed](const std::string& key) {
    return std::find(listed.begin(), listed.end(), key) != listed.end();
  };
  bool changesListed = false;
  // Runs through before anything is merged. If a non-host changes one listed and one unlisted key
  // in the same request, neither is applied.
  for (const auto& [key, value] : request.changes) {
    if (!isListed(key)) continue;
    if (actor != host_) return Refuse(ErrorCode::NotHost, "only the host changes the listed property '" + key + "'");
    changesListed = true;
  }
  if (Outcome merged = Merge(options_.properties, request.changes); !merged.ok()) return merged;
  // Keeps a flag that is already set, as an earlier change may not have been published yet.
  listChanged_ = listChanged_ || changesListed;
  // The changes can be moved out only now, after Merge has read them.
  outbox_.Send(Peers(), net::RoomPropertiesChanged{actor, std::move(request.changes)});
  return {};
}

Outcome Room::Handle(int32_t actor, net::SetRoomState& request) {
  if (actor != host_) return Refuse(ErrorCode::NotHost, "only the host opens, closes or hides the room");
  options_.open = request.open;
  options_.visible = request.visible;
  listChanged_ = true;
  outbox_.Send(Peers(), net::RoomStateChanged{request.open, request.visible});
  return {};
}

// The actor must be in the room, otherwise players_.at throws.
Outcome Room::Handle(int32_t actor, net::SetPlayerProperties& request) {
  if (Outcome merged = Merge(players_.at(actor).info.properties, request.changes); !merged.ok()) return merged;
  outbox_.Send(Peers(), net::PlayerPropertiesChanged{actor, std::move(request.changes)});
  return {};
}

// Events are not buffered, so players who join later do not get them. Every target except All
// leaves the sender out.
Outcome Room::Handle(int32_t actor, net::RaiseEvent& request) {
  const int32_t except = request.target == net::EventTarget::All ? 0 : actor;
  outbox_.Send(Peers(except), net::RoomEvent{actor, request.code, std::move(request.payload)});
  return {};
}

Outcome Room::Handle(int32_t actor, net::CallRemote& request) {
  if (!net::IsValidViewId(request.viewId)) {
    return Refuse(ErrorCode::InvalidViewId, "view " + std::to_string(request.viewId) + " is not a view id");
  }
  const bool buffered = net::IsBuffered(request.target);
  net::RemoteCall call{actor, request.viewId, request.method, std::move(request.args)};
  if (buffered) {
    // Asked before sending, so members do not receive a buffered call that later arrivals would
    // miss.
    if (std::string full = buffer_.Refusal(call); !full.empty()) return Refuse(ErrorCode::BufferFull, std::move(full));
  }
  // Sent before Add, which moves the call away.
  outbox_.Send(Peers(net::IncludesSender(request.target) ? 0 : actor), call);
  if (buffered) buffer_.Add(std::move(call));
  return {};
}

Outcome Room::Handle(int32_t actor, net::Instantiate& request) {
  const std::vector<int32_t>& views = request.object.viewIds;
  if (views.empty()) return Refuse(ErrorCode::InvalidViewId, "an object needs at least one view");
  for (size_t i = 0; i < views.size(); ++i) {
    // The search covers only the ids before position i. For ids a, b, a the third pass finds a at
    // position 0 and refuses the request.
    if (!net::IsValidViewId(views[i]) || net::ViewIdCreator(views[i]) != actor ||
        std::find(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(i), views[i]) !=
            views.begin() + static_cast<std::ptrdiff_t>(i)) {
      return Refuse(ErrorCode::InvalidViewId,
                    "view " + std::to_string(views[i]) + " is not a free id in actor " + std::to_string(actor) +
                        "'s range");
    }
  }
  // The first view is the object's root, the id by which Destroy and Destroyed name it.
  if (buffer_.FindObject(views.front()) != nullptr) {
    return Refuse(ErrorCode::InvalidViewId, "view " + std::to_string(views.front()) + " is already an object");
  }
  // The probe carries just the actor; the real object is not moved out of the request until the
  // buffer has agreed.
  if (std::string full = buffer_.Refusal(net::Instantiated{actor, {}}); !full.empty()) {
    return Refuse(ErrorCode::BufferFull, std::move(full));
  }
  net::Instantiated object{actor, std::move(request.object)};
  outbox_.Send(Peers(actor), object);
  buffer_.Add(std::move(object));
  return {};
}

Outcome Room::Handle(int32_t actor, net::Destroy& request) {
  const net::Instantiated* object = buffer_.FindObject(request.viewId);
  if (object == nullptr) {
    return Refuse(ErrorCode::InvalidViewId, "no object has root view " + std::to_string(request.viewId));
  }
  if (Controller(request.viewId) != actor && host_ != actor) {
    return Refuse(ErrorCode::NotOwner, "only the object's controller or the host destroys it");
  }
  // Copied because object points into buffer_, and the next line removes what it points to.
  const std::vector<int32_t> views = object->object.viewIds;
  buffer_.RemoveObject(request.viewId);
  owners_.Forget(views);
  // A later object under the same ids can then start at any sequence number.
  for (const int32_t view : views) streamSequence_.erase(view);
  outbox_.Send(Peers(actor), net::Destroyed{actor, request.viewId});
  return {};
}

// Changes nothing itself: it passes the wish to the controller, who may answer with
// TransferOwnership. Asking for a view one already controls succeeds silently.
Outcome Room::Handle(int32_t actor, net::RequestOwnership& request) {
  if (!net::IsValidViewId(request.viewId)) {
    return Refuse(ErrorCode::InvalidViewId, "view " + std::to_string(request.viewId) + " is not a view id");
  }
  const int32_t controller = Controller(request.viewId);
  if (controller == actor || !IsActive(controller)) return {};
  outbox_.Send(players_.at(controller).peer, net::OwnershipRequested{request.viewId, actor});
  return {};
}

Outcome Room::Handle(int32_t actor, net::TransferOwnership& request) {
  if (!net::IsValidViewId(request.viewId)) {
    return Refuse(ErrorCode::InvalidViewId, "view " + std::to_string(request.viewId) + " is not a view id");
  }
  if (Controller(request.viewId) != actor) return Refuse(ErrorCode::NotOwner, "only the view's controller gives it away");
  if (!IsActive(request.newOwner)) {
    return Refuse(ErrorCode::UnknownPlayer, "actor " + std::to_string(request.newOwner) + " is not in the room");
  }
  // Read before Set overwrites it. This is the recorded owner, not always the actor: when host 1
  // gives inactive player 3's view to 2, the message names 3 as previous.
  const int32_t previous = owners_.OwnerOf(request.viewId);
  if (!owners_.Set(request.viewId, request.newOwner)) {
    return Refuse(ErrorCode::BufferFull, "the room has too many views with moved owners");
  }
  // Without this, the new owner's first updates could be dropped as older than the last one from
  // the previous sender.
  streamSequence_.erase(request.viewId);
  outbox_.Send(Peers(), net::OwnershipChanged{request.viewId, request.newOwner, previous});
  return {};
}

Outcome Room::Handle(int32_t actor, net::LoadLevel& request) {
  if (actor != host_) return Refuse(ErrorCode::NotHost, "only the host loads levels");
  if (!options_.sceneSync) return Refuse(ErrorCode::SceneSyncOff, "the room does not synchronise levels");
  // Remembered so that SendRoomTo can give the level to players who arrive later.
  level_ = request.level;
  outbox_.Send(Peers(actor), net::LevelChanged{level_});
  return {};
}

// Unusable updates are dropped without a refusal, since one sent just before control moved can
// still arrive afterwards.
Outcome Room::Handle(int32_t actor, net::StateUpdate& update) {
  if (!net::IsValidViewId(update.viewId) || Controller(update.viewId) != actor) return {};
  // Here first is the bool that says the entry was new, so a view's first update passes whatever
  // its number. After 10, update 12 passes and is stored, and a late 11 is then dropped.
  const auto [last, first] = streamSequence_.try_emplace(update.viewId, update.sequence);
  if (!first) {
    if (!net::IsNewerSequence(update.sequence, last->second)) return {};
    last->second = update.sequence;
  }
  outbox_.Send(Peers(actor), net::StreamUpdate{actor, update.viewId, update.sequence, std::move(update.values)});
  return {};
}

}  // namespace relay
