#include "game/hud/KZ_PlayerNameTag.hpp"

#include "game/hud/label_text.hpp"
#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace {
// Where a tag whose car is behind the camera waits: well below the screen.
constexpr engine::Vec3 kParked{0, -5000, 0};
}  // namespace

void KZ_PlayerNameTag::Initialize(KZ_PlayerManager* _player) { player_ = _player; }

void KZ_PlayerNameTag::OnLateFrame() {
  const KZ_PlayerManager* shown = player_.get();
  if (shown) ShowRacerName(*shown, playerName.get(), nameShown_);
  const engine::Camera* camera = engine::Camera::main();
  // A tag whose car has gone (its player left), or with nothing to project it, shows nothing
  // rather than a name frozen where it was.
  if (!shown || !camera) {
    SetOpacity(0);
    return;
  }

  const engine::Vec3 p = camera->WorldToScreenPoint(shown->transform().position() + offset);
  PlaceAt(p.z > 0 ? p : kParked);
  // Five times the fade keeps the tag solid over the first 80% of the distance.
  SetOpacity(5 - 5 * engine::Clamp01(p.z / kFadeEnd));
}

void KZ_PlayerNameTag::PlaceAt(engine::Vec3 screenPoint) {
  // Looked up again only once gone: every tag is placed every frame.
  if (!rect_) rect_ = GetComponent<engine::RectTransform>();
  engine::RectTransform* rect = rect_.get();
  if (!rect) return;
  if (!canvas_) canvas_ = GetComponentInParent<engine::Canvas>(true);
  const engine::Canvas* canvas = canvas_.get();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  const engine::Transform* parent = transform().parent();
  const engine::Rect area = parent ? engine::CanvasSpaceRect(parent->gameObject()) : engine::Rect{};
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = engine::Vec2{screenPoint.x / scale - area.x, screenPoint.y / scale - area.y};
}

void KZ_PlayerNameTag::SetOpacity(float opacity) {
  if (engine::CanvasGroup* group = cGroup.get()) group->setAlpha(opacity);
}
