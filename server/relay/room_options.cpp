/*
 * Both functions rewrite their argument in place into what the room will be made from, and return
 * either a default Outcome or a refusal with a code and a text. Checks stop at the first failure,
 * so a refused argument may already be partly changed.
 */
#include "server/relay/room_options.hpp"

#include <algorithm>
#include <set>

#include "platform/network/protocol/codec.hpp"
#include "platform/network/protocol/names.hpp"

namespace relay {

Outcome SettleRoomName(std::string& name) {
  if (name.empty()) return {};
  // Trimmed after the empty test, so a name that trims away to nothing goes on to CheckName
  // instead of counting as not given.
  name = std::string(net::TrimmedName(name));
  if (const net::NameProblem problem = net::CheckName(name, net::kMaxRoomNameCharacters);
      problem != net::NameProblem::None) {
    return Refuse(net::ErrorCode::InvalidName, "the room name " + net::NameProblemText(problem, net::kMaxRoomNameCharacters));
  }
  return {};
}
namespace {

Outcome Invalid(std::string detail) { return Refuse(net::ErrorCode::InvalidOptions, std::move(detail)); }

}  // namespace

Outcome SettleRoomOptions(net::RoomOptions& options, const RelayConfig& config) {
  // Filled in before the limit check, so the default is held to the same limit as a client's
  // number.
  if (options.maxPlayers == 0) options.maxPlayers = static_cast<uint8_t>(config.maxPlayersPerRoom);
  if (options.maxPlayers > config.maxPlayersPerRoom) {
    return Invalid("maxPlayers " + std::to_string(options.maxPlayers) + " is over the relay's limit of " +
                   std::to_string(config.maxPlayersPerRoom));
  }
  // The sign is tested first, so the cast only meets values it leaves unchanged.
  if (options.playerTtlMs < 0 || static_cast<uint32_t>(options.playerTtlMs) > config.maxPlayerTtlMs) {
    return Invalid("playerTtlMs must be from 0 to " + std::to_string(config.maxPlayerTtlMs));
  }
  // The clamp below only cuts from above: the smaller of -1 and the limit is still -1, so
  // negatives must be refused here.
  if (options.emptyRoomTtlMs < 0) return Invalid("emptyRoomTtlMs must not be negative");
  // The relay, not the client, decides how long an empty room holds one of its slots.
  options.emptyRoomTtlMs = static_cast<int32_t>(
      std::min<int64_t>(options.emptyRoomTtlMs, int64_t{config.maxEmptyRoomTtlMs}));
  if (options.lobbyProperties.size() > net::kMaxTableEntries) {
    return Invalid("more than " + std::to_string(net::kMaxTableEntries) + " lobby properties");
  }
  std::set<std::string> seen;
  for (const std::string& name : options.lobbyProperties) {
    // insert reports false for a name already in the set, so "a", "b", "a" is refused at the third
    // name.
    if (name.empty() || !seen.insert(name).second) return Invalid("lobby property names must be unique and non-empty");
  }
  // Dropped before the size is measured, so None entries do not count towards the byte limit.
  std::erase_if(options.properties, [](const auto& entry) { return net::IsNone(entry.second); });
  if (net::EncodedSize(options.properties) > net::kMaxStoredTableBytes) {
    return Refuse(net::ErrorCode::TableTooLarge,
                  "room properties over " + std::to_string(net::kMaxStoredTableBytes) + " bytes");
  }
  return {};
}

}  // namespace relay
