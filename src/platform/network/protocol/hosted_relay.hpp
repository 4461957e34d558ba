#pragma once
// A relay run inside another program (the game hosting a match for its local network), seen through
// what its host needs: where it listens, a turn of work each frame, and a goodbye to every client
// when it goes. The relay service implements it; the game reaches it through the network package,
// so neither side includes the other.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

class HostedRelay {
 public:
  virtual ~HostedRelay() = default;

  // The port it listens on (the one the system picked when asked for port 0).
  virtual uint16_t port() const = 0;
  virtual size_t clientCount() const = 0;
  // Handles what has arrived and sends what is queued, without waiting.
  virtual void Service() = 0;
  // Tells every client goodbye and takes no one new; Service goes on sending the goodbyes until the
  // relay is destroyed.
  virtual void Close() = 0;
};

// Starts a relay listening on `bind`:`port` for clients of `appId`, or returns null with `error`
// saying why (the port is taken, the address is not this machine's).
using HostedRelayFactory = std::function<std::unique_ptr<HostedRelay>(
    const std::string& bind, uint16_t port, const std::string& appId, std::string& error)>;

}  // namespace net
