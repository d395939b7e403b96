/*
 * Draws three card icons: `CardIcon20_00` for lists, `DeckLeaderIcon` for a deck's leader and
 * `CardIcon10_00` with the card's names and skill. In the first two, the base class binds a card,
 * `_setData` draws what comes from its table row, and `drawBoundRecord` then adds the values and
 * lock of the owned record. The third splits the same work between `drawRow` and `drawRecord`.
 * Marks and tints are changed by separate setters that share a few colour components, so the order
 * of calls matters.
 */
#include "ui/parts/card_icons/card_icons.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/core/text.h"
#include "fx/game/effect_mgr.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

namespace ui::common {
namespace {

constexpr std::string_view kPulseClip = "Card20_New_Loop_00";

}  // namespace

REGISTER_COMPONENT(CardIcon20_00);
REGISTER_COMPONENT(DeckLeaderIcon);
REGISTER_COMPONENT(CardIcon10_00);

// Every list mark starts hidden, with the plain tint. A card given while the icon was still
// inactive is kept.
void CardIcon20_00::onCreate() {
  CardValueIcon::onCreate();
  // Initializing again here would discard a card that was bound before creation.
  if (!m_data) initialize(20, false);
  m_is_support = false;
  marks().hideOrder();
  setSelectIconVisible(false);
  setLockIconVisible(false);
  setDeckSelectIconVisible(false);
  setWarehouseIconVisible(false);
  setChangeToMatIconVisible(false);
  setLoveIconVisible(false);
  showPart(numObject, false);
  setGetIconVisible(false);
  // This also sets the enabled tint, through `setColorFilter`.
  setNotHaveIconVisible(false);
  setGetItemNumLabel(0, false);
}

void CardIcon20_00::setSelectIndex(int32_t select_index) {
  // A stack passes -1 in place of its position in the selection.
  marks().showOrderAlone(isStack() ? -1 : select_index);
}

void CardIcon20_00::setSelectable(bool b) {
  // Making the card selectable again does not bring the order number back; the caller has to set
  // it again. Only the body tint changes here, and the job icon keeps its colour.
  if (!b) marks().hideOrder();
  tintBody(b ? m_enable_color : m_disable_color);
  onEnabled();
}

void CardIcon20_00::setColorFilter(bool is_fit_filter) {
  // Selection, filter, ownership and material marks all write the same body tint, so the last call
  // wins. For example, `setSelectable(false)` followed by `setNotHaveIconVisible(false)` ends with
  // the enabled colour.
  if (is_fit_filter) {
    tint(m_enable_color, m_enable_color_filter);
  } else {
    tint(m_filter_color, m_filter_color);
  }
  onEnabled();
}

void CardIcon20_00::setNewIconVisible(bool is_visible) {
  marks().showNew(is_visible);
  // The corner's widgets are gathered again so that the mark just shown takes part in the tint.
  if (is_visible) m_left_top_color_change->updateWidgetList(true, false);
}

void CardIcon20_00::setNotHaveIconVisible(bool is_visible) {
  marks().showNotOwned(is_visible);
  setColorFilter(!is_visible);
}

void CardIcon20_00::setLoveIconVisible(bool is_visible) {
  showPart(m_love_icon, is_visible);
  if (!is_visible || !m_info || !m_data) return;
  // The icon object may be active and still draw nothing: a stack, or a card whose `love_max` is
  // 0, has no gauge.
  m_love_icon->set_enabled(m_data->is_stack == 0 && m_data->love_max > 0);

  const int32_t percent = static_cast<int32_t>(m_data->getLovePer(m_info->love));
  const size_t step = SupportSkillLvupDataContainer::Instance()->GetSupportSkillLV(percent);
  const std::string_view format =
      LOVE_GUAGE_ICON_NAME.at(std::min(step, LOVE_GUAGE_ICON_NAME.size() - 1));
  m_love_icon->set_spriteName(
      formatText(format, toInt(shownRarityPlus(RARITYPLUS(m_data->rarity_plus)))));
  onEnabled();
}

void CardIcon20_00::switchPulsingMark(Ref<SceneObject> mark, bool is_visible) {
  // A repeated call with the same state returns here, so that rebinding a card does not restart
  // its pulse.
  if (!mark || mark->activeSelf() == is_visible) return;
  mark->setActive(is_visible);
  const Ref<Animation> pulse = mark->getComponent<Animation>();
  if (!pulse) return;
  // Rewinds the clip at each switch, so that a mark shown again starts its pulse from the
  // beginning.
  if (const Ref<AnimationState> state = pulse->state(kPulseClip)) state->time = 0;
}

void CardIcon20_00::setFameUpIconVisible(bool is_visible) {
  switchPulsingMark(m_param_up_icon, is_visible);
  // The member is emptied as the effect is destroyed, so the next showing creates a new one. While
  // visible, repeated calls keep the effect they have.
  if (!is_visible) return destroy(std::exchange(m_same_card_effect, nullptr));
  if (!m_same_card_effect)
    m_same_card_effect = EffectMgr::Instance()->create2DAsync(SAME_CARD_FX_NAME, object());
}

void CardIcon20_00::setGetItemNumLabel(int32_t num, bool is_visible) {
  if (m_get_item_num_base) m_get_item_num_base->set_enabled(is_visible);
  if (m_get_item_num_lbl) {
    m_get_item_num_lbl->set_enabled(is_visible);
    m_get_item_num_lbl->set_text(std::to_string(num));
  }
}

void CardIcon20_00::setCardNum(int32_t num) {
  if (!numObject) return;
  // The capped count is kept because `setChangeToMatNum` compares against it. A count of 1 or less
  // is stored too, but its label stays hidden.
  m_card_stack_num = std::min(num, CardUtility::MAX_STACK_CARD_NUM);
  numObject->set_text(StrTable::format(StrTable::COMMON, 10, 0, m_card_stack_num));
  showPart(numObject, m_card_stack_num > 1);
}

void CardIcon20_00::setVisibleStackCardSelect(int32_t select_num) {
  showPart(m_mat_select_obj, select_num > 0);
  m_mat_select_lbl->set_text(std::to_string(select_num));
}

void CardIcon20_00::setChangeToMatNum(int32_t num) {
  // The number is left out only when it says nothing new: 1 of a single card is hidden, while 1 of
  // a stack of 5 shows, since 1 < 5.
  showPart(m_change_to_mat_num_obj, num > 1 || num < m_card_stack_num);
  m_change_to_mat_num_lbl->set_text(std::to_string(num));
}

bool CardIcon20_00::isStackCard(int32_t cardid) { return cardMgr().isStackCard(cardid); }

void CardIcon20_00::setChangeToMatIconVisible(bool is_visible) {
  showPart(m_change_to_mat_icon, is_visible);
  // Hidden in both cases, so `setChangeToMatNum` has to be called after this method for the number
  // to show.
  showPart(m_change_to_mat_num_obj, false);
  if (is_visible) {
    tint(m_disable_color, m_disable_color_filter);
  } else {
    tint(m_enable_color, m_enable_color_filter);
  }
}

void CardIcon20_00::onEnabled() {
  // Other methods call this directly after they show or hide parts, to have both tints gather
  // their widgets again.
  CardValueIcon::onEnabled();
  m_mat_color_change->updateWidgetList(true, false);
  m_left_top_color_change->updateWidgetList(true, false);
}

// A binding without a row or record keeps nothing of the last card.
void CardIcon20_00::_setData(Ptr<const CardCsvData> data, bool is_other_copy) {
  CardValueIcon::_setData(std::move(data), is_other_copy);
  // A row without a record still goes on to draw the row's parts below; only the values and the
  // lock are cleared.
  if (!m_info || !m_data) {
    clearRecordValues();
    setLockIconVisible(false);
  }
  if (!m_data) return updateIconDisp(m_info);

  // `canBreakLimit` reads `m_data`, so this must stay below the check for a missing row.
  m_frame_icon->set_spriteName(
      TextureMgr::getCardFrameIconName(RARITY(m_data->rarity), m_size, canBreakLimit()));
  drawSkillMarks(*m_data);
  drawMaterialType();
  setGodFusionData(m_data);
  m_rarity_icon->setCardRarity(m_data->base_cardid, m_data->rarity, m_data->rarity_plus);
  if (m_limit_icon) {
    m_limit_icon->SetCardLimitBreak(m_data->base_cardid, m_data->rarity, m_data->limit_count);
  }
  updateIconDisp(m_info);
  onEnabled();
  _Invisible();
}

bool CardIcon20_00::_setDataFromUniqID(int64_t uniq_id) {
  return drawBoundRecord(CardValueIcon::_setDataFromUniqID(uniq_id));
}

bool CardIcon20_00::_setDataFromID(int64_t uniq_id, int32_t card_id) {
  return drawBoundRecord(CardValueIcon::_setDataFromID(uniq_id, card_id));
}

bool CardIcon20_00::_setDataFromCardInfo(Ptr<proto::CardInfo> info) {
  return drawBoundRecord(CardValueIcon::_setDataFromCardInfo(std::move(info)));
}

// Another player's lock is not this player's.
bool CardIcon20_00::_setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info) {
  return drawBoundRecord(CardValueIcon::_setDataFromPartnerCardInfo(partner_info), false);
}

bool CardIcon20_00::drawBoundRecord(bool is_bound, bool shows_lock) {
  // False means that the binding failed or that there is no record, and in both cases nothing is
  // drawn here.
  if (!is_bound || !m_info) return false;
  setRecordValues(*m_info);
  setLockIconVisible(shows_lock && isLocked());
  updateIconDisp(m_info);
  onEnabled();
  return true;
}

bool CardIcon20_00::leadsToGodForm(EVOLUTION_TYPE type, bool is_ahead) const {
  // Behind the card only a normal evolution counts; ahead of it, each type but `KNIGHTS` and
  // `LIMIT`. `GOD` is thus accepted ahead and refused behind.
  if (!is_ahead) return type == EVOLUTION_TYPE::NORMAL;
  return type != EVOLUTION_TYPE::KNIGHTS && type != EVOLUTION_TYPE::LIMIT;
}

// A stack is no single card: it has no figures of its own, and is neither locked nor in a deck.
// The buddies' modes leave the marks as they are; the parameter modes lay a stack out as they
// start, in `ParamVisible`.
void CardIcon20_00::showValue(const Ptr<proto::CardInfo>& card_info) {
  if (viewMode() == ViewMode::ExSkill) {
    ExSkillKindVisible(card_info);
  } else {
    CardValueIcon::showValue(card_info);
  }
  // The stack layout comes after the figures, because it hides what they have just shown. A null
  // record skips it.
  if (card_info && isStackCard(card_info->cardid) && laysOutStackLast()) settingStackCard();
}

bool CardIcon20_00::laysOutStackLast() const {
  using Mode = ViewMode;
  // A new view mode gets the stack layout from `showValue` unless it is listed here. A mode listed
  // here must handle stacks itself if it needs to.
  constexpr std::array kElsewhere{Mode::Abiruty, Mode::Burst, Mode::Hp,
                                  Mode::Atk,     Mode::Int,   Mode::Mnd};
  return std::ranges::find(kElsewhere, viewMode()) == kElsewhere.end();
}

void CardIcon20_00::ParamVisible(int32_t cardid) {
  // The base shows its figures first; the other way round they would cover the stack layout.
  CardValueIcon::ParamVisible();
  if (isStackCard(cardid)) settingStackCard();
}

// A stack shows its count alone.
void CardIcon20_00::settingStackCard() {
  // This only hides parts, so anything drawn after it shows again.
  hideFigures();
  marks().hideCorner();
  marks().showLock(false);
  marks().hideFrame();
  marks().hideOrder();
}

// Now, or in the last form of either of its lines.
bool CardIcon20_00::canBreakLimit() const {
  using namespace CardUtility;
  const int32_t id = m_data->base_cardid;
  if (m_data->limit_count > 0 || IsLimitBreakCardType(id)) return true;
  // A card already in its final form has no later form to look up. With a `limit_count` of 0 and
  // no limit break type of its own, it gives false here.
  return !IsEvolutionState(id, EVO_STATE_FINAL) &&
         (IsLimitBreakCardType(GetLastEvolutionCardID(id, false, true)) ||
          IsLimitBreakCardType(GetLastEvolutionCardID(id, true, true)));
}

void CardIcon20_00::drawMaterialType() {
  const CARD_MATERIAL_TYPE type = m_data->mat_type;
  // Relies on the order of the enum: each type from `BUDDY_FUSION` upwards uses the large icon, so
  // a new value's position decides its size.
  const bool is_large = type >= CARD_MATERIAL_TYPE::BUDDY_FUSION;
  showPart(m_mat_type_icon, type != CARD_MATERIAL_TYPE::NONE && !is_large);
  showPart(m_mat_type_large_icon, is_large);
  // Both icons are already hidden at this point, and there is no sprite to choose.
  if (type == CARD_MATERIAL_TYPE::NONE) return;
  (is_large ? m_mat_type_large_icon : m_mat_type_icon)
      ->set_spriteName(TextureMgr::getMatTypeIconName(type, m_size));
}

// The plain base stands in for the picture and its background until both have come.
void CardIcon20_00::setLoadingDisplay() {
  showPart(m_img, false);
  showPart(m_bg_img, false);
  showPart(m_base_icon, true);
  CardValueIcon::setLoadingDisplay();
}

void CardIcon20_00::postLoadIcon() {
  CardValueIcon::postLoadIcon();
  for (const Ref<TextureWidget>& picture : {m_img, m_bg_img}) {
    if (!picture) continue;
    showPart(picture, true);
    // Each picture starts from the enabled colour, whatever it carried before the load.
    picture->set_color(m_enable_color);
  }
  showPart(m_base_icon, false);
  onEnabled();
}

void CardIcon20_00::tint(Color body, Color god_job) {
  tintBody(body);
  m_god_fusion_job_icon->set_color(god_job);
}

void CardIcon20_00::tintBody(Color body) {
  m_color_change->color = body;
  m_mat_color_change->color = body;
}

void DeckLeaderIcon::setNotHaveIconVisible(bool is_visible) {
  // The leader has a mark object of its own here, but the tint follows the same rule as in
  // `CardIcon20_00`.
  showPart(m_not_have_icon, is_visible);
  setColorFilter(!is_visible);
}

void DeckLeaderIcon::setVisibleLeaderMark(bool b) {
  showPart(m_leader_mark_obj, b);
  showPart(m_leader_effect_lbl_obj, b);
}

// A binding without a row or record keeps nothing of the last card.
void DeckLeaderIcon::_setData(Ptr<const CardCsvData> data, bool is_other_copy) {
  CardValueIcon::_setData(std::move(data), is_other_copy);
  if (!m_info || !m_data) {
    clearRecordValues();
    setLockIconVisible(false);
  }
  if (!m_data) return updateIconDisp(m_info);

  // The rarity is padded to two digits, so 5 gives "Deck_LeaderBg_05". The back sprite follows the
  // same pattern, and both need a picture for each rarity in use.
  m_bg_sprite->set_spriteName(formatText("Deck_LeaderBg_{0:d2}", m_data->rarity));
  m_bg2_sprite->set_spriteName(formatText("Deck_LeaderBgBack_{0:d2}", m_data->rarity));
  drawSkillMarks(*m_data);
  setGodFusionData(m_data);
  updateIconDisp(m_info);
  onEnabled();
}

bool DeckLeaderIcon::_setDataFromUniqID(int64_t uniq_id) {
  return drawBoundRecord(CardValueIcon::_setDataFromUniqID(uniq_id));
}

bool DeckLeaderIcon::_setDataFromCardInfo(Ptr<proto::CardInfo> info) {
  return drawBoundRecord(CardValueIcon::_setDataFromCardInfo(std::move(info)));
}

bool DeckLeaderIcon::_setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info) {
  return drawBoundRecord(CardValueIcon::_setDataFromPartnerCardInfo(partner_info), false);
}

bool DeckLeaderIcon::drawBoundRecord(bool is_bound, bool shows_lock) {
  // Same steps as `drawBoundRecord` in `CardIcon20_00`; a change to how records are drawn has to
  // be made in both.
  if (!is_bound || !m_info) return false;
  setRecordValues(*m_info);
  setLockIconVisible(shows_lock && isLocked());
  updateIconDisp(m_info);
  onEnabled();
  return true;
}

void DeckLeaderIcon::showValue(const Ptr<proto::CardInfo>& card_info) {
  // The leader uses `ExSkillVisible` where the list icon uses `ExSkillKindVisible`, and it has no
  // stack layout.
  if (viewMode() != ViewMode::ExSkill) return CardValueIcon::showValue(card_info);
  ExSkillVisible(card_info);
}

bool DeckLeaderIcon::leadsToGodForm(EVOLUTION_TYPE type, bool is_ahead) const {
  // Wider than the rule in `CardIcon20_00`: `LIMIT` and `KNIGHTS` count in both directions, and
  // only `GOD` behind the card is refused.
  return is_ahead || type != EVOLUTION_TYPE::GOD;
}

// The tint takes in the marks while the template still shows them. A card given while the icon
// was still inactive is kept, with its lock.
void CardIcon10_00::onCreate() {
  CardImage::onCreate();
  if (const auto tint = getComponent<WidgetChildColorChange>()) tint->updateWidgetList(true, false);
  if (!m_data) initialize(kSize, false);
  showPart(newIcon, false);
  showPart(newIconForCardInfoWindow, false);
  if (!m_info) showPart(modeIcon, false);
}

void CardIcon10_00::setNewIconVisible(bool is_visible) {
  // The two new marks exclude each other. Each setter hides the other's mark even when given
  // false, so either one called with false clears both.
  showPart(newIcon, is_visible);
  showPart(newIconForCardInfoWindow, false);
}

void CardIcon10_00::setNewIconVisibleForCardInfoWindow(bool is_visible) {
  showPart(newIcon, false);
  showPart(newIconForCardInfoWindow, is_visible);
}

void CardIcon10_00::pressCard() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00); }

void CardIcon10_00::drawRow() {
  eponymLabel->set_text(m_data->eponym);
  cardName->set_text(m_data->name);
  rarity_icon->setCardRarity(m_data->id, m_data->rarity, m_data->rarity_plus);
  limit_icon->SetCardLimitBreak(m_data->id, m_data->rarity, m_data->limit_count);

  // The template starts the frame hidden: it shows once a picture has come.
  const auto showFrame = [this](const Ptr<Texture>& texture) {
    // Runs when the load reports back, after the texts are set. A null texture hides the frame, so
    // a failed load does not leave the last card's frame on show.
    frameTexture->set_texture(texture);
    showPart(frameTexture, static_cast<bool>(texture));
  };
  TextureMgr::loadCardFrameAsync(m_data, m_size, bind(this, showFrame));
  drawSkill();
}

void CardIcon10_00::drawRecord() {
  if (m_info) setLockIconVisible(isLocked());
}

// Outside the deck screens a card shows itself at its best.
void CardIcon10_00::drawSkill() {
  const DRAVEL_TYPE type = m_data->GetDravelType();
  jobImage->set_spriteName(TextureMgr::getSkillDravelIconName(type, m_size));

  // With no `deck_commander` the bonus skill is always taken. In a deck the card must suit it and
  // not be an alchemist, so an alchemist that suits the deck still shows the plain skill.
  const bool is_bonus = !deck_commander || (suitsDeck() && type != DRAVEL_TYPE::ALCHEMIST);
  const Ptr<const SkillCsvData> skill = findSkill(skillIdOf(*m_data, is_bonus));
  // A card without a skill still sets both sprites, with the `NULL_` names, so that nothing
  // remains of the previous card.
  skillKindImage->set_spriteName(
      TextureMgr::getSkillKindIconName(skill ? skill->kind : SKILL_KIND::NULL_, m_size));
  attrImage->set_spriteName(
      TextureMgr::getEmblemIconName(skill ? skill->attr : ATTR::NULL_, m_size));
}

// The picture and its background stay away until the whole load has ended.
void CardIcon10_00::setLoadingDisplay() {
  showPart(m_img, false);
  showPart(m_bg_img, false);
  CardImage::setLoadingDisplay();
}

void CardIcon10_00::postLoadIcon() {
  CardImage::postLoadIcon();
  showPart(m_img, true);
  showPart(m_bg_img, true);
}

void CardIcon10_00::showMode(std::string_view sprite, bool is_visible) {
  // One icon serves each mode, so the last call decides both its sprite and whether it shows.
  showPart(modeIcon, is_visible);
  modeIcon->set_spriteName(sprite);
}

}  // namespace ui::common
