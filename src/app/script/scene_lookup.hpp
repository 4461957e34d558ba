#pragma once
// Finding the object a script names in the active scene, inactive objects included: by its path
// from the scene root with '/' between the names ("Race HUD/Gameplay Panel/Pause Button"), or by a
// name that only one object of the scene has. What the active scene lacks is looked for among the
// objects kept across scene loads.
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app::script {

// Null, with `error` saying why: nothing by that path or name, or a name several objects share
// (the error lists their paths).
engine::GameObject* FindTarget(engine::Engine& engine, std::string_view target, std::string& error);

// "Root/Child/Object".
std::string PathOf(const engine::GameObject& object);

}  // namespace app::script
