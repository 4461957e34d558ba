#include "platform/network/client/rpc_receiver.hpp"

namespace network {

RpcReceiver::Delivery RpcReceiver::Deliver(std::string_view method, const ValueList& args,
                                           const MessageInfo& info, std::string& problem) {
  const auto it = handlers_.find(method);
  if (it == handlers_.end()) return Delivery::NoHandler;
  // A copy: the handler may register or unregister handlers while it runs.
  Invoker invoke = it->second;
  return invoke(args, info, problem) ? Delivery::Delivered : Delivery::BadArguments;
}

void RpcReceiver::UnregisterRpc(std::string_view name) {
  if (const auto it = handlers_.find(name); it != handlers_.end()) handlers_.erase(it);
}

}  // namespace network
