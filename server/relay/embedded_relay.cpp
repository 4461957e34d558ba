/*
 * Wraps a Relay and its log in the interface a host process drives. StartEmbeddedRelay validates
 * the settings and opens the transport before it builds the wrapper; on failure it returns null
 * with the reason in `error`. From then on the relay advances when the host calls Service.
 */
#include "server/relay/embedded_relay.hpp"

#include "server/relay/relay.hpp"

namespace relay {
namespace {

// Long enough for a Goodbye to reach players on the same network, short enough not to hold up quitting.
constexpr uint32_t kShutdownGraceMs = 300;

class EmbeddedRelay final : public net::HostedRelay {
 public:
  EmbeddedRelay(RelayConfig config, std::unique_ptr<net::TransportHost> transport, RelayLog::Sink sink)
      : log_(std::move(sink)), relay_(config, std::move(transport), log_) {
    // The port comes from the relay, since a configured port of 0 lets the system pick one.
    // `config` is still readable because relay_ was given a copy.
    log_.Event("listening").Field("bind", config.bind).Field("port", uint32_t{relay_.port()}).Field("app_id", config.appId);
  }
  ~EmbeddedRelay() override { relay_.Shutdown(kShutdownGraceMs); }

  uint16_t port() const override { return relay_.port(); }
  size_t clientCount() const override { return relay_.clientCount(); }
  // A zero wait returns at once when nothing has arrived, so the host's own loop is not held up.
  void Service() override { relay_.Service(0); }
  // Unlike the destructor, does not wait for clients to disconnect.
  void Close() override { relay_.Shutdown(0); }

 private:
  // Declared before relay_, which keeps a reference to it: members are destroyed in reverse, so
  // the log outlives the relay.
  RelayLog log_;
  Relay relay_;
};

}  // namespace

std::unique_ptr<net::HostedRelay> StartEmbeddedRelay(const std::string& bind, uint16_t port,
                                                     const std::string& appId, std::string& error,
                                                     RelayLog::Sink sink,
                                                     const net::ServerTransportFactory& servers) {
  RelayConfig config;
  config.bind = bind;
  config.port = port;
  config.appId = appId;
  if (auto invalid = ValidateConfig(config)) {
    error = *invalid;
    return nullptr;
  }
  auto transport = servers({config.bind, config.port}, TransportSlotsFor(config), error);
  if (!transport) return nullptr;
  return std::make_unique<EmbeddedRelay>(std::move(config), std::move(transport), std::move(sink));
}

}  // namespace relay
