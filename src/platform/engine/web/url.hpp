#pragma once
// Checks on addresses that come from outside (settings, servers, players) before anything uses them.
#include <string>
#include <string_view>

namespace engine {

// The scheme of an absolute address in lower case ("https"), or empty when it has none.
std::string UrlScheme(std::string_view url);

// True when every character is one an address may hold (RFC 3986) and every % starts a whole
// escape. Spaces, control characters, quotes, backticks, pipes and angle brackets all fail.
bool HasOnlyUrlCharacters(std::string_view url);

// True for "http://host..." or "https://host..." with a non-empty host and only address characters.
bool IsWebUrl(std::string_view url);

// The address made safe to write in a log line: non-printable bytes escaped, long ones cut.
std::string UrlForLog(std::string_view url);

}  // namespace engine
