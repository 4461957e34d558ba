/*
 * Builds the test car and finds its parts again. Build creates an inactive root, Dress hangs the
 * managers and their parts below it, and activating the root then lets the applier dress the
 * finished car from the store. The DressedCar methods look parts up by the object names Dress gave
 * them, so a name changed in one place must change in the other.
 */
#include "dressed_car_fixture.hpp"

#include "content/assets.hpp"

namespace customization_test {
namespace {

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& child = parent.engine().CreateObject(name, &parent.scene());
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

// Each renderer gets a material of its own, so painting one part cannot colour another through a
// shared one.
engine::MeshRenderer& Renderer(engine::GameObject& on, engine::Color color) {
  auto material = std::make_shared<engine::Material>(on.name());
  material->setColor(color);
  return on.AddComponent<engine::MeshRenderer>(engine::Primitive::Box({1, 1, 1}), std::move(material));
}

template <class Manager, class Part>
Manager& PartsUnder(engine::GameObject& root, const char* name, int count) {
  engine::GameObject& holder = Child(root, name);
  auto& manager = holder.AddComponent<Manager>();
  // Parts are created in position order, and that order is what Part and Shown count by: "Spoilers
  // 2" is position 2.
  for (int i = 0; i < count; ++i) Child(holder, std::string(name) + " " + std::to_string(i)).AddComponent<Part>();
  return manager;
}

}  // namespace

// The manager's name must be one Dress used and the position must be below its part count; the
// result of the search is used unchecked.
engine::GameObject& DressedCar::Part(const char* manager, int position) const {
  return root->transform().Find(manager)->GetChild(static_cast<size_t>(position))->gameObject();
}

std::string DressedCar::Shown(const char* manager) const {
  std::string shown;
  // Reads each part's own flag rather than its state in the hierarchy, so the answer is the same
  // while the root is switched off.
  for (engine::Transform* part : root->transform().Find(manager)->children())
    shown += part->gameObject().activeSelf() ? '1' : '0';
  return shown;
}

engine::MeshRenderer& DressedCar::SlotRenderer(int slot) const {
  engine::Transform* slotObject = root->transform().Find("Decals")->Find(kSlotNames[slot]);
  // The renderer sits on the slot's "Sticker" child, not on the slot, so the search has to go
  // downwards.
  return *slotObject->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

DressedCarTest::DressedCarTest() {
  content::RegisterAssets(e);
  nullMaterial = std::make_shared<engine::Material>("No Decal");
  nullMaterial->setColor(engine::Color::Clear());
  for (int i = 0; i < kDesigns; ++i) designs.push_back(std::make_shared<engine::Material>("Design " + std::to_string(i)));
}

DressedCar DressedCarTest::Build(const std::string& name, bool activate) {
  engine::GameObject& root = e.CreateObject(name);
  // Switched off before any component is added. Otherwise components would be enabled one by one
  // on a half-built car, and the applier would read the store before a test had its say.
  root.SetActive(false);
  DressedCar made = Dress(root, designs, nullMaterial);
  if (activate) root.SetActive(true);
  return made;
}

DressedCar Dress(engine::GameObject& root, const std::vector<std::shared_ptr<engine::Material>>& designs,
                 const std::shared_ptr<engine::Material>& nullMaterial) {
  DressedCar made;
  made.root = &root;
  made.car = &vehicle::BuildStandardCar(root);
  // The body comes with the standard car, so this must follow it. No ground is built here, and
  // with gravity the car would fall while frames run.
  root.GetComponent<engine::Rigidbody>()->setUseGravity(false);

  KZ_VehicleUpgrade_UpgradeManager::AddTo(Child(root, "Upgrades"));
  engine::GameObject& bodyObject = Child(root, "Body");
  made.body = &Renderer(bodyObject, {0.9f, 0.1f, 0.1f});
  engine::GameObject& paintHolder = Child(root, "Paint");
  KZ_VehicleUpgrade_PaintManager::AddTo(paintHolder).bodyRenderer = made.body;
  Child(root, "Wheels").AddComponent<KZ_VehicleUpgrade_WheelManager>();

  engine::GameObject& decals = Child(root, "Decals");
  auto& decalManager = decals.AddComponent<KZ_VehicleUpgrade_DecalManager>();
  decalManager.materials = designs;
  decalManager.nullMaterial = nullMaterial;
  // The slots are created in the order of kSlotNames, the same order in which SlotRenderer numbers
  // them.
  for (const char* slotName : kSlotNames) {
    engine::GameObject& slot = Child(decals, slotName);
    slot.AddComponent<KZ_VehicleUpgrade_Decal>();
    Renderer(Child(slot, "Sticker"), engine::Color::White());
  }

  PartsUnder<KZ_VehicleUpgrade_SpoilerManager, KZ_VehicleUpgrade_Spoiler>(root, "Spoilers", kSpoilers);
  auto& spoiler0 = *made.Part("Spoilers", 0).GetComponent<KZ_VehicleUpgrade_Spoiler>();
  // Only part 0 gets a renderer. It starts black, a colour the tests never paint, so any paint
  // that reaches it can be seen.
  made.spoilerBody = &Renderer(made.Part("Spoilers", 0), engine::Color::Black());
  spoiler0.bodyRenderer = made.spoilerBody;
  spoiler0.index = 0;
  PartsUnder<KZ_VehicleUpgrade_NeonManager, KZ_VehicleUpgrade_Neon>(root, "Neons", kNeons);
  PartsUnder<KZ_VehicleUpgrade_SirenManager, KZ_VehicleUpgrade_Siren>(root, "Sirens", kSirens);
  PartsUnder<KZ_VehicleUpgrade_BumperManager, KZ_VehicleUpgrade_Bumper>(root, "Bumpers", kBumpers);
  auto& bumper0 = *made.Part("Bumpers", 0).GetComponent<KZ_VehicleUpgrade_Bumper>();
  made.bumperBody = &Renderer(made.Part("Bumpers", 0), engine::Color::Black());
  bumper0.bodyRenderer = made.bumperBody;
  bumper0.index = 0;

  // Added last, when all the managers it works with are already below the root.
  made.applier = &KZ_ModApplier::AddTo(root);
  return made;
}

}  // namespace customization_test
