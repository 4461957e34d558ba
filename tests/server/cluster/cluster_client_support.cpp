#include "server/cluster/cluster_client_support.hpp"

#include "platform/network/protocol/enet_transport.hpp"
#include "platform/network/protocol/view_ids.hpp"

namespace cluster::testing {

ClusterClient::ClusterClient(std::string nickname, std::string appId, uint16_t masterPort)
    : nickname_(std::move(nickname)), appId_(std::move(appId)), connection_(net::CreateEnetClient(error_)) {
  connection_.Connect({"127.0.0.1", masterPort}, appId_, nickname_);
}

void ClusterClient::Poll() {
  for (net::ClientEvent& event : connection_.Poll(0)) {
    if (const auto* redirect = std::get_if<net::GoToGameServer>(&event)) FollowRedirect(*redirect);
    if (std::holds_alternative<net::Welcome>(event) && atGameServer_) AskAgainAtGameServer();
    events.push_back(std::move(event));
  }
}

void ClusterClient::Ask(const net::Message& request) {
  asked_ = request;
  std::visit(
      [this](const auto& message) {
        if constexpr (net::ClientRequest<std::decay_t<decltype(message)>>) connection_.Send(message);
      },
      request);
}

void ClusterClient::FollowRedirect(const net::GoToGameServer& redirect) {
  redirect_ = redirect;
  atGameServer_ = true;
  connection_.Close();
  connection_.ReplaceTransport(net::CreateEnetClient(error_));
  connection_.Connect({redirect.address, redirect.port}, appId_, nickname_);
}

void ClusterClient::AskAgainAtGameServer() {
  connection_.Send(net::PresentTicket{redirect_->ticket});
  const std::string& room = redirect_->room;
  if (const auto* create = std::get_if<net::CreateRoom>(&*asked_); create && redirect_->create) {
    connection_.Send(net::CreateRoom{room, create->options});
  } else if (const auto* either = std::get_if<net::JoinOrCreateRoom>(&*asked_); either && redirect_->create) {
    connection_.Send(net::JoinOrCreateRoom{room, either->options});
  } else {
    connection_.Send(net::JoinRoom{room});
  }
}

void ClusterClient::Stream() {
  if (inRoom()) connection_.SendState(net::MakeViewId(connection_.actor(), 1), {1.0f});
}

}  // namespace cluster::testing
