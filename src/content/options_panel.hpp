#pragma once
// The options panel, as one piece to place in any panel (the race's pause panel, the menu's
// "Options Panel"). Objects keep these names, so a play-test can find them:
//
//   Options                       KZ_OptionsManager, a dark panel
//     Touchscreen, Accelerometer, SteeringWheel, "Joystick "   the control type (a radio choice),
//                                 shown where mobile controls are on
//     Controls Button             in their place elsewhere: opens the Controls Panel
//     Low, Medium, High           the quality level (a radio choice)
//     Anti Aliasing, Shadows      the picture switches
//     Draw Distance               slider 50..2000
//     Master Volume, Music Volume sliders 0..1 (the stored volumes)
//     Music Mix, Effects Mix      sliders 0..1 on the mixer's "MusicVol" and "SFXVol"
//     Language                    the language chooser
//     Next Track Button           skips to the scene's next piece of music
//     Controls Panel              the keys and pad controls (controls_panel.hpp), over the rest
#include "platform/engine/engine.hpp"

class KZ_OptionsManager;

namespace content {

inline constexpr const char* kOptionsName = "Options";
// The panel's size, for the screens that place it beside their own parts.
inline constexpr engine::Vec2 kOptionsPanelSize{1080, 720};

// Adds the panel to `parent`, its centre moved by `at` from the parent's.
KZ_OptionsManager& AddOptionsPanel(engine::GameObject& parent, engine::Vec2 at);
// The object that applies the stored options to the scene (its main camera, the volumes, the
// picture switches): every scene with a camera and the options panel has one.
void AddOptionsApplier(engine::Scene& scene);

}  // namespace content
