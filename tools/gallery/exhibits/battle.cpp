/*
 * Shows the battle field in 3D and two pieces of its hint interface, each as an exhibit that pairs
 * a name with a function run on the stage. The field is built step by step through one setter:
 * placement, map, enemy, commanders, camera. Its callbacks do nothing, so fixed waits alone pace
 * the sequence. The field also changes the global self member for its run and puts it back to none
 * at the end.
 */
#include "battle/defs/battle_defs.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/windows/battle_hint.h"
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
  // Set before the setter exists, so that the whole build sees USER1 as the viewer's own member.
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
  // The commanders differ just in member and type; the other arguments are the same for the four.
  for (const auto& [member, type] : commanders) {
    setter->SettingPlayer(0, member, type, 0, std::nullopt, false, [](bool) {});
  }
  setter->SettingCamera(battle::CAMERA_TYPE::All, 0);
  Stage::wait(3);
  // Reached through a global instance, and called after the three-second wait, when the field has
  // had time to be built.
  battle::BattlePlacementManage::instance()->SetDirectionEnemy();
  Stage::wait(0.5);
  // The self member is global, so leaving USER1 in place would carry over into whatever is shown
  // next.
  battle::BattleDefs::setSelfMemberType(Member::NONE);
});

const Exhibit kHint("03_UI_Assets/Battle/Battle_NaviWindow", [](Stage& stage) {
  const auto window =
      stage.show<ui::battle::BattleHintWindow>("03_UI_Assets/Battle/Battle_NaviWindow");
  // In the battle it hangs from the top right corner; here it is brought to the middle.
  window->object()->set_localPosition({330, 108, 0});
  // Icon and text are given before the window opens, so it opens already filled.
  window->setIconID(1, 1);
  window->setMessage("A bog dollop shrugs off wind but <color red>fire</color> makes it sizzle.");
  Stage::wait(0.3);
  window->Open(false);
  Stage::wait(0.5);
});

const Exhibit kHintButton("03_UI_Assets/Battle/Battle_HintBtn", [](Stage& stage) {
  const auto button = stage.show<ui::battle::BattleHintBtn>("03_UI_Assets/Battle/Battle_HintBtn");
  button->object()->set_localPosition({70, 190, 0});
  Stage::wait(0.2);
});

}  // namespace
}  // namespace gallery
