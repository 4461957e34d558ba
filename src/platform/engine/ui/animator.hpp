#pragma once
// Which named state a piece of the interface (or anything else) is in, and the parameters that
// drive it. A data model: the code that animates reads the state, its time and the parameters;
// triggers stay set until that code consumes them.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/object.hpp"

namespace engine {

class Animator final : public Component {
 public:
  float speed = 1;  // multiplies how fast stateTime runs

  // Enters `state` from its start, even if already in it.
  void Play(std::string state);
  const std::string& currentState() const { return state_; }
  // Scaled seconds in the current state, times speed.
  float stateTime() const { return stateTime_; }

  // Parameters never set read as false / 0.
  void SetBool(std::string_view name, bool value) { Put(bools_, name, value); }
  bool GetBool(std::string_view name) const { return Read(bools_, name, false); }
  void SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
  float GetFloat(std::string_view name) const { return Read(floats_, name, 0.0f); }
  void SetTrigger(std::string_view name) { triggers_.emplace(name); }
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
  // True once per SetTrigger: reads the trigger and clears it.
  bool ConsumeTrigger(std::string_view name);

  void OnFrame() override;

 private:
  template <class V>
  using Table = std::map<std::string, V, std::less<>>;
  template <class V>
  static void Put(Table<V>& table, std::string_view name, V value) {
    table.insert_or_assign(std::string(name), value);
  }
  template <class V>
  static V Read(const Table<V>& table, std::string_view name, V fallback) {
    auto it = table.find(name);
    return it == table.end() ? fallback : it->second;
  }

  std::string state_;
  float stateTime_ = 0;
  Table<bool> bools_;
  Table<float> floats_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine
