#pragma once
// A component whose state travels on its network view's stream. The view calls every component it
// observes, in the order they were added, once per send tick on the controller (writing) and once per
// update received everywhere else (reading).
#include "platform/network/client/message_info.hpp"
#include "platform/network/client/stream.hpp"

namespace network {

class StreamObserver {
 public:
  virtual ~StreamObserver() = default;
  virtual void OnSerializeView(Stream& stream, const MessageInfo& info) = 0;
};

}  // namespace network
