#pragma once
// A button's plain scene change: the named scene replaces the current one at the end of the frame.
#include <string>

#include "platform/engine/engine.hpp"

class ChangeScene : public engine::Component {
 public:
  void LoadLevel(const std::string& levelName) { engine().LoadScene(levelName); }
};
