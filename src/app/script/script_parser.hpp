#pragma once
// Script text to commands, before anything runs: one command a line, '#' starts a comment (outside
// quotes), blank lines are skipped, and an argument with spaces is written in double quotes (\" and
// \\ inside them stand for a quote and a backslash). docs/scripting.md lists the commands.
#include <optional>
#include <string>
#include <string_view>

#include "app/script/script.hpp"

namespace app::script {

struct ParseError {
  int line = 0;
  std::string reason;
};

struct ParseResult {
  Script script;
  std::optional<ParseError> error;  // the first bad line; the script is then incomplete
};

ParseResult ParseScript(std::string_view text, std::string file);

// Reads and parses the file; on failure returns nothing, with `error` as "FILE:LINE: reason" (or
// "FILE: reason" when the file cannot be read).
std::optional<Script> LoadScript(const std::string& path, std::string& error);

}  // namespace app::script
