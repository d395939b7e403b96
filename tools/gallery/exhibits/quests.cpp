/*
 * Shows four stage icons in a row, each made from a small quest record with one raid boss. The
 * same record fills the icon and decides its colour.
 */
#include "gallery/gallery.h"
#include "quest/stage/stage_icon.h"
#include "ui/factory/ui_mgr.h"

namespace gallery {
namespace {

proto::StageQuestObject stageOf(int32_t type, int32_t hp_rate, int8_t is_open, int32_t pictid) {
  proto::StageQuestObject stage{.stage_type = type, .is_release_now = is_open, .is_chance_time = 1};
  // The list gets its single entry here, before the next line indexes it.
  stage.raid_boss = {{.hp_rate = hp_rate}};
  stage.raid_boss[0].boss_group.bosses = {{.pictid = pictid}};
  return stage;
}

// An open stage, a boss stage, a fallen one and a locked one.
const std::string kIcon = UIMgr::getAssetPath("Stage/StageIcon");
// Uses kIcon, so it must stay below it: globals in one file are initialized in order.
const Exhibit kIcons(kIcon, [](Stage& stage) {
  const proto::StageQuestObject stages[] = {
      stageOf(2, 455, 1, 10002001), stageOf(100, 1000, 1, 10005001), stageOf(1, 0, 1, 10001001),
      stageOf(101, 1000, 0, 10006001)};
  for (int32_t i = 0; i < 4; ++i) {
    const Ref<ui::common::StageIcon> icon = stage.show<ui::common::StageIcon>(kIcon);
    // Steps of 180 from -270 give -270, -90, 90 and 270, centred on zero.
    icon->object()->set_localPosition({-270.0f + 180.0f * static_cast<float>(i), 0, 0});
    icon->setInfo(stages[i]);
    icon->calcIconColor(stages[i].is_release_now != 0);
  }
  stage.wait(0.8);
});

}  // namespace
}  // namespace gallery
