#pragma once
// The menu canvas's panels, one builder each, so a new panel is one more function. Each adds its
// panel below the canvas and hands the manager (and the shop) the parts they drive.
#include "content/menu/main_menu.hpp"

namespace content {

void BuildShowroomDragArea(MenuParts& menu);
void BuildTopBar(MenuParts& menu);
void BuildCarSelectPanel(MenuParts& menu);
void BuildTrackSelectPanel(MenuParts& menu);
void BuildOnlinePanel(MenuParts& menu);
void BuildCreditsPanel(MenuParts& menu);
void BuildOptionsPanel(MenuParts& menu);
void BuildLoadingPanel(MenuParts& menu);
void BuildGaragePanel(MenuParts& menu);
void BuildPopups(MenuParts& menu);

}  // namespace content
