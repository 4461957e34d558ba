#pragma once
// The named objects content builds its scenes from: objects placed in a scene, children for the
// parts of one thing, renderers each in a material of their own, and interface parts that fill
// their parent.
#include <string>

#include "platform/engine/engine.hpp"

namespace content {

engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                          engine::Quat rotation = {});
// A child of `parent` at `localPosition`, in the parent's scene, for the parts of one thing.
engine::GameObject& PlaceChild(engine::GameObject& parent, const std::string& name,
                               engine::Vec3 localPosition, engine::Quat localRotation = {});
// A renderer of `shape` in a material of its own colour.
engine::MeshRenderer& Paint(engine::GameObject& object, engine::MeshRenderer::Shape shape,
                            engine::Color color, const std::string& materialName);
// An interface part covering its parent's whole rect.
engine::GameObject& Cover(engine::GameObject& parent, const std::string& name);

}  // namespace content
