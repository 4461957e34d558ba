#pragma once
// Network view ids are allocated per actor (actor * 1000 + n), so two players can create objects at
// the same time without asking anyone. Ids below 1000 belong to the scene, controlled by the host.
#include <cstdint>

namespace net {

inline constexpr int32_t kViewIdsPerActor = 1000;
// Owner number of scene views: nobody, so the host controls them.
inline constexpr int32_t kSceneOwner = 0;

constexpr int32_t MakeViewId(int32_t actor, int32_t index) { return actor * kViewIdsPerActor + index; }
// The actor whose range holds the id, or kSceneOwner for scene views.
constexpr int32_t ViewIdCreator(int32_t viewId) { return viewId / kViewIdsPerActor; }
constexpr bool IsValidViewId(int32_t viewId) { return viewId > 0 && viewId % kViewIdsPerActor != 0; }

}  // namespace net
