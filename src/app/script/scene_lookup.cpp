#include "app/script/scene_lookup.hpp"

#include <optional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/settings/parse_number.hpp"

namespace app::script {
namespace {

constexpr char kSeparator = '/';

// One step of a target: a name, and which of the objects of that name it means (counting from 1),
// when it says: "Network Player Score[2]".
struct Step {
  std::string_view name;
  std::optional<size_t> index;
};

Step ReadStep(std::string_view text) {
  const size_t open = text.rfind('[');
  if (open == std::string_view::npos || open == 0 || text.back() != ']') return {text, std::nullopt};
  const auto index = settings::ParseWhole<size_t>(text.substr(open + 1, text.size() - open - 2));
  if (!index || *index == 0) return {text, std::nullopt};
  return {text.substr(0, open), index};
}

std::vector<Step> ReadSteps(std::string_view target) {
  std::vector<Step> steps;
  for (size_t start = 0;;) {
    const size_t cut = target.find(kSeparator, start);
    steps.push_back(ReadStep(target.substr(start, cut == std::string_view::npos ? cut : cut - start)));
    if (cut == std::string_view::npos) return steps;
    start = cut + 1;
  }
}

std::string Shown(const Step& step) {
  std::string text(step.name);
  if (step.index) text += "[" + std::to_string(*step.index) + "]";
  return text;
}

// An object destroyed this frame is still in the tree until the frame ends; a list that rebuilds its
// rows then holds the old row and its new copy under one name, and a script means the one that stays.
bool Going(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

std::vector<engine::Transform*> Roots(engine::Scene& scene) {
  std::vector<engine::Transform*> roots;
  for (engine::GameObject* root : scene.rootObjects()) roots.push_back(&root->transform());
  return roots;
}

// The live objects among `among` with that name, in sibling order.
std::vector<engine::GameObject*> NamedAmong(const std::vector<engine::Transform*>& among, std::string_view name) {
  std::vector<engine::GameObject*> found;
  for (engine::Transform* t : among)
    if (t->gameObject().name() == name && !Going(t->gameObject())) found.push_back(&t->gameObject());
  return found;
}

// Every live object of the scene with that name, in hierarchy order.
std::vector<engine::GameObject*> NamedInScene(engine::Scene& scene, std::string_view name) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* root : scene.rootObjects())
    root->VisitDepthFirst(true, [&](const engine::GameObject& go) {
      if (go.name() == name && !Going(go)) found.push_back(const_cast<engine::GameObject*>(&go));
      return true;
    });
  return found;
}

std::string PathList(const std::vector<engine::GameObject*>& objects) {
  std::string list;
  for (size_t i = 0; i < objects.size(); ++i) list += (i ? ", \"" : "\"") + PathOf(*objects[i]) + "\"";
  return list;
}

std::string NameList(const std::vector<engine::Transform*>& objects) {
  std::string list;
  for (const engine::Transform* t : objects) list += (list.empty() ? "'" : ", '") + t->gameObject().name() + "'";
  return list.empty() ? "none" : list;
}

// Why a target finds nothing, as the error says it: "no object 'X' in scene 'S'", and what follows.
std::string NoObject(std::string_view target, const std::string& where, const std::string& why) {
  return "no object '" + std::string(target) + "'" + where + (why.empty() ? "" : ": " + why);
}

// The one object `step` picks among `candidates` (all of its name, at least one), or null with the
// error: too few of them for its index, or several and no index. `shown` is the target up to `step`.
engine::GameObject* Pick(const std::vector<engine::GameObject*>& candidates, const Step& step,
                         const std::string& shown, const std::string& where, std::string& error) {
  if (step.index) {
    if (*step.index <= candidates.size()) return candidates[*step.index - 1];
    error = NoObject(shown, where,
                     std::string(candidates.size() == 1 ? "there is " : "there are ") + std::to_string(candidates.size()) +
                         " named '" + std::string(step.name) + "', not " + std::to_string(*step.index));
    return nullptr;
  }
  if (candidates.size() == 1) return candidates.front();
  error = "'" + shown + "' names " + std::to_string(candidates.size()) + " objects" + where +
          "; use a path, or an index: " + PathList(candidates);
  return nullptr;
}

// Follows a path from the scene's roots, or says where it leaves the tree.
engine::GameObject* ByPath(engine::Scene& scene, std::string_view target, const std::vector<Step>& steps,
                           const std::string& where, std::string& error) {
  std::vector<engine::Transform*> level = Roots(scene);
  engine::GameObject* at = nullptr;
  std::string walked;
  for (const Step& step : steps) {
    const std::vector<engine::GameObject*> named = NamedAmong(level, step.name);
    if (named.empty() && walked.empty()) {
      // The commonest slip: a path from some panel down rather than from the root.
      std::string why = "a path starts at the scene root, and no root object is named '" + std::string(step.name) +
                        "' (the roots are " + NameList(level) + ")";
      if (const auto elsewhere = NamedInScene(scene, step.name); !elsewhere.empty())
        why += "; '" + std::string(step.name) + "' is at " + PathList(elsewhere);
      error = NoObject(target, where, why);
      return nullptr;
    }
    if (named.empty()) {
      error = NoObject(target, where,
                       "'" + walked + "' has no child '" + std::string(step.name) + "' (its children are " +
                           NameList(level) + ")");
      return nullptr;
    }
    const std::string shown = walked + (walked.empty() ? "" : "/") + std::string(step.name);
    if (!(at = Pick(named, step, shown, where, error))) return nullptr;
    walked += (walked.empty() ? "" : "/") + Shown(step);
    level = at->transform().children();
  }
  return at;
}

engine::GameObject* ByName(engine::Scene& scene, std::string_view target, const Step& step,
                           const std::string& where, std::string& error) {
  const std::vector<engine::GameObject*> named = NamedInScene(scene, step.name);
  if (named.empty()) {
    error = NoObject(target, where, "");
    return nullptr;
  }
  return Pick(named, step, std::string(step.name), where, error);
}

}  // namespace

std::string StepOf(const engine::GameObject& object) {
  const engine::Transform* parent = object.transform().parent();
  const std::vector<engine::GameObject*> alike =
      NamedAmong(parent ? parent->children() : Roots(object.scene()), object.name());
  for (size_t i = 0; alike.size() > 1 && i < alike.size(); ++i)
    if (alike[i] == &object) return object.name() + "[" + std::to_string(i + 1) + "]";
  return object.name();
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = StepOf(object);
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = StepOf(t->gameObject()) + kSeparator + path;
  return path;
}

engine::GameObject* FindTarget(engine::Engine& engine, std::string_view target, std::string& error) {
  const std::vector<Step> steps = ReadSteps(target);
  const auto find = [&](engine::Scene& in, std::string& why) {
    const std::string where = " in scene '" + in.name() + "'";
    return steps.size() > 1 ? ByPath(in, target, steps, where, why) : ByName(in, target, steps.front(), where, why);
  };
  if (engine::GameObject* found = find(engine.activeScene(), error)) return found;
  // What the active scene lacks may be kept across loads: a notice shown over every scene.
  std::string kept;
  if (engine::GameObject* found = find(engine.keepAliveScene(), kept)) {
    error.clear();
    return found;
  }
  return nullptr;
}

}  // namespace app::script
