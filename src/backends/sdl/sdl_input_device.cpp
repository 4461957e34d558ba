/*
 * Feeds the session's SDL events into an input state, from which the engine takes a snapshot at
 * each Poll. Handle sorts events by type; positions are converted to engine pixels, keys and
 * controls to engine names, and fingers and pads to the small numbers the state uses. Two tables
 * carry identity between events: `fingers_` for touches that are down and `pads_` for open
 * controllers. The device owns those controllers and closes them on removal or in its destructor.
 */
#include "backends/sdl/sdl_input_device.hpp"

#include <algorithm>

#include "backends/sdl/gamepad_map.hpp"
#include "backends/sdl/key_map.hpp"
#include "backends/sdl/screen_position.hpp"
#include "platform/engine/log.hpp"

namespace backends {

SdlInputDevice::SdlInputDevice(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {
  subscription_ = session_->events.Subscribe([this](const SDL_Event& event) { Handle(event); });
  // SDL sends SDL_TEXTINPUT events only while text input is on.
  SDL_StartTextInput();
}

// The subscribed callback holds `this`, so it must be removed before the object goes.
SdlInputDevice::~SdlInputDevice() {
  session_->events.Unsubscribe(subscription_);
  for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

// Pumping comes first, so that events arriving now are in the snapshot being returned.
engine::InputSnapshot SdlInputDevice::Poll() {
  session_->PumpEvents();
  return state_.Poll();
}

void SdlInputDevice::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      state_.Type(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      state_.MovePointer(PointerPosition(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Moved before the button changes, so the press or release counts at the place of the click.
      state_.MovePointer(PointerPosition(event.button.x, event.button.y));
      if (auto button = MouseButtonFromSdl(event.button.button)) {
        if (event.type == SDL_MOUSEBUTTONDOWN)
          state_.PressPointer(*button);
        else
          state_.ReleasePointer(*button);
      }
      break;
    case SDL_MOUSEWHEEL: {
      // Flipped means the system has reversed the wheel's values; the factor of -1 turns them
      // back.
      const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      state_.Scroll(engine::Vec2{event.wheel.preciseX, event.wheel.preciseY} * direction);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; in the other controller events it is an instance
      // id.
      OpenPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
      const char* name = GamepadAxisName(axis);
      // Events from a pad that is not open, or for an axis without an engine name, are dropped.
      if (Pad* pad = FindPad(event.caxis.which); pad && name)
        state_.SetGamepadAxis(pad->engineId, name, GamepadAxisValue(axis, event.caxis.value));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = GamepadButtonName(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (Pad* pad = FindPad(event.cbutton.which); pad && name)
        state_.SetGamepadButton(pad->engineId, name, event.cbutton.state == SDL_PRESSED);
      break;
    }
    default:
      break;
  }
}

void SdlInputDevice::HandleKey(const SDL_KeyboardEvent& key) {
  // Repeats of a held key are ignored, so holding it counts as one press.
  if (key.repeat) return;
  const engine::KeyCode code = KeyFromSdl(key.keysym.sym);
  // Releases are passed on before the shortcut test. If Enter goes down alone and Alt joins it,
  // letting go of Enter must still release it.
  if (key.type == SDL_KEYUP) {
    state_.ReleaseKey(code);
    return;
  }
  // The window takes its own shortcut; Alt+Enter must not also press Submit.
  if (!IsFullScreenShortcut(key.keysym.sym, key.keysym.mod)) state_.PressKey(code);
}

void SdlInputDevice::HandleFinger(const SDL_TouchFingerEvent& finger) {
  const int number = FingerNumber(finger.touchId, finger.fingerId);
  if (finger.type == SDL_FINGERUP) {
    state_.LiftTouch(number);
    // Forgetting the finger frees its number for the next touch, so this comes after the lift that
    // uses it.
    fingers_.erase({finger.touchId, finger.fingerId});
    return;
  }
  // SDL gives 0..1 across the window; the engine wants its pixels.
  const PixelSize size = session_->pixelSize();
  // Scaling by size - 1 keeps the far edge inside the window: at 1920 pixels wide, 1.0 gives 1919,
  // not 1920.
  const engine::Vec2 topLeft{finger.x * static_cast<float>(size.width - 1),
                             finger.y * static_cast<float>(size.height - 1)};
  state_.Touch(number, FlipToBottomLeft(topLeft, size.height));
}

// Gives a finger the same number for as long as it is down, and a new finger the lowest free one.
// With 0, 1 and 2 down, lifting 1 means the next finger becomes 1 while 2 keeps its number.
int SdlInputDevice::FingerNumber(SDL_TouchID touch, SDL_FingerID finger) {
  if (auto it = fingers_.find({touch, finger}); it != fingers_.end()) return it->second;
  int number = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == number; }))
    ++number;
  fingers_[{touch, finger}] = number;
  return number;
}

// SDL reports the mouse in window points, which can be larger than pixels. At 2 pixels a point and
// a height of 1600, (100, 50) becomes (200, 100) and then (200, 1499) from the bottom.
engine::Vec2 SdlInputDevice::PointerPosition(Sint32 x, Sint32 y) const {
  const engine::Vec2 scale = session_->pixelsPerPoint();
  const engine::Vec2 pixels{static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
  return FlipToBottomLeft(pixels, session_->pixelSize().height);
}

void SdlInputDevice::OpenPad(int deviceIndex) {
  // SDL announces the pads already plugged in at start-up too; each is opened once.
  if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    engine::Log().Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // SDL may have no name for a controller and return null.
  const char* name = SDL_GameControllerName(controller);
  Pad pad{controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), 0};
  pad.engineId = state_.ConnectGamepad(name ? name : "Game controller");
  pads_.push_back(pad);
}

void SdlInputDevice::ClosePad(SDL_JoystickID instance) {
  Pad* pad = FindPad(instance);
  if (!pad) return;
  state_.DisconnectGamepad(pad->engineId);
  SDL_GameControllerClose(pad->controller);
  // Comes last, because `pad` points into this vector and is no longer valid after the erase.
  std::erase_if(pads_, [&](const Pad& p) { return p.instance == instance; });
}

// The pointer lasts only until `pads_` next grows or shrinks, so it must not be kept between
// events.
SdlInputDevice::Pad* SdlInputDevice::FindPad(SDL_JoystickID instance) {
  for (Pad& pad : pads_)
    if (pad.instance == instance) return &pad;
  return nullptr;
}

}  // namespace backends
