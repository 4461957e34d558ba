#pragma once
// What ClientConnection::Poll hands back: every message the relay can send a client, plus the end of
// the connection. Goodbye never shows up itself; its reason arrives as Disconnected.
#include <string>
#include <type_traits>
#include <variant>

#include "platform/network/protocol/error_codes.hpp"
#include "platform/network/protocol/messages.hpp"

namespace net {

// Always the last event of a connection.
struct Disconnected {
  DisconnectReason reason = DisconnectReason::ConnectionLost;
  std::string detail;
  bool operator==(const Disconnected&) const = default;
};

template <class M>
inline constexpr bool kIsClientEvent = M::kDirection == Direction::ToClient && !std::is_same_v<M, Goodbye>;

namespace detail {
// Builds the event variant from Message, so a new relay message needs no second list here.
template <class Kept, class... Rest> struct KeepClientEvents {
  using type = Kept;
};
template <class... Kept, class M, class... Rest> struct KeepClientEvents<std::variant<Kept...>, M, Rest...> {
  using type = typename KeepClientEvents<
      std::conditional_t<kIsClientEvent<M>, std::variant<Kept..., M>, std::variant<Kept...>>, Rest...>::type;
};
template <class V> struct ClientEventsOf;
template <class... M> struct ClientEventsOf<std::variant<M...>> {
  using type = typename KeepClientEvents<std::variant<Disconnected>, M...>::type;
};
}  // namespace detail

using ClientEvent = detail::ClientEventsOf<Message>::type;

}  // namespace net
