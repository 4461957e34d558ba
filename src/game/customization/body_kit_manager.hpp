#pragma once
// What the spoiler, neon, siren and bumper managers share. The parts are the manager's direct
// children, in the order of their part numbers, each carrying the part component of its kind; a
// part is shown by switching its object on. The manager hides them all when the car is created,
// shows the stored one when the car is enabled, and fits and stores a part when the shop asks.
// Part number -1 is none.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"

namespace customization {

template <class Part>
class BodyKitManager : public engine::Component {
 public:
  using Parts = std::vector<engine::Handle<Part>>;

  // Gathers the parts, then shows the stored one.
  void Initialize();
  // Hides every part and shows the stored one (the default while the key is absent).
  void CheckUpgrades();
  // Fits part `index` (-1: none) and stores the choice.
  void Upgrade(int32_t index);
  // Gathers the parts and hides them all; nothing is stored.
  void DisableAll();

  int32_t selectedIndex() const { return selectedIndex_; }

 protected:
  BodyKitManager(std::string_view storedKey, int32_t whileAbsent)
      : storedKey_(storedKey), whileAbsent_(whileAbsent), selectedIndex_(whileAbsent) {}
  // After a part has been fitted and before the choice is stored.
  virtual void OnFitted() {}

  const Parts& parts() const { return parts_; }
  Parts parts_;

 private:
  void Refresh();
  void Show(int32_t index);

  std::string_view storedKey_;
  int32_t whileAbsent_;
  int32_t selectedIndex_;
};

}  // namespace customization
