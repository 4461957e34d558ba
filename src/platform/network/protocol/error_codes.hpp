#pragma once
// Why a request failed (sent back in OperationFailed) and why a connection ended (sent in Goodbye).
// Values are on the wire: append new ones, never renumber.
#include <cstdint>
#include <string_view>

namespace net {

enum class ErrorCode : uint8_t {
  Ok,
  RoomFull,
  RoomClosed,
  RoomNotFound,
  RoomAlreadyExists,
  NoMatchingRoom,
  RoomLimitReached,
  LobbyFull,
  AlreadyInRoom,
  NotInRoom,
  NotHost,
  NotOwner,
  InvalidOptions,
  InvalidViewId,
  UnknownPlayer,
  TableTooLarge,
  BufferFull,
  SceneSyncOff,
  RejoinRefused,
  InvalidName,  // a room name that breaks the name rules (names.hpp)
  // A game server of a cluster refused the master's ticket: missing, forged, expired, used already or
  // meant for another room or server.
  TicketRefused,
};
inline constexpr uint8_t kErrorCodeCount = static_cast<uint8_t>(ErrorCode::TicketRefused) + 1;

enum class DisconnectReason : uint8_t {
  // Sent by the relay in Goodbye.
  VersionMismatch,
  WrongAppId,
  RelayFull,
  MalformedMessage,
  UnexpectedMessage,
  MessageTooLarge,
  RateLimited,
  HelloTimeout,
  ShuttingDown,
  // Decided by the client itself; never on the wire.
  ConnectFailed,
  ConnectionLost,
  ClosedByClient,
  ProtocolError,
  // Sent by the relay in Goodbye: a Hello whose nickname breaks the name rules (names.hpp).
  InvalidName,
};
inline constexpr uint8_t kDisconnectReasonCount = static_cast<uint8_t>(DisconnectReason::InvalidName) + 1;

// snake_case names for logs and messages, e.g. "room_full".
std::string_view ErrorCodeName(ErrorCode code);
std::string_view DisconnectReasonName(DisconnectReason reason);

constexpr bool IsWireValue(ErrorCode, uint8_t raw) { return raw < kErrorCodeCount; }
constexpr bool IsWireValue(DisconnectReason, uint8_t raw) { return raw < kDisconnectReasonCount; }

}  // namespace net
