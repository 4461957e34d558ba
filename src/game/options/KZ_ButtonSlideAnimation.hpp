#pragma once
// Slides an interface element in from off-screen to its authored place with the label-slide sound,
// optionally after another slide has ended, and hands over to a counting label below it when it
// arrives. Slides run in unscaled time, so they also play on a paused game-over panel.
//
// A one-shot slide (actWhenEnabled false) waits off-screen from its start until "Animate", runs
// once and then disables itself. A repeating slide restarts each time its element is enabled.
#include "platform/engine/engine.hpp"

class KZ_ButtonSlideAnimation : public engine::Component {
 public:
  enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

  SlideFrom slideFrom = SlideFrom::Left;
  float speed = 5000;  // interface units per second
  bool actWhenEnabled = false;
  bool playSound = true;                          // stop the sliding sound when the element arrives
  engine::Handle<engine::RectTransform> getRect;  // the element's own rect unless set
  engine::Vec2 originalPosition;                  // the resting place, taken at creation
  bool actNow = false;
  bool endedAnimation = false;
  engine::Handle<KZ_ButtonSlideAnimation> playWhenThisEnds;
  engine::Handle<engine::AudioSource> slidingAudioSource;

  KZ_ButtonSlideAnimation();

  // Starts the slide from wherever the element stands.
  void Animate();

  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnFrame() override;

 private:
  void SetOffset();
  bool ReadyToSlide() const;
  void StartSound();
  void Arrive();

  bool soundStarted_ = false;  // the sound of this run has been started
};
