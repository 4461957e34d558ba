/*
 * Keeps two looks of a car: the captured one, read from its own managers and keys for sending, and
 * the received one in the N_ fields, which DressFromReceived puts on. The player's own car is
 * restored by its managers in OnEnabled and then captured. On a remote copy OnSerializeView fills
 * the received look and OnPhysicsStep dresses the car from it. Wear takes the same dressing path
 * with a look handed in directly. A part, wheel or design of -1 is left alone when dressing.
 */
#include "game/customization/KZ_ModApplier.hpp"

#include <algorithm>
#include <string>

#include "game/customization/material_slot.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace {

// The received paint that stands for "nothing received": the initial value, alpha 0.
constexpr engine::Color kNoPaint{1, 1, 1, 0};

// The position of the last direct child of `manager` whose own active flag is set, or `current`.
int32_t LastShownPart(const engine::Component& manager, int32_t current) {
  const auto& children = manager.transform().children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->gameObject().activeSelf()) current = static_cast<int32_t>(i);
  return current;
}

// Received numbers can be negative, so the sign is tested before the cast to size_t.
bool Fits(int32_t position, size_t count) { return position >= 0 && static_cast<size_t>(position) < count; }

// The paint components that show the body: on active objects, with a renderer.
template <class Visit>
void ForEachShownPaint(KZ_VehicleUpgrade_PaintManager& manager, Visit visit) {
  for (KZ_VehicleUpgrade_Paint* paint : manager.gameObject().GetComponentsInChildren<KZ_VehicleUpgrade_Paint>())
    if (engine::MeshRenderer* renderer = paint->bodyRenderer.get()) visit(*paint, *renderer);
}

}  // namespace

KZ_ModApplier& KZ_ModApplier::AddTo(engine::GameObject& car) {
  // The scorer comes first because its network view must be on the car before this component's
  // OnCreated looks for one to observe.
  KZ_PlayerManager::AddTo(car);
  if (auto* existing = car.GetComponent<KZ_ModApplier>()) return *existing;
  return car.AddComponent<KZ_ModApplier>();
}

KZ_ModApplier::Look KZ_ModApplier::Captured() const {
  return {spoilerIndex, bumperIndex, neonIndex, sirenIndex, paint, wheelIndex,
          {decal_FIndex, decal_BIndex, decal_LIndex, decal_RIndex}};
}

KZ_ModApplier::Look KZ_ModApplier::Received() const {
  return {N_spoilerIndex, N_bumperIndex, N_neonIndex, N_sirenIndex, N_paint, N_wheelIndex,
          {N_decal_FIndex, N_decal_BIndex, N_decal_LIndex, N_decal_RIndex}};
}

void KZ_ModApplier::Receive(const Look& look) {
  N_spoilerIndex = look.spoiler;
  N_bumperIndex = look.bumper;
  N_neonIndex = look.neon;
  N_sirenIndex = look.siren;
  N_paint = {look.paint.r, look.paint.g, look.paint.b, N_paint.a};
  N_wheelIndex = look.wheel;
  N_decal_FIndex = look.decals[0];
  N_decal_BIndex = look.decals[1];
  N_decal_LIndex = look.decals[2];
  N_decal_RIndex = look.decals[3];
}

// Ownership counts only inside a connected room. Offline, or without a view, the car is treated as
// the player's own and dressed from the store.
bool KZ_ModApplier::IsRemoteCopy() const {
  const network::NetworkView* view = view_.get();
  if (!view) return false;
  const network::NetworkClient& client = view->client();
  return client.isConnectedAndReady() && client.inRoom() && !view->isOwnerLocal();
}

void KZ_ModApplier::OnCreated() {
  // These five kinds start hidden, so a remote copy shows none of them until values arrive, and
  // DressFromReceived only has to switch parts on.
  if (auto* m = spoilerManager()) m->DisableAll();
  if (auto* m = neonManager()) m->DisableAll();
  if (auto* m = sirenManager()) m->DisableAll();
  if (auto* m = decalManager()) m->DisableAll();
  if (auto* m = bumperManager()) m->DisableAll();
  view_ = GetComponent<network::NetworkView>();
  if (view_) view_->Observe(*this);
}

void KZ_ModApplier::OnEnabled() {
  // Remote copies subscribe too and the handler turns them away, since IsRemoteCopy depends on the
  // connection at that moment and its answer can change while the car stays enabled.
  vehicle::VehicleCustomizer::onLoadStats.Subscribe(this, &KZ_ModApplier::VehicleCustomizer_OnLoadStats);
  if (IsRemoteCopy()) return;
  if (auto* m = spoilerManager()) m->Initialize();
  if (auto* m = bumperManager()) m->Initialize();
  if (auto* m = sirenManager()) m->Initialize();
  if (auto* m = neonManager()) m->Initialize();
  if (auto* m = wheelManager()) m->Initialize();
  if (auto* m = paintManager()) m->Initialize();
  if (auto* m = upgradeManager()) m->Initialize();
  if (auto* m = decalManager()) m->Initialize();
  // Runs last, because it reads the parts, paint and decals that the managers have just put on.
  Capture();
}

void KZ_ModApplier::OnDisabled() {
  vehicle::VehicleCustomizer::onLoadStats.Unsubscribe(this, &KZ_ModApplier::VehicleCustomizer_OnLoadStats);
}

void KZ_ModApplier::VehicleCustomizer_OnLoadStats(vehicle::VehicleController& car) {
  // The event is static and shared between cars, so a call about another car's controller is
  // ignored.
  if (&car != GetComponent<vehicle::VehicleController>() || IsRemoteCopy()) return;
  if (auto* m = upgradeManager()) m->Initialize();
  if (auto* m = wheelManager()) m->Initialize();
  if (auto* m = paintManager()) m->Initialize();
}

void KZ_ModApplier::Capture() {
  // The current number is passed as the fallback, so a kind with no part showing keeps the number
  // it had, -1 at first.
  if (auto* m = spoilerManager()) spoilerIndex = LastShownPart(*m, spoilerIndex);
  if (auto* m = bumperManager()) bumperIndex = LastShownPart(*m, bumperIndex);
  if (auto* m = neonManager()) neonIndex = LastShownPart(*m, neonIndex);
  if (auto* m = sirenManager()) sirenIndex = LastShownPart(*m, sirenIndex);
  if (auto* m = paintManager())
    ForEachShownPaint(*m, [&](const KZ_VehicleUpgrade_Paint& p, const engine::MeshRenderer& renderer) {
      // Each paint with a readable colour overwrites the one before, so the last wins.
      if (auto shown = customization::MaterialColor(renderer, p.index)) paint = *shown;
    });
  // The wheel comes from the stored key, not from the model. A car without the key sends -1, and
  // copies then keep their own wheels.
  wheelIndex = engine().preferences().GetInt(mod_keys::PerCar(objectName(), mod_keys::kSelectedWheel), -1);
  if (auto* m = decalManager()) {
    // Slots 0 to 3 are F, B, L, R here and in Captured, Receive and DressFromReceived; changing
    // the order in one place would put designs on the wrong slots.
    int32_t* captured[] = {&decal_FIndex, &decal_BIndex, &decal_LIndex, &decal_RIndex};
    for (size_t s = 0; s < std::size(captured) && s < m->decal.size(); ++s)
      if (m->decal[s]) *captured[s] = m->decal[s]->lastSelected;
  }
}

// Starts from -1 where Capture keeps earlier numbers, so the parts reported are those visible now.
KZ_ModApplier::Look KZ_ModApplier::Shown() {
  Look shown;
  if (auto* m = spoilerManager()) shown.spoiler = LastShownPart(*m, -1);
  if (auto* m = bumperManager()) shown.bumper = LastShownPart(*m, -1);
  if (auto* m = neonManager()) shown.neon = LastShownPart(*m, -1);
  if (auto* m = sirenManager()) shown.siren = LastShownPart(*m, -1);
  bool painted = false;
  if (auto* m = paintManager())
    ForEachShownPaint(*m, [&](const KZ_VehicleUpgrade_Paint& p, const engine::MeshRenderer& renderer) {
      // Only the first shown paint counts, even when its material yields no colour; the look then
      // keeps its default paint.
      if (auto colour = customization::MaterialColor(renderer, p.index); colour && !painted) shown.paint = *colour;
      painted = true;
    });
  const vehicle::VehicleController* car = GetComponent<vehicle::VehicleController>();
  const engine::GameObject* model = car && !car->wheels().empty() ? car->wheels().front()->wheelModel() : nullptr;
  // The wheel is recognised by comparing model names with the first wheel of the car; if two
  // catalogue entries share a name, the later one is reported.
  if (const auto catalogue = KZ_SelectableWheels::Instance(); catalogue && model)
    for (size_t i = 0; i < catalogue->wheels.size(); ++i)
      if (catalogue->wheels[i].wheel->name() == model->name()) shown.wheel = static_cast<int32_t>(i);
  if (auto* m = decalManager())
    for (size_t s = 0; s < shown.decals.size() && s < m->decal.size(); ++s) {
      const engine::MeshRenderer* renderer = m->decal[s] ? m->decal[s]->decalRenderer() : nullptr;
      const auto& designs = m->materials;
      // A design's number is the position of the slot's shared material in the list; a material
      // outside the list leaves -1.
      const auto found = renderer ? std::find(designs.begin(), designs.end(), renderer->sharedMaterial()) : designs.end();
      if (found != designs.end()) shown.decals[s] = static_cast<int32_t>(found - designs.begin());
    }
  return shown;
}

// Waits for received_, because until the first update the N_ fields hold only defaults, and
// dressing from those would set initialized and shut out the real values.
void KZ_ModApplier::OnPhysicsStep() {
  // Once dressed, a copy costs this one test per step.
  if (initialized || !received_ || !IsRemoteCopy()) return;
  DressFromReceived();
  initialized = true;
}

void KZ_ModApplier::Wear(const Look& look) {
  // Dressing never hides a part: with spoiler 1 showing and a look asking for 2, both would be
  // visible without this.
  if (auto* m = spoilerManager()) m->DisableAll();
  if (auto* m = neonManager()) m->DisableAll();
  if (auto* m = sirenManager()) m->DisableAll();
  if (auto* m = decalManager()) m->DisableAll();
  if (auto* m = bumperManager()) m->DisableAll();
  Receive(look);
  DressFromReceived();
  initialized = true;
}

void KZ_ModApplier::DressFromReceived() {
  auto showPart = [&](engine::Component* manager, int32_t position, const char* what) {
    // A missing manager or -1 passes silently. With four children, 3 shows the last one, while 4
    // is reported and left out.
    if (!manager || position == -1) return;
    if (!Fits(position, manager->transform().childCount())) return Unshowable(what, position);
    manager->transform().GetChild(static_cast<size_t>(position))->gameObject().SetActive(true);
  };
  showPart(spoilerManager(), N_spoilerIndex, "spoiler");
  showPart(bumperManager(), N_bumperIndex, "bumper");
  showPart(neonManager(), N_neonIndex, "neon");
  showPart(sirenManager(), N_sirenIndex, "siren");

  // Untouched received paint equals kNoPaint, and the body then keeps its colour.
  if (auto* m = paintManager(); m && !engine::SameColor(N_paint, kNoPaint))
    ForEachShownPaint(*m, [&](const KZ_VehicleUpgrade_Paint& p, engine::MeshRenderer& renderer) {
      customization::SetMaterialColor(renderer, p.index, N_paint);
    });

  // The wheel is fitted by the condition itself: FitCatalogueWheel runs only when the tests before
  // it pass, and its failure leads to the warning.
  if (vehicle::VehicleController* car = GetComponent<vehicle::VehicleController>();
      wheelManager() && car && N_wheelIndex != -1 && !customization::FitCatalogueWheel(*car, N_wheelIndex))
    Unshowable("wheel", N_wheelIndex);

  if (auto* m = decalManager()) {
    const int32_t designs[] = {N_decal_FIndex, N_decal_BIndex, N_decal_LIndex, N_decal_RIndex};
    for (size_t s = 0; s < std::size(designs); ++s) {
      const int32_t design = designs[s];
      if (design == -1) continue;
      auto material = m->Design(design);
      if (s >= m->decal.size() || !m->decal[s] || !material) {
        Unshowable("decal design", design);
        // One unusable slot does not stop the slots after it from being dressed.
        continue;
      }
      m->selectedIndex = static_cast<int32_t>(s);
      m->decal[s]->lastSelected = design;
      // Shown without saving, because a look from another player or a rival must not replace the
      // design stored on this device.
      m->decal[s]->ShowWithoutSave(std::move(material));
    }
  }
}

void KZ_ModApplier::Unshowable(const char* what, int32_t value) {
  // A look with both a bad spoiler and a bad wheel logs only the spoiler, which is tried first.
  if (warnedUnshowable_) return;
  warnedUnshowable_ = true;
  engine::Log().Warning("KZ_ModApplier on '" + objectName() + "': received " + what + " " +
                        std::to_string(value) + " that this car cannot show; it is left out");
}

void KZ_ModApplier::OnSerializeView(network::Stream& stream, const network::MessageInfo&) {
  if (stream.isWriting()) {
    // The values carry no labels, so the reading half below must match this order and these types:
    // four int32, three floats, five int32.
    for (int32_t v : {spoilerIndex, bumperIndex, neonIndex, sirenIndex}) stream.Write(v);
    for (float v : {paint.r, paint.g, paint.b}) stream.Write(v);
    for (int32_t v : {wheelIndex, decal_FIndex, decal_BIndex, decal_LIndex, decal_RIndex}) stream.Write(v);
    return;
  }
  // Reads into a local look, as a failure half way would otherwise mix new parts with old paint.
  Look in;
  for (int32_t* v : {&in.spoiler, &in.bumper, &in.neon, &in.siren}) *v = stream.Read<int32_t>();
  for (float* v : {&in.paint.r, &in.paint.g, &in.paint.b}) *v = stream.Read<float>();
  in.wheel = stream.Read<int32_t>();
  for (int32_t& v : in.decals) v = stream.Read<int32_t>();
  // A damaged update keeps the last good values (the view reports the problem).
  if (stream.failed()) return;
  Receive(in);
  // Set only after a complete update, since this flag is what lets OnPhysicsStep dress the car.
  received_ = true;
}
