#pragma once
// The one warning a stored value outside its range earns: once per key and run, however often the
// value is read, naming what it holds and what is used instead.
#include <string>
#include <string_view>

// True the first time `key` is reported in this run, for a warning of its own.
bool FirstStoredValueReport(std::string_view key);
// `kind` starts the line ("Option", "Best score"): Option "DrawDistance" holds 9000, outside its
// range; using 2000.
void WarnStoredValueOnce(std::string_view kind, std::string_view key, const std::string& stored,
                         const std::string& used);
