/*
 * Turns a commander's battle values, limits, grail sphere, burst and conditions into labels,
 * clips, gauges and icons. The value setters store numbers in one shared parameter block, then
 * refresh the labels and the up, normal or down clips from it, and those that take limits refresh
 * the limit gauges too. initialize has to run before attribute values are shown, because it makes
 * the pool of items that SetAttrBuffValue fills. Condition rows hold no data of their own:
 * setCondIcon stores the list in the panel and each row reads its entry back by index. The passive
 * skill's text is cut to the label's line count by measuring it in the label itself.
 */
#include "battle/hud/commanders/param_panel.h"

#include "engine/input/box_collider.h"

#include "assets/pictures/texture_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace ui::battle {

REGISTER_COMPONENT(BattleDebuffIconItem);
REGISTER_COMPONENT(ParamPanelBuffListItem);
REGISTER_COMPONENT(ParamPanel);

namespace bt = ::battle;

namespace {

constexpr size_t kLimits = 3;
constexpr int32_t kBuddyIconSize = 20;
constexpr int32_t kEmblemSize = 40;
// Has to match the tail of LIMITGAUGE_IMG_NAME_FMT, because refreshLimits strips this length plus
// two digits to find the stem of a bar's sprite name.
constexpr std::string_view kBarSuffix = "_uv_anim";
// The player's own commander panel, under which two rows of attribute items sit lower.
constexpr std::string_view kOwnPanelName = "Party_DravelPanel";
// The conditions of the attribute defences: fire, ice, wind, light, dark.
constexpr std::array<int32_t, ParamPanel::ATTR_DEBUFF_MAX> kAttrConds = {311, 312, 313, 314, 315};

// Counts line feeds plus one, so an empty text still counts as one line.
int32_t linesOf(std::string_view wrapped) {
  return static_cast<int32_t>(std::ranges::count(wrapped, '\n')) + 1;
}

// In UTF-8 every byte of a character after its first has the bit pattern 10xxxxxx.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the character that ends at `end` begins.
size_t characterStart(const std::string& text, size_t end) {
  // Steps back over the continuation bytes, then one more for the lead byte. With two three-byte
  // characters and `end` at 6, the loop stops at 4 and the result is 3.
  size_t start = end;
  while (start > 0 && isContinuationByte(text[start - 1])) --start;
  return start > 0 ? start - 1 : 0;
}

// Takes the last character off, all of its bytes.
void dropLastCharacter(std::string& text) { text.resize(characterStart(text, text.size())); }

// Takes off the character just before the last one; false when there is none.
bool dropCharacterBeforeLast(std::string& text) {
  const size_t last = characterStart(text, text.size());
  // A single character, or an empty text, has nothing before it. The false result also ends the
  // second loop of fitLines.
  if (last == 0) return false;
  text.erase(characterStart(text, last), last - characterStart(text, last));
  return true;
}

// The skill's explanation with its values at that level, from the battle's rules bridge; the
// text as it is written while the bridge is gone.
std::string passiveExplan(const Ptr<const SkillCsvData>& skill, int32_t lv) {
  const auto rules = bt::BattlePluginMgr::getInstance();
  return rules ? rules->GetSkillInfo2Explan(skill->explan(), skill, lv) : skill->explan();
}

}  // namespace

// Works in two passes: first the bare text is shortened until it fits, then the mark is added and
// characters before the text's last one go until it fits again. The result is the unwrapped text,
// so the caller still has to set it on the label.
std::string fitLines(std::string text, int32_t max_lines, std::string_view mark,
                     const std::function<std::string(const std::string&)>& wrap) {
  std::string wrapped = wrap(text);
  if (linesOf(wrapped) <= max_lines) return text;
  // The text is cut where the last shown line last appears in it. A line that is not there as
  // it is shown (converted markup, an empty line after a line feed) takes one character instead,
  // so every turn shortens the text.
  while (!text.empty() && linesOf(wrapped) > max_lines) {
    const std::string last_line = wrapped.substr(wrapped.rfind('\n') + 1);
    // An empty search string would be found at the very end of the text and cut nothing, so it is
    // treated as not found to keep the loop moving.
    const size_t at = last_line.empty() ? std::string::npos : text.rfind(last_line);
    if (at == std::string::npos) {
      dropLastCharacter(text);
    } else {
      text.resize(at);
    }
    wrapped = wrap(text);
  }
  text += mark;
  // The mark itself can push the text onto one more line, so the wrapped form has to be measured
  // again.
  wrapped = wrap(text);
  while (linesOf(wrapped) > max_lines && dropCharacterBeforeLast(text)) wrapped = wrap(text);
  return text;
}

// The attribute items and the condition rows.

void BattleDebuffIconItem::Init() {
  if (m_base) base_scale = m_base->localScale();
}

int32_t BattleDebuffIconItem::Digit(int32_t num) {
  int32_t digits = 1;
  // Widened to 64 bits because the absolute value of the lowest int32_t does not fit in 32. For
  // 1234 the loop runs three times and gives 4.
  for (int64_t rest = std::abs(int64_t{num}); rest >= 10; rest /= 10) ++digits;
  return digits;
}

void BattleDebuffIconItem::widen() {
  if (!m_base) return;
  // Measures the label as it stands, so the new text has to be set before this is called.
  m_base->set_localScale({ICON_SIZE + m_num_label->printedSize().x, base_scale.y, base_scale.z});
}

void BattleDebuffIconItem::setIcon(int64_t cond) {
  // With the default base name, condition 311 gives "Cmn_Cond_311" and condition 45 gives
  // "Cmn_Cond_045".
  m_debuff_icon->set_spriteName(formatText("{0}{1:d3}", m_img_base_name, cond));
}

void BattleDebuffIconItem::UpdateEnemyItem(uint32_t cond, int32_t num, bool is_max) {
  // The sign is dropped and the size capped at 99999999, so at most eight digits are shown.
  const auto shown = static_cast<int32_t>(std::min(std::abs(int64_t{num}), NUM_MAX));
  std::string text = StrTable::getString(StrTable::BATTLE, 113, 0) + fmt::format("{}", shown);
  setIcon(cond);
  // Undoes the widening of an earlier, longer value before the new text is measured.
  if (m_base) m_base->set_localScale(base_scale);
  if (is_max) {
    text += " " + StrTable::getString(StrTable::BATTLE, 113, 1);
    m_num_label->set_text(text);
    m_num_label->set_color(DEBUFF_MAX_COLOR);
    // The extra word leaves less room for digits: a value at its most widens the base from 1000
    // on, any other only at eight digits.
    if (Digit(shown) > 3) widen();
  } else {
    m_num_label->set_text(text);
    if (Digit(shown) > 7) widen();
    m_num_label->set_color(DEBUFF_NORMAL_COLOR);
  }
  object()->setActive(true);
}

void BattleDebuffIconItem::UpdateDravelItem(int32_t cond, int32_t num) {
  // A lowered value shows the condition's debuff mark, a raised one its buff mark.
  constexpr int32_t kBuffMarks = 300, kMarkDistance = 120;
  const bool is_debuff = num < 0;
  // Negated in 64 bits, since the lowest int32_t has no positive counterpart in 32.
  const int64_t shown = std::min<int64_t>(is_debuff ? -int64_t{num} : num, NUM_MAX);
  int32_t mark = cond;
  // Attribute defences come in with conditions above 300. So 311 with -20 keeps mark 311 and shows
  // 20 in the debuff colour, while 311 with 20 takes mark 191 and the buff colour.
  if (is_debuff && cond < kBuffMarks) mark = cond + kMarkDistance;
  if (!is_debuff && cond > kBuffMarks) mark = cond - kMarkDistance;
  m_num_label->set_text(fmt::format("{}", shown));
  m_num_label->set_color(is_debuff ? DEBUFF_NORMAL_COLOR : BUFF_COLOR);
  if (m_base)
    m_base->set_localScale({base_scale.x + 10.0f, m_base->localScale().y, m_base->localScale().z});
  setIcon(mark);
  object()->setActive(shown != 0);
}

// False tells the list that there is no condition at this row's index, or no panel above it. The
// panel is looked up once and then kept.
bool ParamPanelBuffListItem::updateItem() {
  if (!parentWindow) parentWindow = getComponentInParents<ParamPanel>();
  const auto cond = parentWindow ? parentWindow->GetCondIcon(m_index) : std::nullopt;
  if (!cond) return false;
  condIcon->setImage(cond->cond);
  numSprite->object()->setActive(cond->count >= 1);
  if (cond->count >= 1) numSprite->set_paramNum(cond->count);
  return true;
}

// The panel.

void ParamPanel::onCreate() {
  OZMComponent::onCreate();
  // The designed width has to be read before setCondIcon can stretch the background, because each
  // later width is worked out from it.
  baseBGSizeW = spriteIconBg->object()->localScale().x;
  setCondIcon(std::nullopt);
}

// The one table that ties each value's widgets to its number, used for clearing, labels and clips
// alike. The pointers lead into this panel's own fields, so they follow later changes of the
// numbers.
std::array<std::pair<const ParamPanel::PARAM_SET*, const ParamPanel::BATTLE_PARAM::PARAM*>, 6>
ParamPanel::values() const {
  const PARAM_GROUP& g = m_param_grp;
  const BATTLE_PARAM& p = g.battle_param;
  return {{{&g.hp_set, &p.hp_max},
           {&g.atk_set, &p.atkp},
           {&g.int_set, &p.intp},
           {&g.mnd_set, &p.mndp},
           {&g.def_set, &p.def},
           {&g.mdef_set, &p.mdef}}};
}

bool ParamPanel::initialize() {
  clear();
  for (const auto& [value, pair] : values()) {
    if (value->limitgauge_bar) value->limitgauge_bar->initialize();
  }
  m_grailsphr_grp.sphr_img->initialize();
  itemBaseW = debuffItemBase->object()->localScale().x;
  itemBaseH = debuffItemBase->object()->localScale().y;
  // A repeated call keeps the items made the first time instead of adding five more.
  if (debuffList.empty()) {
    const Ref<SceneObject> base = debuffItemBase->object();
    for (int32_t i = 0; i < ATTR_DEBUFF_MAX; ++i) {
      const Ref<SceneObject> copy = instantiate(base, base->parent());
      // Three items to a row, further rows below: item 4 sits one width to the right and one
      // height down from the base item.
      copy->set_localPosition(base->localPosition() + Vec3(static_cast<float>(i % 3) * itemBaseW,
                                                           -static_cast<float>(i / 3) * itemBaseH,
                                                           0));
      copy->setActive(false);
      const auto item = copy->getComponent<BattleDebuffIconItem>();
      // Has to come before the first value update, while the copy still has its designed scale.
      item->Init();
      debuffList.push_back(item);
    }
  }
  debuffItemBase->object()->setActive(false);
  m_is_show = false;
  return true;
}

void ParamPanel::clear() {
  setCondIcon(std::nullopt);
  for (const auto& [value, pair] : values()) {
    value->lbl->set_text("0");
    if (const auto anim = value->obj->getComponent<Animation>()) anim->stop();
    if (value->limitgauge_obj) value->limitgauge_obj->setActive(false);
  }
  m_param_grp.battle_param.clear();
  m_grailsphr_grp.obj->setActive(false);
  m_grailsphr_grp.sphr_img->release();
  // A value of 0 hides the item, whatever the condition. Before the first initialize the list is
  // empty and nothing happens here.
  for (const Ref<BattleDebuffIconItem>& item : debuffList) item->UpdateDravelItem(0, 0);
}

void ParamPanel::show(bool is_show) {
  if (is_show == m_is_show) return;
  // Needed for hiding too, as the out clip has to run on an active object.
  object()->setActive(true);
  m_is_show = is_show;
  const std::string_view clip = is_show ? IN_ANIM_NAME : OUT_ANIM_NAME;
  if (!m_base_anim->isPlaying(clip)) {
    m_base_anim->stop();
    m_base_anim->play(clip);
  }
  // Values set while the panel was inactive had their clips skipped, so they are caught up here
  // once it is active.
  playValueAnimations();
}

void ParamPanel::setBattleHPParam(int64_t hp_max) {
  // An unchanged maximum leaves labels and clips alone. The limit gauges are not refreshed, as
  // none of them depends on hit points.
  if (m_param_grp.battle_param.hp_max.param == hp_max) return;
  m_param_grp.battle_param.hp_max.param = hp_max;
  refreshValues();
}

void ParamPanel::setBattleParam(int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp,
                                int64_t def, int64_t mdef, int64_t limit_atkp, int64_t limit_intp,
                                int64_t limit_mndp) {
  BATTLE_PARAM& p = m_param_grp.battle_param;
  p.setBattle(hp_max, atkp, intp, mndp, def, mdef);
  p.setLimitBattle(limit_atkp, limit_intp, limit_mndp);
  refreshValues();
  refreshLimits();
}

void ParamPanel::setParam(int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp, int64_t def,
                          int64_t mdef, int64_t limit_atkp, int64_t limit_intp,
                          int64_t limit_mndp) {
  m_param_grp.battle_param.set(hp_max, atkp, intp, mndp, def, mdef, limit_atkp, limit_intp,
                               limit_mndp);
  refreshValues();
  refreshLimits();
}

void ParamPanel::setParam(const BATTLE_PARAM& battle_param) {
  m_param_grp.battle_param = battle_param;
  refreshValues();
  refreshLimits();
}

void ParamPanel::refreshValues() {
  // The label shows the present value only; the base value just decides which clip plays.
  for (const auto& [value, pair] : values()) value->lbl->set_text(fmt::format("{}", pair->param));
  playValueAnimations();
}

void ParamPanel::refreshLimits() {
  const BATTLE_PARAM& p = m_param_grp.battle_param;
  const std::array<std::pair<const PARAM_SET*, const BATTLE_PARAM::PARAM*>, kLimits> limits = {
      {{&m_param_grp.atk_set, &p.limit_atkp},
       {&m_param_grp.int_set, &p.limit_intp},
       {&m_param_grp.mnd_set, &p.limit_mndp}}};
  // Same order as `limits`, because one index reads both.
  const std::array stats = {&p.atkp, &p.intp, &p.mndp};
  for (size_t i = 0; i < kLimits; ++i) {
    const auto& [value, limit] = limits[i];
    if (!value->limitgauge_obj) continue;
    // A gauge appears only when the battle has moved the limit away from its base.
    const bool shown = limit->param != limit->base_param;
    value->limitgauge_obj->setActive(shown);
    if (!shown) continue;
    value->limitgauge_bar->setRange(0, static_cast<double>(limit->param));
    value->limitgauge_bar->setValue(static_cast<double>(stats[i]->param));
    // A limit of zero or less counts as reached, whatever the value is.
    const bool full = limit->param <= 0 || stats[i]->param >= limit->param;
    // "..._00_uv_anim" below the limit, "..._01_uv_anim" at or above it.
    const std::string& name = value->limitgauge_bar_img->spriteName();
    // Cuts the suffix and the two digits before it: "abc_00_uv_anim" has 14 characters, 10 are
    // cut, and "abc_" remains. The minimum keeps a shorter name from wrapping the unsigned
    // difference round to a huge number.
    const size_t stem = name.size() - std::min(name.size(), kBarSuffix.size() + 2);
    const std::string wanted =
        formatText(LIMITGAUGE_IMG_NAME_FMT, name.substr(0, stem), full ? 1 : 0);
    if (wanted != name) value->limitgauge_bar_img->set_spriteName(wanted);
  }
}

void ParamPanel::playValueAnimations() {
  for (const auto& [value, pair] : values()) {
    // Inactive values are passed over; show calls this again after activating the panel.
    if (!value->obj->activeInHierarchy()) continue;
    const auto anim = value->obj->getComponent<Animation>();
    if (!anim) continue;
    // A present value of 1200 over a base of 1000 plays the up clip, 1000 the normal one and 900
    // the down one.
    const std::string_view clip = pair->param > pair->base_param    ? PARAM_UP_ANIM_NAME
                                  : pair->param == pair->base_param ? PARAM_NORMAL_ANIM_NAME
                                                                    : PARAM_DOWN_ANIM_NAME;
    // Lets a clip that already runs go on, so that frequent refreshes do not restart it.
    if (anim->isPlaying(clip)) continue;
    anim->stop();
    anim->play(clip);
  }
}

void ParamPanel::setGrailSphr(const bt::MemberData& member_data) {
  if (!member_data.dravel) return;
  const auto& dravel = *member_data.dravel;
  const auto slot =
      dravel.hands_data->getHandSlot(BATTLE5_CARD_TYPE::NONE, BATTLE5_SPHR_SLOT::SLOT1);
  const auto sphere = dravel.deck_data->getSphrBattleData(BATTLE5_SPHR_SLOT::SLOT1);
  if ((slot && slot->hand.play_cond.is_valid) || (sphere && sphere->isValid())) {
    // The hand slot can be valid while the deck has no sphere; the null row then hides the group
    // in the other overload.
    return setGrailSphr(sphere ? sphere->csvdata : nullptr, 0);
  }
  m_grailsphr_grp.obj->setActive(false);
}

void ParamPanel::setGrailSphr(const Ptr<const SphrCsvData>& row, int32_t lv) {
  if (!row || !row->isGrail()) {
    m_grailsphr_grp.obj->setActive(false);
    return;
  }
  m_grailsphr_grp.obj->setActive(true);
  m_grailsphr_grp.sphr_img->setData(row);
  const auto skills = SkillDataContainer::Instance();
  const auto passive = skills->getPlayerSkillCsvData(row->passive_skill_id);
  SetPassiveSkillLabel(passive ? StrTable::convTag(passiveExplan(passive, lv))
                               : StrTable::getString(StrTable::DECK, 310, 0));
  if (const auto skill = skills->getPlayerSkillCsvData(row->skill_id)) {
    m_grailsphr_grp.emblem_icon->set_spriteName(
        TextureMgr::getEmblemIconName(skill->attr, kEmblemSize));
  }
}

void ParamPanel::SetPassiveSkillLabel(const std::string& text) {
  const std::string mark = StrTable::getString(StrTable::DECK, 23, 0);
  const Ref<Label> label = m_grailsphr_grp.terms_set.lbl;
  // The label doubles as the measuring tool: each candidate is written into it and read back as
  // wrapped. The outer set_text runs last and leaves the fitted text in place.
  label->set_text(fitLines(text, maxLine, mark, [&label](const std::string& candidate) {
    label->set_text(candidate);
    return label->processedText();
  }));
}

void ParamPanel::setBodyY(float y) {
  const Ref<SceneObject> body = m_base_anim->object();
  Vec3 pos = body->localPosition();
  pos.y = y;
  body->set_localPosition(pos);
}

void ParamPanel::setDravelParam(const bt::MemberData::Dravel& dravel) {
  const auto buddy = dravel.deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
  const bool has_buddy = buddy && buddy->isValid();
  if (normal_bg) normal_bg->setActive(!has_buddy);
  if (burst_bg) burst_bg->setActive(has_buddy);
  if (m_burst_grp.obj) m_burst_grp.obj->setActive(has_buddy);
  // SetAttrBuffValue may move the body again for a member with a valid buddy, so the order of the
  // two calls decides the final height.
  setBodyY(has_buddy ? burstPosInterval : normalPosInterval);
  if (has_buddy) setLeaderBuddy(buddy->csvdata);
  updateBurstParam(dravel.burst_gauge, dravel.burst_state);
}

void ParamPanel::setLeaderBuddy(int32_t buddy_id) {
  setLeaderBuddy(BuddyDataContainer::Instance()->find(buddy_id));
}

void ParamPanel::setLeaderBuddy(const Ptr<const BuddyCsvData>& csv_data) {
  const Ref<TextureCutOff> picture = m_burst_grp.chr_texture;
  if (!csv_data || !picture) return;
  // Takes the former buddy's picture away at once, so that it does not stay up while the new one
  // loads.
  picture->SetTexture(nullptr);
  TextureMgr::loadBuddyIconAsync(csv_data, kBuddyIconSize,
                                 bind(this, [picture](const Ptr<Texture>& texture) {
                                   if (texture && picture) picture->SetTexture(texture);
                                 }));
}

// In the BREAK state a fixed text replaces the gauge number.
void ParamPanel::updateBurstParam(int32_t gauge, USER_BURST_GAUGE_STATE burst_state) {
  m_burst_grp.burst_gauge.lbl->set_text(
      burst_state == USER_BURST_GAUGE_STATE::BREAK
          ? StrTable::getString(StrTable::BATTLE_BURST, 14, 2)
          : StrTable::format(StrTable::BATTLE_BURST, 14, 0, gauge));
}

void ParamPanel::setCondIcon(std::optional<std::vector<BattleCondIcon::Cond>> cond_list) {
  // Stored before the list is updated, because the rows fetch their conditions from here through
  // GetCondIcon.
  m_cond_list = std::move(cond_list);
  if (!m_cond_list || m_cond_list->empty()) {
    buffObj->setActive(false);
    return;
  }
  buffObj->setActive(true);
  const auto count = static_cast<int32_t>(m_cond_list->size());
  buffIconList->setItemCount(count);
  buffIconList->updateItems();
  // The background grows by whole icons, up to the list's columns.
  const float step = itemSpace + itemSize;
  // Starts from the designed width each time, so the background also shrinks again when conditions
  // end.
  float w = baseBGSizeW;
  if (w < step * static_cast<float>(count)) {
    for (int32_t i = 1; i <= count && i <= buffIconList->item_count_x(); ++i) {
      // With a step of 36, a designed width of 40 and three conditions, the first icon fits, the
      // second widens it to 76 and the third to 112.
      if (w < step * static_cast<float>(i)) w += step;
    }
  }
  Vec3 scale = spriteIconBg->object()->localScale();
  if (scale.x != w) {
    scale.x = w;
    spriteIconBg->object()->set_localScale(scale);
  }
  // The icons only show: a touch on them goes to what lies beneath.
  if (const auto collider = buffIconList->getComponentInChildren<BoxCollider>(Search::All))
    collider->set_enabled(false);
}

std::optional<BattleCondIcon::Cond> ParamPanel::GetCondIcon(int32_t index) const {
  // An index past the end gives nothing, which makes the row's updateItem return false.
  if (!m_cond_list || index < 0 || index >= std::ssize(*m_cond_list)) return std::nullopt;
  return m_cond_list->at(index);
}

void ParamPanel::SetAttrBuffValue(BATTLE5_MEMBER_TYPE member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  if (!member) return;
  const BATTLE_PARAM& p = member->battle_param;
  const std::array values = {p.attr_def_fire, p.attr_def_ice, p.attr_def_wind, p.attr_def_light,
                             p.attr_def_dark};
  size_t filled = 0;
  for (size_t i = 0; i < values.size() && filled < debuffList.size(); ++i) {
    // Zero values take no item, so the shown ones close up. With only ice at -20 and dark at 15,
    // ice goes into the first item and dark into the second.
    if (values[i] == 0) continue;
    debuffList[filled++]->UpdateDravelItem(kAttrConds.at(i), values[i]);
  }
  if (member->dravel) {
    const auto buddy = member->dravel->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
    if (buddy && buddy->isValid()) {
      // Under the player's own panel two rows of attribute items would leave the screen.
      const Ref<SceneObject> owner = object()->parent();
      // The fourth nonzero value starts the second row of three.
      const bool crowded = filled > 3 && owner && owner->name() == kOwnPanelName;
      setBodyY(crowded ? normalPosInterval : burstPosInterval);
    }
  }
  // Hides the items that an earlier call filled and this one did not need.
  for (size_t i = filled; i < debuffList.size(); ++i) debuffList[i]->object()->setActive(false);
}

}  // namespace ui::battle
