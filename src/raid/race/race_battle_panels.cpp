/*
 * Shows a race battle's gimmick slots and points, and links the slots to the battle's scripts. The
 * room manager holds records for preview, fix, action and comeback. The check methods compare a
 * slot with its record, and the notify methods write the slot and its coming values into script
 * variables. The script then sends signals, and their handlers read the variables back and update
 * the slot. A comeback goes to the slot directly, without a script. A held press on a filled slot
 * opens the shared skill panel.
 */
#include "raid/race/race_battle_panels.h"

#include "app/input/input_mgr.h"
#include "battle/hud/skillinfo/skill_info_panel.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "engine/anim/animation.h"
#include "engine/widgets/texture_widget.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_base.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::common::GimmickListItem);
REGISTER_COMPONENT(ui::battle::TeamRaceReserveGimmick);
REGISTER_COMPONENT(ui::battle::TeamRaceBtlInfo);

namespace {

constexpr int32_t kSlotTextSub = 10;
constexpr int32_t kPointTextSub = 13;

// One slot of a gimmick record: its type, its count and, in a fix, its message.
struct GimmickEntry {
  int32_t gimmick_type = 0;
  int32_t num = 0;
  std::string msg;
};

// The record's entry for slot `idx`; none without the record or past the end of its lists.
template <class Record>
std::optional<GimmickEntry> entryAt(const std::optional<Record>& record, int32_t idx) {
  // The bound is taken from the type list alone, so the count list, and the message list where
  // there is one, must be at least as long.
  if (!record || idx < 0 || idx >= std::ssize(record->gimmick_type_list)) return std::nullopt;
  const auto at = static_cast<size_t>(idx);
  GimmickEntry entry{.gimmick_type = record->gimmick_type_list[at], .num = record->num_list[at]};
  // Decided at compile time: a record type without messages still fits this template and leaves
  // the text empty.
  if constexpr (requires { record->msg_list; }) entry.msg = record->msg_list[at];
  return entry;
}

// The slot's count against the record's entry, when the record and the entry are there.
template <class Record>
bool differs(const std::optional<Record>& record, int32_t idx, int32_t now) {
  const std::optional<GimmickEntry> entry = entryAt(record, idx);
  // Only the counts are compared. An entry of 3 against a slot showing 2 differs; 3 against 3 does
  // not, even if the gimmick types are different. Without an entry there is nothing to play, so
  // the answer is false.
  return entry && entry->num != now;
}

std::optional<int32_t> intOf(ScriptorBase& scriptor, std::string_view name) {
  const Ptr<ScriptorVariableInt> value = scriptor.getValue<ScriptorVariableInt>(name);
  // A variable that is not there stays apart from one that holds 0, so the signal handlers can
  // ignore an incomplete script.
  if (!value) return std::nullopt;
  return value->getInt();
}

void setInt(ScriptorBase& scriptor, std::string_view name, int32_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(value));
}

Ref<BattlesvMgr> rooms() { return BattlesvMgr::getInstance(); }

}  // namespace

namespace ui::common {

void GimmickListItem::initialize(int32_t idx) {
  m_index = idx;
  updateItemIcon(kEmptyGimmickType);
  updateItemNum(0);
}

void GimmickListItem::updateItemIcon(int32_t type) {
  // Any type above the empty one becomes the empty one, so later code needs a single comparison to
  // tell an empty slot.
  m_gimmick_type = std::min(type, kEmptyGimmickType);
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  const Ptr<engine::Texture> icon = race ? race->getGimmickIcon(m_gimmick_type) : nullptr;
  // A slot without a picture shows its count alone.
  if (icon) m_icon->set_texture(icon);
  // Hidden when no picture was found, because the widget still holds the texture of the gimmick
  // before.
  m_icon->object()->setActive(bool(icon));
}

void GimmickListItem::updateItemNum(int32_t stack_num) {
  // The label shows a dash for none; the count is kept as the number, whatever the text says.
  m_stack_num = std::max(stack_num, 0);
  // For example, -2 is stored as 0 and shows the dash, while 3 is stored and shown as 3.
  m_num_lbl->set_text(
      stack_num < 1 ? StrTable::format(StrTable::MAIN_ID::TEAM_RACE, kSlotTextSub, 0)
                    : StrTable::format(StrTable::MAIN_ID::TEAM_RACE, kSlotTextSub, 1, stack_num));
}

void GimmickListItem::onMouseOver() {
  // The panel is looked up through the parents at each press, so an item placed outside such a
  // panel just ignores it.
  if (const auto panel = object()->getComponentInParents<ui::battle::TeamRaceReserveGimmick>()) {
    panel->onMouseOver(object());
  }
}

void GimmickListItem::onMouseOut() {
  if (const auto panel = object()->getComponentInParents<ui::battle::TeamRaceReserveGimmick>()) {
    panel->onMouseOut();
  }
}

}  // namespace ui::common

namespace ui::battle {

bool TeamRaceReserveGimmick::DoInitialize() {
  // Each slot's index is its place in the list, the same number that the records and the script
  // variables use.
  for (size_t i = 0; i < m_item_list.size(); ++i)
    m_item_list[i]->initialize(static_cast<int32_t>(i));
  // Stays hidden until uiInOut brings the panel in.
  m_body->setActive(false);
  return true;
}

void TeamRaceReserveGimmick::uiInOut(bool is_in, bool /*is_use*/) {
  // The body is switched on before its entry animation plays. On the way out it is left on, since
  // hiding it here would cut the animation off.
  if (is_in) m_body->setActive(true);
  m_anim->stop();
  m_anim->play(is_in ? IN_ANIM_NAME : OUT_ANIM_NAME);
}

bool TeamRaceReserveGimmick::checkGimmickPreviewAction(int32_t idx) const {
  const Ref<BattlesvMgr> session = rooms();
  // The range test stands before the comparison because the slot is read by index in the same
  // expression.
  return session && idx >= 0 && idx < std::ssize(m_item_list) &&
         differs(session->mp_gimmick_prev, idx, m_item_list[idx]->_stack_num());
}

bool TeamRaceReserveGimmick::checkGimmickFixAction(int32_t idx) const {
  const Ref<BattlesvMgr> session = rooms();
  return session && idx >= 0 && idx < std::ssize(m_item_list) &&
         differs(session->mp_gimmick_fix, idx, m_item_list[idx]->_stack_num());
}

bool TeamRaceReserveGimmick::checkGimmickPhaseAction(int32_t idx) const {
  const Ref<BattlesvMgr> session = rooms();
  // Compares with the action record, though notifyGimmickPhase takes its values from the slot and
  // not from that record.
  return session && idx >= 0 && idx < std::ssize(m_item_list) &&
         differs(session->mp_gimmick_action, idx, m_item_list[idx]->_stack_num());
}

void TeamRaceReserveGimmick::setSlotValues(ScriptorBase& scriptor, int32_t idx) {
  // Indexes without a check of its own; the notify methods test the range before they call it.
  const Ref<common::GimmickListItem>& item = m_item_list[static_cast<size_t>(idx)];
  scriptor.setValue(GIMMICK_ITEM_OBJ_VALUE_NAME,
                    makePtr<ScriptorVariableSceneObject>(item->object(), false));
  setInt(scriptor, GIMMICK_ITEM_IDX_VALUE_NAME, idx);
  setInt(scriptor, GIMMICK_ITEM_NOW_NUM_VALUE_NAME, item->_stack_num());
}

void TeamRaceReserveGimmick::notifyGimmickPreview(ScriptorBase& scriptor, int32_t idx) {
  if (idx < 0 || idx >= std::ssize(m_item_list)) return;
  // The handlers and the slot's present values are set before the record is looked up, so the
  // script has them even when there is no entry. In that case no coming type, count or picture is
  // written.
  setCommonGimmick(scriptor);
  setSlotValues(scriptor, idx);
  const Ref<BattlesvMgr> session = rooms();
  if (!session) return;
  const std::optional<GimmickEntry> entry = entryAt(session->mp_gimmick_prev, idx);
  if (!entry) return;
  setInt(scriptor, GIMMICK_ITEM_BASE_GIMMICK_TYPE_VALUE_NAME, entry->gimmick_type);
  setInt(scriptor, GIMMICK_ITEM_NEXT_NUM_VALUE_NAME, entry->num);
  setInt(scriptor, GIMMICK_ITEM_PICT_ID_VALUE_NAME, getPictID(entry->gimmick_type));
}

void TeamRaceReserveGimmick::notifyGimmickFix(ScriptorBase& scriptor, int32_t idx) {
  if (idx < 0 || idx >= std::ssize(m_item_list)) return;
  setCommonGimmick(scriptor);
  setSlotValues(scriptor, idx);
  const Ref<BattlesvMgr> session = rooms();
  if (!session) return;
  const std::optional<GimmickEntry> entry = entryAt(session->mp_gimmick_fix, idx);
  if (!entry) return;
  setInt(scriptor, GIMMICK_ITEM_BASE_GIMMICK_TYPE_VALUE_NAME, entry->gimmick_type);
  setInt(scriptor, GIMMICK_ITEM_NEXT_NUM_VALUE_NAME, entry->num);
  // The message goes to the script in this step only, as the fix record is the one whose text is
  // passed on.
  scriptor.setValue(GIMMICK_ITEM_MSG_VALUE_NAME, makePtr<ScriptorVariableString>(entry->msg));
  setInt(scriptor, GIMMICK_ITEM_PICT_ID_VALUE_NAME, getPictID(entry->gimmick_type));
}

void TeamRaceReserveGimmick::notifyGimmickPhase(ScriptorBase& scriptor, int32_t idx) {
  if (idx < 0 || idx >= std::ssize(m_item_list)) return;
  setCommonGimmick(scriptor);
  setSlotValues(scriptor, idx);
  // Here the gimmick is the one the slot already shows.
  const int32_t type = m_item_list[static_cast<size_t>(idx)]->_gimmick_type();
  setInt(scriptor, GIMMICK_ITEM_BASE_GIMMICK_TYPE_VALUE_NAME, type);
  // The coming count is 0, so a number signal that uses it unchanged turns the slot's count into a
  // dash.
  setInt(scriptor, GIMMICK_ITEM_NEXT_NUM_VALUE_NAME, 0);
  setInt(scriptor, GIMMICK_ITEM_PICT_ID_VALUE_NAME, getPictID(type));
}

void TeamRaceReserveGimmick::notifyGimmickComeback(int32_t idx) {
  const Ref<BattlesvMgr> session = rooms();
  if (!session || idx < 0 || idx >= std::ssize(m_item_list)) return;
  const std::optional<GimmickEntry> entry = entryAt(session->mp_gimmick_comeback, idx);
  if (!entry) return;
  const Ref<common::GimmickListItem>& item = m_item_list[static_cast<size_t>(idx)];
  // A count of 0 clears the picture as well: an entry with type 2 and count 0 leaves an empty slot
  // with a dash, while type 2 and count 3 shows both.
  item->updateItemIcon(entry->num == 0 ? kEmptyGimmickType : entry->gimmick_type);
  item->updateItemNum(entry->num);
}

void TeamRaceReserveGimmick::setCommonGimmick(ScriptorBase& scriptor) {
  // Every notify call comes through here, possibly with a script that already has the handlers.
  // Removing them first keeps one handler for each signal.
  scriptor.removeSignalFunc(GIMMICK_ITEM_UPDATE_ICON_SIGNAL);
  scriptor.removeSignalFunc(GIMMICK_ITEM_UPDATE_NUM_SIGNAL);
  scriptor.AddSignalFunc(std::string(GIMMICK_ITEM_UPDATE_ICON_SIGNAL),
                         bind(this, &TeamRaceReserveGimmick::updateGimmickItemIconSignal));
  scriptor.AddSignalFunc(std::string(GIMMICK_ITEM_UPDATE_NUM_SIGNAL),
                         bind(this, &TeamRaceReserveGimmick::updateGimmickItemNumSignal));
}

void TeamRaceReserveGimmick::updateGimmickItemIconSignal(ScriptorBase& scriptor) {
  // The notify methods write the base type but not this next type, so the script has to set it
  // before it sends the signal. Otherwise the picture stays as it is.
  const auto type = intOf(scriptor, GIMMICK_ITEM_NEXT_GIMMICK_TYPE_VALUE_NAME);
  const auto idx = intOf(scriptor, GIMMICK_ITEM_IDX_VALUE_NAME);
  // The index comes back from a script variable, so it is checked again before it is used.
  if (!type || !idx || *idx < 0 || *idx >= std::ssize(m_item_list)) return;
  m_item_list[static_cast<size_t>(*idx)]->updateItemIcon(*type);
}

void TeamRaceReserveGimmick::updateGimmickItemNumSignal(ScriptorBase& scriptor) {
  // This is the count that the notify method stored, unless the script has changed it since, so a
  // script may step the number up or down by signalling several times.
  const auto num = intOf(scriptor, GIMMICK_ITEM_NEXT_NUM_VALUE_NAME);
  const auto idx = intOf(scriptor, GIMMICK_ITEM_IDX_VALUE_NAME);
  if (!num || !idx || *idx < 0 || *idx >= std::ssize(m_item_list)) return;
  m_item_list[static_cast<size_t>(*idx)]->updateItemNum(*num);
}

int32_t TeamRaceReserveGimmick::getPictID(int32_t gimmick_type) {
  const Ref<BattlesvMgr> session = rooms();
  const Ref<GimmickSkillContainer> table = GimmickSkillContainer::getInstance();
  if (!session || !table) return 0;
  // The start data's gimmick id picks the set for this battle, and the type then picks the row
  // within it. Each missing step gives 0, which is also the picture id of the empty slot's row.
  const Ptr<const GimmickSkillCsvData> set = table->getData(session->mp_multi_start_data.gimmickid);
  const GimmickCsvData* row = set ? set->getData(gimmick_type) : nullptr;
  return row ? row->pict_id : 0;
}

// The press on a slot: a long one on a filled slot shows its gimmick in the skill panel.

void TeamRaceReserveGimmick::onMouseOver(const Ref<SceneObject>& obj) {
  if (m_is_lock || !obj) return;
  const Ref<common::GimmickListItem> slot = obj->getComponent<common::GimmickListItem>();
  if (!slot) return;
  // Only the press is noted here. onFrame decides whether the panel opens, and it also needs a
  // valid index, so a slot that is not in the list does not open one.
  m_is_press = true;
  const auto found = std::ranges::find(m_item_list, slot);
  if (found != m_item_list.end()) {
    m_mouse_over_idx = static_cast<int32_t>(found - m_item_list.begin());
  }
}

void TeamRaceReserveGimmick::onMouseOut() {
  m_is_lock = false;
  m_is_press = false;
  // With the index at -1, onFrame stops at its first test until the next press.
  m_mouse_over_idx = -1;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

void TeamRaceReserveGimmick::onFrame() {
  if (!m_is_press || m_mouse_over_idx < 0 || m_mouse_over_idx >= std::ssize(m_item_list)) return;
  const Ref<common::GimmickListItem>& slot = m_item_list[static_cast<size_t>(m_mouse_over_idx)];
  const bool is_filled = slot->_gimmick_type() < kEmptyGimmickType && slot->_stack_num() > 0;
  // Tested on every frame of the press, so a slot that a script empties meanwhile ends the press
  // and hides the panel.
  if (m_is_lock || !is_filled) return onMouseOut();
  const auto panels = SkillInfoPanelMgr::getInstance();
  // A panel that is already showing is left alone, which keeps it from being filled and opened
  // again each frame.
  if (!panels || panels->isShow() || !inputMgr().isDrag()) return;
  showGimmickInfo(slot->_gimmick_type());
}

// Under the right-hand edge, as the other panels of the battle are.
void TeamRaceReserveGimmick::showGimmickInfo(int32_t gimmick_type) {
  constexpr Vec3 kPanelPos{-600, 150, 0};
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels) return;
  panels->initPos();
  panels->setTransform(Global::getAnchor(Global::ANCHOR::R), true, true);
  // Set after the anchor, because the offset is meant from the right-hand anchor and not from
  // wherever the shared panel was last.
  panels->setLocalPos(kPanelPos);
  // onFrame has turned the empty type away before this, so the end marker does not reach the cast.
  panels->set(static_cast<TEAMBATTLE_GIMMICK_TYPE>(gimmick_type));
  panels->show(true, BATTLE5_CARD_TYPE::NONE);
}

void TeamRaceBtlInfo::setPoint(int32_t point) {
  // Points below zero are shown as 0; the value itself is not kept here.
  m_point_lbl->set_text(
      StrTable::format(StrTable::MAIN_ID::TEAM_RACE, kPointTextSub, 0, std::max(point, 0)));
}

void TeamRaceBtlInfo::inout(bool is_in) {
  // The same order as in the gimmick panel: visible first, then the running animation is stopped
  // so that the new one starts afresh.
  if (is_in) m_body->setActive(true);
  m_anim->stop();
  m_anim->play(is_in ? IN_ANIM_NAME : OUT_ANIM_NAME);
}

}  // namespace ui::battle
