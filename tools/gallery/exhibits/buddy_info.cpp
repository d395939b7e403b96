#include <ranges>

#include "collection/buddyinfo/buddy_info_scene.h"
#include "gallery/gallery.h"
#include "shared/masterdata/data_container.h"

namespace gallery {
namespace {

// A buddy halfway up a stage that has a later one, so that one slot shows what is to come.
void showBuddy(Stage& stage, std::string_view template_name) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  stage.show(template_name);
  stage.wait(0.1);
  const Ref<ui::buddyinfo::BuddyInfoScene> scene = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (!scene) return logError("{}: no buddy info scene", template_name);
  for (const auto& row : BuddyDataContainer::Instance()->datacontainer() | std::views::values) {
    if (row->evo_id == 0) continue;
    scene->Open(makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 1,
                                                           .buddyid = row->id,
                                                           .lv = row->lv_max / 2,
                                                           .next_lv_exp = 300,
                                                           .now_lv_exp = 120,
                                                           .is_lock = 1}),
                false, false);
    break;
  }
  Stage::wait(1);
}

const Exhibit kBuddyInfo("03_UI_Assets/BuddyInfo/BuddyInfo_All", [](Stage& stage) {
  showBuddy(stage, "03_UI_Assets/BuddyInfo/BuddyInfo_All");
});
// The scene that keeps the screen beside another one.
const Exhibit kScene("scenes/BuddyInfo",
                     [](Stage& stage) { showBuddy(stage, "scenes/BuddyInfo"); });

}  // namespace
}  // namespace gallery
