/*
 * Checks addresses by scanning their characters, without building a parsed form. IsWebUrl takes
 * the scheme from UrlScheme, looks at the start of the host, then has HasOnlyUrlCharacters scan
 * the whole address. UrlForLog accepts any bytes, so refused addresses can be logged too.
 */
#include "platform/engine/web/url.hpp"

#include <cctype>
#include <cstdio>

namespace engine {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsAddressCharacter(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
  return kAllowed.find(c) != std::string_view::npos;
}

}  // namespace

std::string UrlScheme(std::string_view url) {
  if (url.empty() || !IsAlpha(url[0])) return {};
  for (size_t i = 1; i < url.size(); ++i) {
    const char c = url[i];
    if (c == ':') {
      std::string scheme(url.substr(0, i));
      for (char& s : scheme) s = static_cast<char>(std::tolower(static_cast<unsigned char>(s)));
      return scheme;
    }
    // A slash before any colon ends the search, so "host/a:b" has no scheme.
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return {};
}

bool HasOnlyUrlCharacters(std::string_view url) {
  for (size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%') {
      // Both digits must lie inside the text: "a%41" passes, while "a%4" ends too early.
      if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) return false;
      i += 2;
    } else if (!IsAddressCharacter(url[i])) {
      return false;
    }
  }
  return true;
}

bool IsWebUrl(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https") return false;
  // A non-empty scheme means a colon follows it, so skipping one more character stays in range.
  const std::string_view rest = url.substr(scheme.size() + 1);
  if (rest.size() < 3 || rest.substr(0, 2) != "//") return false;
  const char hostStart = rest[2];
  return hostStart != '/' && hostStart != '?' && hostStart != '#' && HasOnlyUrlCharacters(url);
}

std::string UrlForLog(std::string_view url) {
  constexpr size_t kMaxShown = 200;
  std::string out;
  for (size_t i = 0; i < url.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // Room for a backslash, an x, two hex digits and the terminator; a newline becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  if (url.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace engine
