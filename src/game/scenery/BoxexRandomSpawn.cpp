/*
 * Each spot the shuffle passes to the callback overwrites the box's position, so the last valid
 * one wins.
 */
#include "game/scenery/BoxexRandomSpawn.hpp"

void BoxexRandomSpawn::shuffleClips() {
  engine::Shuffle(engine().random(), SpawnPosbox, [this](const engine::Handle<engine::GameObject>& spot) {
    engine::GameObject* box = Box.get();
    if (box && spot) box->transform().setPosition(spot->transform().position());
  });
}
