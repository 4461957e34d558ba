#pragma once
// Comparing what a script wanted with what the game holds, and writing either in a message.
#include <string>
#include <vector>

#include "app/script/script.hpp"

namespace app::script {

// Numbers compare by value with any operator; on/off values and texts only by = and !=. Values of
// different kinds are never equal.
bool Holds(const Value& found, Compare op, const Value& wanted);

// 12, 0.25, true, "text".
std::string Describe(const Value& value);
// "one", "two" (or "none").
std::string Describe(const std::vector<std::string>& texts);
const char* OperatorText(Compare op);

}  // namespace app::script
