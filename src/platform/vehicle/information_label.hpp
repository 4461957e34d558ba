#pragma once
// A short status line on screen ("Joining Random Room"). The package owns it: the first Show makes
// a canvas with the label, kept across scene loads; the text clears itself after a while.
#include <string>
#include <string_view>

#include "platform/engine/object.hpp"

namespace engine {
class Text;
}

namespace vehicle {

class InformationLabel final : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3;

  // Shows `text` for `seconds` of unscaled time (0: until the next Show).
  static void Show(std::string_view text, float seconds = kShowSeconds);
  // The label's object and text, made on first use.
  static InformationLabel& Get();

  const std::string& text() const;
  engine::Text* label() const { return label_.get(); }

  void OnFrame() override;

 private:
  engine::Handle<engine::Text> label_;
  double hideAt_ = -1;  // unscaled time; negative: stays
};

}  // namespace vehicle
