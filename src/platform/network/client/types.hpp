#pragma once
// The protocol's value types under the names game code uses. Properties, remote-call arguments and
// instantiation data are all made of these values.
#include "platform/network/protocol/error_codes.hpp"
#include "platform/network/protocol/messages.hpp"
#include "platform/network/protocol/value.hpp"

namespace network {

using Value = net::Value;
using ValueList = net::ValueList;
// A None value (std::monostate) in a change set removes the key.
using PropertyTable = net::PropertyTable;
using RoomOptions = net::RoomOptions;
// All and AllBuffered reach the sender too, through the relay; the buffered ones also reach players
// who join later.
using RpcTarget = net::RpcTarget;
using ErrorCode = net::ErrorCode;
using DisconnectCause = net::DisconnectReason;

}  // namespace network
