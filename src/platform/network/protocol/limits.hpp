#pragma once
// Every bound of the wire protocol in one place. The relay enforces them on what clients send and the
// client enforces them on what the relay sends, so neither side can be made to read or keep too much.
#include <cstddef>
#include <cstdint>

namespace net {

// Bumped whenever any message layout changes. Hello and Goodbye never change layout, so a client of
// any version can still be told why it was refused.
inline constexpr uint32_t kProtocolVersion = 3;

// Longest text field (names, nicknames, keys, resource paths, method names), in UTF-8 bytes.
inline constexpr size_t kMaxTextBytes = 256;
// Most entries in one property table.
inline constexpr size_t kMaxTableEntries = 32;
// Most elements in any list: value arrays, argument lists, view ids, players, room list entries.
inline constexpr size_t kMaxListLength = 1024;

// Largest message a client may send. Checked before a single byte is decoded.
inline constexpr size_t kMaxClientMessageBytes = 4096;
// Largest message the relay sends (room snapshots, room list pages).
inline constexpr size_t kMaxRelayMessageBytes = 256 * 1024;
// Largest encoded property table the relay keeps for one room or one player, so a snapshot of a full
// room always fits in one relay message.
inline constexpr size_t kMaxStoredTableBytes = 2048;

// Hard ceiling for players in one room; a relay may be configured lower.
inline constexpr size_t kMaxPlayersPerRoom = 64;

}  // namespace net
