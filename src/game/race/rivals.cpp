/*
 * Sets up a computer-driven racer on an existing car. MakeRival finds the car's scorer, marks and
 * names it, dresses it through LookOf, then hands the car to the autopilot and tunes that with
 * SkillOf. Paint and skill come from fixed tables indexed by the rival's number, so the same
 * number gives the same ones each time.
 */
#include "game/race/rivals.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/customization/pickedColor.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace {

// Strongest first.
constexpr std::array<RivalSkill, options::kMaxRivals> kSkills{{
    {1.0f, 50, 0.45f, 1.0f},
    {0.985f, 50.5f, 0.43f, 0.97f},
    {0.97f, 51, 0.41f, 0.94f},
    {0.955f, 51.5f, 0.39f, 0.91f},
    {0.94f, 52, 0.37f, 0.88f},
    {0.925f, 52.5f, 0.35f, 0.85f},
    {0.91f, 53, 0.33f, 0.82f},
}};

constexpr std::array<pickedColor, options::kMaxRivals> kPaints{pickedColor::Red,   pickedColor::Blue, pickedColor::White,
                                                     pickedColor::Green, pickedColor::Black, pickedColor::Cyan,
                                                     pickedColor::Magenta};

size_t Slot(int n) { return static_cast<size_t>(std::clamp(n, 1, options::kMaxRivals) - 1); }

// One of the manager's `parts`, or none (-1), a different one for each rival.
int32_t PartFor(int n, size_t parts) {
  if (parts == 0) return -1;
  // The remainder runs over parts + 1 values so that one of them means no part: with 3 parts,
  // rivals 1 to 4 get 0, 1, 2 and -1, and rival 5 starts again at 0.
  return static_cast<int32_t>(static_cast<size_t>(n) % (parts + 1)) - 1;
}

}  // namespace

RivalSkill SkillOf(int n) { return kSkills[Slot(n)]; }

KZ_ModApplier::Look LookOf(int n, KZ_ModApplier& applier) {
  KZ_ModApplier::Look look;
  look.paint = PaintColor(kPaints[Slot(n)]);
  if (auto* m = applier.spoilerManager()) look.spoiler = PartFor(n, m->transform().childCount());
  // Shifted by one so that equal part counts don't pair equal indices: with 3 of each, rival 1
  // gets spoiler 0 and bumper 1.
  if (auto* m = applier.bumperManager()) look.bumper = PartFor(n + 1, m->transform().childCount());
  if (const auto wheels = KZ_SelectableWheels::Instance(); wheels && !wheels->wheels.empty())
    look.wheel = static_cast<int32_t>(Slot(n) % wheels->wheels.size());
  return look;
}

KZ_PlayerManager* MakeRival(vehicle::VehicleController& car, int n, float lane) {
  auto* scorer = car.GetComponent<KZ_PlayerManager>();
  if (!scorer) {
    engine::Log().Error("Rival " + std::to_string(n) + ": the car '" + car.objectName() +
                        "' has no KZ_PlayerManager; it does not race");
    return nullptr;
  }
  scorer->isRival = true;
  scorer->racerName = {texts::kRival, {std::to_string(n)}};
  if (KZ_ModApplier* applier = scorer->ModApplier()) applier->Wear(LookOf(n, *applier));
  vehicle::Autopilot* pilot = vehicle::DriveWithAutopilot(car, true);
  // Without an autopilot the car still counts as a named, dressed rival, so its scorer is
  // returned.
  if (!pilot) return scorer;
  const RivalSkill skill = SkillOf(n);
  // Scaled in place from the pilot's own values, whereas the drift entry speed and angle below
  // replace them.
  for (float* speed : {&pilot->cruiseSpeed, &pilot->cornerSpeed, &pilot->lateralGrip, &pilot->driftGrip})
    *speed *= skill.pace;
  pilot->driftEntrySpeed = skill.driftEntrySpeed;
  pilot->driftAngle = skill.driftAngle;
  pilot->lookAhead *= skill.lookAhead;
  pilot->lookAheadPerSpeed *= skill.lookAhead;
  pilot->lineOffset = lane;
  return scorer;
}
