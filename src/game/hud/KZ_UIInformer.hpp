#pragma once
// The game's one message line, kept across scene loads: any part of the game hands it a text, and
// it shows the text with its animation and clears it two seconds (of game time) later. The first
// informer to start serves every scene from then on; a copy in a later scene removes itself.
#include <string>

#include "platform/engine/engine.hpp"

class KZ_UIInformer : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2;

  // The one informer; empty before the first one starts.
  static inline engine::Handle<KZ_UIInformer> Instance;

  engine::Handle<engine::Text> infoText;
  engine::Handle<engine::Animator> animator;  // optional: plays the line's show animation

  // Shows `info` for kShowSeconds. A newer message restarts the wait, so each one is shown in full.
  void Info(const std::string& info);

  void OnStarted() override;

 private:
  engine::Routine CloseInfo();

  engine::RoutineHandle closing_;
};
