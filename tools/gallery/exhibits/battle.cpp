#include "battle/defs/battle_defs.h"
#include "battle/staging/battle_field_setter.h"
#include "engine/render/camera.h"
#include "gallery/gallery.h"
#include "shared/masterdata/avatar_tables.h"
#include "shared/masterdata/costume_table.h"

namespace gallery {
namespace {

using Member = BATTLE5_MEMBER_TYPE;

// The field of an ordinary battle, as its camera first shows it: four commanders before a
// wyrmling on the meadow.
const Exhibit kField("scenes/Battle", [](Stage& stage) {
  CostumeContainer::Instance()->initialize();
  AvatarPartsContainer::Instance()->initialize();
  stage.lookAt({0, 1, 0}, {0, 3, -8})->backgroundColor = Color{0.66f, 0.83f, 0.93f, 1};
  battle::BattleDefs::setSelfMemberType(Member::USER1);
  const Ref<battle::BattleFieldSetter> setter =
      SceneObject::create("BattleField")->addComponent<battle::BattleFieldSetter>();
  setter->SettingPlacement(
      "", [](bool) {}, false);
  Stage::wait(0.3);
  setter->SettingMap(-1, [] {});
  setter->SettingEnemy(0, Member::ENEMY1, "e000101", 109, [](bool) {});
  const std::pair<Member, DRAVEL_TYPE> commanders[] = {{Member::USER1, DRAVEL_TYPE::MERCENARY},
                                                       {Member::USER2, DRAVEL_TYPE::SINGER},
                                                       {Member::USER3, DRAVEL_TYPE::THIEF},
                                                       {Member::USER4, DRAVEL_TYPE::GOLDWARDEN}};
  for (const auto& [member, type] : commanders) {
    setter->SettingPlayer(0, member, type, 0, std::nullopt, false, [](bool) {});
  }
  setter->SettingCamera(battle::CAMERA_TYPE::All, 0);
  Stage::wait(3);
  battle::BattlePlacementManage::instance()->SetDirectionEnemy();
  Stage::wait(0.5);
  battle::BattleDefs::setSelfMemberType(Member::NONE);
});

}  // namespace
}  // namespace gallery
