// Rooms in a relay cluster: the master server answers a way into a room with the game server that
// holds it and a ticket for it. The client goes there on its own (ConnectingToGameServer), presents the
// ticket and asks again for the room the master named; once the room is over, or the game server
// refused the way in, it goes back to the master and only then tells the game (OnLeftRoom, or the
// refusal), so that the game sees the callbacks it sees from a single relay.
#include "platform/engine/log.hpp"
#include "platform/network/client/log_text.hpp"
#include "platform/network/client/network_client.hpp"

namespace network {

void NetworkClient::Handle(net::GoToGameServer& event) {
  // Disconnect was asked for meanwhile, or the answer is to a way in no longer waited for.
  if (state() != ClientState::Joining || !wayIn_) return;
  const std::string room = event.room;
  lobbyBeforeRedirect_ = inLobby_;
  inLobby_ = false;
  lobbyRooms_.clear();
  ticketRefusal_.reset();
  relay_ = {event.address, event.port};
  redirect_ = std::move(event);
  connection_->Close();
  std::string error;
  if (!OpenSocket(error) || !connection_->Connect(relay_, settings_.appId, nickname_)) {
    // The way ends here, with its cause, as a relay that cannot be reached does.
    connection_->Close();
    const std::string why = "the game server at " + RelayName() + " cannot be reached";
    incoming_.emplace_back(net::ClientEvent(net::Disconnected{DisconnectCause::ConnectFailed, why}));
    state_.Transition(ClientStateEvent::Redirected);
    return;
  }
  state_.Transition(ClientStateEvent::Redirected);
  engine::Log().Info("Network: room " + Quoted(room) + " is on the game server at " + RelayName() + "; going there");
}

void NetworkClient::GameServerWelcomed() {
  state_.Transition(ClientStateEvent::GameServerWelcomed);
  Send("PresentTicket", net::PresentTicket{redirect_->ticket});
  const std::string& room = redirect_->room;
  // The same request as asked of the master, for the room the master named (join-random's pick, or
  // the name a create was given).
  if (const auto* create = std::get_if<net::CreateRoom>(&*wayIn_); create && redirect_->create) {
    Send("CreateRoom", net::CreateRoom{room, create->options});
  } else if (const auto* either = std::get_if<net::JoinOrCreateRoom>(&*wayIn_); either && redirect_->create) {
    Send("JoinOrCreateRoom", net::JoinOrCreateRoom{room, either->options});
  } else if (std::holds_alternative<net::RejoinRoom>(*wayIn_)) {
    connection_->Rejoin();
  } else {
    Send("JoinRoom", net::JoinRoom{room});
  }
}

void NetworkClient::ReturnToMaster(std::function<void()> thenTell) {
  afterReturn_ = std::move(thenTell);
  redirect_.reset();
  relay_ = {settings_.address, settings_.port};
  connection_->Close();
  state_.Transition(ClientStateEvent::ReturnToMaster);
  std::string error;
  if (!OpenSocket(error) || !connection_->Connect(relay_, settings_.appId, nickname_)) {
    connection_->Close();
    const std::string why = "the master server at " + RelayName() + " cannot be reached";
    incoming_.emplace_back(net::ClientEvent(net::Disconnected{DisconnectCause::ConnectFailed, why}));
    return;
  }
  engine::Log().Info("Network: back to the master server at " + RelayName());
}

void NetworkClient::ReturnedToMaster() {
  state_.Transition(ClientStateEvent::Welcomed);
  engine::Log().Info("Network: connected to the master server again");
  if (std::exchange(lobbyBeforeRedirect_, false)) JoinLobby();
  if (auto tell = std::exchange(afterReturn_, nullptr)) tell();
}

void NetworkClient::ReportWayInRefused(net::MessageType request, ErrorCode code, const std::string& why) {
  switch (request) {
    case net::MessageType::CreateRoom:
      targets_.Each<MatchmakingCallbacks>([&](MatchmakingCallbacks& t) { t.OnCreateRoomFailed(code, why); });
      return;
    case net::MessageType::JoinRoom:
    case net::MessageType::JoinOrCreateRoom:
    case net::MessageType::RejoinRoom:
      targets_.Each<MatchmakingCallbacks>([&](MatchmakingCallbacks& t) { t.OnJoinRoomFailed(code, why); });
      return;
    case net::MessageType::JoinRandomRoom:
      targets_.Each<MatchmakingCallbacks>([&](MatchmakingCallbacks& t) { t.OnJoinRandomFailed(code, why); });
      return;
    default: return;
  }
}

}  // namespace network
