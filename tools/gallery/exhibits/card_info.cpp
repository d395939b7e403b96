#include "app/session/game_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "gallery/gallery.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/data_container.h"
#include "ui/factory/ui_mgr.h"

namespace gallery {
namespace {

using ui::cardinfo::CardInfoWindow;

const std::string kTemplate = UIMgr::getAssetPath(CardInfoWindow::kTemplate);

// The first card of the table that has a bonus skill, at level 10, in its status view.
void showCard(Stage& stage, std::string_view template_name) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  gameMgr().setUserInfo(makePtr<proto::UserInfo>(proto::UserInfo{.lv = 12}));
  const Ref<CardInfoWindow> window = stage.show<CardInfoWindow>(template_name);
  Stage::wait(0.1);
  for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
    if (!row->IsExistBonusSkill()) continue;
    window->set(CardInfoWindow::TableCard{.card_id = id, .card_lv = 10, .fame = 2, .love = 40});
    break;
  }
  window->open();
  Stage::wait(1.2);
}

const Exhibit kWindow(kTemplate, [](Stage& stage) { showCard(stage, kTemplate); });
// The scene that keeps the window beside another one.
const Exhibit kScene("scenes/CardInfo", [](Stage& stage) { showCard(stage, "scenes/CardInfo"); });

}  // namespace
}  // namespace gallery
