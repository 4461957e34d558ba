/*
 * Runs a relay inside the game's own process and winds it down gently. Start makes the live relay
 * through the factory, and Stop closes it and moves it to a second slot for a short time. Service
 * has to be called regularly, as it drives both slots and frees the closing one.
 */
#include "platform/network/client/relay_hosting.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/engine/log.hpp"

namespace network {
namespace {

// Long enough for goodbyes to be sent and read on this machine.
constexpr std::chrono::milliseconds kClosingTime{300};

}  // namespace

bool RelayHosting::Start(uint16_t port, const std::string& appId, std::string& error) {
  if (!factory_) {
    error = "this build cannot host a relay";
    return false;
  }
  relay_.reset();  // its port may be the one asked for
  closing_.reset();
  // The old relay is already gone here, so a failure leaves nothing hosted; without a factory, the
  // earlier return leaves it running.
  relay_ = factory_(kBindAll, port, appId, error);
  if (!relay_) return false;
  engine::Log().Info("Network: hosting a relay on port " + std::to_string(relay_->port()));
  return true;
}

std::vector<std::string> RelayHosting::addressesForOthers() const {
  const std::string port = ":" + std::to_string(this->port());
  std::vector<std::string> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
      // An interface may have no address at all, so the pointer is tested before its family is
      // read.
      if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
      if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
      char text[INET_ADDRSTRLEN] = {};
      const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found.push_back(text + port);
    }
    freeifaddrs(list);
  }
  if (found.empty()) found.push_back("127.0.0.1" + port);
  return found;
}

void RelayHosting::Stop() {
  if (!relay_) return;
  engine::Log().Info("Network: no longer hosting a relay on port " + std::to_string(relay_->port()));
  relay_->Close();
  closing_ = std::move(relay_);
  closingUntil_ = std::chrono::steady_clock::now() + kClosingTime;
}

void RelayHosting::Service() {
  if (relay_) relay_->Service();
  if (!closing_) return;
  closing_->Service();
  // The relay is serviced before the deadline is checked, so even a frame longer than 300 ms gives
  // it one last turn.
  if (std::chrono::steady_clock::now() >= closingUntil_) closing_.reset();
}

}  // namespace network
