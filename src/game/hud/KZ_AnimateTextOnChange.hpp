#pragma once
// Gives a label life when its text changes: plays the label's animation, tints the text (red when
// the number went down, or a chosen colour), shakes the label and lets the tint fade back to the
// colour the label had in the first second of the game.
//
// The shake moves the label's place on screen: its anchored position when it has a RectTransform
// (what places an interface part), else its local position.
#include <string>

#include "platform/engine/engine.hpp"

class KZ_AnimateTextOnChange : public engine::Component {
 public:
  bool changeColorOnChange = false;           // tint with `color` on every change
  bool changeColorToRedOnLowerValue = false;  // tint red when the number fell; overrides the above
  bool permanent = false;                     // the tint stays
  bool shake = false;                         // shake on every change
  bool shakeOnEnable = false;                 // shake once when started
  bool shakeOnColorChange = false;            // shake in every frame the colour changed
  float damageTime = 0.1f;                    // seconds one shake lasts
  float shakeRange = 20;                      // full width of the random offset on each axis
  engine::Color color{0, 0, 0, 0};

  // Starts one shake; shakes started meanwhile run side by side.
  void Shake();

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  engine::Routine ShakeNum();
  static float StringToFloat(const std::string& stringValue, float defaultValue);
  engine::Vec3 LocalPlace() const;
  void SetLocalPlace(engine::Vec3 place);
  void PutBack();

  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Animation> anim_;
  engine::Color defColor_;
  std::string oldText_;
  engine::Color oldColor_;
  engine::Vec3 orgPosition_;
  engine::Quat orgRotation_;
  int runningShakes_ = 0;
};
