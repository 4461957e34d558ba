#pragma once
// The networking package: what game code includes to play online.
//
//   network::NetworkClient& net = network::Client();
//   net.SetNickname("Kim");
//   net.ConnectUsingSettings();                 // assets/Network.json
//   net.AddCallbackTarget(*this);               // a component implementing the callbacks it needs
//   ... OnConnectedToMaster: net.JoinLobby(); OnRoomListUpdate: show rooms; net.JoinRoom(name) ...
//   engine::GameObject* car = net.Instantiate("Player Cars/Coupe", position, rotation);
//   view.Rpc("NetworkPlayerSpawned", network::RpcTarget::AllBuffered, carViewId);
#include "platform/network/client/callbacks.hpp"
#include "platform/network/client/client_state.hpp"
#include "platform/network/client/message_info.hpp"
#include "platform/network/client/network_client.hpp"
#include "platform/network/client/network_module.hpp"
#include "platform/network/client/network_settings.hpp"
#include "platform/network/client/network_view.hpp"
#include "platform/network/client/player.hpp"
#include "platform/network/client/relay_hosting.hpp"
#include "platform/network/client/room.hpp"
#include "platform/network/client/rpc_receiver.hpp"
#include "platform/network/client/stream.hpp"
#include "platform/network/client/stream_observer.hpp"
#include "platform/network/client/types.hpp"
// Text bound for the wire: limits and the UTF-8 check the relay applies.
#include "platform/network/protocol/limits.hpp"
#include "platform/network/protocol/names.hpp"
#include "platform/network/protocol/utf8.hpp"
