#pragma once

#include "rules/battle_enums.h"
#include "rules/tables/enemy_tables.h"
#include "shared/masterdata/skill_enums.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

class Enemy;
class EnemyHPSet;

// The enemy panels of the battle screen: laid out by the enemies' sizes, with their target marks
// kept in step with the player's choices, the highlight under the finger and the mark of the enemy
// that acts.
class EnemySet : public TComponentSingleton<EnemySet> {
 public:
  static constexpr std::string_view ALLTARGET_FX_NAME = "ef_Btl_Target_02";
  static constexpr std::array<std::string_view, 4> TARGET_HP_HIGHLIGHT_FX_NAME{
      "ef_Btl_HpTarget00", "ef_Btl_HpTarget00", "ef_Btl_HpTarget01", "ef_Btl_HpTarget00"};
  static constexpr std::array<std::string_view, 4> ACTION_FX_NAME{
      "ef_Btl_HpAction00", "ef_Btl_HpAction00", "ef_Btl_HpAction01", "ef_Btl_HpAction00"};
  static constexpr std::string_view CONNECT_OBJ_NAME = "EnemyPos";
  // By battle kind (2D, 3D, between players), then by enemy size; the players' row has one.
  static constexpr std::array<std::array<std::string_view, 4>, 3> ENEMY_TEMPLATE_NAME{{
      {"Battle_EnemyS", "Battle_EnemyM", "Battle_EnemyL", "Battle_EnemyPart"},
      {"TeamBt_EnemyS", "TeamBt_EnemyM", "TeamBt_EnemyL", "TeamBt_EnemyPart"},
      {"Battle_EnemyDravel"},
  }};
  static constexpr size_t TEMPLATE_ROW_2D = 0;
  static constexpr size_t TEMPLATE_ROW_3D = 1;
  static constexpr size_t TEMPLATE_ROW_PVP = 2;
  static constexpr std::string_view PVP_LAYOUT_KEY = "AAAA";

  // False when no layout fits the enemies; then no panel is made.
  bool initialize(bool is_2d);
  void release();
  // At once when no panel is still being made, else when the last one is.
  void getNotifyInitialize(Action cb);
  void notifyInitialize() { countFinished(); }
  // Set up for this battle, and every panel made or given up.
  bool isReady() const { return m_is_set_up && m_wait_create_num < 1; }

  // The member of the online opponent's panel `j`: the opponent that the arena's room reports
  // first, then the other enemy members in order from `previous`, which moves past each one given.
  static BATTLE5_MEMBER_TYPE getPvPOnlineMemberType(int32_t j, BATTLE5_MEMBER_TYPE& previous);

  const std::vector<Ref<Enemy>>& _enemy_list() const { return m_enemy_list; }
  const Ptr<const EnemyUIPosCsvData>& uipos_data() const { return m_uipos_data; }
  Ref<Enemy> getEnemyForMemberType(BATTLE5_MEMBER_TYPE member_type) const;
  Ref<Enemy> getEntryTarget() const;
  Ref<Enemy> getBreakTarget() const;

  void setTarget(::battle::TARGET_STATE state);
  void setAllTarget(::battle::TARGET_STATE state);
  ::battle::TARGET_STATE all_target_state() const { return m_target_state; }
  Ref<SceneObject> alltarget_fx() const { return m_alltarget_fx; }
  void selectTarget(BATTLE5_MEMBER_TYPE target_member_type);
  void onClickAllTarget() { selectTarget(BATTLE5_MEMBER_TYPE::NONE); }
  void onMouseOverTarget(Ref<Enemy> enemy);
  void onMouseOutTarget();
  void setDamage(BATTLE5_MEMBER_TYPE member_type, int32_t damage, int32_t hp, ATTR attr,
                 int32_t attr_rate, int32_t critical);

  // The opposing commanders of a battle between players: whether every one that stands has
  // played this turn (so with none), the card row's close at the attack, a card presentation for
  // each played card, and the rows emptied.
  bool isEnemyCardPlayed() const;
  void notifyUserAttack();
  void notifyCardDirection();
  void resetHand();

  void notifyInputStart();
  void notifyInputEnd();
  void notifyUpDownHandSlotSet();
  void notifySelectDecide(SKILL_TARGET skill_target);
  void notifySelectCancel();
  void notifyTargetDecide(::battle::SELECT_KIND select_kind);
  void notifyRoomComeback();
  void notifyTurnEnd();
  void notifyBtlDbgCmd();
  void onExecSkillBegin(BATTLE5_MEMBER_TYPE member_type);
  void onExecSkillEnd();

  void onFrame() override;
  void onDestroyed() override;

 private:
  void createPanel(int32_t n, std::string_view template_name, BATTLE5_MEMBER_TYPE member_type,
                   Vec3 pos);
  void onCreated(Ref<SceneObject> obj, BATTLE5_MEMBER_TYPE member_type);
  void countFinished();
  void createTargetEffect();
  void createActionEffect(Ref<Enemy> enemy);
  static int32_t sizeOf(const Enemy& enemy);
  static bool isShowTargetEffectMode();

  std::vector<Ref<Enemy>> m_enemy_list;
  ::battle::TARGET_STATE m_target_state = ::battle::TARGET_STATE::OFF;
  Ref<SceneObject> m_alltarget_fx;
  int32_t m_wait_create_num = 0;
  Action m_wait_create_cb;
  Ref<Enemy> m_select_enemy;
  Ref<EnemyHPSet> selectHpSet;
  Ref<SceneObject> m_target_hp_fx;
  Ref<SceneObject> m_action_hp_fx;
  bool m_is_create_target_fx = false;
  Ptr<const EnemyUIPosCsvData> m_uipos_data;
  bool m_is_set_up = false;
  std::vector<Ref<SceneObject>> m_holders;

  COMPONENT(EnemySet, OZMComponent, HANDLERS(onClickAllTarget));
};

}  // namespace ui::battle
