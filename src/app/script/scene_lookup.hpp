#pragma once
// Finding the object a script names in the active scene, inactive objects included: by its path
// from the scene root with '/' between the names ("Race HUD/Safe Area/Gameplay Panel/Pause Button"), or by a
// name that only one object of the scene has. An index counting from 1 picks one of several objects
// of a name: among its siblings in a path ("Live Scores/Network Player Score[2]"), in hierarchy
// order for a name alone. What the active scene lacks is looked for among the objects kept across
// scene loads.
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app::script {

// Null, with `error` saying why: nothing by that path or name (for a path, where it leaves the
// tree, and whether it missed the scene root), too few objects for an index, or a name several
// objects share (the error lists their paths).
engine::GameObject* FindTarget(engine::Engine& engine, std::string_view target, std::string& error);

// The object's name, with its index when a sibling shares it: "Network Player Score[2]".
std::string StepOf(const engine::GameObject& object);
// "Root/Child/Object", each step as StepOf writes it: a path FindTarget finds the object by.
std::string PathOf(const engine::GameObject& object);

}  // namespace app::script
