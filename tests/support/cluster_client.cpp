/*
 * Takes a test player from the master to a game server over one ClientConnection whose transport
 * is swapped on the way. Ask stores the request and sends it; when Poll meets a redirect it
 * reconnects, and the next Welcome makes it present the ticket and ask again. Nothing moves unless
 * the test keeps calling Poll, and Ask must come before a redirect is followed, because the stored
 * request is read then without a check.
 */
#include "support/cluster_client.hpp"

#include "platform/network/protocol/enet_transport.hpp"
#include "platform/network/protocol/view_ids.hpp"

namespace test_support {

ClusterClient::ClusterClient(std::string nickname, std::string appId, uint16_t masterPort)
    : nickname_(std::move(nickname)), appId_(std::move(appId)), connection_(net::CreateEnetClient(error_)) {
  connection_.Connect({"127.0.0.1", masterPort}, appId_, nickname_);
}

std::vector<net::ClientEvent> ClusterClient::Poll() {
  // The events are held in a local vector, so the connection can be closed and given a new
  // transport while the loop still walks them.
  std::vector<net::ClientEvent> arrived = connection_.Poll(0);
  for (const net::ClientEvent& event : arrived) {
    if (const auto* redirect = std::get_if<net::GoToGameServer>(&event)) FollowRedirect(*redirect);
    // The master's own Welcome comes before any redirect, with atGameServer_ still false, and so
    // triggers nothing.
    if (std::holds_alternative<net::Welcome>(event) && atGameServer_) AskAgainAtGameServer();
    if (keepEvents) events.push_back(event);
  }
  return arrived;
}

void ClusterClient::Ask(const net::Message& request) {
  asked_ = request;
  std::visit(
      [this](const auto& message) {
        // Message kinds that are no client request compile to nothing here: they are stored but
        // not sent.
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
  // The name comes from the redirect, not from the request, so asking for a random room ends as a
  // JoinRoom for the room the master named. A create request keeps its own options, but only when
  // the redirect says to create.
  const std::string& room = redirect_->room;
  if (const auto* create = std::get_if<net::CreateRoom>(&*asked_); create && redirect_->create) {
    connection_.Send(net::CreateRoom{room, create->options});
  } else if (const auto* either = std::get_if<net::JoinOrCreateRoom>(&*asked_); either && redirect_->create) {
    connection_.Send(net::JoinOrCreateRoom{room, either->options});
  } else {
    connection_.Send(net::JoinRoom{room});
  }
}

void ClusterClient::Stream(net::ValueList values) {
  if (inRoom()) connection_.SendState(net::MakeViewId(connection_.actor(), 1), std::move(values));
}

}  // namespace test_support
