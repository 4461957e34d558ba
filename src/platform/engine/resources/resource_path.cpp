/*
 * Checks a path's text alone, without touching the file system, and returns the first reason
 * against it. The reasons are string literals, so the returned views stay valid.
 */
#include "platform/engine/resources/resource_path.hpp"

namespace engine {

std::optional<std::string_view> ResourcePathProblem(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.front() == '/') return "it is absolute";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (path.find('\0') != std::string_view::npos) return "it contains a NUL character";
  size_t start = 0;
  while (true) {
    const size_t end = path.find('/', start);
    const std::string_view component = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (component.empty()) return "it has an empty component";
    if (component == "." || component == "..") return "it has a \".\" or \"..\" component";
    if (end == std::string_view::npos) return std::nullopt;
    // "Cars/" has its slash at 4, so start becomes 5, the end of the text, and the last component
    // is empty: a trailing slash is refused.
    start = end + 1;
  }
}

}  // namespace engine
