/*
 * Turns a card, sphere, summon, held skill, burst skill or set of buddy passives into a panel of
 * text. A set method finds the data, a _set method fills the names, and the base class's
 * _setExplan overloads fill the values into the text and pass it to the _setExplan that takes a
 * string, which subclasses override to lay out icons and items. That layout leaves an offset in
 * m_revise_pos, which addRevisePos applies. Showing then pulls the panel inside the screen, and
 * update hides it when the press ends.
 */
#include "battle/hud/skillinfo/skill_info_panel.h"

#include "app/input/input_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/card_rules.h"
#include "rules/tables/support_tables.h"
#include "shared/global/global.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::battle::SkillInfoPanelBase);
REGISTER_COMPONENT(ui::battle::SkillInfoPanel);
REGISTER_COMPONENT(ui::battle::HoldSkillInfoPanel);
REGISTER_COMPONENT(ui::battle::BurstSkillInfoPanel);
REGISTER_COMPONENT(ui::battle::BurstBuffSkillInfoPanelItem);
REGISTER_COMPONENT(ui::battle::BurstBuffSkillInfoPanel);

namespace ui::battle {

namespace {

namespace bt = ::battle;

// Icon kinds, the last two digits of the skill icon's sprite.
constexpr int32_t kIconCardSkill = 1;
// Used for the bonus skill of an aroused card.
constexpr int32_t kIconBonusSkill = 2;
constexpr int32_t kIconSphrSkill = 3;
constexpr int32_t kIconSummonSkill = 8;
// Each further line of an explanation moves the icon down this much.
constexpr float kIconLineStep = 16;
constexpr int32_t kSphereSubName = 200;
constexpr int32_t kBurstBuffTitle = 20;

// Gives null unless the member has its dravel data too, so callers need one check before they
// dereference both.
Ptr<bt::MemberData> memberOf(BATTLE5_MEMBER_TYPE member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  return member && member->dravel ? member : nullptr;
}

int32_t linesOf(const Label& label) { return SkillInfoPanelBase::lineCount(label); }

}  // namespace

// A sprite name ending in 01 ends in 03 for kind 3. A name shorter than two characters becomes
// just the digits.
void SkillInfoPanelBase::setIconKind(const Ref<Sprite>& icon, int32_t kind) {
  const std::string& name = icon->spriteName();
  icon->set_spriteName(
      fmt::format("{}{:02}", name.substr(0, name.size() < 2 ? 0 : name.size() - 2), kind));
}

// Backgrounds are sized through their local scale, so the y scale is the height itself; bg_height
// reads it back the same way.
void SkillInfoPanelBase::setHeight(const Ref<SceneObject>& obj, float h) {
  const Vec3 scale = obj->localScale();
  obj->set_localScale({scale.x, h, scale.z});
}

// The pieces of the wrapped text between line feeds: an empty text is one empty line.
int32_t SkillInfoPanelBase::lineCount(const Label& label) {
  return static_cast<int32_t>(std::ranges::count(label.processedText(), '\n')) + 1;
}

// The base.

void SkillInfoPanelBase::onCreate() {
  OZMComponent::onCreate();
  m_is_show = false;
  // The resting position and height are taken before any text can change them; later layouts are
  // worked out from these values, not from the last result.
  m_base_pos = object()->localPosition();
  m_revise_pos = {};
  m_bg_base_h = m_bg->localScale().y;
  object()->setActive(false);
}

float SkillInfoPanelBase::bg_height() const { return m_bg->localScale().y; }

void SkillInfoPanelBase::clear() { m_skillexplan_lbl->set_text(""); }

void SkillInfoPanelBase::update() {
  if (m_is_show && !inputMgr().isPress()) show(false);
}

// The position is corrected before the state check, so a call that changes no state still does it.
// Hiding leaves the object active, because the out clip has to play on it.
void SkillInfoPanelBase::show(bool is_show) {
  _positionAdustment();
  if (is_show == m_is_show) return;
  object()->setActive(true);
  m_is_show = is_show;
  const std::string_view clip = is_show ? IN_ANIM_NAME : OUT_ANIM_NAME;
  if (m_anim && !m_anim->isPlaying(clip)) m_anim->play(clip);
}

// Undoes all earlier shifts. It belongs before addRevisePos, which adds to the current position
// and would otherwise pile up from one showing to the next.
void SkillInfoPanelBase::initPos() { object()->set_localPosition(m_base_pos); }

void SkillInfoPanelBase::addRevisePos() {
  object()->set_localPosition(object()->localPosition() + m_revise_pos);
}

// Outside a battle (a script's skill view) there is no rules bridge: the card rules, which need no
// battle, fill the values in the same way.
void SkillInfoPanelBase::_setExplan(const Ptr<const SkillCsvData>& skill_csvdata,
                                    int32_t skill_lv) {
  const auto rules = bt::BattlePluginMgr::getInstance();
  const std::string& fmt = skill_csvdata->explan();
  _setExplan(rules ? rules->GetSkillInfo2Explan(fmt, skill_csvdata, skill_lv)
                   : bt::CardRules::GetSkillInfo2Explan(fmt, skill_csvdata, skill_lv));
}

// Takes the values from the battle's own skill data, where the overload above works from a level.
// Both end in the string overload, so a subclass's layout runs either way.
void SkillInfoPanelBase::_setExplan(const SkillCsvData& skill_csvdata,
                                    const bt::SkillData& skill_data) {
  const auto rules = bt::BattlePluginMgr::getInstance();
  const std::string& fmt = skill_csvdata.explan();
  _setExplan(rules ? rules->GetSkillInfo(fmt, skill_data)
                   : bt::CardRules::GetSkillInfo(fmt, skill_data));
}

// The first m_skillexplan_lbl_line_subcount lines fit the base background. With a subcount of 3
// and a line height of 20, five lines need 20 * (5 - 3) = 40 more, and three or fewer need 0.
float SkillInfoPanelBase::explanHeight(int32_t& lines) const {
  lines = linesOf(*m_skillexplan_lbl);
  return lines > m_skillexplan_lbl_line_subcount
             ? m_skillexplan_lbl_line_h *
                   static_cast<float>(lines - m_skillexplan_lbl_line_subcount)
             : 0;
}

void SkillInfoPanelBase::_setExplan(const std::string& explan) {
  m_skillexplan_lbl->set_text(explan);
  int32_t lines = 0;
  const float extra = explanHeight(lines);
  setHeight(m_bg, m_bg_base_h + extra);
  // The background grows downwards from its top, so raising the panel by the same amount leaves
  // its lower edge where it was.
  m_revise_pos = {0, extra, 0};
}

// Gives null both when the table is not there and when it has no such skill, so callers check just
// the row.
Ptr<const SkillCsvData> SkillInfoPanelBase::_getSkillCsvData(int32_t skill_id) const {
  const auto skills = SkillDataContainer::getInstance();
  return skills ? skills->getPlayerSkillCsvData(skill_id) : nullptr;
}

void SkillInfoPanelBase::_positionAdustment() {
  if (m_bg) keepInScreen(m_bg->localScale());
}

// Moves the panel by what it takes to bring a box of this size into the screen, and returns the
// shift really applied so that other panels can follow it.
Vec3 SkillInfoPanelBase::keepInScreen(Vec3 size) {
  const Vec3 p = Global::convWidgetsScreenToUIScreen(object()->position());
  const Vec3 bg = m_bg->localPosition();
  const Vec3 connect = m_connect ? m_connect->localPosition() : Vec3{};
  // The background hangs from its top left corner.
  const Vec3 corner{p.x + bg.x + connect.x, p.y - (bg.y + connect.y), p.z};
  const Vec3 shift = Global::calcUIScreenToInUIScreenRevise(corner, size);
  // Screen y runs opposite to local y, as in the corner above, so the sign turns: a screen shift
  // of 12 lowers the panel by 12.
  float dy = -shift.y;
  // A vertical correction beyond the limit is dropped whole, not cut down to it; the sideways one
  // still applies.
  if (dy > POSITION_MIN_MAX || dy < -POSITION_MIN_MAX) dy = 0;
  const Vec3 applied{shift.x, dy, shift.z};
  object()->set_localPosition(object()->localPosition() + applied);
  return applied;
}

// Cards and spheres.

void SkillInfoPanel::onCreate() {
  SkillInfoPanelBase::onCreate();
  if (m_skill_icon) m_skill_icon_base_pos = m_skill_icon->object()->localPosition();
}

void SkillInfoPanel::clear() {
  for (const auto& label :
       {m_cardname_lbl, m_cardsubname_lbl, m_skillname_lbl, m_skillsubname_lbl}) {
    label->set_text("");
  }
  SkillInfoPanelBase::clear();
  if (m_skill_icon) m_skill_icon->set_enabled(false);
}

// A card type takes precedence, and the sphere slot is read just when the type is NONE.
void SkillInfoPanel::set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                         BATTLE5_SPHR_SLOT sphr_slot) {
  const auto member = memberOf(member_type);
  if (!member) return;
  const auto& dravel = *member->dravel;
  if (card_type != BATTLE5_CARD_TYPE::NONE) {
    const auto card = dravel.deck_data->getCardBattleData(card_type);
    // A card that is not in the deck has no rows to show: the panel is left cleared.
    if (!card) return clear();
    // While summons data is set, any card of the deck shows the summon's skill, at the level of
    // that card's own call skill.
    if (dravel.summons_csvdata) return _set(*dravel.summons_csvdata, card->call_skill_data.lv);
    return _set(card->data, dravel.user_data.dravel_type);
  }
  // Slots count from 1 and the array from 0, so slot 1 reads entry 0 and a value of 0 is turned
  // away. A slot out of range leaves the panel as it was.
  const int32_t slot = toInt(sphr_slot) - 1;
  if (slot < 0 || slot >= std::ssize(dravel.deck_data->sphrset_data.slot)) return;
  _set(dravel.deck_data->sphrset_data.slot[slot]);
}

void SkillInfoPanel::set(TEAMBATTLE_GIMMICK_TYPE type) {
  // Types past this one are ignored before the clearing, so the panel keeps its text.
  if (toInt(type) > toInt(TEAMBATTLE_GIMMICK_TYPE::EFFECT_SKILL_TRIGGER_HP_KEEP)) return;
  clear();
  const Ref<BattlesvMgr> session = BattlesvMgr::getInstance();
  if (!session) return;
  const auto table = GimmickSkillContainer::getInstance();
  const auto gimmicks = table ? table->getData(session->mp_multi_start_data.gimmickid) : nullptr;
  const GimmickCsvData* row = gimmicks ? gimmicks->getData(toInt(type)) : nullptr;
  if (!row) return;
  m_skillname_lbl->set_text(row->name);
  // The description is shown as written: it goes straight to the string overload, with no values
  // filled in.
  _setExplan(row->description);
}

// The skill's own names go into the card labels, as the summon takes the card's place on the
// panel.
void SkillInfoPanel::_set(const SummonsCsvData& smn_data, int32_t skill_lv) {
  clear();
  const auto skill = _getSkillCsvData(smn_data.use_skill_id);
  if (!skill) return;
  m_cardname_lbl->set_text(skill->name);
  m_cardsubname_lbl->set_text(skill->sub_name);
  SkillInfoPanelBase::_setExplan(skill, skill_lv);
  _setIconSummonSkill();
}

void SkillInfoPanel::_set(const bt::CardData& card_data, DRAVEL_TYPE dravel_type) {
  clear();
  const auto cards = CardDataContainer::getInstance();
  const auto row = cards ? cards->getCardCsvData(card_data.cardid) : nullptr;
  if (!row) return;
  // The names are set before the skill is looked up, so a card whose skill has no row still shows
  // what it is called.
  m_cardname_lbl->set_text(row->name);
  m_cardsubname_lbl->set_text(row->eponym);
  const bool alchemist = dravel_type == DRAVEL_TYPE::ALCHEMIST;
  // An aroused card shows its bonus skill; if that has no row, the normal skill below is shown
  // instead. For an alchemist both ways use the summon icon.
  if (row->isArousal(dravel_type)) {
    if (const auto bonus = _getSkillCsvData(card_data.bonus_skill.skill_base.skillid)) {
      SkillInfoPanelBase::_setExplan(*bonus, card_data.bonus_skill);
      return _setIconCardSkill(alchemist ? 2 : 1);
    }
  }
  const auto skill = _getSkillCsvData(card_data.normal_skill.skill_base.skillid);
  if (!skill) return;
  SkillInfoPanelBase::_setExplan(*skill, card_data.normal_skill);
  _setIconCardSkill(alchemist ? 2 : 0);
}

void SkillInfoPanel::_set(const bt::SphrData& sphr_data) {
  clear();
  const auto spheres = SphrContainer::getInstance();
  const auto row = spheres ? spheres->getData(sphr_data.sphrid) : nullptr;
  const auto skill = _getSkillCsvData(sphr_data.skill.skill_base.skillid);
  // Both rows are needed before anything is written, so a sphere is shown with its skill or not at
  // all.
  if (!row || !skill) return;
  m_skillname_lbl->set_text(row->name);
  m_skillsubname_lbl->set_text(StrTable::getString(StrTable::BATTLE, 0, kSphereSubName));
  SkillInfoPanelBase::_setExplan(*skill, sphr_data.skill);
  _setIconSphrSkill();
}

// Type 0 gives the ending 01, type 1 gives 02 and type 2 gives 08; any other type gives 00.
void SkillInfoPanel::_setIconCardSkill(int32_t type) {
  if (!m_skill_icon) return;
  const int32_t kind = type == 0   ? kIconCardSkill
                       : type == 1 ? kIconBonusSkill
                       : type == 2 ? kIconSummonSkill
                                   : 0;
  setIconKind(m_skill_icon, kind);
  m_skill_icon->set_enabled(true);
}

void SkillInfoPanel::_setIconSphrSkill() {
  if (!m_skill_icon) return;
  setIconKind(m_skill_icon, kIconSphrSkill);
  m_skill_icon->set_enabled(true);
}

// The icon is placed from its base position: one line leaves it there and three lines lower it by
// 16 * 2 = 32.
void SkillInfoPanel::_setExplan(const std::string& explan) {
  SkillInfoPanelBase::_setExplan(explan);
  if (!m_skill_icon) return;
  const int32_t lines = std::max(linesOf(*m_skillexplan_lbl), 1);
  m_skill_icon->object()->set_localPosition(m_skill_icon_base_pos -
                                            Vec3{0, kIconLineStep * (lines - 1), 0});
}

void SkillInfoPanel::_positionAdustment() {
  if (!m_bg) return;
  // The card's shift is kept for the panels that hang beside it.
  const Vec3 shift = keepInScreen(m_bg->localScale());
  // BurstSkillGrantInfoPanel adds this shift to its own position, so the card's panel has to be
  // shown before it.
  if (const auto mgr = SkillInfoPanelMgr::getInstance()) mgr->set_reviseSkillInfo(shift);
}

// Held curse and bless cards.

void HoldSkillInfoPanel::set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                             BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index) {
  const auto member = memberOf(member_type);
  // The held skill comes from the member's territory data; with no such data or no matching hold,
  // the panel keeps its last text.
  if (!member || !member->dravel->territory_data) return;
  const auto hold =
      member->dravel->territory_data->getHold(card_type, sphr_slot, append_card_index);
  if (hold) _set(hold->skill_id, hold->skill_lv);
}

// For callers that already know the skill; the card type plays no part in the result.
void HoldSkillInfoPanel::set(BATTLE5_CARD_TYPE, int32_t skill_id, int32_t skill_lv) {
  _set(skill_id, skill_lv);
}

void HoldSkillInfoPanel::_set(int32_t skill_id, int32_t skill_lv) {
  clear();
  if (const auto skill = _getSkillCsvData(skill_id))
    SkillInfoPanelBase::_setExplan(skill, skill_lv);
}

// Looks in the general skill table, not the player one that the base class reads.
Ptr<const SkillCsvData> HoldSkillInfoPanel::_getSkillCsvData(int32_t skill_id) const {
  const auto skills = SkillDataContainer::getInstance();
  return skills ? skills->getSkillCsvData(skill_id) : nullptr;
}

// Burst skills.

void BurstSkillInfoPanel::onCreate() {
  SkillInfoPanelBase::onCreate();
  if (m_skill_icon) m_skill_icon_base_pos = m_skill_icon->object()->localPosition();
}

void BurstSkillInfoPanel::clear() {
  m_title_lbl->set_text("");
  SkillInfoPanelBase::clear();
}

// Reads the first buddy of the deck alone. An empty buddy place or slot gives a null skill and
// leaves the panel unchanged.
void BurstSkillInfoPanel::set(BATTLE5_MEMBER_TYPE member_type,
                              BATTLE5_BURST_SKILL_SLOT skill_slot) {
  const auto member = memberOf(member_type);
  if (!member) return;
  const auto buddy = member->dravel->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
  const bt::BurstSkillData* burst = buddy ? buddy->data.burstSkill(skill_slot) : nullptr;
  if (burst) _set(burst->skill);
}

void BurstSkillInfoPanel::_set(const bt::SkillData& skill_data) {
  clear();
  const auto skill = _getSkillCsvData(skill_data.skill_base.skillid);
  if (!skill) return;
  m_title_lbl->set_text(skill->name);
  SkillInfoPanelBase::_setExplan(*skill, skill_data);
}

// Works from master data and a given level, so it needs no battle member.
void BurstSkillInfoPanel::set(int32_t buddy_id, BATTLE5_BURST_SKILL_SLOT skill_slot,
                              int32_t skill_lv) {
  const auto buddies = BuddyDataContainer::getInstance();
  const auto row = buddies ? buddies->getBuddyCsvData(buddy_id) : nullptr;
  const int32_t index = toInt(skill_slot) - 1;
  // The slot is checked against both ends before it indexes the skills. A row also proves that
  // buddies is not null, which the call below relies on.
  if (!row || index < 0 || index >= Const::BURST_SKILL_MAX) return;
  _set(buddies->GetSkills(*row).at(index).skillid, skill_lv);
}

void BurstSkillInfoPanel::_set(int32_t skill_id, int32_t skill_lv) {
  clear();
  const auto skill = _getSkillCsvData(skill_id);
  if (!skill) return;
  m_title_lbl->set_text(skill->name);
  SkillInfoPanelBase::_setExplan(skill, skill_lv);
}

// The text has to be set first, since the line count is read from the label after wrapping.
void BurstSkillInfoPanel::_setExplan(const std::string& explan) {
  SkillInfoPanelBase::_setExplan(explan);
  if (!m_skill_icon) return;
  const int32_t lines = linesOf(*m_skillexplan_lbl);
  m_skill_icon->object()->set_localPosition(m_skill_icon_base_pos -
                                            Vec3{0, kIconLineStep * (lines - 1), 0});
}

// Burst buffs.

void BurstBuffSkillInfoPanelItem::onCreate() {
  OZMComponent::onCreate();
  // The height and both positions are kept as the scene has them, because setExplan works out each
  // new layout from them.
  m_h = m_base_h;
  m_base_imgpos_pos = m_imgpos_obj->localPosition();
  m_base_info_pos = m_info_lbl->object()->localPosition();
}

void BurstBuffSkillInfoPanelItem::set(const Ptr<const BuddyCsvData>& row, int32_t index) {
  // Hidden until the texture arrives, so a reused item does not show the previous buddy's icon; a
  // null texture leaves it hidden.
  m_img->set_enabled(false);
  // Only the latest buddy's icon is shown; an earlier one that arrives after it is dropped.
  const int32_t request = ++m_icon_request;
  TextureMgr::loadBuddyIconAsync(row, 20, bind(this, [this, request](Ptr<Texture> texture) {
                                   if (request != m_icon_request) return;
                                   m_img->set_texture(texture);
                                   m_img->set_enabled(texture != nullptr);
                                 }));
  // The first item has no line, so the line appears from the second item on.
  if (m_line_obj) m_line_obj->setActive(index > 0);
}

void BurstBuffSkillInfoPanelItem::setExplan(const std::string& text, float line_h,
                                            int32_t subcount) {
  m_info_lbl->set_text(text);
  const int32_t lines = linesOf(*m_info_lbl);
  // With a base height of 60, a line height of 20 and a subcount of 2, four lines give 40 extra
  // and an m_h of 100. Picture and text each go down by half of that, 20, to stay in the middle of
  // the taller item.
  const float extra = lines > subcount ? line_h * static_cast<float>(lines - subcount) : 0;
  m_h = m_base_h + extra;
  m_imgpos_obj->set_localPosition(m_base_imgpos_pos - Vec3{0, extra * 0.5f, 0});
  m_info_lbl->object()->set_localPosition(m_base_info_pos - Vec3{0, extra * 0.5f, 0});
}

void BurstBuffSkillInfoPanel::onCreate() {
  SkillInfoPanelBase::onCreate();
  m_title_lbl->set_text(StrTable::getString(StrTable::BATTLE, kBurstBuffTitle, 0));
  m_index = 0;
}

// Besides emptying the panel, the first call builds the items: entry 0 is the scene's own and the
// others are copies. They are then kept, so the empty entry 0 marks the first call.
void BurstBuffSkillInfoPanel::clear() {
  setHeight(m_bg, m_bg_base_h);
  if (!m_items[0]) {
    m_items[0] = m_item;
    const Ref<SceneObject> original = m_item->object();
    for (int32_t i = 1; i < Const::DECK_BUDDY_MAX; ++i) {
      const Ref<SceneObject> copy = instantiate(original, original->parent());
      copy->set_localPosition(original->localPosition());
      copy->set_localRotation(original->localRotation());
      m_items.at(i) = copy->getComponent<BurstBuffSkillInfoPanelItem>();
    }
  }
  for (const auto& item : m_items) {
    if (item) item->object()->setActive(false);
  }
  m_index = 0;
}

void BurstBuffSkillInfoPanel::set(BATTLE5_MEMBER_TYPE member_type) {
  const auto member = memberOf(member_type);
  if (!member) return;
  // Has to come before the loop: it makes the items that _set needs and resets the background
  // height that _setExplan adds to.
  clear();
  for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
    const auto buddy =
        member->dravel->deck_data->getBuddyBattleData(static_cast<BATTLE5_BUDDY_TYPE>(i + 1));
    if (buddy) _set(*buddy);
  }
  // Half of the total growth, known after the last buddy: a background grown by 120 raises the
  // panel by 60.
  m_revise_pos = {0, (bg_height() - m_bg_base_h) * 0.5f, 0};
}

void BurstBuffSkillInfoPanel::_set(const bt::DeckData::BuddyBattleData& buddy) {
  const auto skill = _getSkillCsvData(buddy.data.passive_skill.skill_base.skillid);
  // A buddy whose passive skill has no row is passed over without using up an item, so the list
  // has no gaps.
  if (!skill || m_index >= std::ssize(m_items) || !m_items[m_index]) return;
  m_items[m_index]->set(buddy.csvdata, m_index);
  SkillInfoPanelBase::_setExplan(*skill, buddy.data.passive_skill);
  m_items[m_index]->object()->setActive(true);
  // Advanced last, because set and _setExplan above both work on the item at m_index.
  ++m_index;
}

void BurstBuffSkillInfoPanel::_setExplan(const std::string& explan) {
  const auto& item = m_items.at(m_index);
  // Each further item hangs from the one above: below an item at y -10 with a height of 60, the
  // next goes to -70. The first stays where the scene put it.
  if (m_index >= 1) {
    const auto& previous = m_items.at(m_index - 1);
    const Vec3 pos = item->object()->localPosition();
    item->object()->set_localPosition(
        {pos.x, previous->object()->localPosition().y - previous->h(), pos.z});
  }
  item->setExplan(explan, m_skillexplan_lbl_line_h, m_skillexplan_lbl_line_subcount);
  // The height builds up item by item: items of 60 and 100 add 160 to the base height.
  setHeight(m_bg, bg_height() + item->h());
}

}  // namespace ui::battle
