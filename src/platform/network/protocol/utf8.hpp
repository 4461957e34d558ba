#pragma once
// Text on the wire must be well-formed UTF-8, so the relay never forwards bytes a client cannot show.
#include <string_view>

namespace net {

// Rejects overlong forms, surrogates and code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace net
