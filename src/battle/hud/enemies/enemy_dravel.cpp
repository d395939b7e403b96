/*
 * Runs the panel of an opposing commander and the row of card places on it. The panel is bound to
 * a battle member, after which cards go into the first empty place and stay there until the row is
 * reset or a turn ends without the card being held. Most presentations follow one path: a script
 * is loaded, given its values by name and started, and the scriptor is returned to the caller.
 * Places are created asynchronously, so an entry of the row can be null and the loops over it test
 * for that. Each place relays its touches: a click goes to the panel, which slides the row open or
 * shut, and a press on an open row leads to the skill panel.
 */
#include "battle/hud/enemies/enemy_dravel.h"

#include "app/input/input_mgr.h"
#include "battle/hud/battle_model_variable.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/relays.h"
#include "models/chara_model.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/global/global.h"
#include "shared/masterdata/skill_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/sliding/ui_in_out.h"

REGISTER_COMPONENT(ui::battle::EnemyDravelCard);
REGISTER_COMPONENT(ui::battle::EnemyDravel);

namespace ui::battle {
namespace {

namespace bt = ::battle;
using Member = BATTLE5_MEMBER_TYPE;

// Where a card's skill is explained: beside the panel, towards the middle of the screen.
constexpr float kSkillInfoOffset = 350;

// Scripts receive a flag as an integer variable, 1 for true and 0 for false.
void setFlag(ScriptorBase& scriptor, std::string_view name, bool value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(value ? 1 : 0));
}

// Sets the three message values that the burst, recharge, hold release and append presentations
// have in common. The name is copied into a string of its own, so the variable does not depend on
// the caller's buffer.
void setMessage(ScriptorBase& scriptor, bool is_dispmsg, std::string_view target_name,
                bool is_burst_skill) {
  setFlag(scriptor, Enemy::DIRECT_IS_DISPMSG_VALUE_NAME, is_dispmsg);
  scriptor.setValue(Enemy::DIRECT_TARGET_NAME_VALUE_NAME,
                    makePtr<ScriptorVariableString>(std::string(target_name)));
  setFlag(scriptor, Enemy::DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
}

// Without a battle manager this is false, and the cards are then shown face up.
bool isOnlinePvP() {
  const auto battles = bt::BattleMgr::getInstance();
  return battles && battles->_battle_mode() == BATTLE5_MODE::PVP_ONLINE;
}

}  // namespace

// A place of the row.

void EnemyDravelCard::initialize(Ref<EnemyDravel> admin, int32_t idx) {
  using Trigger = ButtonMessage::Trigger;
  // The index has to be stored before updateDispDummyFrame runs at the end, because place 0 is
  // turned face down by its index alone.
  m_admin = std::move(admin);
  m_idx = idx;
  const Ref<SceneObject> icon = m_icon->object();
  // The touches arrive on the icon's object while the handlers live on this component's object, so
  // each one is relayed by name.
  ButtonMessage::add(icon, Trigger::OnMouseOver, object(), "onMouseOver");
  ButtonMessage::add(icon, Trigger::OnMouseOut, object(), "onMouseOut");
  ButtonMessage::add(icon, Trigger::OnClick, object(), "onClick");
  // A face-down place has its icon switched off, so the frame needs a click relay of its own to
  // open and close the row. It relays no press, and so the skill of a face-down card cannot be
  // brought up from the frame.
  if (m_dmy_frame) ButtonMessage::add(m_dmy_frame, Trigger::OnClick, object(), "onClick");
  updateDispDummyFrame();
}

// Puts a card into the place. The icon is loaded before the frame is chosen, since
// updateDispDummyFrame reads the skill back from the icon. The place's own object is not switched
// on here.
void EnemyDravelCard::setCardType(Member member_type, BATTLE5_CARD_TYPE card_type,
                                  BATTLE5_SPHR_SLOT sphr_slot) {
  m_member_type = member_type;
  mp_card_type = card_type;
  mp_sphr_slot = sphr_slot;
  m_icon->setDataForBattle(member_type, card_type, sphr_slot, 0, false);
  updateDispDummyFrame();
}

// Reloads the icon from the stored card only; the choice between face up and face down stays as
// setCardType left it.
void EnemyDravelCard::update() {
  m_icon->setDataForBattle(m_member_type, mp_card_type, mp_sphr_slot, 0, false);
}

void EnemyDravelCard::update2() {
  m_icon->updateForBattle(m_member_type, mp_card_type, mp_sphr_slot, 0, false);
}

void EnemyDravelCard::updateDispDummyFrame() {
  const auto skill = m_icon->skill_data();
  // In an online battle the first place is covered whatever it holds, even nothing. Another place,
  // say index 2, is covered only when its icon has skill data and that skill is a delayed one;
  // without skill data it stays face up.
  const bool face_down = isOnlinePvP() && (m_idx == 0 || (skill && skill->isDelay()));
  if (m_dmy_frame) m_dmy_frame->setActive(face_down);
  m_icon->object()->setActive(!face_down);
}

// Both card values must go back to NONE together, because isEmpty tests the two and setSelectHand
// fills only places that pass it. The member type and the icon's picture stay until the next
// setCardType.
void EnemyDravelCard::clear() {
  mp_card_type = BATTLE5_CARD_TYPE::NONE;
  mp_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  m_is_press = false;
  object()->setActive(false);
}

// A press counts only while the row is open. On a folded row a touch can still click, but it does
// not lead to the skill panel.
void EnemyDravelCard::onMouseOver() {
  if (m_admin && m_admin->_is_card_open()) m_is_press = true;
}

// Dropping the press first keeps onFrame from opening the skill panel again once it has been
// hidden here.
void EnemyDravelCard::onMouseOut() {
  m_is_press = false;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

void EnemyDravelCard::onClick() {
  if (m_admin) m_admin->notifySelectCardClick();
}

// Polls for the moment to explain the skill: the place is pressed, the input manager reports a
// drag and no skill panel is up. The isShow test means the panel is set up once and not again on
// every frame of the press.
void EnemyDravelCard::onFrame() {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels || !m_is_press || panels->isShow() || !inputMgr().isDrag()) {
    return;
  }
  showSkillInfo();
}

// Uses the panel manager without a test of its own, relying on onFrame having found one. The seat
// decides the side: ENEMY3 hangs the panel on the left anchor with x at 350, ENEMY1 on the right
// anchor with x at -350, and a member that is none of the four goes to the centre with x at 0.
void EnemyDravelCard::showSkillInfo() {
  const auto panels = SkillInfoPanelMgr::getInstance();
  const bool is_left = m_member_type == Member::ENEMY3 || m_member_type == Member::ENEMY4;
  const bool is_right = m_member_type == Member::ENEMY1 || m_member_type == Member::ENEMY2;
  const Global::ANCHOR anchor =
      is_left ? Global::ANCHOR::L : (is_right ? Global::ANCHOR::R : Global::ANCHOR::C);
  const float x = is_left ? kSkillInfoOffset : (is_right ? -kSkillInfoOffset : 0);
  panels->setLocalPos({x, 0, 0});
  panels->setTransform(Global::getAnchor(anchor), true, true);
  panels->set(m_member_type, mp_card_type, mp_sphr_slot);
  panels->show(true, mp_card_type);
}

// The panel.

bool EnemyDravel::initialize(Member member_type, Member parent_member_type, int32_t enemy_id,
                             Action end_cb) {
  // When the call is deferred it ends here with true, so a true result does not yet mean that the
  // panel is bound or that end_cb has run. The enemy id and the parent member serve only this
  // deferral; the binding below passes fixed values instead.
  if (deferUntilParts(member_type, parent_member_type, enemy_id, end_cb)) return true;
  const Ref<SceneObject> first_part = firstPartObject();
  if (!m_hpset && first_part) m_hpset = first_part->getComponentInChildren<EnemyHPSet>(Search::All);
  // The row is built on the first pass only. A later initialize finds the list filled and keeps
  // the places it has.
  if (m_selectcards.empty()) {
    createCardPlaces();
    // Opening and closing the row only slides it: it stays in view either way.
    if (m_link_card_parent_obj) m_link_card_parent_obj->SetAutoVisible(false);
  }
  _is_card_played = false;
  // Everything below reads m_member_data without a null test and depends on this binding having
  // succeeded.
  if (!bindMember(member_type, Member::NONE)) return false;
  // A seat that no opposing commander takes shows no panel, and no play is awaited from it.
  if (!m_member_data->dravel || m_member_data->battle_param.hp_max.param <= 0) {
    object()->setActive(false);
    return false;
  }
  m_obj = m_member_data->target_transform;
  // A commander's plate names nobody: the battle's start shows who the rival is.
  placeHPSetAndTarget(-1, "script/battle/3d/", {});
  // Inserted at the front, so the folder for battles between players stands ahead of the paths
  // already in the list.
  m_head_path_list.insert(m_head_path_list.begin(), std::string(PVP_HEAD_PATH));
  if (m_hpset && m_member_data->dravel) {
    m_hpset->setJob(JOB_TYPE(m_member_data->dravel->user_data.job_type));
  }
  if (first_part) {
    m_buddy_group = first_part->getComponentInChildren<DravelPanelBuddyGroup>(Search::All);
  }
  if (m_buddy_group) m_buddy_group->initialize(member_type);
  SetBuddy();
  // Called last, when the HP plate, the job and the buddy group are in place. The two early exits
  // that return false do not call it.
  if (end_cb) end_cb();
  return true;
}

// The plate of a commander: the first part made for the panel, or else the first object that its
// template holds.
Ref<SceneObject> EnemyDravel::firstPartObject() const {
  if (!parts().empty()) return parts().front();
  const std::vector<Ref<SceneObject>> children = object()->children();
  return children.empty() ? nullptr : children.front();
}

void EnemyDravel::createCardPlaces() {
  // The list takes its full size, filled with nulls, before any request is made. Each place can
  // then be stored under its anchor's index in whatever order the places arrive, and an anchor
  // that is missing simply leaves its entry null.
  m_selectcards.assign(m_link_card_obj.size(), nullptr);
  for (int32_t i = 0; i < std::ssize(m_link_card_obj); ++i) {
    if (!m_link_card_obj[i]) continue;
    UIMgr::create2DAsync(CARD_TEMPLATE_NAME, Placement(m_link_card_obj[i]),
                         bind(this,
                              [this, i](Ref<SceneObject> obj) {
                                const auto place =
                                    UIMgr::componentOf<EnemyDravelCard>(obj, CARD_TEMPLATE_NAME);
                                if (!place) return;
                                m_selectcards.at(i) = place;
                                place->initialize(Ref<EnemyDravel>(this), i);
                                // A new place is empty, so it stays out of sight until a
                                // presentation brings it in.
                                obj->setActive(false);
                              }),
                         this);
  }
}

// A panel without a sliding row counts as closed, which is also why notifyUserAttack may use the
// row's pointer after a true result.
bool EnemyDravel::_is_card_open() const {
  return m_link_card_parent_obj && m_link_card_parent_obj->is_open;
}

void EnemyDravel::notifySelectCardClick() {
  if (!m_link_card_parent_obj) return;
  // Open is tested before the running slide, so an open row can be closed at any moment, while a
  // tap on a row that is not open is ignored as long as a slide is playing.
  if (m_link_card_parent_obj->is_open) {
    m_link_card_parent_obj->Close();
  } else if (!m_link_card_parent_obj->is_playing()) {
    m_link_card_parent_obj->Open();
  }
}

void EnemyDravel::notifyUserAttack() {
  if (_is_card_open()) m_link_card_parent_obj->Close();
}

void EnemyDravel::setBurstGauge(int64_t burst, bool lerp) {
  if (!m_member_data || !m_buddy_group) return;
  // On a hidden panel the gauge jumps to its value, as there is nobody to see it move.
  m_buddy_group->setBurstGauge(burst, lerp && object()->activeSelf());
}

// The state passed in is ignored; the buddy group derives the look of the gauge from the member
// data.
void EnemyDravel::changeBurstGaugeState(int32_t) {
  if (!m_member_data || !m_buddy_group) return;
  m_buddy_group->changeBurstGaugeState(*m_member_data);
}

void EnemyDravel::SetBuddy() {
  if (m_buddy_group) m_buddy_group->SetBuddy();
}

// The lambda captures the arguments by reference, target_name among them, so it must not be kept
// beyond this call. The same holds for the other presentations built on startDirect.
Ptr<Scriptor> EnemyDravel::directBurst(bool is_dispmsg, std::string_view target_name,
                                       bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_BURST_GAGE_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMessage(s, is_dispmsg, target_name, is_burst_skill);
  });
}

Ptr<Scriptor> EnemyDravel::directBurstSkillRechargeAdd(bool is_dispmsg,
                                                       std::string_view target_name,
                                                       bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_BURST_SKILL_RECHARGE_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMessage(s, is_dispmsg, target_name, is_burst_skill);
  });
}

Ptr<Scriptor> EnemyDravel::directHoldRelease(bool is_dispmsg, std::string_view target_name,
                                             bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_HOLD_RELEASE_FILE_PATH, [&](ScriptorBase& s) {
    setMessage(s, is_dispmsg, target_name, is_burst_skill);
  });
}

// Settles the held cards in a fixed order: load the script, rebuild m_territory_data from the
// holds that remain, describe the row to the script, connect the signal and start. Without a field
// or a script it returns null before anything has been changed.
Ptr<Scriptor> EnemyDravel::directHoldStore() {
  const auto& field =
      m_member_data && m_member_data->dravel ? m_member_data->dravel->territory_data : nullptr;
  if (!field) return nullptr;
  Ptr<Scriptor> scriptor;
  if (!_loadScriptor(scriptor, DIRECT_ENEMY_HOLD_STORE_FILE_PATH)) return nullptr;
  // The list is emptied first because the loop adds every remaining hold again; otherwise the
  // holds of the last settlement would still be among them.
  m_territory_data.clear();
  for (const auto& hold : field->remaind_holds) {
    if (hold) setHold(hold->card_type, hold->sphr_slot, hold->append_card_index, true, false);
  }
  setScriptorCommonValue(scriptor.get());
  // The values are numbered by the icons shown, not by the place. If places 0 and 2 show their
  // icons and place 1 does not, the script gets numbers 0 and 1 without a gap. A face-down place
  // has its icon switched off and is passed over.
  int32_t n = 0;
  for (const Ref<EnemyDravelCard>& place : m_selectcards) {
    if (!place || !place->mp_icon()->object()->activeSelf()) continue;
    scriptor->setValue(fmt::format("{}{}", DIRECT_CARD_ICON_VALUE_NAME, n),
                       makePtr<ScriptorVariableSceneObject>(place->mp_icon()->object(), false));
    setFlag(*scriptor, fmt::format("{}{}", DIRECT_IS_HOLD_STORE_VALUE_NAME, n),
            field->isExistHoldRemaind(place->mp_card_type, place->mp_sphr_slot, 0));
    ++n;
  }
  const auto held = std::ssize(field->holds);
  // The limit is sent only when it is exceeded, and 0 means that nothing is over. With a maximum
  // of 3, four holds send 3 and three holds send 0; a maximum below 1 sends 0 for any number of
  // holds.
  scriptor->setValue(DIRECT_HOLD_LIMIT_NUM_VALUE_NAME,
                     makePtr<ScriptorVariableInt>(
                         field->hold_max >= 1 && held > field->hold_max ? field->hold_max : 0));
  // The signal is connected before the start, so that one raised in the script's first step is not
  // missed. It lets the script choose when the hold display changes, by which time
  // m_territory_data is already up to date.
  scriptor->AddSignalFunc("HoldStore", bind(this, &EnemyDravel::notifySignalHoldStore));
  scriptor->start(false);
  return scriptor;
}

Ptr<Scriptor> EnemyDravel::directAppendHoldStore(bool is_dispmsg, std::string_view target_name,
                                                 BATTLE5_CARD_TYPE card_type, int32_t skill_id,
                                                 int32_t skill_lv, int32_t power, int32_t turn,
                                                 bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_HOLD_STORE_APPENDCARD_FILE_PATH, [&](ScriptorBase& s) {
    setMessage(s, is_dispmsg, target_name, is_burst_skill);
    // The appended card is described by plain numbers, as it has no place in the row whose icon
    // could be handed over.
    s.setValue(DIRECT_CARD_TYPE_VALUE_NAME, makePtr<ScriptorVariableInt>(toInt(card_type)));
    s.setValue(DIRECT_SKILL_ID_VALUE_NAME, makePtr<ScriptorVariableInt>(skill_id));
    s.setValue(DIRECT_SKILL_LV_VALUE_NAME, makePtr<ScriptorVariableInt>(skill_lv));
    s.setValue(DIRECT_POWER_VALUE_NAME, makePtr<ScriptorVariableInt>(power));
    s.setValue(DIRECT_HOLD_TURN_VALUE_NAME, makePtr<ScriptorVariableInt>(turn));
    s.AddSignalFunc("HoldStore", bind(this, &EnemyDravel::notifySignalHoldStore));
  });
}

void EnemyDravel::notifySignalHoldStore(ScriptorBase&) { updateHoldUI(); }

void EnemyDravel::notifyRoomComeback() {
  if (!m_member_data) return;
  // The base class catches up first, and the HP is tested only after that. The row is then emptied
  // so that the holds are laid out from the first place on.
  Enemy::notifyRoomComeback();
  if (m_status.hp <= 0) object()->setActive(false);
  resetHand();
  const auto& field = m_member_data->dravel ? m_member_data->dravel->territory_data : nullptr;
  if (!field) return;
  // Counts places, not holds, so a skipped hold leaves no gap. Of holds A, B and C with B among
  // the remaining ones, A goes to the first place and C to the second.
  size_t next = 0;
  for (const auto& hold : field->holds) {
    if (!hold) continue;
    if (field->isExistHoldRemaind(hold->card_type, hold->sphr_slot, hold->append_card_index)) {
      continue;
    }
    while (next < m_selectcards.size() && !m_selectcards[next]) ++next;
    // Holds beyond the last usable place are dropped. As the cards are set directly and not
    // through setSelectHand, the count of cards played stays at the 0 that resetHand gave it.
    if (next >= m_selectcards.size()) break;
    // Hidden until a presentation shows it.
    m_selectcards[next++]->setCardType(m_member_type, hold->card_type, hold->sphr_slot);
  }
}

Vec3 EnemyDravel::getTargetRevisePos() const { return fieldTargetRevisePos(); }

Vec3 EnemyDravel::getTargetPos() const { return fieldTargetPos(); }

// The model is handed over only when the model manager has one with both its model and its
// control. Otherwise the script starts without that value.
void EnemyDravel::setScriptorCommonValue(ScriptorBase* scriptor) {
  if (!scriptor || !m_member_data) return;
  setFieldCommonValues(*scriptor, false);
  const auto models = bt::PvPModelMgr::getInstance();
  const auto model = models ? models->getPlayerModel(m_member_type) : nullptr;
  if (model && model->model() && model->control()) {
    scriptor->setValue(DIRECT_MODEL_VALUE_NAME,
                       makePtr<ScriptorVariableBattleModel>(model->model(), false));
  }
}

Ptr<Scriptor> EnemyDravel::directDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate,
                                        int32_t critical, int32_t cnt, int32_t physics,
                                        bt::BATTLE_DMG_TYPE damage_type) {
  // The bookkeeping gets the damage and the HP but a neutral attribute and zeros; the real
  // attribute and its rate go only to the script below. The status is brought up to date before
  // the presentation starts.
  setDamage(damage, hp, ATTR::NULL_, 0, 0);
  // A fallen commander is out of the battle, not broken as an enemy is.
  if (hp <= 0) m_status.setStateDirect(STATUS_STATE::BREAK, true);
  return startDirect(DIRECT_ENEMY_DAMAGE_FILE_PATH, [&](ScriptorBase& s) {
    s.setValue(DIRECT_TARGET_COUNT_VALUE_NAME, makePtr<ScriptorVariableInt>(cnt));
    // Damage and HP are 64-bit and travel as long variables; an integer variable could cut them
    // short.
    s.setValue(DIRECT_DAMAGE_VALUE_NAME, makePtr<ScriptorVariableLong>(damage));
    s.setValue(DIRECT_HP_VALUE_NAME, makePtr<ScriptorVariableLong>(hp));
    s.setValue(DIRECT_ATTR_VALUE_NAME, makePtr<ScriptorVariableInt>(toInt(attr)));
    s.setValue(DIRECT_ATTR_RATE_VALUE_NAME, makePtr<ScriptorVariableInt>(attr_rate));
    s.setValue(DIRECT_CRITICAL_VALUE_NAME, makePtr<ScriptorVariableInt>(critical));
    s.setValue(DIRECT_PHYSICS_VALUE_NAME, makePtr<ScriptorVariableInt>(physics));
    s.setValue(DIRECT_DAMAGE_TYPE_VALUE_NAME, makePtr<ScriptorVariableInt>(toInt(damage_type)));
  });
}

// Without member data, a commander or a field nothing counts as held, and notifyTurnEnd then
// empties the whole row. The lookup uses append index 0.
bool EnemyDravel::isHeld(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const {
  const auto& field =
      m_member_data && m_member_data->dravel ? m_member_data->dravel->territory_data : nullptr;
  return field && field->isExistHold(card_type, sphr_slot, 0);
}

// Only the places change here. The count of cards played and the played flag remain until
// resetHand or pass sets them.
void EnemyDravel::notifyTurnEnd() {
  if (!m_member_data) return;
  for (const Ref<EnemyDravelCard>& place : m_selectcards) {
    if (place && !isHeld(place->mp_card_type, place->mp_sphr_slot)) place->clear();
  }
}

// Stores the card and counts it but shows nothing; setHandDirection does that. When the row is
// full the result is null and neither the count nor the flag moves.
Ref<EnemyDravelCard> EnemyDravel::setSelectHand(BATTLE5_CARD_TYPE card_type,
                                                BATTLE5_SPHR_SLOT sphr_slot) {
  for (const Ref<EnemyDravelCard>& place : m_selectcards) {
    if (!place || !place->isEmpty()) continue;
    place->setCardType(m_member_type, card_type, sphr_slot);
    ++m_cardplay_num;
    _is_card_played = true;
    return place;
  }
  return nullptr;
}

Ptr<Scriptor> EnemyDravel::setHandDirection(const Ref<EnemyDravelCard>& place) {
  Ptr<Scriptor> scriptor;
  // The script is loaded before the place is touched, so a failed load leaves the place as visible
  // as it was.
  if (!place || !_loadScriptor(scriptor, DIRECT_ENEMY_CARDPLAY_FILE_PATH)) return nullptr;
  // The script brings the place in.
  place->object()->setActive(false);
  setScriptorCommonValue(scriptor.get());
  scriptor->setValue(DIRECT_CARD_ICON_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(place->object(), false));
  // The first card played brings the count to 1 and the flag is set; with the second the count is
  // 2 and the flag is 0.
  scriptor->setValue(DIRECT_IS_CARD_FIRST_PLAY_NAME,
                     makePtr<ScriptorVariableInt>(m_cardplay_num == 1 ? 1 : 0));
  scriptor->start(false);
  return scriptor;
}

// A null result has two meanings: the row was full, or the script did not load. In the second case
// the card has still taken its place and been counted.
Ptr<Scriptor> EnemyDravel::setHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  const Ref<EnemyDravelCard> place = setSelectHand(card_type, sphr_slot);
  return place ? setHandDirection(place) : nullptr;
}

// Presents cards that were put down earlier through setSelectHand. One script is started for each
// filled place, and the scriptors are not returned, so the caller cannot wait for them.
void EnemyDravel::selectHandDirection() {
  for (const Ref<EnemyDravelCard>& place : m_selectcards) {
    if (place && !place->isEmpty()) setHandDirection(place);
  }
}

void EnemyDravel::resetHand() {
  for (const Ref<EnemyDravelCard>& place : m_selectcards) {
    if (place) place->clear();
  }
  m_cardplay_num = 0;
  _is_card_played = false;
}

// The reset comes first because it clears both values set after it. A count of -1 tells a pass
// from a row in which nothing has been played yet, whose count is 0.
void EnemyDravel::pass() {
  resetHand();
  _is_card_played = true;
  m_cardplay_num = -1;
}

// The first match wins, so of two equal cards the one in the lower place is found. Asking for NONE
// in both values finds the first empty place.
Ref<EnemyDravelCard> EnemyDravel::getSelectCard(BATTLE5_CARD_TYPE card_type,
                                                BATTLE5_SPHR_SLOT sphr_slot) const {
  for (const Ref<EnemyDravelCard>& place : m_selectcards) {
    if (place && place->mp_card_type == card_type && place->mp_sphr_slot == sphr_slot) {
      return place;
    }
  }
  return nullptr;
}

int32_t EnemyDravel::getActiveCardNum() const {
  return static_cast<int32_t>(std::ranges::count_if(m_selectcards, [](const auto& place) {
    return place && place->isEmpty() && place->object()->activeSelf();
  }));
}

// A card that is not in the row is ignored, here and in updateCard2, so callers need not check for
// it first.
void EnemyDravel::updateCard(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  if (const auto place = getSelectCard(card_type, sphr_slot)) place->update();
}

void EnemyDravel::updateCard2(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  if (const auto place = getSelectCard(card_type, sphr_slot)) place->update2();
}

}  // namespace ui::battle
