#pragma once
// The garage's class panels and their shop items, one builder per panel (garage.cpp lays them out).
#include "platform/engine/engine.hpp"

class KZ_ModHandler;

namespace content {

// The rect every class panel fills, on the right of the screen, and the grid of its items.
inline constexpr engine::Vec2 kClassPanelSize{760, 820};

void BuildPaintPanel(engine::GameObject& panel, KZ_ModHandler& garage);
void BuildWheelsPanel(engine::GameObject& panel);
void BuildCustomizationPanel(engine::GameObject& panel, KZ_ModHandler& garage);
void BuildUpgradesPanel(engine::GameObject& panel, KZ_ModHandler& garage);
void BuildDecalsPanel(engine::GameObject& panel, KZ_ModHandler& garage);
void BuildNeonsPanel(engine::GameObject& panel);
void BuildSpoilersPanel(engine::GameObject& panel);
void BuildSirensPanel(engine::GameObject& panel);
void BuildBumpersPanel(engine::GameObject& panel);

}  // namespace content
