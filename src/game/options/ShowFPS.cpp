#include "game/options/ShowFPS.hpp"

#include <cmath>

#include "platform/localization/localization.hpp"

namespace {

// 1 / (1/60) comes out a hair under 60 in floats; truncating that must still show 60.
constexpr float kRoundingSlack = 1e-3f;

}  // namespace

void ShowFPS::OnFrame() {
  const float d = engine().time().smoothDeltaTime();
  if (timer <= 0)
    timer = refresh;
  else
    timer -= d;
  if (timer <= 0 && d > 0) {
    avgFramerate = std::trunc(1 / d + kRoundingSlack);
    measured_ = true;
  }
  if (measured_) localization::Show(m_TEXT.get(), {display, {std::to_string(static_cast<long long>(avgFramerate))}});
}
