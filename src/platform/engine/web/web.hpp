#pragma once
// The web area: GET requests, the web module and its transport seam, address checks.
#include "platform/engine/web/curl_transport.hpp"
#include "platform/engine/web/url.hpp"
#include "platform/engine/web/web_request.hpp"
#include "platform/engine/web/web_system.hpp"
#include "platform/engine/web/web_transport.hpp"
