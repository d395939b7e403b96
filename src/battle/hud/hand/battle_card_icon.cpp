/*
 * Draws one place of a battle's hand or field as a small card picture: a deck card, sphere, token,
 * curse, blessing or summons. A full fill goes through setDataForBattle, which looks the place up,
 * copies its play state, binds the row to draw, and then lays cost, power and marks over that
 * drawing; a place with nothing to show is blanked instead. The smaller update calls look the
 * place up again but lean on what the fill left behind, namely the skill row, the summon mode and
 * the number in the cost digits, so they belong after it. Pictures and glow effects are requested
 * asynchronously and put in place by callbacks.
 */
#include "battle/hud/hand/battle_card_icon.h"

#include "assets/pictures/texture_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "cards/rules/card_utility.h"
#include "fx/game/effect_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/looks/color_change.h"

REGISTER_COMPONENT(ui::common::BattleCardIcon);

namespace ui::common {

namespace {

namespace bt = ::battle;
using Member = BATTLE5_MEMBER_TYPE;
using CardType = BATTLE5_CARD_TYPE;
using Defs = bt::BattleDefs;
using Names = TextureMgr;
// Chooses the size of the icon and frame sprites by name. The background pictures are loaded with
// m_size instead, so changing one does not change the other.
constexpr int32_t kSize = BattleCardIcon::kSpriteSize;
constexpr int32_t kDelayText = 10;

// Tests a numeric range with both ends included, so the token card types must keep consecutive
// values with no other type between them.
bool isTokenCard(CardType type) {
  return toInt(type) >= toInt(CardType::APPEND_CARD_TOKEN1) &&
         toInt(type) <= toInt(CardType::APPEND_CARD_TOKEN10);
}

// A missing sprite is passed over, so a template may lack a mark. This switches the whole object,
// which is what the isTargetShown and isDecideShown kind of query reads back.
void showSprite(const Ref<Sprite>& sprite, bool b) {
  if (sprite) sprite->object()->setActive(b);
}

// Drops the last `cut` characters: "mark_07" cut by 2 gives "mark_". A name shorter than the cut
// comes back whole, because the unsigned subtraction would wrap round.
std::string stem(const std::string& name, size_t cut) {
  return name.size() < cut ? name : name.substr(0, name.size() - cut);
}

}  // namespace

// The result of one lookup. Whenever slot, hold or token is set, member and its dravel are set
// too, so code that has tested one of them may go through member without a further test.
struct BattleCardIcon::Found {
  Ptr<bt::MemberData> member;
  bt::HandsData::Slot slot;
  Ptr<bt::TerritoryData::Hold> hold;
  Ptr<bt::TerritoryData::Token> token;
};

BattleCardIcon::Found BattleCardIcon::find(Member member_type, CardType card_type,
                                           BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index) {
  Found found;
  // A place is named by a card type or by a sphere slot; with neither there is nothing to look up.
  if (member_type == Member::NONE ||
      (card_type == CardType::NONE && sphr_slot == BATTLE5_SPHR_SLOT::NONE)) {
    return found;
  }
  const auto params = bt::BattleParamMgr::getInstance();
  found.member = params ? params->getMemberData(member_type) : nullptr;
  // Returns a fresh result, not `found`, so that a member without dravel data does not reach the
  // callers as a valid member.
  if (!found.member || !found.member->dravel) return {};
  const auto& dravel = *found.member->dravel;
  found.slot = dravel.hands_data->getHandSlot(card_type, sphr_slot);
  // Without territory data both hold and token stay null, and only the hand slot can describe the
  // place.
  if (dravel.territory_data) {
    found.hold = dravel.territory_data->getHold(card_type, sphr_slot, append_card_index);
    found.token = dravel.territory_data->getToken(card_type, sphr_slot);
  }
  return found;
}

// Skill power and delay counter.

bool BattleCardIcon::SKILLPOWER_GROUP::PATTERN::setVisible(bool b) {
  if (num) num->setEnabledSprite(b);
  for (const OBJ& part : objs) {
    if (part.img) part.img->set_enabled(b);
  }
  // Hiding ends before the colours. Digits shared by several patterns thus take the tint of the
  // pattern that is switched on, not of one being switched off.
  if (!b) return true;
  if (num) num->updateColor(num_color);
  for (const OBJ& part : objs) {
    if (part.img) part.img->set_color(part.img_color);
  }
  return true;
}

BattleCardIcon::SKILLPOWER_GROUP::PATTERN* BattleCardIcon::SKILLPOWER_GROUP::pattern(
    SKILL_INFO_PARAM_SHOW_TYPE show_type) {
  // Null stands for a type with no pattern of its own; the callers then show no pattern and write
  // no number.
  const int32_t idx = getShowTypeIndex(show_type);
  return idx >= 0 && idx < std::ssize(patterns) ? &patterns[idx] : nullptr;
}

const BattleCardIcon::SKILLPOWER_GROUP::PATTERN* BattleCardIcon::SKILLPOWER_GROUP::pattern(
    SKILL_INFO_PARAM_SHOW_TYPE show_type) const {
  const int32_t idx = getShowTypeIndex(show_type);
  return idx >= 0 && idx < std::ssize(patterns) ? &patterns[idx] : nullptr;
}

void BattleCardIcon::SKILLPOWER_GROUP::setShow(SKILL_INFO_PARAM_SHOW_TYPE show_type) {
  const int32_t idx = getShowTypeIndex(show_type);
  // The same pattern again is left as it stands, colours included. The index is stored even when
  // no pattern answers to it, in which case the loop below hides them all.
  if (idx == show_type_idx) return;
  show_type_idx = idx;
  // Patterns may share their digits, so the one shown is switched on last.
  for (int32_t i = 0; i < std::ssize(patterns); ++i) {
    if (i != idx) patterns[i].setVisible(false);
  }
  if (PATTERN* shown = pattern(show_type)) shown->setVisible(true);
}

void BattleCardIcon::SKILLPOWER_GROUP::setPower(SKILL_INFO_PARAM_SHOW_TYPE show_type,
                                                int32_t power) {
  // Writes into the digits of the given type, whether or not that pattern is the visible one.
  // Choosing the visible one is the work of setShow, which drawCommon calls.
  if (PATTERN* shown = pattern(show_type); shown && shown->num) shown->num->updateNumber(power);
}

void BattleCardIcon::DELAYCOUNTER_GROUP::show(bool is_show, int32_t turn) {
  if (!obj) return;
  obj->setActive(is_show);
  // Zero still counts as a number of turns; only a negative turn means no count. So a turn of 3
  // shows the base and its text, while -1 shows the icon alone.
  const bool counts = turn >= 0;
  if (turnbase) turnbase->set_enabled(counts);
  if (lbl) lbl->set_enabled(counts);
  if (icon) icon->set_enabled(!counts);
  if (counts && lbl) lbl->set_text(StrTable::format(StrTable::BATTLE, 11, kDelayText, turn));
}

// The icon.

void BattleCardIcon::onCreate() {
  CardImage::onCreate();
  m_size = 20;
  m_skillpower_grp.show_type_idx = -1;
  targetBase();
  summonsPlateFormat();
}

// The card row m_data belongs to the base class and is untouched here; _setDataFromAppend and
// setBlank drop it with setData(nullptr).
void BattleCardIcon::forgetRows() {
  m_sphr_data = nullptr;
  m_summon_data = nullptr;
  m_skill_data = nullptr;
}

void BattleCardIcon::destroyEffects() {
  // The loop runs over the addresses of the fields, so that the fields themselves become null.
  // setDravelType and setChain take a null field to mean that an effect must be requested.
  for (Ref<SceneObject>* fx : {&m_chain_fx, &m_job_fx}) {
    if (*fx) destroy(*fx);
    *fx = nullptr;
  }
}

void BattleCardIcon::release() {
  destroyEffects();
  forgetRows();
  CardImage::release();
}

// The number is read back from the digits, and updateCostOver relies on it, so the digits must be
// current before that call.
int32_t BattleCardIcon::cost() const { return m_cost_num->paramNum(); }

int32_t BattleCardIcon::power() const {
  // The group stores an index but pattern() wants a type. Adding one undoes getShowTypeIndex, so
  // index 0 goes back as the type of value 1; the two conversions must stay each other's inverse.
  const auto* shown = m_skillpower_grp.show_type_idx >= 0
                          ? m_skillpower_grp.pattern(static_cast<SKILL_INFO_PARAM_SHOW_TYPE>(
                                m_skillpower_grp.show_type_idx + 1))
                          : nullptr;
  return shown && shown->num ? shown->num->paramNum() : 0;
}

bool BattleCardIcon::isPowerShown() const {
  // Both tests are needed: blanking the icon switches the group off but leaves the last pattern
  // index in place.
  return m_skillpower_grp.obj->activeSelf() && m_skillpower_grp.show_type_idx >= 0;
}

// As the first digit shows it.
Color BattleCardIcon::costColor() const {
  const Ref<Sprite> digit = m_cost_num->object()->getComponentInChildren<Sprite>(Search::All);
  return digit ? digit->color() : kWhite;
}

bool BattleCardIcon::isCostShown() const {
  // The cost is hidden in two ways: showCost switches the whole object off for a summoner, while
  // curses, blessings and blank places only disable the digit sprites.
  return m_cost_num->object()->activeSelf() && m_cost_num->isEnabledSprite();
}

bool BattleCardIcon::isCostOverShown() const { return m_costover_icon->object()->activeSelf(); }

bool BattleCardIcon::isDecideShown() const { return m_decide_icon->object()->activeSelf(); }

// The families of the target and summons sprites are read off the template's own sprites, before
// any is set: a hand card can be filled and aimed while it is still out of sight, before it was
// ever created.
const std::string& BattleCardIcon::targetBase() {
  // Three characters go because updateTarget appends a code of three, such as A01 or E02. A
  // template sprite "x_A01" gives the base "x_", from which "x_E02" is made for the second enemy.
  if (m_target_base.empty()) m_target_base = stem(m_target_icon->spriteName(), 3);
  return m_target_base;
}

const std::string& BattleCardIcon::summonsPlateFormat() {
  if (m_summons_plate_spritename_format.empty() && m_summons_plate) {
    // The last two digits give way to a two-digit field, so "x_00" becomes "x_{0:d2}" and the
    // value 1 yields "x_01". A template without the plate leaves the format empty.
    m_summons_plate_spritename_format = stem(m_summons_plate->spriteName(), 2) + "{0:d2}";
  }
  return m_summons_plate_spritename_format;
}

bool BattleCardIcon::isTargetShown() const { return m_target_icon->object()->activeSelf(); }

bool BattleCardIcon::isJobShown() const { return m_job_icon->object()->activeSelf(); }

const std::string& BattleCardIcon::targetSprite() const { return m_target_icon->spriteName(); }

const std::string& BattleCardIcon::frameSprite() const { return m_frame_icon->spriteName(); }

void BattleCardIcon::clearAll() { setBlank(); }

// In an alchemist battle a card that summons carries its mark; the summons page puts the plate in
// the place of the power, lit for such a card, and keeps the skill marks only on it.
void BattleCardIcon::showSummons(bool summons) {
  showPart(m_summons_icon_obj, summons);
  if (m_summons_plate) {
    // The mode decides whether the plate is seen, and the argument only which of its two pictures
    // it carries: 01 for a card that summons, 00 for another.
    showSprite(m_summons_plate, m_summon_mode);
    m_summons_plate->set_spriteName(formatText(summonsPlateFormat(), summons ? 1 : 0));
  }
  if (m_summon_mode && !summons) setSkillIcon(nullptr, false);
}

void BattleCardIcon::setPowerShown(bool b) { m_skillpower_grp.obj->setActive(b); }

// A colour changer on the icon takes in the marks as they are now drawn.
void BattleCardIcon::collectColours() {
  if (const auto changer = object()->getComponent<WidgetChildColorChange>()) {
    changer->updateWidgetList(false, false);
  }
}

void BattleCardIcon::drawCommon(const Ptr<const SkillCsvData>& skill, const std::string& frame,
                                bool job) {
  // The skill row is stored here for the later steps: power, marks, targets and the summons
  // picture all read it. A null skill is allowed and leaves the emblem, the skill marks and the
  // power pattern off. m_summon_mode must already be set, since it decides on the job icon.
  m_skill_data = skill;
  showSprite(m_job_icon, job && !m_summon_mode);
  showSprite(m_emb_icon, static_cast<bool>(skill));
  if (skill) m_emb_icon->set_spriteName(Names::getEmblemIconName(skill->attr, kSize));
  m_frame_icon->set_spriteName(frame);
  setSkillIcon(skill.get(), static_cast<bool>(skill));
  setPowerShown(true);
  m_skillpower_grp.setShow(skill ? skill->skill_info_param_show_type
                                 : SKILL_INFO_PARAM_SHOW_TYPE::NULL_);
  // Puts back digits that a curse, a blank place or a grail sphere may have changed on this same
  // icon. Callers that want them otherwise must change them after drawCommon.
  m_cost_num->setEnabledSprite(true);
  m_cost_num->setHyphen(false);
}

void BattleCardIcon::drawRow() {
  if (!m_data) return;
  m_job_icon->set_spriteName(
      Names::getSkillDravelIconName(CardUtility::GetDravelType(*m_data), kSize));
  // An awakened card is drawn with its bonus skill, so m_is_arousal has to be settled before the
  // row is drawn; readPlayState does so ahead of binding.
  const int32_t skill_id = m_is_arousal ? m_data->GetBonusSkillID() : m_data->GetNormalSkillID();
  const auto skills = SkillDataContainer::getInstance();
  drawCommon(skills ? skills->getPlayerSkillCsvData(skill_id) : nullptr,
             Names::getCardFrameIconName(RARITY(m_data->rarity), kSize, false), true);
  collectColours();
}

bool BattleCardIcon::_setDataFromID(int32_t id) {
  // updateImage prefers a sphere or summons row to the card, so both are dropped before the card
  // is set. An unknown id then clears the card as well and returns false.
  m_sphr_data = nullptr;
  m_summon_data = nullptr;
  const auto cards = CardDataContainer::getInstance();
  const auto row = cards ? cards->getCardCsvData(id) : nullptr;
  setData(row);
  return static_cast<bool>(row);
}

// The player's own copy, so that a card raised to its peak shows its peak picture; a card that
// no one owns, as an enemy's, by its row.
bool BattleCardIcon::bindOwnedCard(const bt::DeckData::CardBattleData& record) {
  m_sphr_data = nullptr;
  m_summon_data = nullptr;
  // The owned copy counts only when its card id agrees with the record's. With no copy, or one of
  // another card, the id from the battle record decides.
  if (!record.info || record.info->cardid != record.data.cardid) {
    return _setDataFromID(record.data.cardid);
  }
  return setDataFromCardInfo(std::const_pointer_cast<proto::CardInfo>(record.info.shared()));
}

bool BattleCardIcon::_setDataFromTokenCard(int32_t token_id, int32_t skill_id, int32_t,
                                           int32_t power) {
  const auto cards = CardDataContainer::getInstance();
  const auto row = cards ? cards->getCardTokenCsvData(token_id) : nullptr;
  if (!row) return true;
  m_sphr_data = nullptr;
  m_summon_data = nullptr;
  // A token is no card of the player's, so the owned copy of a card shown here before must not
  // stay attached.
  m_info = nullptr;
  setData(row);
  const auto skills = SkillDataContainer::getInstance();
  const auto skill = skills ? skills->getPlayerSkillCsvData(skill_id) : nullptr;
  drawCommon(skill, Names::getCardFrameIconName(RARITY(row->rarity), kSize, false), true);
  if (skill && skill->skill_info_param_show_type != SKILL_INFO_PARAM_SHOW_TYPE::NULL_) {
    if (power < 1) {
      // A token that names no power shows its skill's at the first level.
      const auto rules = bt::BattlePluginMgr::getInstance();
      // GetSkillParam writes its result into `power`, which is a local copy. Without the rules, or
      // when they give no value, the token shows 0.
      if (!rules || !rules->GetSkillParam(power, skill, 1)) power = 0;
    }
    m_skillpower_grp.setPower(skill->skill_info_param_show_type, power);
  }
  return true;
}

bool BattleCardIcon::_setDataFromAppend(int32_t skill_id) {
  forgetRows();
  m_info = nullptr;
  // The card goes first, so a skill id below 1 leaves no row bound, and both callers turn the
  // false result into a blank icon. m_card_type must be set before this method, because the
  // picture and the frame below both depend on it.
  setData(nullptr);
  if (skill_id < 1) return false;
  updateImage();
  const auto skills = SkillDataContainer::getInstance();
  drawCommon(skills ? skills->getSkillCsvData(skill_id) : nullptr,
             m_card_type == CardType::APPEND_CARD_BLESS ? Names::getBlessFrameIconName(kSize)
                                                        : Names::getCurseFrameIconName(kSize),
             false);
  // Nobody pays for a curse or a blessing.
  m_cost_num->setEnabledSprite(false);
  collectColours();
  return true;
}

bool BattleCardIcon::_setDataFromSummonInfo(const Ptr<const SummonsCsvData>& smn_csvdata,
                                            const Ptr<const CardCsvData>& data) {
  m_sphr_data = nullptr;
  if (!smn_csvdata || !data) {
    m_summon_data = nullptr;
    setData(nullptr);
    return false;
  }
  // The same summons of the same card keeps its drawing, and its card: the summons mark reads it.
  if (m_summon_data && m_summon_data->id == smn_csvdata->id && m_data == data) return true;
  // The two rows share the drawing: the summons gives the skill, while the card gives the rarity
  // of the frame, the background and the data that showMarks examines.
  m_summon_data = smn_csvdata;
  setData(data);
  const auto skills = SkillDataContainer::getInstance();
  drawCommon(skills ? skills->getPlayerSkillCsvData(smn_csvdata->use_skill_id) : nullptr,
             Names::getCardFrameIconName(RARITY(data->rarity), kSize, false), true);
  // A summons serves no commander, and says so in summons mode too.
  m_job_icon->set_spriteName(Names::getSkillDravelIconName(DRAVEL_TYPE::NULL_, kSize));
  // drawCommon has just hidden this icon if summon mode is on, so it must be switched on again
  // afterwards.
  showSprite(m_job_icon, true);
  // This has to follow drawCommon: the picture of a summons is chosen by the kind of m_skill_data,
  // which drawCommon sets.
  updateImage();
  collectColours();
  return true;
}

bool BattleCardIcon::_setDataFromSphrInfo(
    const Ptr<const bt::DeckData::SphrBattleData>& sphr_info) {
  m_summon_data = nullptr;
  m_info = nullptr;
  // Any card is dropped, so that showMarks and the summons checks cannot read a card's data for a
  // sphere. When no card was bound, nothing is reset and an unchanged sphere can keep its picture.
  if (m_data) setData(nullptr);
  const auto row = sphr_info ? sphr_info->csvdata : nullptr;
  if (!row) {
    m_sphr_data = nullptr;
    return false;
  }
  // The same sphere keeps its picture and its drawing.
  if (m_sphr_data && m_sphr_data->id == row->id && m_skill_data) return true;
  m_sphr_data = row;
  updateImage();
  const auto skills = SkillDataContainer::getInstance();
  drawCommon(skills ? skills->getPlayerSkillCsvData(row->skill_id) : nullptr,
             Names::getSphereFrameIconName(kSize), false);
  // Must come after drawCommon, which turns the hyphen off for every kind of card.
  m_cost_num->setHyphen(row->isGrail());
  collectColours();
  return true;
}

void BattleCardIcon::updateImage() {
  // Every new picture starts without the plate; showSummons brings it back, which is why showMarks
  // runs after the binding.
  showSprite(m_summons_plate, false);
  // The order of the cases matters. The card type is tested first, then the sphere row, then the
  // summons row together with its card, and an ordinary card is left to the base class.
  if (m_card_type == CardType::APPEND_CARD_CURSE || m_card_type == CardType::APPEND_CARD_BLESS) {
    // Curse and bless cards have no picture but their frame.
    if (m_img) {
      m_img->set_texture(nullptr);
      m_img->set_enabled(false);
    }
    if (m_bg_img) {
      m_bg_img->set_texture(nullptr);
      m_bg_img->set_enabled(false);
    }
    m_last_load_icon_path.clear();
    return;
  }
  if (m_sphr_data) {
    startOwnLoad();
    // Set before the request goes out, because the answer compares itself with this path and may
    // arrive within the call.
    m_last_load_icon_path = Names::getSphereIconName(m_sphr_data->pict_id);
    TextureMgr::loadSphereIconAsync(m_sphr_data->pict_id,
                                    whileCurrent(bind(this, &BattleCardIcon::onLoadSphereIcon)));
    // The load can be over already when the call returns; the loading display is wanted only while
    // an answer is still awaited.
    if (!is_load_end()) setLoadingDisplay();
    if (m_bg_img) {
      // The background of the previous content is hidden until the sphere's own arrives, and
      // onLoadSphereBG enables it again.
      m_bg_img->set_enabled(false);
      TextureMgr::loadSphereBGAsync(m_sphr_data, m_size,
                                    bind(this, &BattleCardIcon::onLoadSphereBG));
    }
    return;
  }
  if (m_summon_data && m_data) {
    // A summons shows what its skill does.
    startOwnLoad();
    // Without a skill row the null kind is asked for, so the request still goes out and the load
    // can end.
    const SKILL_KIND kind = m_skill_data ? m_skill_data->kind : SKILL_KIND::NULL_;
    m_last_load_icon_path = Names::getSummonSkillIconName(kind);
    TextureMgr::loadSummonSkillIconAsync(kind, answerIcon());
    if (m_bg_img) {
      TextureMgr::loadCardBGAsync(m_data, m_size, bind(this, &BattleCardIcon::onLoadSphereBG));
    }
    return;
  }
  CardImage::updateImage();
}

void BattleCardIcon::onLoadSphereIcon(const Ptr<Texture>& texture) {
  // Only the answer to the last request counts; it ends the load whatever it brings.
  if (m_sphr_data && m_last_load_icon_path == Names::getSphereIconName(m_sphr_data->pict_id)) {
    if (m_img) {
      if (m_img->texture() != texture) m_img->set_texture(texture);
      m_img->set_enabled(static_cast<bool>(texture));
    }
    // Clearing the path marks the request as answered, so a repeated answer would no longer match
    // and would leave the picture alone.
    m_last_load_icon_path.clear();
  }
  endLoad();
}

void BattleCardIcon::onLoadSphereBG(const Ptr<Texture>& texture) {
  if (!m_bg_img) return;
  // A missing background hides the sprite, so no picture of an earlier card stays behind this one.
  if (!texture) return m_bg_img->set_enabled(false);
  m_bg_img->set_enabled(true);
  if (m_bg_img->texture() != texture) m_bg_img->set_texture(texture);
}

void BattleCardIcon::setDataForBattle(Member member_type, CardType card_type,
                                      BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index,
                                      bool summon_mode) {
  const Found found = find(member_type, card_type, sphr_slot, append_card_index);
  if (!found.member || (!found.slot && !found.hold && !found.token)) return clearAll();
  // Must run before bindCard, because the drawing there already depends on the awakening, the
  // summon mode and the card type.
  readPlayState(found, card_type, summon_mode);
  // A bound card without a skill row counts as empty too. The steps below read m_skill_data
  // without testing it, and they follow the binding because drawCommon resets digits and marks
  // that they then adjust.
  if (!bindCard(found, card_type, sphr_slot) || !m_skill_data) return clearAll();
  showCost(found);
  showPower(found);
  showMarks(found, member_type);
}

// Summons, awakening, chain and boost, from the hand slot or else the held card.
void BattleCardIcon::readPlayState(const Found& found, CardType card_type, bool summon_mode) {
  const auto* hand = found.slot ? &found.slot->hand : nullptr;
  // A decided card keeps the choice made when it was decided; an undecided one follows the mode
  // asked for. A card decided without its summons is therefore drawn normally even when
  // summon_mode is true.
  m_summon_mode = hand && (hand->isDecide() ? hand->isUseSummon() : summon_mode);
  m_is_arousal = hand ? hand->isArousal() : found.hold && found.hold->isArousal();
  m_chain_num = hand ? hand->getChainNum() : found.hold ? found.hold->getChainNum() : 0;
  // Reads the summon mode set just above, so the order of these lines matters: a card shown as a
  // summons has no boost.
  m_is_boost = !m_summon_mode && (hand ? hand->isBoost() : found.hold && found.hold->isBoost());
  m_card_type = card_type;
}

// The token, curse or bless, deck card or sphere that the place holds. False when there is none.
bool BattleCardIcon::bindCard(const Found& found, CardType card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  const auto& dravel = *found.member->dravel;
  // Tokens, curses and blessings are told apart before the deck is consulted, since their data
  // lies in the territory and not in the deck.
  if (isTokenCard(card_type)) {
    return found.token && _setDataFromTokenCard(found.token->token_id, found.token->skill_id, 0,
                                                found.token->power);
  }
  if (card_type == CardType::APPEND_CARD_CURSE || card_type == CardType::APPEND_CARD_BLESS) {
    return found.hold && _setDataFromAppend(found.hold->skill_id);
  }
  // No card type means a sphere: find has already turned away places that name neither a card nor
  // a sphere slot.
  if (card_type == CardType::NONE) {
    return _setDataFromSphrInfo(dravel.deck_data->getSphrBattleData(sphr_slot));
  }
  const auto record = dravel.deck_data->getCardBattleData(card_type);
  if (!record || !record->isValid()) return false;
  // A summons plays its summons' skill, whatever card called it.
  return dravel.summons_csvdata ? _setDataFromSummonInfo(dravel.summons_csvdata, record->csvdata)
                                : bindOwnedCard(*record);
}

// The cost, tinted by its changes; a summoner shows a minus in its place.
void BattleCardIcon::showCost(const Found& found) {
  // A hand slot takes precedence over a held card here as in readPlayState. The cost changes are
  // known for hand cards only, so a held card shows its cost in white.
  const auto* hand = found.slot ? &found.slot->hand : nullptr;
  const bool summoner = static_cast<bool>(found.member->dravel->summons_csvdata);
  showPart(m_cost_num->object(), !summoner);
  showSprite(m_cost_minus, summoner);
  if (summoner) return;
  // Out of sight or not, the digits hold this card's cost: the hand reads it from them.
  m_cost_num->updateNumber(hand ? hand->cost : found.hold ? found.hold->cost : 0);
  m_cost_down = hand ? hand->cost_down : 0;
  m_cost_up = hand ? hand->cost_up : 0;
  // Only the net change colours the digits: 1 up and 3 down make -2 and the lowered colour, 3 up
  // and 2 down make 1 and the raised colour, and 2 against 2 stays white.
  const int32_t change = m_cost_up - m_cost_down;
  if (const auto changer = m_cost_num->getComponent<WidgetChildColorChange>()) {
    changer->color = change < 0 ? COST_DOWN_COLOR : change >= 1 ? COST_UP_COLOR : kWhite;
  }
}

void BattleCardIcon::showPower(const Found& found) {
  const auto* hand = found.slot ? &found.slot->hand : nullptr;
  setPowerShown(!m_summon_mode);
  const SKILL_INFO_PARAM_SHOW_TYPE show_type = m_skill_data->skill_info_param_show_type;
  // A token in play has no hand slot nor held card: it keeps the power that its binding drew.
  if (!m_summon_mode && show_type != SKILL_INFO_PARAM_SHOW_TYPE::NULL_ && (hand || found.hold)) {
    m_skillpower_grp.setPower(show_type, hand ? hand->power : found.hold->power);
  }
}

// The commander's job, the chain, the boost, the delay counter and the summons mark.
void BattleCardIcon::showMarks(const Found& found, Member member_type) {
  const auto& dravel = *found.member->dravel;
  const auto* hand = found.slot ? &found.slot->hand : nullptr;
  // Whether the card calls a summons in an alchemist battle: of the card now bound, so that a
  // card drawn into the place of another shows its own mark.
  const bool alchemist_summons =
      Defs::isAlchemistBattleMode() && m_data && m_data->skill_id.summon_id != 0;
  const bool sealed = hand && hand->isState(bt::BATTLE_CARD_STATE::SEAL);
  const bool dark = found.slot && found.slot->isState(bt::BATTLE_CARD_HAND_SLOT_STATE::DARKNESS);
  if (Defs::isPlayerMemberType(member_type)) {
    const DRAVEL_TYPE type = dravel.user_data.dravel_type;
    // The alchemist type is turned into the null type here, and setDravelType does the same to the
    // card's own type, so the two sides still compare equal.
    setDravelType(type == DRAVEL_TYPE::ALCHEMIST ? DRAVEL_TYPE::NULL_ : type, sealed);
  }
  // A chain of 0 makes setChain remove its effect, which is how summon mode takes down a glow from
  // the normal page.
  setChain(m_summon_mode ? 0 : m_chain_num, sealed);
  showSprite(m_boost_icon, !m_skill_data->isDelay() && !dark && m_is_boost);
  // Three outcomes: a delay skill shows its turns, an append skill without delay shows the icon
  // alone through -1, and others show nothing. A card that summons in an alchemist battle hides
  // the counter whatever its skill.
  if (alchemist_summons || !m_skill_data->isDelay()) {
    m_delaycounter_grp.show(!alchemist_summons && m_skill_data->isAppendCard(), -1);
  } else {
    // A card not yet held counts the turns that its skill will wait.
    m_delaycounter_grp.show(true, found.hold ? found.hold->turn : m_skill_data->hold.turn);
  }
  // Comes last because in summon mode it may switch off the skill marks that the binding switched
  // on.
  showSummons(alchemist_summons);
}

void BattleCardIcon::updateForBattle(Member member_type, CardType card_type,
                                     BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index,
                                     bool use_summons) {
  // Refreshes only the summon mode, the boost and the power number of what is already bound. The
  // card, cost, chain and delay counter stay as the last fill drew them, so a place that has
  // received another card needs setDataForBattle.
  const Found found = find(member_type, card_type, sphr_slot, append_card_index);
  if (!found.slot && !found.hold) return clearAll();
  const auto* hand = found.slot ? &found.slot->hand : nullptr;
  m_summon_mode = hand && (hand->isDecide() ? hand->isUseSummon() : use_summons);
  m_is_boost = !m_summon_mode && (hand ? hand->isBoost() : found.hold && found.hold->isBoost());
  if (!m_summon_mode && m_skill_data &&
      m_skill_data->skill_info_param_show_type != SKILL_INFO_PARAM_SHOW_TYPE::NULL_) {
    // Without a hand slot there is a held card for certain, since a place with neither was cleared
    // above.
    m_skillpower_grp.setPower(m_skill_data->skill_info_param_show_type,
                              hand ? hand->power : found.hold->power);
  }
  const bool dark = found.slot && found.slot->isState(bt::BATTLE_CARD_HAND_SLOT_STATE::DARKNESS);
  showSprite(m_boost_icon, m_skill_data && !m_skill_data->isDelay() && !dark && m_is_boost);
}

void BattleCardIcon::setAppendCard(CardType card_type, int32_t skill_id, int32_t skill_lv,
                                   int32_t power, int32_t turn) {
  if (card_type != CardType::APPEND_CARD_CURSE && card_type != CardType::APPEND_CARD_BLESS) {
    return clearAll();
  }
  // No place is looked up here, so the state that readPlayState would have copied is reset by
  // hand; otherwise the awakening or boost of an earlier card would carry over.
  m_is_arousal = false;
  m_chain_num = 0;
  m_is_boost = false;
  m_summon_mode = false;
  // Set before the binding, which picks the blessing or the curse frame by it and leaves the
  // picture out.
  m_card_type = card_type;
  if (!_setDataFromAppend(skill_id) || !m_skill_data) return clearAll();
  m_cost_num->setEnabledSprite(false);
  showSprite(m_cost_minus, false);
  const SKILL_INFO_PARAM_SHOW_TYPE show_type = m_skill_data->skill_info_param_show_type;
  if (show_type != SKILL_INFO_PARAM_SHOW_TYPE::NULL_) {
    int32_t shown = power;
    const auto rules = bt::BattlePluginMgr::getInstance();
    // A power of 0 or more is shown as given, so 0 is a real value here. A negative one, such as
    // -1, is replaced by what the rules give for the skill at skill_lv; when they give none, no
    // number is written.
    if (power >= 0 || (rules && rules->GetSkillParam(shown, m_skill_data, skill_lv))) {
      m_skillpower_grp.setPower(show_type, shown);
    }
  }
  if (m_skill_data->isDelay()) {
    // A script that names no turn shows the counter's mark in place of a count.
    m_delaycounter_grp.show(true, turn);
  } else {
    m_delaycounter_grp.show(m_skill_data->isAppendCard(), -1);
  }
}

void BattleCardIcon::updateCostOver(Member member_type, CardType card_type,
                                    BATTLE5_SPHR_SLOT sphr_slot) {
  const Found found = find(member_type, card_type, sphr_slot, 0);
  bool over = false;
  if (found.slot && Defs::isPlayerMemberType(member_type) && !found.slot->hand.isSelect()) {
    // The cost compared is the one in the digits, so this icon must already be filled with the
    // card of the same place.
    over = found.member->dravel->hands_data->isCostOver(cost());
  }
  showSprite(m_costover_icon, over);
}

void BattleCardIcon::updateDecide(Member member_type, CardType card_type,
                                  BATTLE5_SPHR_SLOT sphr_slot) {
  const Found found = find(member_type, card_type, sphr_slot, 0);
  showSprite(m_decide_icon,
             found.slot && Defs::isPlayerMemberType(member_type) && found.slot->hand.isDecide());
}

void BattleCardIcon::updateCannotSummons(Member member_type, CardType card_type,
                                         BATTLE5_SPHR_SLOT sphr_slot) {
  const Found found = find(member_type, card_type, sphr_slot, 0);
  bool cannot = false;
  // Reads m_summon_mode and the bound card from the last fill or refresh. Outside summon mode, or
  // for a card without a summons, the mark is taken down.
  if (found.slot && m_summon_mode && Defs::isPlayerMemberType(member_type) && m_data &&
      m_data->isExistSummon()) {
    const auto& hands = *found.member->dravel->hands_data;
    const auto params = bt::BattleParamMgr::getInstance();
    // With a limit of 2 and two summonses decided, a third card gets the mark while the two
    // decided ones do not. Without the battle parameters the limit counts as 0, so each card not
    // decided as a summons is marked.
    cannot = hands.hands_decide.summonsDecideNum() >= (params ? params->getSummonsExecNum() : 0) &&
             !hands.hands_decide.isSummonsDecide(card_type);
  }
  showSprite(m_cannot_summon_icon, cannot);
  // This mark replaces the one for too high a cost. updateCostOver has to run earlier, as it would
  // otherwise switch that mark on again.
  if (cannot) showSprite(m_costover_icon, false);
}

void BattleCardIcon::updateTarget(Member member_type, CardType card_type,
                                  BATTLE5_SPHR_SLOT sphr_slot) {
  const Found found = find(member_type, card_type, sphr_slot, 0);
  // Only a decided card of the user's own side has a target to show; elsewhere the mark is hidden
  // before any target is looked up.
  if (!found.slot || !m_skill_data || !Defs::isUserMember(member_type) ||
      !found.slot->hand.isDecide()) {
    return showSprite(m_target_icon, false);
  }
  const auto& hands = *found.member->dravel->hands_data;
  const Member target = hands.hands_decide.getTarget(card_type, sphr_slot);
  const auto params = bt::BattleParamMgr::getInstance();
  const std::string& base = targetBase();
  std::string name;
  switch (m_skill_data->target) {
    case SKILL_TARGET::USER_ALL:
    case SKILL_TARGET::USER_ALL_INVOLVE_DEAD: name = formatText("{0}A01", base); break;
    case SKILL_TARGET::ENEMY_ALL:
    case SKILL_TARGET::DEAD_ENEMY_ALL:
    case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD: name = formatText("{0}A02", base); break;
    case SKILL_TARGET::ALL: name = formatText("{0}A03", base); break;
    case SKILL_TARGET::ENEMY_ONE:
    case SKILL_TARGET::DEAD_ENEMY_ONE:
    case SKILL_TARGET::ENEMY_ONE_INVOLVE_DEAD:
      if (Defs::isEnemyMember(target)) {
        // The index counts from zero and the sprites from one: the enemy at index 1 gets the base
        // followed by E02.
        name = formatText("{0}E{1:D2}", base, Defs::getEnemyMemberTypeIndex(target) + 1);
      }
      break;
    case SKILL_TARGET::SELF:
    case SKILL_TARGET::USER_ONE:
    case SKILL_TARGET::SELF_INVOLVE_DEAD:
    case SKILL_TARGET::USER_ONE_INVOLVE_DEAD:
      if (Defs::isUserMember(target)) {
        const auto chosen = params ? params->getMemberData(target) : nullptr;
        const int32_t type = chosen && chosen->dravel
                                 ? toInt(DRAVEL_TYPE(chosen->dravel->user_data.dravel_type))
                                 : 0;
        // An ally is shown by commander type where one is known, so type 3 gives P03. With type 0
        // the member's own value plus 4 is used, and a member of value 1 gives P05.
        name = formatText("{0}P{1:D2}", base, type != 0 ? type : toInt(target) + 4);
      }
      break;
    default: return showSprite(m_target_icon, false);
  }
  if (!name.empty()) m_target_icon->set_spriteName(name);
  showSprite(m_target_icon, !m_summon_mode);
}

void BattleCardIcon::setSkillIcon(const SkillCsvData* data, bool is_active) {
  showSprite(m_skill_icon, is_active);
  showSprite(m_all_icon, is_active);
  // The two marks have been switched already. Hiding needs no data, and without a skill row there
  // is no name to choose.
  if (!is_active || !data) return;
  m_skill_icon->set_spriteName(Names::getSkillKindIconName(data->kind, kSize));
  // -1 means that the skill does not reach a whole group, and the mark is then hidden below. 1
  // stands for the whole own side or everyone, 0 for all enemies.
  int32_t reach = -1;
  switch (data->target) {
    case SKILL_TARGET::USER_ALL:
    case SKILL_TARGET::ALL:
    case SKILL_TARGET::USER_ALL_INVOLVE_DEAD: reach = 1; break;
    case SKILL_TARGET::ENEMY_ALL:
    case SKILL_TARGET::DEAD_ENEMY_ALL:
    case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD: reach = 0; break;
    default: break;
  }
  if (reach < 0) return showSprite(m_all_icon, false);
  // The old number is cut off and a new one of the same width put on, so the name can be derived
  // from the current sprite each time: "x_01" with reach 0 becomes "x_00".
  m_all_icon->set_spriteName(formatText("{0}{1:d2}", stem(m_all_icon->spriteName(), 2), reach));
}

void BattleCardIcon::setDravelType(DRAVEL_TYPE dravel_type, bool is_seal) {
  // The glow needs a valid, unsealed card whose commander type equals the one given. Spheres,
  // curses and blessings have no card row and so never match.
  const bool match = isValid() && m_data && !is_seal && [&] {
    DRAVEL_TYPE own = CardUtility::GetDravelType(*m_data);
    if (own == DRAVEL_TYPE::ALCHEMIST) own = DRAVEL_TYPE::NULL_;
    return own == dravel_type;
  }();
  if (!match) {
    if (m_job_fx) destroy(m_job_fx);
    m_job_fx = nullptr;
    return;
  }
  const std::string name = formatText(JOB_FX_NAME_FMT, toInt(dravel_type));
  // Looks for the effect name within the object's name, so an instance whose name carries
  // additions still counts as the same effect. An effect that matches is kept running and not
  // requested anew.
  if (m_job_fx && m_job_fx->name().find(name) == std::string::npos) {
    destroy(m_job_fx);
    m_job_fx = nullptr;
  }
  if (m_job_fx) return;
  EffectMgr::Instance()->create2DAsync(name, Ref<SceneObject>(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> obj) {
                                         if (!obj) return;
                                         // m_job_fx stays null until an answer comes, so several
                                         // requests may be under way at once. Each new arrival
                                         // removes the one before it, and only one effect remains
                                         // on the icon.
                                         if (m_job_fx) destroy(m_job_fx);
                                         m_job_fx = obj;
                                         const Ref<SceneObject> mark = m_job_icon->object();
                                         SceneObjectMgr::setTransform(obj, mark, true, true);
                                         // The mark's scale is its size, which the glow must not
                                         // take on.
                                         const Vec2 size = m_job_icon->size();
                                         // A size of zero would mean a division by zero. For a
                                         // mark of 40 by 20 the factors are 0.025 and 0.05, which
                                         // cancel its scale along each axis.
                                         if (size.x != 0 && size.y != 0) {
                                           const Vec3 inverse(1 / size.x, 1 / size.y, 1);
                                           obj->set_localPosition(obj->localPosition() * inverse);
                                           obj->set_localScale(obj->localScale() * inverse);
                                         }
                                       }));
}

void BattleCardIcon::setChain(int32_t chain_num, bool is_seal) {
  // Only zero or not zero matters in the chain number; the effect itself is chosen by the skill's
  // attribute. Without a skill row there is no attribute, so any effect is removed.
  if (!m_skill_data || is_seal || chain_num == 0) {
    if (m_chain_fx) destroy(m_chain_fx);
    m_chain_fx = nullptr;
    return;
  }
  const std::string name = formatText(CHAIN_FX_NAME_FMT, toInt(m_skill_data->attr));
  if (m_chain_fx && m_chain_fx->name().find(name) == std::string::npos) {
    destroy(m_chain_fx);
    m_chain_fx = nullptr;
  }
  if (m_chain_fx) return;
  EffectMgr::Instance()->create2DAsync(name, Ref<SceneObject>(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> obj) {
                                         if (!obj) return;
                                         if (m_chain_fx) destroy(m_chain_fx);
                                         m_chain_fx = obj;
                                         // Attached to the icon itself and not to a mark, so there
                                         // is no mark's scale to cancel as with the job effect.
                                         SceneObjectMgr::setTransform(obj, object(), true, true);
                                       }));
}

// Nothing stays bound: the hand reads no skill off an empty place.
void BattleCardIcon::setBlank() {
  // The target, decide, cost-over and cannot-summon marks are not touched here; their own update
  // calls hide them when the lookup finds no hand slot.
  destroyEffects();
  // The rows must be gone before updateImage runs, or it would load the sphere or summons picture
  // again for an empty place.
  forgetRows();
  setData(nullptr);
  updateImage();
  showSprite(m_boost_icon, false);
  for (const Ref<Sprite>& mark : {m_job_icon, m_emb_icon, m_skill_icon, m_all_icon, m_cost_minus}) {
    showSprite(mark, false);
  }
  // Nothing else would take down a summons mark from an empty place.
  showPart(m_summons_icon_obj, false);
  m_cost_num->setEnabledSprite(false);
  m_delaycounter_grp.show(false, -1);
  setPowerShown(false);
  // The frame is the one part that is not hidden: an empty place still shows a blank frame.
  m_frame_icon->set_spriteName(Names::getCardFrameBlankIconName(kSize));
}

}  // namespace ui::common
