#pragma once
// On the walker template: only the player who owns the walker's network view controls it; on
// every other machine its canControl stays false, so the copy answers no one's input there.
#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

namespace enterexit {
class EnterExitPlayer;
}

class QMX_NetPlayer : public engine::Component {
 public:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void Apply();

  engine::Handle<enterexit::EnterExitPlayer> player;
  engine::Handle<network::NetworkView> view_;
};
