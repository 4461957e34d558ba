#include "content/menu/garage_shop.hpp"

#include <array>
#include <string>

#include "content/cars/car_kit.hpp"
#include "content/cars/decal_designs.hpp"
#include "content/menu/decal_slot_marks.hpp"
#include "content/ui_parts.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/KZ_UIModificationColor.hpp"
#include "game/customization/KZ_UIModificationUpgrade.hpp"
#include "game/customization/KZ_UIModificationWheel.hpp"
#include "game/customization/KZ_UI_PartItem.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/options/ColorPickerr.hpp"
#include "game/options/color_picker_area.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "platform/localization/localization.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kItemSize{170, 120};
constexpr float kFirstRow = -90;  // below the panel's title
// A class panel's items, in rows of four under its title.
constexpr Grid kItems{kTopLeft, {20, kFirstRow}, kItemSize, {12, 16}, 4};

constexpr const char* kNoneKey = "garage.none";

// The shop's prices, in coins.
constexpr int32_t kPaintPrice = 1500;
constexpr int32_t kEnginePrice = 2500, kHandlingPrice = 2000, kBrakePrice = 1500;
constexpr int32_t kDecalPrice = 1200, kNeonPrice = 2000, kSpoilerPrice = 3000, kSirenPrice = 2500, kBumperPrice = 2000;

// `key` names the title's words in the string tables.
void Title(GameObject& panel, const std::string& key) {
  Style(Localize(Label(panel, "Title", kTop, {0, -16}, {700, 60}, "", 40), key), kAccentColor);
}

// The price along the bottom of a paint, wheel or upgrade control: "Price Tag/Price", its first
// label. The tag (in the buy colour) shows only while the item is for sale; a dark strip under it
// stays, so the "UNLOCKED" or "UPGRADED" that replaces the price reads on any control colour.
void PriceTag(GameObject& control, float width, int fontSize) {
  Style(Part(control, "Price Strip", kBottom, {0, 0}, {width, 40}).AddComponent<engine::Image>(), PanelStyle::Strip);
  GameObject& tag = Part(control, "Price Tag", kBottom, {0, 0}, {width, 40});
  tag.AddComponent<engine::Image>().color = kBuyColor;
  Label(tag, "Price", kCentre, {0, 0}, {width, 40}, "", fontSize);
}

// What an item's caption says: the string table's words, or a catalogue name as it stands.
struct Caption {
  localization::Words words;
  std::string name;
};

// A caption label that says `caption`.
Text& CaptionLabel(GameObject& parent, const std::string& name, engine::Vec2 anchor, Vec2 at, Vec2 size,
                   const Caption& caption, int fontSize) {
  Text& label = Label(parent, name, anchor, at, size, caption.name, fontSize);
  if (!caption.words.key.empty()) localization::Show(&label, caption.words);
  return label;
}

// "FITTED" along the bottom of an item's control, over its price strip, in the garage's chosen
// colour: shown by the item while the shown car wears it.
GameObject& FittedMark(GameObject& control, float width, int fontSize) {
  GameObject& mark = Part(control, "Fitted Mark", kBottom, {0, 0}, {width, 40});
  auto& strip = mark.AddComponent<engine::Image>();
  strip.color = KZ_ModHandler::kChosenButtonColor;
  strip.raycastTarget = false;  // a press goes to the item
  Text& caption = Style(Localize(Label(mark, "Fitted", kCentre, {0, 0}, {width, 40}, "", fontSize), "garage.fitted"),
                        TextColorOn(strip.color));
  caption.raycastTarget = false;
  mark.SetActive(false);
  return mark;
}

// An item's button, in the theme's frame and states on a face of `color` (a paint's own, or the idle face).
void ItemFace(GameObject& control, engine::Color color) {
  engine::Image& face = control.AddComponent<engine::Image>();
  Style(control.AddComponent<engine::Button>(), ButtonStyle::Normal);
  face.color = color;
}

// An item's own control: its price tag and its caption above.
GameObject& ItemControl(GameObject& panel, const std::string& name, Vec2 at, const Caption& caption,
                        engine::Color color = kIdleButtonColor) {
  GameObject& control = Part(panel, name, kTopLeft, at, kItemSize);
  ItemFace(control, color);
  PriceTag(control, kItemSize.x, 26);
  Style(CaptionLabel(control, "Caption", kTop, {0, -8}, {kItemSize.x, 60}, caption, 26), TextColorOn(color));
  return control;
}

// Adds the item component and routes the control's button to the given member function. The
// control must already have its Button, since the result of GetComponent is used without a test.
template <class Item>
Item& AddItem(GameObject& control, void (Item::*onClick)()) {
  Item& item = control.AddComponent<Item>();
  Handle<Item> self = &item;
  control.GetComponent<engine::Button>()->onClick.Subscribe([self, onClick] {
    if (self) ((*self).*onClick)();
  });
  return item;
}

// A body-kit or decal item in cell `n` of `grid`: pressing it fits it once owned; until then its
// "<name> Buy Button" covers it.
template <class Item>
Item& PartItem(GameObject& panel, const std::string& name, int n, const Caption& caption, int32_t index,
               int32_t price, void (Item::*fit)(), const Grid& grid = kItems) {
  GameObject& control = grid.Cell(panel, name, n);
  ItemFace(control, kIdleButtonColor);
  CaptionLabel(control, "Caption", kCentre, {0, 0}, kItemSize, caption, 28);
  Item& item = AddItem(control, fit);
  item.index = index;
  item.price = price;
  item.fittedMark = &FittedMark(control, kItemSize.x, 26);
  GameObject& buy = Part(control, name + " Buy Button", kCentre, {0, 0}, kItemSize);
  buy.AddComponent<engine::Image>();
  CaptionLabel(buy, "Buy Caption", kTop, {0, -8}, {kItemSize.x, 50}, caption, 26);
  item.priceText = &Label(buy, "Price", kBottom, {0, 8}, {kItemSize.x, 50}, "", 30);
  Handle<Item> self = &item;
  Style(buy.AddComponent<engine::Button>(), ButtonStyle::Buy).onClick.Subscribe([self] {
    if (self) self->Buy();
  });
  item.buyButton = &buy;
  return item;
}

// The names become object names such as "Orange Paint", which scripts look up. BuildPaintPanel
// walks the enum from 0 through Gray, so a new colour belongs before Gray and needs a case here;
// without one its control would be called "Paint Paint".
const char* PaintName(pickedColor paint) {
  switch (paint) {
    case pickedColor::Orange: return "Orange";
    case pickedColor::Red: return "Red";
    case pickedColor::Green: return "Green";
    case pickedColor::Blue: return "Blue";
    case pickedColor::Black: return "Black";
    case pickedColor::White: return "White";
    case pickedColor::Cyan: return "Cyan";
    case pickedColor::Magenta: return "Magenta";
    case pickedColor::Pink: return "Pink";
    case pickedColor::Gray: return "Gray";
  }
  return "Paint";
}

// The free paint: any colour from the picker, applied with a press.
void BuildColourPicker(GameObject& panel, KZ_ModHandler& garage) {
  // Under the paints: the caption, the saturation and value box with the swatch and the apply button
  // beside it, and the hue bar across.
  constexpr Vec2 kBox{720, 400}, kCaption{kBox.x, 40}, kSv{280, 280}, kHue{kBox.x, 50};
  constexpr float kBeside = 40;
  constexpr Vec2 kSwatch{kBox.x - kSv.x - kBeside, 150}, kApply{kSwatch.x, 80};
  GameObject& box = Part(panel, "Colour Picker", kTopLeft, {20, -390}, kBox);
  Stack down = Stack::Column(kTopLeft, {0, 0}, 10);
  Style(Localize(Label(box, "Picker Caption", down.anchor(), down.Next(kCaption), kCaption, "", 28,
                       TextAlignment::MiddleLeft),
                 "garage.anyColour"),
        kAccentColor);
  auto& picker = box.AddComponent<ColorPickerr>();
  const Vec2 svAt = down.Next(kSv);
  GameObject& sv = Part(box, "SV Box", down.anchor(), svAt, kSv);
  sv.AddComponent<engine::Image>().color = engine::Color::Black();
  sv.AddComponent<ColorPickerSVBox>().picker = &picker;
  GameObject& hue = Part(box, "Hue Bar", down.anchor(), down.Next(kHue), kHue);
  hue.AddComponent<engine::Image>().color = engine::Color::Black();
  hue.AddComponent<ColorPickerHueBar>().picker = &picker;

  Stack beside = Stack::Column(kTopLeft, svAt + Vec2{kSv.x + kBeside, 0}, 20);
  auto& swatch =
      Part(box, "Custom Swatch", beside.anchor(), beside.Next(kSwatch), kSwatch).AddComponent<engine::Image>();
  swatch.color = picker.CurrentColor();
  Handle<engine::Image> shows = &swatch;
  picker.onValueChanged.Subscribe([shows](engine::Color color) {
    if (shows) shows->color = color;
  });
  Handle<KZ_ModHandler> g = &garage;
  Handle<ColorPickerr> p = &picker;
  Localize(Button(box, "Apply Custom Paint Button", beside.anchor(), beside.Next(kApply), "",
                  [g, p] {
                    if (g && p) g->Paint(p->CurrentColor());
                  },
                  kApply),
           "garage.paintIt");
}

}  // namespace

void BuildPaintPanel(GameObject& panel, KZ_ModHandler& garage) {
  Title(panel, "garage.paint");
  constexpr Grid swatches{kTopLeft, {20, kFirstRow}, {130, 134}, {16, 16}, 5};
  for (int n = 0; n <= static_cast<int>(pickedColor::Gray); ++n) {
    const auto paint = static_cast<pickedColor>(n);
    engine::Color swatch = PaintColor(paint);
    swatch.a = 1;
    GameObject& control = swatches.Cell(panel, std::string(PaintName(paint)) + " Paint", n);
    ItemFace(control, swatch);
    PriceTag(control, swatches.cell.x, 22);
    auto& item = AddItem(control, &KZ_UIModificationColor::OnClick);
    item.fittedMark = &FittedMark(control, swatches.cell.x, 22);
    item._pickedColor = paint;
    item.colorPrice = paint == pickedColor::Gray ? 0 : kPaintPrice;  // the factory grey is free
  }
  BuildColourPicker(panel, garage);
}

void BuildWheelsPanel(GameObject& panel) {
  Title(panel, "garage.wheels");
  const auto catalogue = KZ_SelectableWheels::Instance();
  if (!catalogue) return;
  for (size_t n = 0; n < catalogue->wheels.size(); ++n) {
    const std::string& path = catalogue->wheels[n].wheel->name();
    const std::string name = path.substr(path.find_last_of('/') + 1);
    GameObject& control = ItemControl(panel, name + " Wheel", kItems.At(static_cast<int>(n)), {{}, name});
    auto& item = AddItem(control, &KZ_UIModificationWheel::OnClick);
    item.wheelIndex = static_cast<int32_t>(n);
    item.fittedMark = &FittedMark(control, kItemSize.x, 26);
  }
}

void BuildCustomizationPanel(GameObject& panel, KZ_ModHandler& garage) {
  Title(panel, "garage.camera");
  Handle<KZ_ModHandler> g = &garage;
  // A row each: the turning toggle, then the orbit's sliders, their captions down the left.
  constexpr Grid rows{kTopLeft, {20, -100}, {700, 60}, {0, 40}, 1};
  Localize(Label(panel, "Auto Rotate Caption", kTopLeft, rows.At(0), {400, 60}, "", 30, TextAlignment::MiddleLeft),
           "garage.turnByItself");
  auto& rotate = TouchableControl<engine::Toggle>(
      Part(panel, "Auto Rotate Toggle", kTopLeft, rows.At(0) + Vec2{420, 0}, {60, 60}));
  rotate.SetIsOnWithoutNotify(true);
  rotate.onValueChanged.Subscribe([g](bool on) {
    if (g) g->ToggleAutoRotation(on);
  });
  struct Orbit {
    const char* name;
    const char* caption;  // string-table key
    float min, max, start;
    void (KZ_ModHandler::*set)(float);
  };
  int row = 1;
  for (const Orbit& orbit : {Orbit{"Orbit Slider", "garage.around", 0, 360, 150, &KZ_ModHandler::SetHorizontal},
                             Orbit{"Height Slider", "garage.height", 5, 35, 15, &KZ_ModHandler::SetVertical}}) {
    const Vec2 at = rows.At(row++);
    Localize(Label(panel, std::string(orbit.name) + " Caption", kTopLeft, at, {200, 60}, "", 30,
                   TextAlignment::MiddleLeft),
             orbit.caption);
    auto& slider =
        TouchableControl<engine::Slider>(Part(panel, orbit.name, kTopLeft, at + Vec2{200, -15}, {500, 30}));
    slider.setMaxValue(orbit.max);
    slider.setMinValue(orbit.min);
    slider.SetValueWithoutNotify(orbit.start);
    slider.onValueChanged.Subscribe([g, set = orbit.set](float value) {
      if (g) ((*g).*set)(value);
    });
  }
}

void BuildUpgradesPanel(GameObject& panel, KZ_ModHandler& garage) {
  Title(panel, "garage.upgrades");
  struct Row {
    const char* name;
    const char* captionKey;
    UpgradeClass kind;
    int32_t price;
    Handle<Text> KZ_ModHandler::*level;
  };
  // A row each: the caption and the level, then the item raising it.
  constexpr Grid rows{kTopLeft, {20, kFirstRow}, {720, kItemSize.y}, {0, 30}, 1};
  int n = 0;
  for (const Row& row :
       {Row{"Engine", "garage.engine", UpgradeClass::Speed, kEnginePrice, &KZ_ModHandler::speedUpgradeLevel},
        Row{"Handling", "garage.handling", UpgradeClass::Handling, kHandlingPrice, &KZ_ModHandler::handlingUpgradeLevel},
        Row{"Brake", "garage.brake", UpgradeClass::Brake, kBrakePrice, &KZ_ModHandler::brakeUpgradeLevel}}) {
    const std::string name = row.name;
    const Vec2 at = rows.At(n++);
    Localize(Label(panel, name + " Caption", kTopLeft, at + Vec2{0, -30}, {260, 60}, "", 34,
                   TextAlignment::MiddleLeft),
             row.captionKey);
    garage.*row.level = &Label(panel, name + " Level", kTopLeft, at + Vec2{260, -30}, {160, 60}, "0", 34);
    GameObject& control = ItemControl(panel, name + " Upgrade", at + Vec2{460, 0}, {{"garage.oneLevel"}, ""});
    // The item finds its price tag when it is created, so its label is set first.
    control.SetActive(false);
    auto& item = AddItem(control, &KZ_UIModificationUpgrade::OnClick);
    item.upgradeClass = row.kind;
    item.upgradePrice = row.price;
    item.priceLabel = control.GetComponentInChildren<Text>(true);
    control.SetActive(true);
  }
  Localize(Label(panel, "Levels Note", kTopLeft, rows.At(n) + Vec2{0, -20}, {720, 60}, "", 26,
                 TextAlignment::MiddleLeft),
           "garage.fiveLevels");
}

void BuildDecalsPanel(GameObject& panel, KZ_ModHandler& garage) {
  Title(panel, "garage.decals");
  Handle<KZ_ModHandler> g = &garage;
  auto& marks = panel.AddComponent<DecalSlotMarks>();
  // The slot buttons stand over the first row of items; the designs start below them.
  constexpr Grid slots{kTopLeft, kItems.first, {kItemSize.x, 64}, kItems.gap, kItems.columns};
  Grid designItems = kItems;
  designItems.first.y -= 90;
  int32_t slot = 0;
  struct Side {
    const char* name;
    const char* captionKey;
  };
  for (const Side side : {Side{"Front", "garage.front"}, Side{"Back", "garage.back"}, Side{"Left", "garage.left"},
                          Side{"Right", "garage.right"}}) {
    auto& button = Localize(Button(panel, std::string(side.name) + " Slot Button", slots.anchor, slots.At(slot), "",
                                   [g, slot] {
                                     if (g) g->SetDecalIndex(slot);
                                   }, slots.cell),
                            side.captionKey);
    marks.slots.emplace_back(button.GetComponent<engine::Image>());
    marks.idleColor = button.GetComponent<engine::Image>()->color;
    ++slot;
  }
  PartItem<KZ_UI_SetDecal>(panel, "No Decal", 0, {{kNoneKey}, ""}, -1, 0, &KZ_UI_SetDecal::SetDecal, designItems);
  const std::vector<DecalDesign>& designs = DecalDesigns();
  for (size_t design = 0; design < designs.size(); ++design)
    PartItem<KZ_UI_SetDecal>(panel, designs[design].name + " Decal", static_cast<int>(design) + 1,
                             {{designs[design].captionKey}, ""}, static_cast<int32_t>(design), kDecalPrice,
                             &KZ_UI_SetDecal::SetDecal, designItems);
}

void BuildNeonsPanel(GameObject& panel) {
  Title(panel, "garage.neons");
  PartItem<KZ_UI_Neon>(panel, "No Neon", 0, {{kNoneKey}, ""}, -1, kNeonPrice, &KZ_UI_Neon::Upgrade);
  // In the order of mod_keys::kNeonColors.
  constexpr std::array<const char*, 6> kNeonCaptions{"garage.red",    "garage.green",  "garage.blue",
                                                     "garage.yellow", "garage.orange", "garage.white"};
  static_assert(kNeonCaptions.size() == mod_keys::kNeonColors.size());
  for (size_t n = 0; n < mod_keys::kNeonColors.size(); ++n) {
    // "Neon_Red" sells as the "Red Neon".
    const std::string_view key = mod_keys::kNeonColors[n];
    const std::string colour(key.substr(key.find('_') + 1));
    PartItem<KZ_UI_Neon>(panel, colour + " Neon", static_cast<int>(n) + 1, {{kNeonCaptions[n]}, ""},
                         static_cast<int32_t>(n), kNeonPrice, &KZ_UI_Neon::Upgrade);
  }
}

namespace {

// How many parts of `kind` every car's kit carries: the shop sells each of them.
int KitCount(BodyKitKind kind) { return static_cast<int>(BodyKitParts(kind).size()); }

// Under the title `titleKey` names: a none item "No <kind>", then the kit's parts of `kitKind` as numbered items
// "<kind> 1"... captioned as `captionKey` says with the number ("SPOILER 1")...
template <class Item>
void BuildNumberedParts(GameObject& panel, const char* titleKey, const std::string& kind, BodyKitKind kitKind,
                        const char* captionKey, int32_t price) {
  Title(panel, titleKey);
  PartItem<Item>(panel, "No " + kind, 0, {{kNoneKey}, ""}, -1, price, &Item::Upgrade);
  for (int n = 0; n < KitCount(kitKind); ++n) {
    const std::string number = std::to_string(n + 1);
    PartItem<Item>(panel, kind + " " + number, n + 1, {{captionKey, {number}}, ""}, n, price, &Item::Upgrade);
  }
}

}  // namespace

void BuildSpoilersPanel(GameObject& panel) {
  BuildNumberedParts<KZ_UI_Spoiler>(panel, "garage.spoilers", "Spoiler", BodyKitKind::Spoiler, "garage.spoiler",
                                    kSpoilerPrice);
}
void BuildSirensPanel(GameObject& panel) {
  BuildNumberedParts<KZ_UI_Siren>(panel, "garage.sirens", "Siren", BodyKitKind::Siren, "garage.siren", kSirenPrice);
}

void BuildBumpersPanel(GameObject& panel) {
  Title(panel, "garage.bumpers");
  const int bumpers = KitCount(BodyKitKind::Bumper);
  for (int n = 0; n < bumpers; ++n) {
    const std::string number = std::to_string(n + 1);
    PartItem<KZ_UI_Bumper>(panel, "Bumper " + number, n, {{n == 0 ? "garage.stock" : "garage.bumper", {number}}, ""},
                           n, kBumperPrice, &KZ_UI_Bumper::Upgrade);
  }
  PartItem<KZ_UI_Bumper>(panel, "No Bumper", bumpers, {{kNoneKey}, ""}, -1, kBumperPrice, &KZ_UI_Bumper::Upgrade);
}

}  // namespace content
