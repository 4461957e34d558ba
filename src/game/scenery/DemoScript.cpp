/*
 * Passes the scene's name and colour on to the fade module.
 */
#include "game/scenery/DemoScript.hpp"

#include "platform/fade/fade.hpp"

void DemoScript::GoFade() { fade::Initiate(scene, loadToColor, 1); }
