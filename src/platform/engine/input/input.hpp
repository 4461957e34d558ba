#pragma once
// Input: keys, mouse, touches and gamepads, the named-button map, and the input module with its device.
#include "platform/engine/input/gamepad_state.hpp"
#include "platform/engine/input/input_device.hpp"
#include "platform/engine/input/input_map.hpp"
#include "platform/engine/input/input_system.hpp"
#include "platform/engine/input/input_names.hpp"
#include "platform/engine/input/key_code.hpp"
#include "platform/engine/input/key_names.hpp"
#include "platform/engine/input/null_input_device.hpp"
#include "platform/engine/input/touch.hpp"
