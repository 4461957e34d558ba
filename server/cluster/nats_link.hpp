#pragma once
// One process's link to the cluster's NATS server. The C client delivers on threads of its own; the
// link queues what arrives, and the relay's single thread takes it once per pass, so nothing else in
// the relay ever sees another thread. It reconnects by itself for as long as the process runs.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include <nats/nats.h>

namespace cluster {

struct NatsMessage {
  std::string subject;
  std::vector<uint8_t> data;
};

// `url` with any user and password in it masked, for the log: "nats://***@host:4222".
std::string MaskedNatsUrl(const std::string& url);

class NatsLink {
 public:
  // Empty, with `error` saying why, if the server cannot be reached now.
  static std::unique_ptr<NatsLink> Connect(const std::string& url, const std::string& name, std::string& error);
  ~NatsLink();
  NatsLink(const NatsLink&) = delete;
  NatsLink& operator=(const NatsLink&) = delete;

  // Queues every message on `subject` (NATS wildcards allowed) for Take.
  bool Subscribe(const std::string& subject, std::string& error);
  // False while the link is down; the cluster's reports are repeated, so a lost one is made good.
  bool Publish(const std::string& subject, std::span<const uint8_t> data);
  // Everything that arrived since the last call, in order.
  std::vector<NatsMessage> Take();

 private:
  NatsLink() = default;
  static void OnMessage(natsConnection*, natsSubscription*, natsMsg* message, void* self);

  natsConnection* connection_ = nullptr;
  std::vector<natsSubscription*> subscriptions_;
  std::mutex mutex_;
  std::vector<NatsMessage> arrived_;
};

}  // namespace cluster
