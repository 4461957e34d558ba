/*
 * Logs a bad stored value once per key, remembering the reported keys in an engine module.
 */
#include "game/profile/stored_value_warning.hpp"

#include <set>

#include "platform/engine/engine.hpp"

namespace {

// The keys already reported in this run.
struct ReportedStoredValues final : engine::Module {
  explicit ReportedStoredValues(engine::Engine&) {}
  std::set<std::string, std::less<>> keys;
};

}  // namespace

bool FirstStoredValueReport(std::string_view key) {
  // The second of insert's result is true only for a new key, so asking also marks the key as
  // reported.
  return engine::Engine::Current().Get<ReportedStoredValues>().keys.insert(std::string(key)).second;
}

void WarnStoredValueOnce(std::string_view kind, std::string_view key, const std::string& stored,
                         const std::string& used) {
  if (!FirstStoredValueReport(key)) return;
  engine::Log().Warning(std::string(kind) + " \"" + std::string(key) + "\" holds " + stored +
                        ", outside its range; using " + used);
}
