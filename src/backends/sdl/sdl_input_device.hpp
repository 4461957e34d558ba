#pragma once
// Keyboard, mouse, touch, typed text and game controllers from SDL. Events change a scripted
// device's state as they arrive, so the engine's rules for a press and release between two polls
// (held for one poll) hold for real input too; a poll pumps SDL's queue first. Controllers come
// and go with SDL's hot-plug events.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/input/input_device.hpp"
#include "platform/engine/input/null_input_device.hpp"

namespace backends {

class SdlInputDevice final : public engine::InputDevice {
 public:
  explicit SdlInputDevice(std::shared_ptr<SdlSession> session);
  ~SdlInputDevice() override;
  SdlInputDevice(const SdlInputDevice&) = delete;
  SdlInputDevice& operator=(const SdlInputDevice&) = delete;

  engine::InputSnapshot Poll() override;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = 0;
    int engineId = 0;
  };

  void Handle(const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  engine::Vec2 PointerPosition(Sint32 x, Sint32 y) const;
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID instance);
  Pad* FindPad(SDL_JoystickID instance);
  // Fingers get the smallest free number, as phones number them.
  int FingerNumber(SDL_TouchID touch, SDL_FingerID finger);

  std::shared_ptr<SdlSession> session_;
  engine::SubscriptionId subscription_ = 0;
  engine::NullInputDevice state_;
  std::vector<Pad> pads_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace backends
