#pragma once
// The start scene until the main menu exists: it starts the stored track offline.
#include "platform/engine/engine.hpp"

namespace content {

class StartStoredTrack : public engine::Component {
 public:
  void OnStarted() override;
};

void BuildStartScene(engine::Scene& scene);

}  // namespace content
