/*
 * Puts the race HUD on a test track and lets tests reach its parts by slash-separated path.
 * Loading registers the scene, requests it and steps one frame before the two managers are looked
 * up. The path lookups then walk the current engine's live objects, and a missing part or label
 * both fails the test and throws, so callers can use the returned references without a null check.
 */
#include "race_hud_fixture.hpp"

#include <stdexcept>
#include <string_view>

#include "content/ui_parts.hpp"

namespace hud_test {
namespace {
constexpr int kHudTestSceneIndex = 91;
}  // namespace

void RequestTrackWithHud(engine::Engine& e, const content::TestTrackOptions& options) {
  // The options are captured by copy because the builder is stored in the build list and may run
  // after the caller's object is gone.
  e.buildList().Add({kHudTestSceneIndex, "HudTest", "Scenes/HudTest", [options](engine::Scene& scene) {
                       content::BuildRaceHud(scene, content::BuildTestTrack(scene, options));
                     }});
  e.LoadScene(kHudTestSceneIndex);
}

engine::GameObject& HudObject(const std::string& path) {
  engine::GameObject* root = engine::Engine::Current().FindObject(content::kRaceHudName);
  engine::Transform* at = root ? root->transform().Find(content::kSafeAreaName) : nullptr;
  // For "A/B", start goes 0, 2, 4 and stops past the size of 3. An empty path skips the loop and
  // yields the safe area itself.
  for (size_t start = 0; at && !path.empty() && start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    at = at->Find(std::string_view(path).substr(start, end - start));
    start = end + 1;
  }
  if (!at) {
    ADD_FAILURE() << "the HUD has no '" << path << "'";
    throw std::runtime_error("missing HUD part " + path);
  }
  return at->gameObject();
}

const std::string& Shown(const std::string& labelPath) {
  auto* label = HudObject(labelPath).GetComponent<engine::Text>();
  if (!label) {
    ADD_FAILURE() << "'" << labelPath << "' is no label";
    throw std::runtime_error("no label at " + labelPath);
  }
  return label->text;
}

bool IsShown(const std::string& path) { return HudObject(path).activeInHierarchy(); }

KZ_UICanvasManager& OfflineHudRace::LoadWithHud(const content::TestTrackOptions& options) {
  RequestTrackWithHud(e, options);
  e.Step(race_test::kFrame);
  manager = KZ_GameplayManager::Instance();
  hud = KZ_UICanvasManager::Instance();
  if (!manager || !hud) throw std::runtime_error("the track with its HUD did not load");
  return *hud;
}

}  // namespace hud_test
