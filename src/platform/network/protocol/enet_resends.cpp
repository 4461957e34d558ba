/*
 * One pass over a peer's unacknowledged reliable packets shortens overlong timeouts and finds the
 * earliest due time.
 */
#include "platform/network/protocol/enet_resends.hpp"

#include <algorithm>

namespace net {

void KeepResendsPrompt(ENetPeer& peer) {
  const enet_uint32 longest =
      std::max(kLongestResendWaitMs, peer.roundTripTime + 4 * peer.roundTripTimeVariance);
  bool inFlight = false;
  enet_uint32 firstDue = 0;
  for (ENetListIterator it = enet_list_begin(&peer.sentReliableCommands); it != enet_list_end(&peer.sentReliableCommands);
       it = enet_list_next(it)) {
    // The cast relies on the list node being the command's first member.
    auto& packet = *reinterpret_cast<ENetOutgoingCommand*>(it);
    packet.roundTripTimeout = std::min(packet.roundTripTimeout, longest);
    const enet_uint32 due = packet.sentTime + packet.roundTripTimeout;
    // Send order is not due order: sent at 0 with timeout 500 falls due after sent at 100 with
    // 200.
    if (!inFlight || EnetTimeBefore(due, firstDue)) firstDue = due;
    inFlight = true;
  }
  if (inFlight) peer.nextTimeout = firstDue;
}

}  // namespace net
