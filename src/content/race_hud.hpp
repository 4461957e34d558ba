#pragma once
// The race HUD of a track scene, in its plain first look (the art comes later). The track's builder
// calls BuildRaceHud on the scene it fills. Objects keep these names, so controls can be found by
// path (e.g. "Race HUD/Safe Area/Game Over Panel/Restart Button"):
//
//   Race HUD                       canvas and KZ_UICanvasManager
//     Name Tags                    the layer other players' name tags float on, over the whole screen
//     Safe Area                    the screen's safe area: every panel below hangs from it
//       Gameplay Panel
//         Current Points Panel     Slide Caption ("SLIDE"), Current Points, Multiplier
//         Combo Bar                slider 0..1, not for the player to drag
//         Multiplier Bar           slider 0..1: the way from the last multiplier step to the next
//         Next Multiplier          "NEXT 3 X", or "TOP MULTIPLIER" past the last step
//         Coin Icon, Coins, Diamond Icon, Diamonds
//         Timer                    the race timer; empty in a free ride
//         Free Ride Caption        "FREE RIDE", beside the timer in a free ride only
//         Total Points Panel       the race total's pop-up (animator state "Pop Up"): Total Caption
//                                  ("TOTAL"), Total Points
//         Nitro Panel              shown while the car has nitro: Nitro Caption, Nitro Gauge (0..1)
//         Pause Button             the gameplay manager's Pause; also the "Pause" input (Esc, P, Start)
//         Frame Rate               the frame-rate counter
//         Crash Flash              a red cover that flashes when a crash wipes the slide
//         Speedometer, Minimap     the gauges (content/race_gauges.hpp)
//         Crash Popup              Crash Caption ("CRASH"), Points Lost ("-1234")
//       Multiplayer Panel
//         Live Scores              the live rows
//       Game Over Panel            slides in one after another, in unscaled time:
//         Points Slide             Points Value (counts up)
//         Coins Slide              Coins Value ("58 $")
//         Distance Slide           Distance Value ("120 M")
//         Time Slide               Time Value (as the timer shows it)
//         Finish Bonus Slide, Coins Paid Slide, Balance Slide   their values ("500 $")
//         Best Slide               Best Value, New Best ("NEW BEST!", shown when this race set it)
//         Restart Button, Quit Button
//         Final Scores             the final rows
//       Options Panel              shown while paused: Resume Button (Pause again), Restart Button,
//                                  Quit Button, and the options (content/options_panel.hpp)
//   Race Countdown                 a canvas of its own, over the HUD: Safe Area/Countdown Layer/Countdown
//                                  ("3", "GO")
// The canvas also holds the race's frame rate at 60 (FPSLIMIT).
#include "game/hud/track_picture.hpp"
#include "platform/engine/engine.hpp"

class KZ_UICanvasManager;

namespace content {

inline constexpr const char* kRaceHudName = "Race HUD";
inline constexpr const char* kRaceCountdownName = "Race Countdown";
// The input button that pauses and resumes the race; BuildRaceHud binds it when the input map lacks it.
inline constexpr const char* kPauseInput = "Pause";
// The pop-up's animator state, restarted on every banked slide.
inline constexpr const char* kTotalPointsPopUpState = "Pop Up";

// Lays its children out from its top edge down, in sibling order: the score lists, whose rows move
// themselves to their rank, and the lobby's lists. Rows on their way out (destroyed this frame) take
// no place.
class StackedList : public engine::Component {
 public:
  float spacing = 4;  // canvas units between rows
  // Hide the rows that would hang below the list's own rect (over what lies beneath it).
  bool fitInside = false;

  void OnLateFrame() override;
};

// Adds the HUD to `scene` (the scene being built), its minimap showing `outline`, and returns its manager.
KZ_UICanvasManager& BuildRaceHud(engine::Scene& scene, const TrackOutline& outline);

}  // namespace content
