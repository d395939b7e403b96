/*
 * Builds the enemy panels of a battle and relays events to them. Set-up picks a layout, gives each
 * panel a holder of its own and loads it asynchronously, while a counter of outstanding panels
 * decides when the waiting callback may run. After that the notify methods work on the listed
 * panels, and two setters switch the marks on single enemies and the one mark for all. A touched
 * enemy is remembered, and the frame handler turns it into a highlight. Effects also arrive late,
 * so their callbacks rely on state kept in members, which release() resets.
 */
#include "battle/hud/enemies/enemy_set.h"

#include "app/input/input_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(ui::battle::EnemySet);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using TARGET_STATE = bt::TARGET_STATE;
using Member = BATTLE5_MEMBER_TYPE;
using Mode = BATTLE5_MODE;

// Without a battle manager this answers EXPLORE, so isShowTargetEffectMode() is then true.
Mode battleMode() {
  const auto battles = bt::BattleMgr::getInstance();
  return battles ? battles->_battle_mode() : Mode::EXPLORE;
}

// The member that the online opponent plays in the player's view; the first enemy before the
// room has told it.
Member onlineOpponent() {
  const Ref<PvPsvMgr> room = PvPsvMgr::getInstance();
  const auto& opponent = room ? room->getEnemyRoomMemberInfo() : std::nullopt;
  return opponent ? opponent->member_type : Member::ENEMY1;
}

// Takes the member by reference and nulls it, so a second call does nothing and a later test of
// the member cannot take the old effect for a current one.
void destroyObj(Ref<SceneObject>& obj) {
  if (obj) destroy(obj);
  obj = nullptr;
}

}  // namespace

// Can be called again, since it first releases the previous panels. True means only that the
// panels have been requested, or that the mode has none; they arrive later, and
// getNotifyInitialize() tells when all are done. False means that no layout was found, and then no
// panel is requested and the count stays 0.
bool EnemySet::initialize(bool is_2d) {
  release();
  m_wait_create_num = 0;
  m_is_create_target_fx = false;
  m_is_set_up = true;
  const Mode mode = battleMode();
  // Relies on the numeric order of the modes: those after STORY_ALCHEMIST get no panels here,
  // which counts as success.
  if (toInt(mode) > toInt(Mode::STORY_ALCHEMIST)) return true;
  const auto layouts = EnemyUIPosDataContainer::getInstance();
  if (mode == Mode::PVP || mode == Mode::PVP_ONLINE) {
    m_uipos_data = layouts ? layouts->getEnemyUIPosCsvData(std::string(PVP_LAYOUT_KEY)) : nullptr;
    if (!m_uipos_data) return false;
    // The full count is set before the first request. If it grew with each request instead, a
    // panel that finished early could bring it to zero and run the callback while others were
    // still to be requested.
    m_wait_create_num = Const::ENEMY_BATTLE_MAX;
    // Carries the search position of getPvPOnlineMemberType() from one round to the next, so it
    // has to live outside the loop.
    Member previous = Member::ENEMY1;
    for (int32_t j = 0; j < Const::ENEMY_BATTLE_MAX; ++j) {
      const auto& pos = m_uipos_data->poss.at(j);
      const Member member_type = mode == Mode::PVP_ONLINE
                                     ? getPvPOnlineMemberType(j, previous)
                                     : bt::BattleDefs::cnvIndex2EnemyMemberType(j);
      createPanel(j, ENEMY_TEMPLATE_NAME.at(TEMPLATE_ROW_PVP).at(0), member_type,
                  is_2d ? pos.obj_2d : pos.obj_3d);
    }
    return true;
  }
  const auto params = bt::BattleParamMgr::getInstance();
  const auto enemies = EnemyDataContainer::getInstance();
  // Each listed enemy keeps the member of its own slot: when a slot is skipped, the panels after
  // it take the next layout position but still show, and aim at, their own enemy.
  struct Listed {
    Ptr<const EnemyCsvData> row;
    Member member_type;
  };
  std::vector<Listed> listed;
  std::string key;
  for (int32_t i = 0; i < Const::ENEMY_BATTLE_MAX && params && enemies; ++i) {
    const Member member_type = bt::BattleDefs::cnvIndex2EnemyMemberType(i);
    if (auto row = enemies->getEnemyCsvData(params->getEnemyID(member_type))) {
      // The layout key is the size names joined in slot order, so the same enemies in another
      // order ask for another layout. Empty slots add nothing: with slots 1 and 3 filled, the key
      // has two names, and the panels take positions 0 and 1.
      key += enumName(row->size);
      listed.push_back({std::move(row), member_type});
    }
  }
  m_uipos_data = layouts ? layouts->getEnemyUIPosCsvData(key) : nullptr;
  if (!m_uipos_data) return false;
  m_wait_create_num = std::ssize(listed);
  for (int32_t n = 0; n < std::ssize(listed); ++n) {
    const auto& pos = m_uipos_data->poss.at(n);
    createPanel(n,
                ENEMY_TEMPLATE_NAME.at(is_2d ? TEMPLATE_ROW_2D : TEMPLATE_ROW_3D)
                    .at(toInt(listed[n].row->size)),
                listed[n].member_type, is_2d ? pos.obj_2d : pos.obj_3d);
  }
  return true;
}

// Gives the opponent the first panel and the remaining members the others in ascending order.
// `previous` holds the next member to try. With ENEMY3 as the opponent and `previous` starting at
// ENEMY1, calls for j = 0 to 3 return ENEMY3, ENEMY1, ENEMY2 and ENEMY4; a further call returns
// NONE. It must be called with j rising from 0, and the members must have consecutive values.
Member EnemySet::getPvPOnlineMemberType(int32_t j, Member& previous) {
  const Member opponent = onlineOpponent();
  if (j == 0) return opponent;
  for (int32_t type = toInt(previous); type <= toInt(Member::ENEMY4); ++type) {
    if (static_cast<Member>(type) == opponent) continue;
    previous = static_cast<Member>(type + 1);
    return static_cast<Member>(type);
  }
  return Member::NONE;
}

void EnemySet::createPanel(int32_t n, std::string_view template_name, Member member_type,
                           Vec3 pos) {
  const Ref<SceneObject> holder = SceneObject::create(fmt::format("{}{:02}", CONNECT_OBJ_NAME, n));
  holder->set_layer(object()->layer());
  holder->setParent(object(), Keep::Local);
  holder->set_localPosition(pos);
  // Recorded before the load is requested, so that release() can remove the holder even if its
  // panel never arrives.
  m_holders.push_back(holder);
  UIMgr::create2DAsync(
      template_name, Placement(holder),
      bind(this, [this, member_type](Ref<SceneObject> obj) { onCreated(obj, member_type); }), this);
}

// Every way through here has to end in exactly one countFinished(), whether the load failed, the
// panel was refused or its set-up completed. A path without it would leave the callback of
// getNotifyInitialize() waiting for good.
void EnemySet::onCreated(Ref<SceneObject> obj, Member member_type) {
  const Ref<Enemy> enemy = obj ? obj->getComponentInChildren<Enemy>(Search::All) : nullptr;
  if (!enemy) return countFinished();
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  // An opponent's commander is a whole panel of its own, without an enemy record.
  const bool pvp = bt::BattleDefs::isPvPMode();
  // In PvP the record is ignored even if there is one, so the panel is initialized with parent
  // NONE and enemy id -1. The id is also -1 for an enemy that has no battle data.
  const bool has_enemy = !pvp && member && member->enemy;
  const Member parent = has_enemy ? member->enemy->parent_member_type : Member::NONE;
  const int32_t enemy_id =
      has_enemy && member->enemy->battle_data ? member->enemy->battle_data->data.enemyid : -1;
  // The Enemy component may sit on a child of the loaded object, so the outermost object is kept
  // as well, to hide the whole panel.
  const Ref<SceneObject> panel_obj = obj;
  const bool started =
      enemy->initialize(member_type, parent, enemy_id, bind(this, [this, enemy, panel_obj, pvp] {
                          if (!enemy) return countFinished();
                          if (!pvp && !enemy->_is_parent()) enemy->setRootObj(object());
                          panel_obj->setActive(false);
                          // Parts are ordered left to right: a part left of one listed swaps
                          // holders with it.
                          const auto sizeP = [](const Ref<Enemy>& listed) {
                            const auto row = listed->_enemy_csvdata();
                            return row && row->size == EnemyCsvData::SIZE::P;
                          };
                          for (const Ref<Enemy>& listed : m_enemy_list) {
                            if (pvp || !sizeP(listed)) continue;
                            // Works like one pass of an insertion sort, because the position is
                            // read anew after each swap. With listed parts at x = 100 and 200 and
                            // a new one at 50, the first swap puts the new one at 100 and the
                            // second at 200, which leaves 50, 100 and 200 in list order. This
                            // needs the target positions to move with their holders.
                            if (enemy->getTargetPos().x > listed->getTargetPos().x) continue;
                            const Ref<SceneObject> mine = enemy->object()->parent();
                            const Ref<SceneObject> theirs = listed->object()->parent();
                            if (!mine || !theirs) continue;
                            const Vec3 swap = mine->localPosition();
                            mine->set_localPosition(theirs->localPosition());
                            theirs->set_localPosition(swap);
                          }
                          // Listed before it is counted, so that the callback run by the last
                          // panel finds this one in the list too.
                          m_enemy_list.push_back(enemy);
                          countFinished();
                        }));
  // A panel that refuses its member never tells that it is done.
  if (!started) countFinished();
}

// Panels that are not commanders, and commanders no longer alive, count as having played. The
// answer is therefore true in a battle without commanders and for an empty list.
bool EnemySet::isEnemyCardPlayed() const {
  return std::ranges::all_of(m_enemy_list, [](const Ref<Enemy>& enemy) {
    const auto commander = enemy.as<EnemyDravel>();
    return !commander || !commander->_is_live() || commander->_is_card_played;
  });
}

void EnemySet::notifyUserAttack() {
  if (!bt::BattleDefs::isPvPMode()) return;
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (const auto commander = enemy.as<EnemyDravel>()) commander->notifyUserAttack();
  }
  onMouseOutTarget();
}

void EnemySet::notifyCardDirection() {
  if (!bt::BattleDefs::isPvPMode()) return;
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (const auto commander = enemy.as<EnemyDravel>()) commander->selectHandDirection();
  }
}

void EnemySet::resetHand() {
  if (!bt::BattleDefs::isPvPMode()) return;
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (const auto commander = enemy.as<EnemyDravel>()) commander->resetHand();
  }
}

// The callback is taken out of its member before it runs, so one that it registers itself is not
// wiped when it returns.
void EnemySet::countFinished() {
  --m_wait_create_num;
  // Run once: a later set-up of the panels must not call it again.
  if (m_wait_create_num <= 0 && m_wait_create_cb) std::exchange(m_wait_create_cb, {})();
}

// Calls back at once when nothing is outstanding, which includes a mode without panels and a
// failed layout lookup. Only one callback is kept: a second call while panels are loading replaces
// the first.
void EnemySet::getNotifyInitialize(Action cb) {
  if (m_wait_create_num < 1) {
    if (cb) cb();
    return;
  }
  m_wait_create_cb = std::move(cb);
}

void EnemySet::release() {
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (!enemy) continue;
    enemy->release();
    if (const auto holder = enemy->object()->parent()) destroy(holder);
    destroy(enemy->object());
  }
  m_enemy_list.clear();
  // Also the holders of panels that never arrived.
  for (const Ref<SceneObject>& holder : m_holders) {
    if (holder) destroy(holder);
  }
  m_holders.clear();
  // The enemy list is already empty, so this only removes the mark for all and records OFF, which
  // makes a mark still loading destroy itself on arrival.
  setAllTarget(TARGET_STATE::OFF);
  m_select_enemy = nullptr;
  selectHpSet = nullptr;
  m_is_create_target_fx = false;
  destroyObj(m_target_hp_fx);
  destroyObj(m_action_hp_fx);
  m_uipos_data = nullptr;
  m_is_set_up = false;
}

Ref<Enemy> EnemySet::getEnemyForMemberType(Member member_type) const {
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (enemy && enemy->_member_type() == member_type) return enemy;
  }
  return nullptr;
}

// The first enemy in list order for which the direct ENTRY state is not set, or null when there is
// none.
Ref<Enemy> EnemySet::getEntryTarget() const {
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (enemy && !enemy->_status().isStateDirect(Enemy::STATUS_STATE::ENTRY)) return enemy;
  }
  return nullptr;
}

// Looks for an enemy for which isState() reports BREAK while isStateDirect() does not yet. Both
// tests are needed: the first leaves out enemies that are not breaking, the second those already
// dealt with.
Ref<Enemy> EnemySet::getBreakTarget() const {
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    const auto& status = enemy->_status();
    if (status.isState(Enemy::STATUS_STATE::BREAK) &&
        !status.isStateDirect(Enemy::STATUS_STATE::BREAK)) {
      return enemy;
    }
  }
  return nullptr;
}

void EnemySet::setTarget(TARGET_STATE state) {
  // Once the battle has ended, as a rival's retire may end it in the middle of an input, the hand
  // that is put away aims at nobody.
  if (::battle::directionStep() == ::battle::BattleDirectionBase::STEP::BATTLEEND) {
    state = TARGET_STATE::OFF;
  }
  for (const Ref<Enemy>& enemy : m_enemy_list) enemy->setTarget(state);
}

// The requested state is stored because the mark loads asynchronously and its callback must judge
// by the latest request, not by the one that started it.
void EnemySet::setAllTarget(TARGET_STATE state) {
  destroyObj(m_alltarget_fx);
  m_target_state = state;
  if (state == TARGET_STATE::ON) {
    EffectMgr::Instance()->create2DAsync(
        ALLTARGET_FX_NAME, Global::ANCHOR::C, Global::LAYER::BTL_FX_TOP, 0.0f,
        bind(this, [this](Ref<SceneObject> obj) {
          if (!obj) return;
          // Two loads can be under way after ON, OFF, ON. Both then arrive while the state is ON,
          // and the later one replaces the earlier, so one mark remains.
          destroyObj(m_alltarget_fx);
          if (m_target_state != TARGET_STATE::ON) return destroy(obj);
          m_alltarget_fx = obj;
          // The handler is given by name, so renaming onClickAllTarget means changing this string
          // as well.
          engine::ButtonMessage::add(obj, engine::ButtonMessage::Trigger::OnClick, object(),
                                     "onClickAllTarget");
        }));
  }
  // While one mark stands for all, single enemies cannot be tapped.
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (const auto mark = enemy->_target_fx()) {
      if (const auto box = mark->getComponentInChildren<BoxCollider>(Search::All)) {
        // Runs for every state, so the change back to OFF is what makes the single marks tappable
        // again.
        box->set_enabled(state == TARGET_STATE::OFF);
      }
    }
  }
}

void EnemySet::selectTarget(Member target_member_type) { selectPickedTarget(target_member_type); }

// Ignored while a highlight is loading, because its callback reads both members and would
// otherwise show the name of a different enemy from the one the highlight was made for.
void EnemySet::onMouseOverTarget(Ref<Enemy> enemy) {
  if (m_is_create_target_fx) return;
  m_select_enemy = enemy;
  selectHpSet = enemy ? enemy->_hpset() : nullptr;
}

void EnemySet::onMouseOutTarget() {
  m_select_enemy = nullptr;
  if (selectHpSet) {
    selectHpSet->SetNameVisible(false);
    selectHpSet = nullptr;
  }
  destroyObj(m_target_hp_fx);
}

void EnemySet::setDamage(Member member_type, int32_t damage, int32_t hp, ATTR attr,
                         int32_t attr_rate, int32_t critical) {
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (enemy->_member_type() == member_type)
      enemy->setDamage(damage, hp, attr, attr_rate, critical);
  }
}

bool EnemySet::isShowTargetEffectMode() {
  const Mode mode = battleMode();
  return mode != Mode::PVP && mode != Mode::PVP_ONLINE;
}

// The result indexes the effect name tables. An enemy without a record, such as an opponent's
// commander, gives 0, the same as the first size.
int32_t EnemySet::sizeOf(const Enemy& enemy) {
  const auto row = enemy._enemy_csvdata();
  if (!row || toInt(battleMode()) > toInt(Mode::STORY_ALCHEMIST)) return 0;
  return toInt(row->size);
}

// A selection lasts only while the press does: each frame without one hides the name plate and
// removes the highlight.
void EnemySet::onFrame() {
  if (!inputMgr().isPress()) return onMouseOutTarget();
  if (m_select_enemy && !m_is_create_target_fx) createTargetEffect();
}

void EnemySet::createTargetEffect() {
  destroyObj(m_target_hp_fx);
  if (!m_select_enemy || !m_select_enemy->_hpset() || m_is_create_target_fx ||
      !isShowTargetEffectMode()) {
    return;
  }
  const int32_t size = sizeOf(*m_select_enemy);
  // A size beyond the table or with an empty name has no highlight. The name plate then stays
  // hidden too, as it is shown only when the effect arrives.
  if (size >= std::ssize(TARGET_HP_HIGHLIGHT_FX_NAME) ||
      TARGET_HP_HIGHLIGHT_FX_NAME[size].empty()) {
    return;
  }
  // Set before the request, since a callback that ran at once would clear the flag first and a
  // later assignment would leave it stuck, blocking further highlights.
  m_is_create_target_fx = true;
  EffectMgr::Instance()->create2DAsync(TARGET_HP_HIGHLIGHT_FX_NAME[size],
                                       m_select_enemy->_hpset()->object(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> obj) {
                                         m_is_create_target_fx = false;
                                         if (!obj || !m_select_enemy) return onMouseOutTarget();
                                         m_target_hp_fx = obj;
                                         obj->setActive(true);
                                         if (selectHpSet) selectHpSet->SetNameVisible(true);
                                         // Clearing the enemy keeps onFrame() from making the
                                         // highlight again on each frame of the same press.
                                         // selectHpSet stays, because onMouseOutTarget() needs it
                                         // to hide the name.
                                         m_select_enemy = nullptr;
                                       }));
}

// Stops at the first living panel of the member; if there is none, the effect of an earlier skill
// is left as it is.
void EnemySet::onExecSkillBegin(Member member_type) {
  for (const Ref<Enemy>& enemy : m_enemy_list) {
    if (enemy->_member_type() == member_type && enemy->_is_live()) return createActionEffect(enemy);
  }
}

void EnemySet::createActionEffect(Ref<Enemy> enemy) {
  destroyObj(m_action_hp_fx);
  if (!enemy || !enemy->_hpset() || !isShowTargetEffectMode()) return;
  const int32_t size = sizeOf(*enemy);
  if (size >= std::ssize(ACTION_FX_NAME) || ACTION_FX_NAME[size].empty()) return;
  EffectMgr::Instance()->create2DAsync(ACTION_FX_NAME[size], enemy->_hpset()->object(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> obj) {
                                         if (!obj) return;
                                         m_action_hp_fx = obj;
                                         obj->setActive(true);
                                       }));
}

void EnemySet::onExecSkillEnd() { destroyObj(m_action_hp_fx); }

void EnemySet::notifyInputStart() {
  setAllTarget(TARGET_STATE::OFF);
  for (const Ref<Enemy>& enemy : m_enemy_list) enemy->notifyInputStart();
}

// Resets what each enemy's status holds in `charge` along with the marks, so nothing from this
// input carries into the next.
void EnemySet::notifyInputEnd() {
  for (const Ref<Enemy>& enemy : m_enemy_list) enemy->_status().charge.initialize();
  setTarget(TARGET_STATE::OFF);
  setAllTarget(TARGET_STATE::OFF);
}

void EnemySet::notifyUpDownHandSlotSet() {
  if (!isInputStep()) return;
  const auto hand = HandSlotSet::getInstance();
  // With the hand up the marks go out; in any other position, or without a hand, they return to
  // ON_LOW.
  setTarget(hand && hand->mode() == HandSlotSet::MODE::UP ? TARGET_STATE::OFF
                                                          : TARGET_STATE::ON_LOW);
}

void EnemySet::notifySelectDecide(SKILL_TARGET skill_target) {
  // Starts from the undecided look so that marks of an earlier choice do not linger. A skill on
  // one enemy then raises the single marks to ON, while one on all adds the common mark and leaves
  // the single ones at ON_LOW, where setAllTarget() has made them untappable. Other targets keep
  // the undecided look.
  setTarget(TARGET_STATE::ON_LOW);
  setAllTarget(TARGET_STATE::OFF);
  switch (skill_target) {
    case SKILL_TARGET::ENEMY_ONE:
    case SKILL_TARGET::ENEMY_ONE_INVOLVE_DEAD: setTarget(TARGET_STATE::ON); break;
    case SKILL_TARGET::ENEMY_ALL:
    case SKILL_TARGET::DEAD_ENEMY_ALL:
    case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD: setAllTarget(TARGET_STATE::ON); break;
    default: break;
  }
}

void EnemySet::notifySelectCancel() {
  setTarget(TARGET_STATE::ON_LOW);
  setAllTarget(TARGET_STATE::OFF);
}

void EnemySet::notifyTargetDecide(bt::SELECT_KIND) { notifySelectCancel(); }

void EnemySet::notifyRoomComeback() {
  for (const Ref<Enemy>& enemy : m_enemy_list) enemy->notifyRoomComeback();
  setAllTarget(TARGET_STATE::OFF);
}

void EnemySet::notifyTurnEnd() {
  for (const Ref<Enemy>& enemy : m_enemy_list) enemy->notifyTurnEnd();
}

void EnemySet::notifyBtlDbgCmd() {
  for (const Ref<Enemy>& enemy : m_enemy_list) enemy->notifyBtlDbgCmd();
}

void EnemySet::onDestroyed() {
  release();
  TComponentSingleton<EnemySet>::onDestroyed();
}

}  // namespace ui::battle
