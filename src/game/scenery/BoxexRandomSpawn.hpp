#pragma once
// Puts a box on one of several spots, drawn at random when the scene first runs: the spots are
// shuffled (forward Fisher-Yates, with the engine's seeded random numbers) and the box lands on the
// last. With no spots the box stays where the scene put it; a spot that has gone is passed over.
#include <vector>

#include "platform/engine/engine.hpp"

class BoxexRandomSpawn : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> SpawnPosbox;  // the candidate spots; left shuffled
  engine::Handle<engine::GameObject> Box;

  void OnStarted() override { shuffleClips(); }
  void shuffleClips();
};
