#include "platform/fade/fade.hpp"

#include <cmath>
#include <string>

namespace fade {
namespace {

// The caller's view of one fade: done once the new scene is in, its progress the load's.
class FadeOperation final : public engine::AsyncOperation {
 public:
  bool isDone() const override { return load && load->isDone(); }
  float progress() const override { return load ? load->progress() : 0.0f; }

  std::shared_ptr<engine::SceneLoadOperation> load;  // once the cover has closed
};

// The cover: closes, loads, opens, then removes its object.
class ScreenFade final : public engine::Component {
 public:
  ScreenFade(std::string scene, engine::Color color, float seconds, std::shared_ptr<FadeOperation> operation)
      : scene_(std::move(scene)), color_(color), seconds_(seconds), operation_(std::move(operation)) {}

  void OnStarted() override { StartRoutine(Run()); }

 private:
  engine::Routine Run() {
    co_await Sweep(0, 1);
    operation_->load = engine().LoadScene(scene_);  // at the end of this frame, under a closed cover
    co_await operation_->load;
    co_await Sweep(1, 0);
    engine().Destroy(&gameObject());
  }

  // Moves the cover's opacity from `from` to `to` over the fade's time, one step a frame.
  engine::Routine Sweep(float from, float to) {
    for (float t = 0; t < seconds_; t += engine().time().unscaledDeltaTime()) {
      Cover(engine::Lerp(from, to, t / seconds_));
      co_await engine::NextFrame{};
    }
    Cover(to);
  }

  void Cover(float share) {
    if (auto* image = GetComponent<engine::Image>()) image->color = {color_.r, color_.g, color_.b, color_.a * share};
  }

  std::string scene_;
  engine::Color color_;
  float seconds_;
  std::shared_ptr<FadeOperation> operation_;
};

}  // namespace

std::shared_ptr<engine::AsyncOperation> Initiate(std::string_view scene, engine::Color color, float speedMultiplier) {
  engine::Engine& e = engine::Engine::Current();
  if (!e.buildList().ByName(scene)) {
    engine::Log().Error("Cannot fade to scene '" + std::string(scene) + "': it is not in the build list");
    return nullptr;
  }
  if (Fading()) return nullptr;
  if (!(speedMultiplier > 0) || !std::isfinite(speedMultiplier)) {
    engine::Log().Error("A scene fade's speed multiplier must be above 0, not " + std::to_string(speedMultiplier) +
                        "; fading at 1");
    speedMultiplier = 1;
  }
  auto operation = std::make_shared<FadeOperation>();
  engine::GameObject& cover = e.CreateObject("Scene Fade");
  e.KeepAlive(cover);
  cover.AddComponent<engine::Canvas>().sortOrder = kCoverSortOrder;
  cover.AddComponent<engine::Image>().color = engine::Color::Clear();
  cover.AddComponent<ScreenFade>(std::string(scene), color, kFadeSeconds / speedMultiplier, operation);
  return operation;
}

bool Fading() {
  const engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && e->FindFirst<ScreenFade>(true) != nullptr;
}

}  // namespace fade
