/*
 * Reads the local car late in the frame and updates its speed, gear and rev arc. The labels are
 * written only when their value changes, while the arc is set on each pass that finds the dial and
 * its stroke.
 */
#include "game/hud/speedometer.hpp"

#include <cmath>
#include <string>

#include "game/hud/hud_texts.hpp"
#include "game/hud/label_text.hpp"
#include "game/hud/number_text.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

void Speedometer::OnLateFrame() {
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  const vehicle::VehicleController* car = manager ? manager->currentPlayerCar() : nullptr;
  if (!car) return;
  // Reversing shows a positive speed. The remembered -1 can't equal it, so the first reading is
  // written.
  const long kmh = std::lround(std::abs(car->speed()));
  if (kmh != shownSpeed_) {
    ShowText(speed.get(), FormatF0(static_cast<double>(kmh)));
    shownSpeed_ = kmh;
  }
  if (car->gear() != shownGear_) {
    shownGear_ = car->gear();
    localization::Show(gear.get(), shownGear_ < 0 ? localization::Words{texts::kReverseGear}
                                                  : localization::Words{texts::kGear, {std::to_string(shownGear_)}});
  }
  engine::LineArt* art = dial.get();
  if (!art || revsStroke >= art->strokes.size()) return;
  const vehicle::Drivetrain& box = car->drivetrain;
  engine::LineArt::Stroke& revs = art->strokes[revsStroke];
  // 3500 rpm of a 7000 maximum lights half the arc; a maximum of 0 lights none.
  revs.drawnShare = box.maxRpm > 0 ? engine::Clamp01(car->engineRpm() / box.maxRpm) : 0;
  revs.color = car->engineRpm() >= box.upshiftRpm ? shiftColor : revsColor;
}
