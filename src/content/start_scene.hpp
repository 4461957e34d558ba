#pragma once
// The start scene until the main menu exists: it starts the stored track offline.
#include "platform/engine/engine.hpp"

namespace content {

class StartStoredTrack : public engine::Component {
 public:
  void OnStarted() override;
};

void BuildStartScene(engine::Scene& scene);

// The track stored under "SelectedLevelIndex"; the default track, with an error line, when the stored
// index is not a track of this build.
int StoredTrack(engine::Engine& engine);

}  // namespace content
