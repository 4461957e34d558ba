#pragma once
// The display area: screen, quality levels, application services and the window seam.
#include "platform/engine/display/application.hpp"
#include "platform/engine/display/display_system.hpp"
#include "platform/engine/display/quality_settings.hpp"
#include "platform/engine/display/screen.hpp"
#include "platform/engine/display/system_url_opener.hpp"
#include "platform/engine/display/url_opener.hpp"
#include "platform/engine/display/window_device.hpp"
