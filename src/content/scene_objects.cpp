/*
 * Small builders that create named objects in a scene and hand back references for the caller to
 * fill in further. Cover builds on PlaceChild, which takes the engine and scene from the parent,
 * while Place uses the current engine.
 */
#include "content/scene_objects.hpp"

#include <memory>

namespace content {

engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                          engine::Quat rotation) {
  engine::GameObject& object = engine::Engine::Current().CreateObject(name, &scene);
  object.transform().SetPositionAndRotation(position, rotation);
  return object;
}

engine::GameObject& PlaceChild(engine::GameObject& parent, const std::string& name,
                               engine::Vec3 localPosition, engine::Quat localRotation) {
  engine::GameObject& child = parent.engine().CreateObject(name, &parent.scene());
  // Parented first, so the position and rotation set next are measured from the parent.
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(localPosition);
  child.transform().setLocalRotation(localRotation);
  return child;
}

engine::MeshRenderer& Paint(engine::GameObject& object, engine::MeshRenderer::Shape shape,
                            engine::Color color, const std::string& materialName) {
  // A new material on each call, so recolouring one object leaves the others alone.
  auto material = std::make_shared<engine::Material>(materialName);
  material->setColor(color);
  return object.AddComponent<engine::MeshRenderer>(std::move(shape), std::move(material));
}

engine::GameObject& Cover(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& part = PlaceChild(parent, name, {});
  auto& rect = part.AddComponent<engine::RectTransform>();
  // Anchors on the parent's opposite corners with no extra size: in an 800 by 600 parent the part
  // is 800 by 600.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return part;
}

}  // namespace content
