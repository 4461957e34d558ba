#pragma once
// The game's tracks, each a scene at its own build index: "Harbour" (a countdown along the quays),
// "Canyon" (a free ride through three hairpins) and "Midnight" (a countdown at night under street
// lights).
#include <vector>

#include "content/tracks/track_layout.hpp"
#include "platform/engine/engine.hpp"

namespace content {

constexpr int kHarbourSceneIndex = 11;
constexpr int kCanyonSceneIndex = 12;
constexpr int kMidnightSceneIndex = 13;

struct TrackEntry {
  int buildIndex;
  TrackLayout layout;
};

const std::vector<TrackEntry>& Tracks();

}  // namespace content
