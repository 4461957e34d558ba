/*
 * Compile-time checks tie the order of Message's alternatives to the numeric message types, which
 * lets a name be found by plain indexing. The other lookups visit the held alternative and return
 * its static constants, so they do not depend on that order.
 */
#include "platform/network/protocol/messages.hpp"

#include <array>
#include <utility>

namespace net {
namespace {

// Types start at 1 and variant indices at 0, so the alternative at index 0 must have type 1.
template <size_t... I> constexpr bool AlternativesFollowTypeOrder(std::index_sequence<I...>) {
  return ((static_cast<size_t>(std::variant_alternative_t<I, Message>::kType) == I + 1) && ...);
}
static_assert(std::variant_size_v<Message> == kLastMessageType);
static_assert(AlternativesFollowTypeOrder(std::make_index_sequence<std::variant_size_v<Message>>{}),
              "Message alternatives must be listed in MessageType order");

template <size_t... I> constexpr auto MakeNames(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{std::variant_alternative_t<I, Message>::kName...};
}
constexpr auto kNames = MakeNames(std::make_index_sequence<std::variant_size_v<Message>>{});

}  // namespace

std::string_view MessageTypeName(MessageType type) {
  const auto raw = static_cast<uint8_t>(type);
  // The range check must come before the subtraction, since a raw 0 would index far outside the
  // table; type 1 reads kNames[0].
  return IsWireValue(type, raw) ? kNames[raw - 1] : "Unknown";
}

MessageType TypeOf(const Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kType; }, message);
}

Direction DirectionOf(const Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kDirection; }, message);
}

Channel ChannelOf(const Message& message) {
  return std::visit([](const auto& m) { return ChannelOf<std::decay_t<decltype(m)>>(); }, message);
}

}  // namespace net
