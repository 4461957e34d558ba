#pragma once
// Keeps ENet's resends of reliable packets prompt while the link answers. ENet doubles a packet's
// resend timeout each time that packet is lost, and looks for due resends only once the packet it
// sent first is due: on a link that loses one packet in ten, a message lost three times waits 4 s
// for its next try, and one sent after a keep-alive ping that lost a few tries waits as long as that
// ping, though the peer answers several times a second. A game's handshake is the worst hit: a Hello
// that reaches the relay before the relay has taken the connection is dropped unanswered, so the
// tries it then loses back it off for seconds, past the relay's wait for a Hello.
#include <enet/enet.h>

#include <cstdint>

namespace net {

// No packet in flight waits longer than this for its next try, unless the peer's measured resend
// timeout (round trip plus four deviations, ENet's own first wait) is longer still.
inline constexpr enet_uint32 kLongestResendWaitMs = 500;

// Whether ENet time `a` comes before `b` (its clock wraps after 49 days).
inline bool EnetTimeBefore(enet_uint32 a, enet_uint32 b) { return static_cast<int32_t>(a - b) < 0; }

// Caps the resend timeout of every reliable packet in flight to `peer` as above, and has ENet look for
// resends again when the first of them is due. For peers known to answer: silence is judged apart.
void KeepResendsPrompt(ENetPeer& peer);

}  // namespace net
