#include "platform/network/client/log_text.hpp"

namespace network {

std::string Masked(std::string_view text) {
  std::string masked;
  masked.reserve(text.size());
  for (const char c : text) masked += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return masked;
}

std::string Quoted(std::string_view text) { return "'" + Masked(text) + "'"; }

}  // namespace network
