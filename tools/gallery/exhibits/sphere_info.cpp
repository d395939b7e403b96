#include "collection/sphrinfo/sphr_info_scene.h"
#include "gallery/gallery.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"

namespace gallery {
namespace {

// A rare chalice of the second stage, shown as a reward with its preview of the stages ahead.
const Exhibit kSphereInfo("scenes/SphereInfo", [](Stage& stage) {
  SphrContainer::Instance()->initialize();
  SkillDataContainer::Instance()->initialize();
  const Ref<ui::sphrinfo::SphrInfoScene> scene =
      stage.show<ui::sphrinfo::SphrInfoScene>("scenes/SphereInfo");
  Stage::wait(0.5);
  const auto first = SphrContainer::Instance()->getData(40012001);
  const int32_t second = first ? first->evo_id : 40012001;
  scene->Open(
      proto::RewardInfo{
          .type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = second, .card_lv = 12},
      true, true);
  Stage::wait(1.2);
});

}  // namespace
}  // namespace gallery
