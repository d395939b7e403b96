/*
 * Shows the menu scene in two states: with a player's status and the main menu open, and on the
 * home page with two entries locked. Both exhibits first wait for the data tables, then show the
 * scene and give it a moment before driving the menu. The longer waits at the end let the opened
 * menu settle.
 */
#include "ui/parts/menu/menu.h"
#include "app/session/game_mgr.h"
#include "gallery/gallery.h"
#include "shared/masterdata/data_container.h"
#include "ui/parts/menu/menu_pop.h"
#include "ui/parts/menu/menu_title.h"

namespace gallery {
namespace {

// The frame with a player's status, and the main menu open over it.
const Exhibit kMenu("scenes/Menu", [](Stage& stage) {
  // Loading goes on after this call returns, so the loop polls until the tables are ready.
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  const auto user = makePtr<proto::UserInfo>(proto::UserInfo{.name = "Wren",
                                                             .lv = 12,
                                                             .ap = 2,
                                                             .ap_max = 3,
                                                             .bp = 24,
                                                             .bp_max = 30,
                                                             .gold = 4200,
                                                             .coin = 150});
  // The game manager and the menu are given the same user object, so both work from the same
  // figures.
  gameMgr().setUserInfo(user);
  const auto menu = stage.show<menu::Menu>("scenes/Menu");
  Stage::wait(0.2);
  menu->SetStatus(user);
  menu->SetupOpen(menu::Menu::kWithStatus, true);
  menu->title()->SetupScene(SCENE_SHOP);
  menu->OpenMainMenu(menu::ITEM::None);
  Stage::wait(1.2);
});

// The home page with its arena and tower locked beside entries that are free.
const Exhibit kLockedEntries("scenes/Menu/Locked", [](Stage& stage) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  const auto menu = stage.show<menu::Menu>("scenes/Menu");
  Stage::wait(0.2);
  menu->OpenMainMenu(menu::ITEM::Home);
  Stage::wait(1.2);
  // The search covers all marks under the home item, and the loop passes over those that are not
  // locks.
  for (const auto& marks :
       SceneObject::find("HomeItem")->getComponentsInChildren<menu::Menu_Pop>(Search::All)) {
    if (marks->type() != menu::Menu_Pop::TYPE::Lock) continue;
    // Clears the marks first, so that just the two chosen below are visible.
    marks->AllHide();
    // The arena's and the tower's entries.
    marks->Show(6);
    marks->Show(8);
  }
  Stage::wait(1.0);
});

}  // namespace
}  // namespace gallery
