// Getting back into the room after the link to the relay was lost there: connect again every
// kAttemptSpacing for the settings' reconnectSeconds and take the slot back with the rejoin token.
// The room's model and objects stay meanwhile, so the race goes on where it was; when the relay no
// longer holds the room, or does not answer in time, the client lets the room go and disconnects.
#include <cstdio>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/network/client/log_text.hpp"
#include "platform/network/client/network_client.hpp"

namespace network {
namespace {

constexpr double kAttemptSpacing = 0.5;  // s between the end of one attempt and the next

// Only a link that went quiet leaves a room to go back to: a relay that says it is shutting down
// takes its rooms with it.
bool IsLinkLoss(DisconnectCause cause) { return cause == DisconnectCause::ConnectionLost; }

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

std::string NetworkClient::RelayName() const { return relay_.host + ":" + std::to_string(relay_.port); }

bool NetworkClient::StartReconnecting(const net::Disconnected& lost) {
  if (!room_ || state() != ClientState::Joined || settings_.reconnectSeconds <= 0 || !IsLinkLoss(lost.reason))
    return false;
  const double now = engine_.time().unscaledTime();
  reconnect_ = Reconnect{lost.reason, now, now, 0};
  state_.Transition(ClientStateEvent::LinkLost);
  engine::Log().Warning("Network: lost the relay at " + RelayName() + " (" +
                        std::string(DisconnectCauseName(lost.reason)) + "); reconnecting to room " +
                        Quoted(room_->name) + " for up to " + std::to_string(settings_.reconnectSeconds) + " s");
  const DisconnectCause cause = lost.reason;
  targets_.Each<ConnectionCallbacks>([&](ConnectionCallbacks& target) { target.OnReconnecting(cause); });
  return true;
}

void NetworkClient::KeepReconnecting() {
  const double now = engine_.time().unscaledTime();
  if (now - reconnect_->startedAt > settings_.reconnectSeconds) {
    return GiveUpReconnecting("no way back to the relay at " + RelayName() + " within " +
                              std::to_string(settings_.reconnectSeconds) + " s");
  }
  const net::ConnectionState link = connection_->state();
  if (link != net::ConnectionState::Disconnected && link != net::ConnectionState::Idle) return;
  if (now < reconnect_->nextAttemptAt) return;
  ++reconnect_->attempts;
  reconnect_->nextAttemptAt = now + kAttemptSpacing;
  std::string error;
  if (!OpenSocket(error)) return GiveUpReconnecting("no network host: " + error);
  connection_->Connect(relay_, settings_.appId, nickname_);
}

// An attempt that failed is followed by the next; a relay that refuses this client for good ends it.
void NetworkClient::ReconnectAttemptEnded(const net::Disconnected& event) {
  if (event.reason == DisconnectCause::ConnectFailed || IsLinkLoss(event.reason)) {
    reconnect_->nextAttemptAt = engine_.time().unscaledTime() + kAttemptSpacing;
    return;
  }
  GiveUpReconnecting("the relay at " + RelayName() + " refused the reconnection: " +
                     std::string(DisconnectCauseName(event.reason)) +
                     (event.detail.empty() ? "" : " (" + engine::MaskedForLog(event.detail) + ")"));
}

std::string NetworkClient::ReconnectingFor() const {
  return Seconds(engine_.time().unscaledTime() - reconnect_->startedAt);
}

void NetworkClient::Reconnected() {
  const std::string took = ReconnectingFor();
  const int attempts = reconnect_->attempts;
  reconnect_.reset();
  engine::Log().Info("Network: back in room " + Quoted(room_->name) + " as actor " + std::to_string(localActor_) +
                     " after " + took + " and " + std::to_string(attempts) + " attempt" +
                     (attempts == 1 ? "" : "s"));
  targets_.Each<ConnectionCallbacks>([](ConnectionCallbacks& target) { target.OnReconnected(); });
}

void NetworkClient::GiveUpReconnecting(const std::string& why) {
  const DisconnectCause cause = reconnect_->cause;
  reconnect_.reset();
  connection_->Close();
  disconnectReason_ = why;
  engine::Log().Error("Network: the room is lost: " + why);
  if (room_) LeaveRoomLocally();
  state_.Transition(ClientStateEvent::ConnectionEnded);
  targets_.Each<ConnectionCallbacks>([&](ConnectionCallbacks& target) { target.OnDisconnected(cause); });
}

}  // namespace network
