#pragma once
// The game's one message line, kept across scene loads: any part of the game hands it words, and
// it shows them with its animation and clears it two seconds (of game time) later. The first
// informer to start serves every scene from then on; a copy in a later scene removes itself.
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"

class KZ_UIInformer : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2;

  // The one informer; empty before the first one starts.
  static inline engine::Handle<KZ_UIInformer> Instance;

  engine::Handle<engine::Text> infoText;
  engine::Handle<engine::Animator> animator;  // optional: plays the line's show animation

  // Shows `info` for kShowSeconds, in the language chosen meanwhile too. A newer message restarts
  // the wait, so each one is shown in full.
  void Info(localization::Words info);

  void OnStarted() override;

 private:
  engine::Routine CloseInfo();

  engine::RoutineHandle closing_;
};
