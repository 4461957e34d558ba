#include "server/cluster/nats_link.hpp"

namespace cluster {
namespace {

constexpr int64_t kConnectTimeoutMs = 2000;
constexpr int64_t kReconnectWaitMs = 250;

std::string Problem(natsStatus status) {
  const char* last = nats_GetLastError(nullptr);
  return std::string(natsStatus_GetText(status)) + (last != nullptr && *last != '\0' ? std::string(": ") + last : "");
}

}  // namespace

std::string MaskedNatsUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t at = url.rfind('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return url;
  return url.substr(0, scheme + 3) + "***" + url.substr(at);
}

std::unique_ptr<NatsLink> NatsLink::Connect(const std::string& url, const std::string& name, std::string& error) {
  natsOptions* options = nullptr;
  if (const natsStatus status = natsOptions_Create(&options); status != NATS_OK) {
    error = Problem(status);
    return nullptr;
  }
  natsOptions_SetURL(options, url.c_str());
  natsOptions_SetName(options, name.c_str());
  natsOptions_SetTimeout(options, kConnectTimeoutMs);
  // A cluster outlives a restart of its NATS server: keep trying, and keep what is published meanwhile
  // out of the way (the reports repeat).
  natsOptions_SetAllowReconnect(options, true);
  natsOptions_SetMaxReconnect(options, -1);
  natsOptions_SetReconnectWait(options, kReconnectWaitMs);
  // The relay's reports are small and few: send each at once rather than gather them.
  natsOptions_SetSendAsap(options, true);
  std::unique_ptr<NatsLink> link(new NatsLink());
  const natsStatus status = natsConnection_Connect(&link->connection_, options);
  natsOptions_Destroy(options);
  if (status != NATS_OK) {
    error = "cannot reach NATS at " + MaskedNatsUrl(url) + " (" + Problem(status) + ")";
    return nullptr;
  }
  return link;
}

NatsLink::~NatsLink() {
  for (natsSubscription* subscription : subscriptions_) {
    natsSubscription_Unsubscribe(subscription);
    natsSubscription_Destroy(subscription);
  }
  if (connection_ != nullptr) {
    natsConnection_FlushTimeout(connection_, 500);
    natsConnection_Close(connection_);
    natsConnection_Destroy(connection_);
  }
}

bool NatsLink::Subscribe(const std::string& subject, std::string& error) {
  natsSubscription* subscription = nullptr;
  const natsStatus status = natsConnection_Subscribe(&subscription, connection_, subject.c_str(), &OnMessage, this);
  if (status != NATS_OK) {
    error = "cannot subscribe to " + subject + " (" + Problem(status) + ")";
    return false;
  }
  // A busy master hears from every game server several times a second: no limit that would drop them.
  natsSubscription_SetPendingLimits(subscription, -1, -1);
  subscriptions_.push_back(subscription);
  // The subscription is in place at the server before anything is published in answer to it.
  natsConnection_FlushTimeout(connection_, kConnectTimeoutMs);
  return true;
}

bool NatsLink::Publish(const std::string& subject, std::span<const uint8_t> data) {
  return natsConnection_Publish(connection_, subject.c_str(), data.data(), static_cast<int>(data.size())) == NATS_OK;
}

std::vector<NatsMessage> NatsLink::Take() {
  std::vector<NatsMessage> taken;
  const std::lock_guard lock(mutex_);
  taken.swap(arrived_);
  return taken;
}

void NatsLink::OnMessage(natsConnection*, natsSubscription*, natsMsg* message, void* self) {
  auto& link = *static_cast<NatsLink*>(self);
  const auto* data = reinterpret_cast<const uint8_t*>(natsMsg_GetData(message));
  NatsMessage copy{natsMsg_GetSubject(message),
                   std::vector<uint8_t>(data, data + natsMsg_GetDataLength(message))};
  natsMsg_Destroy(message);
  const std::lock_guard lock(link.mutex_);
  link.arrived_.push_back(std::move(copy));
}

}  // namespace cluster
