/*
 * Trims a typed name, checks the trimmed form and turns each kind of refusal into the string-table
 * key of the given field.
 */
#include "game/multiplayer/lobby_names.hpp"

namespace lobby_names {

std::optional<std::string> Checked(std::string_view typed, const NameField& field, localization::Words& why) {
  const std::string_view name = net::TrimmedName(typed);
  switch (net::CheckName(name, field.maxCharacters)) {
    // `name` is only a view, so the result gets its own copy; `why` stays untouched on success.
    case net::NameProblem::None: return std::string(name);
    case net::NameProblem::Empty: why = {field.empty}; break;
    case net::NameProblem::NotText: why = {field.notText}; break;
    case net::NameProblem::Control: why = {field.control}; break;
    case net::NameProblem::TooLong: why = {field.tooLong, {std::to_string(field.maxCharacters)}}; break;
  }
  return std::nullopt;
}

}  // namespace lobby_names
