#pragma once
// What the menu's house ads promote: the first catalogue car the player does not own, else the first
// priced track not bought yet, with its picture and price. Clicking the offer shows the car in the
// showroom or opens the track choice while the menu is up. Nothing is promoted once everything is
// owned.
#include "content/menu/main_menu.hpp"

namespace content {

void OfferUnownedItems(MenuParts& menu);

}  // namespace content
