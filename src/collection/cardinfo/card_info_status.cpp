/*
 * Shows one card's level, picture, experience, love, cost, skill and parameters, and leads from it
 * to the love-up and fusion windows. The card comes either as an owned record, which then supplies
 * live numbers, or as a bare id with numbers from the caller; whether m_card_info is null decides
 * which. Two of the set overloads start from clear, store the numbers, call updateStatus, choose
 * m_disp_type, then call updateSkill and updateParam, which both read that choice. The third swaps
 * the form in place and keeps the rest. Pictures and windows arrive later, so their callbacks look
 * again at what is open or shown.
 */
#include "collection/cardinfo/card_info_status.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/cardinfo/card_love_up_window.h"
#include "decks/select/deck_sl.h"
#include "engine/widgets/texture_widget.h"
#include "fusion/evolution/evo_fusion.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/cmn_window_fusion.h"
#include "fusion/select/exp_fusion.h"
#include "rules/card_rules.h"
#include "shared/global/scene_id.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/love_bar.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/label_clip.h"

REGISTER_COMPONENT(ui::cardinfo::CardInfoStatus);

namespace ui::cardinfo {

namespace {

using enum CardInfoStatus::DISP_TYPE;
using CardUtility::GET_CARD_PARAM_TYPE;

// An id of zero or below means that the card lacks the skill; the null that comes back is what
// updateStatus turns into cost 0 and updateSkill into its fallback texts.
Ptr<const SkillCsvData> playerSkill(int32_t id) {
  return id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
}

// The numbers of an explanation come from the rules.
std::string explanationOf(const Ptr<const SkillCsvData>& skill, int32_t level) {
  return ::battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, level);
}

}  // namespace

// With the max flag on, the row's cap replaces the stored level, so a card stored at 10 with
// lv_max 60 counts as 60. Without a row the stored level stands.
int32_t CardInfoStatus::GetLevel() const {
  return m_is_max_lv && m_card_csvdata ? m_card_csvdata->lv_max : m_card_lv;
}

int32_t CardInfoStatus::GetLove() const {
  return m_is_max_lv && m_card_csvdata ? m_card_csvdata->love_max : m_love;
}

// The cast drops a fraction, so 49.9 counts as 49 and does not yet reach a threshold of 50 in
// updateSkill. Without a row the share is 0.
int32_t CardInfoStatus::lovePerOf(int32_t love) const {
  return m_card_csvdata ? static_cast<int32_t>(m_card_csvdata->getLovePer(love)) : 0;
}

// Decides which of the two skill blocks updateSkill fills, and whether a set may start on SUMMON.
bool CardInfoStatus::hasSummon() const {
  return m_card_csvdata && CardUtility::GetSummonUseSkillCsvData(m_card_csvdata) != nullptr;
}

// Reads the row unchecked, so callers must have made sure that there is one. Both NULL_ and
// ALCHEMIST count as no real commander.
bool CardInfoStatus::isRealCommander() const {
  const DRAVEL_TYPE type = m_card_csvdata->GetDravelType();
  return type != DRAVEL_TYPE::NULL_ && type != DRAVEL_TYPE::ALCHEMIST;
}

// Swaps the last two characters of the sprite's name for a two-digit number: "base_01" with 3
// becomes "base_03". The name must already end in such a pair, and numbers must stay within 0 to
// 99 for the next swap to cut in the right place.
void CardInfoStatus::setSuffix(const Ref<Sprite>& sprite, int32_t number) {
  const std::string name = sprite->spriteName();
  sprite->set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), number));
}

// Blanks both skill blocks and both parameter blocks, because the card shown before may have used
// the other one of each pair.
void CardInfoStatus::clearLabels() {
  for (const Ref<Label>& label : {m_skill_grp.name_lbl, m_skill_grp.subname_lbl,
                                  m_skill_grp2.name_lbl, m_skill_grp2.subname_lbl}) {
    label->set_text("");
  }
  m_skill_grp.explan_lbl->setText("");
  m_skill_grp2.explan_lbl->setText("");
  for (const Ref<Label>& label :
       {m_param_grp.hp_lbl, m_param_grp.atk_lbl, m_param_grp.int_lbl, m_param_grp.mnd_lbl,
        m_summons_param_grp.hp_lbl, m_summons_param_grp.damage_lbl, m_summons_param_grp.def_lbl,
        m_summons_param_grp.mdef_lbl}) {
    label->set_text("0");
  }
}

// Returns the panel to no card and takes the max flag off. m_fame and m_disp_type keep their old
// values here; the two set overloads that call this assign both once they have found a row.
void CardInfoStatus::clear() {
  m_card_info = nullptr;
  m_card_csvdata = nullptr;
  m_card_lv = 1;
  m_love = 0;
  m_love_per = 0;
  m_dravel_type = DRAVEL_TYPE::NULL_;
  m_is_max_lv = false;
  // A picture still on its way stays the one load in flight; its end loads the next card's.
  if (m_status_grp.card_img) m_status_grp.card_img->set_texture(nullptr);
  m_status_grp.lv_num->updateNumber(0);
  m_status_grp.lvmax_lbl->set_text("1");
  m_status_grp.exp_bar->setValue(0);
  m_status_grp.fame_lbl->set_text("1");
  m_status_grp.cost_lbl->set_text("0");
  m_status_grp.love_set->initialize();
  m_status_grp.love_set->setLovePer(0);
  clearLabels();
}

// A null record, or one whose card id has no row, leaves the panel in its cleared state.
void CardInfoStatus::set(Ptr<proto::CardInfo> card_info, DRAVEL_TYPE dravel_type, JOB_TYPE) {
  clear();
  m_card_info = std::move(card_info);
  if (!m_card_info) return;
  m_card_csvdata = CardDataContainer::Instance()->getCardCsvData(m_card_info->cardid);
  if (!m_card_csvdata) return;
  m_card_lv = m_card_info->lv;
  m_fame = m_card_info->fame;
  m_love = m_card_info->love;
  m_love_per = lovePerOf(GetLove());
  // Has to be stored before updateStatus, which compares it with the row's type to choose between
  // the normal and the bonus skill's cost.
  m_dravel_type = dravel_type;
  updateStatus();

  // The first skill shown depends on who uses the card. An alchemist gets the summon, or the bonus
  // skill when there is none; another commander gets the bonus skill only if the card is of the
  // same type. With NULL_ the card's own type decides: one for a real commander starts on BONUS,
  // an ALCHEMIST one on NORMAL. A card without a bonus skill starts on NORMAL whoever uses it.
  m_disp_type = NORMAL;
  if (m_card_csvdata->IsExistBonusSkill()) {
    const DRAVEL_TYPE own = m_card_csvdata->GetDravelType();
    if (dravel_type == DRAVEL_TYPE::ALCHEMIST) {
      m_disp_type = hasSummon() ? SUMMON : BONUS;
    } else if (dravel_type != DRAVEL_TYPE::NULL_) {
      m_disp_type = own == dravel_type ? BONUS : NORMAL;
    } else {
      m_disp_type = isRealCommander() ? BONUS : NORMAL;
    }
  }
  updateSkill();
  updateParam();
}

// Shows a card that has no record behind it. m_card_info stays null after clear, so level, love
// and fame are the ones passed in and the picture is loaded by the row's id.
void CardInfoStatus::set(int32_t card_id, int32_t card_lv, int32_t fame, int32_t love) {
  clear();
  m_card_csvdata = CardDataContainer::Instance()->getCardCsvData(card_id);
  if (!m_card_csvdata) return;
  m_card_lv = card_lv;
  m_fame = fame;
  m_love = love;
  m_love_per = lovePerOf(love);
  updateStatus();

  m_disp_type = NORMAL;
  if (m_card_csvdata->IsExistBonusSkill()) {
    // A real commander's card keeps BONUS. For the others the order is summon, then bonus if the
    // row is for alchemists, then normal: a NULL_ card with a bonus skill, no summon and
    // for_alchemist() false ends on NORMAL.
    m_disp_type = BONUS;
    // A summon is an alchemist's: only a card of no real commander shows one first.
    if (!isRealCommander()) {
      m_disp_type = hasSummon() ? SUMMON : m_card_csvdata->for_alchemist() ? BONUS : NORMAL;
    }
  }
  updateSkill();
  updateParam();
}

// Skips clear on purpose of the state it leaves alone: the record, the stored level, love and
// fame, and the chosen skill type all carry over, so the new form opens on the same kind of skill.
void CardInfoStatus::set(int32_t card_id, bool is_max_lv) {
  m_is_max_lv = is_max_lv;
  m_love_per = lovePerOf(GetLove());
  const Ptr<const CardCsvData> row = CardDataContainer::Instance()->getCardCsvData(card_id);
  m_card_csvdata = row;
  if (!row) return;
  updateStatus();
  updateSkill();
  updateParam();
}

// Reads level and love again from the record, which may have changed since set. Fame needs no copy
// here, because for an owned card both updateStatus and updateParam work from the record itself.
void CardInfoStatus::update() {
  if (m_card_info) {
    m_card_lv = m_card_info->lv;
    m_love = m_card_info->love;
    m_love_per = lovePerOf(GetLove());
  }
  updateStatus();
  updateSkill();
  updateParam();
}

void CardInfoStatus::setSkillDispType(DISP_TYPE disp_type) {
  if (disp_type == m_disp_type) return;
  // Blanked first because updateSkill writes just the explanation when it finds no skill, which
  // would leave the previous skill's name standing. The status part does not depend on the type
  // and is not redrawn.
  clearLabels();
  m_disp_type = disp_type;
  updateSkill();
  updateParam();
}

void CardInfoStatus::updateStatus() {
  if (!m_card_csvdata) return;
  const CardCsvData& row = *m_card_csvdata;
  m_status_grp.lv_num->updateNumber(GetLevel());
  // Must follow updateNumber: the left edge that the icon is placed against moves with the number
  // of digits.
  placeLevelIcon();
  m_status_grp.lvmax_lbl->set_text(std::to_string(row.lv_max));
  int32_t cost_skill = row.GetNormalSkillID();
  if (m_card_info) {
    if (m_status_grp.card_img) loadOwnedPicture();
    const proto::CardInfo& card = *m_card_info;
    // The bar shows the part of the current level already gained: 30 gained with 70 to go gives 30
    // / 100 = 0.3. A span of 0 would divide by zero, so it counts as an empty bar, and a card at
    // its level cap gets a full one.
    const int32_t span = card.now_lv_exp + card.next_lv_exp;
    double exp = span < 1 ? 0.0 : static_cast<double>(card.now_lv_exp) / span;
    if (card.lv >= card.lv_max) exp = 1;
    // Another player's card, shown from a deck view, has no experience of its own to show.
    const Ref<DeckSl> deck_select = DeckSl::getInstance();
    if (deck_select && deck_select->isDeckView()) exp = 1;
    m_status_grp.exp_bar->setValue(exp);
    m_status_grp.fame_lbl->set_text(std::to_string(card.fame));
    // NULL_ is ruled out first, since otherwise a card without a type, opened without a commander,
    // would match itself and show the bonus skill's cost.
    if (m_dravel_type != DRAVEL_TYPE::NULL_ && m_dravel_type == row.GetDravelType()) {
      cost_skill = row.GetBonusSkillID();
    }
  } else {
    // While a load by id is in flight no second one starts; onLoadCardImageEnd notices that the
    // card has changed and asks for the new one.
    if (m_status_grp.card_img && m_load_end) onLoadCardImage(row.id);
    m_status_grp.exp_bar->setValue(m_is_max_lv ? 1 : 0);
    m_status_grp.fame_lbl->set_text(std::to_string(m_fame));
  }
  const Ptr<const SkillCsvData> skill = playerSkill(cost_skill);
  m_status_grp.cost_lbl->set_text(std::to_string(skill ? skill->cost : 0));
  m_status_grp.love_set->setLovePer(static_cast<float>(m_love_per));
}

// The record's id wins over the row's, because the row may be that of another form. 0 means that
// no card is shown.
int32_t CardInfoStatus::pictureCardId() const {
  if (m_card_info) return m_card_info->cardid;
  return m_card_csvdata ? m_card_csvdata->id : 0;
}

// An owned card shows its own picture, whatever form the panel shows. One that comes after the
// panel has moved on to another card is not shown.
void CardInfoStatus::loadOwnedPicture() {
  // Copied now, because m_card_info may be null or another record by the time the picture arrives.
  // These loads do not touch m_load_end, so several can overlap and the id comparison alone picks
  // the one to show.
  const int32_t cardid = m_card_info->cardid;
  TextureMgr::loadCardIconAsync(cardid, kPictureSize, false,
                                bind(this, [this, cardid](Ptr<Texture> texture) {
                                  if (pictureCardId() == cardid)
                                    m_status_grp.card_img->set_texture(std::move(texture));
                                }));
}

void CardInfoStatus::onLoadCardImage(int32_t cardid) {
  m_load_end = false;
  // The end callback receives just the texture, so the id it belongs to is kept here.
  m_load_cardid = cardid;
  TextureMgr::loadCardIconAsync(cardid, kPictureSize, false,
                                bind(this, &CardInfoStatus::onLoadCardImageEnd));
}

// The panel shows the picture only while it still shows that card; when it has gone on to another
// card by id meanwhile, that card's picture is loaded next.
void CardInfoStatus::onLoadCardImageEnd(Ptr<Texture> texture) {
  const int32_t shown = pictureCardId();
  if (shown == m_load_cardid) m_status_grp.card_img->set_texture(std::move(texture));
  // Example: card 5 is loading when the panel moves to card 8. The picture of 5 is dropped and 8
  // is requested, and m_load_end stays false because a load is still running. An owned card has
  // already made its own request, so the chain ends there.
  if (!m_card_info && shown != 0 && shown != m_load_cardid) return onLoadCardImage(shown);
  m_load_end = true;
  m_load_cardid = 0;
}

// The level is right-aligned; the mark's centre goes half its width before the level's left edge.
// A sprite's width is its horizontal scale.
void CardInfoStatus::placeLevelIcon() {
  // With the level's left edge at -30 and an icon 40 wide, the centre goes to -30 - 20 = -50, so
  // the icon's right edge touches the number.
  const float left = m_status_grp.lv_num->getLocalPositionFromPivot(Pivot::Left).x;
  Vec3 place = m_status_grp.lv_icon->object()->localPosition();
  place.x = left - m_status_grp.lv_icon->object()->localScale().x / 2;
  m_status_grp.lv_icon->object()->set_localPosition(place);
}

void CardInfoStatus::updateSkill() {
  if (!m_card_csvdata) return;
  const CardCsvData& row = *m_card_csvdata;
  // The block is chosen by whether the card has a summon, not by the skill type on show: such a
  // card uses the second block for its normal and support skills too.
  const bool is_summon = hasSummon();
  m_skill_grp.skill_obj->setActive(!is_summon);
  m_skill_grp2.skill_obj2->setActive(is_summon);
  const Ref<Label> name = is_summon ? m_skill_grp2.name_lbl : m_skill_grp.name_lbl;
  const Ref<Label> subname = is_summon ? m_skill_grp2.subname_lbl : m_skill_grp.subname_lbl;
  const Ref<ui::common::LabelClip> explan =
      is_summon ? m_skill_grp2.explan_lbl : m_skill_grp.explan_lbl;
  const Ref<Sprite> base = is_summon ? m_skill_grp2.base_img : m_skill_grp.base_img;
  const int32_t level = GetLevel();
  const int32_t love = GetLove();

  Ptr<const SkillCsvData> skill;
  switch (m_disp_type) {
    case NORMAL: skill = playerSkill(row.GetNormalSkillID()); break;
    case BONUS: skill = playerSkill(row.GetBonusSkillID()); break;
    case SUPPORT: skill = playerSkill(CardUtility::GetSupportSkillIDForLove(row, love)); break;
    case SUMMON:
      if (is_summon) skill = CardUtility::GetSummonUseSkillCsvData(m_card_csvdata);
      break;
    default: break;
  }
  // NONE, and SUMMON on a card without a summon, leave the backdrop and the font sprite as they
  // are. Otherwise the backdrop's number is the value of the enum, so the order of DISP_TYPE and
  // the numbering of the sprites must stay in step.
  const bool shows_block = m_disp_type != NONE && (is_summon || m_disp_type != SUMMON);
  if (shows_block) setSuffix(base, toInt(m_disp_type));
  if (!is_summon && shows_block) {
    m_skill_grp.skill_font_img->object()->setActive(!isRealCommander());
    // Beside the card's picture the font is the one of the large view.
    const bool by_picture = m_status_grp.card_img != nullptr;
    // Without a picture the normal, bonus and support skills use 1, 2 and 3; with one, bonus uses
    // 1 and the other two share 0. SUMMON cannot get here.
    const int32_t font = m_disp_type == BONUS     ? (by_picture ? 1 : 2)
                         : m_disp_type == SUPPORT ? (by_picture ? 0 : 3)
                                                  : (by_picture ? 0 : 1);
    setSuffix(m_skill_grp.skill_font_img, font);
  }

  if (skill) {
    const std::string text = explanationOf(skill, level);
    name->set_text(skill->name);
    subname->set_text(skill->sub_name);
    const bool is_framed = m_disp_type == BONUS || m_disp_type == SUMMON;
    explan->set_text(is_framed ? StrTable::format(StrTable::CARD_INFO, 0, 1, text) : text);
    return;
  }
  // No support skill at the present love. The first row of the level-up table gives the share at
  // which one opens; if that were 50 and the card stood at 30, the coming skill would be announced
  // together with the 50. A card already at the share, or with no such skill, falls through to the
  // general text.
  if (m_disp_type == SUPPORT) {
    const int32_t rate =
        SupportSkillLvupDataContainer::Instance()->getSupportSkillLvupCsvData(1).love_rate;
    const Ptr<const SkillCsvData> future =
        playerSkill(CardUtility::GetSupportSkillIDForLoveRate(row, rate));
    if (lovePerOf(love) < rate && future) {
      name->set_text(StrTable::format(StrTable::CARD_INFO, 0, 2, future->name));
      subname->set_text(StrTable::format(StrTable::CARD_INFO, 0, 2, future->sub_name));
      explan->set_text(
          StrTable::format(StrTable::CARD_INFO, 0, 3, rate, explanationOf(future, level)));
      return;
    }
  }
  explan->set_text(StrTable::format(StrTable::CARD_INFO, 0, 0));
}

void CardInfoStatus::updateParam() {
  if (!m_card_csvdata) return;
  using Use = CardUtility::Use;
  // The type selects whose numbers are computed and the use whether they are for a supporting
  // card. A bonus skill changes the type just for cards without a real commander.
  GET_CARD_PARAM_TYPE type = GET_CARD_PARAM_TYPE::CARD;
  Use use = Use::Plain;
  if (m_disp_type == BONUS && !isRealCommander()) type = GET_CARD_PARAM_TYPE::ALCHEMIST;
  if (m_disp_type == SUPPORT) use = Use::Support;
  const bool is_summon = m_disp_type == SUMMON;
  if (is_summon) type = GET_CARD_PARAM_TYPE::SUMMONS;

  CardUtility::Params p{};
  CardUtility::SUMMON_DAMAGE_TYPE damage{};
  if (m_card_info) {
    p = CardUtility::GetCardParam(m_card_info, use, type);
    damage = CardUtility::GetSummonParamDamageType(m_card_info);
  } else if (is_summon) {
    // A summon without a record is computed from the level alone: the places that take love and
    // fame below get 0.
    p = CardUtility::GetCardParam(m_card_csvdata, GetLevel(), 0, 0, use, type);
    damage = CardUtility::GetSummonParamDamageType(m_card_csvdata);
  } else {
    p = CardUtility::GetCardParam(m_card_csvdata, GetLevel(), GetLove(), m_fame, use, type);
  }

  m_param_grp.gameObject->setActive(!is_summon);
  m_summons_param_grp.gameObject->setActive(is_summon);
  if (is_summon) {
    const bool is_int = damage == CardUtility::SUMMON_DAMAGE_TYPE::INT;
    m_summons_param_grp.damage_title_int->object()->setActive(is_int);
    m_summons_param_grp.damage_title_atk->object()->setActive(!is_int);
    // The four slots change meaning with the type: here HP, damage, defence and magic defence,
    // below HP, ATK, INT and MND. The single damage figure gets its INT or ATK heading from the
    // damage type.
    m_summons_param_grp.hp_lbl->set_text(std::to_string(p[0]));
    m_summons_param_grp.damage_lbl->set_text(std::to_string(p[1]));
    m_summons_param_grp.def_lbl->set_text(std::to_string(p[2]));
    m_summons_param_grp.mdef_lbl->set_text(std::to_string(p[3]));
    return;
  }
  m_param_grp.hp_lbl->set_text(std::to_string(p[0]));
  m_param_grp.atk_lbl->set_text(std::to_string(p[1]));
  m_param_grp.int_lbl->set_text(std::to_string(p[2]));
  m_param_grp.mnd_lbl->set_text(std::to_string(p[3]));
  // These conditions repeat the ones that chose the type and use above, so a change to one needs
  // the same change to the other, or the heading would no longer fit the numbers.
  int32_t title = 1;
  if (m_disp_type == SUPPORT) title = 2;
  if (m_disp_type == BONUS && !isRealCommander()) title = 3;
  setSuffix(m_param_grp.title_icon, title);
}

void CardInfoStatus::onClickLove() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  if (!m_card_info || CardLoveUpWindow::Instance() || (deck_select && deck_select->isDeckView()))
    return;
  // A tap while the info window folds away would leave the love-up window hidden under it, and
  // that window would then refuse every later love-up.
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  if (!info || !info->isOpen()) return;
  UIMgr::create2DAsync("CardInfo_WindowLoyalty", {Global::ANCHOR::C, Global::LAYER::N_TOP},
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              // Looked up again because the info window may have gone while this
                              // one was being created; the new object then has no parent to join
                              // and is destroyed.
                              const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
                              if (!obj) return;
                              if (!info) return destroy(obj);
                              // In front of everything of the card info window, which may sit on
                              // any layer.
                              obj->setParent(info->object(), Keep::Local);
                              obj->set_localPosition({0, 0, 0});
                              const Ref<CardLoveUpWindow> window =
                                  obj->getComponent<CardLoveUpWindow>();
                              window->set(m_card_info);
                              // A new window is built for each love-up, so its object goes when it
                              // closes.
                              window->postCloseCallback += [obj] { destroy(obj); };
                              window->Open();
                            }),
                       this);
}

void CardInfoStatus::onClickMoveExpFusion() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  if (!m_card_info || (deck_select && deck_select->isDeckView())) return;
  if (!m_card_csvdata) m_card_csvdata = cardRow(m_card_info->cardid);
  // The exp button is switched off only when level and fame are both at their caps. A card at
  // level 60 of 60 with fame 2 of 4 keeps it.
  const bool is_lv_max = m_card_info->lv >= m_card_info->lv_max &&
                         (!m_card_csvdata || m_card_info->fame >= m_card_csvdata->fame_max);
  const bool is_evo =
      ::fusion::FusionChecker::IsExistFutureEvolutionCard(m_card_info->uniqid, m_card_info->cardid);
  const bool is_green = m_card_csvdata && m_card_csvdata->for_alchemist();
  // Holds what differs from card to card, so it runs on the first opening and on each reuse of the
  // kept window. The flags are captured by value, since creation may finish after this method has
  // returned.
  const auto prepare = [is_lv_max, is_evo, is_green](ui::cmn::CmnWindowFusion& window) {
    window.SetExpBtnActive(!is_lv_max);
    window.SetEvoBtnActive(is_evo);
    window.is_buddy_over = false;
    window.is_rarity_green = is_green;
    window.Open();
  };
  if (m_move_fusion_window) return prepare(*m_move_fusion_window);
  UIMgr::create2DAsync(
      "Cmn_WindowFusion", {Global::ANCHOR::C, Global::LAYER::N_TOP},
      bind(this,
           [this, prepare](Ref<SceneObject> obj) {
             const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
             if (!obj) return;
             if (!info) return destroy(obj);
             obj->setParent(info->object(), Keep::Local);
             obj->set_localPosition({0, 0, -20});
             m_move_fusion_window = obj->getComponent<ui::cmn::CmnWindowFusion>();
             // The handlers and the mode are the same for every card, so they are set once, when
             // the window is made.
             m_move_fusion_window->exp_btn_func = bind(this, &CardInfoStatus::onMoveExpFusion);
             m_move_fusion_window->evo_btn_func = bind(this, &CardInfoStatus::onMoveEvoFusion);
             m_move_fusion_window->mode = ui::cmn::CmnWindowFusion::MODE::CARD;
             prepare(*m_move_fusion_window);
           }),
      this);
}

namespace {

// Leaves for a fusion scene with the card as its base, unless the screen below refuses.
void enterFusion(SCENE_ID scene, int64_t base_uniqid) {
  using BaseType = ::fusion::CardFusionDataPool::BASE_TYPE;
  // A base id of 0 stands for no base: the fusion scene is entered with BASE_TYPE NONE.
  sceneMgr().setNextSceneID(
      scene, {.page_data = base_uniqid,
              .page_data2 = toInt(base_uniqid != 0 ? BaseType::CARD : BaseType::NONE)});
}

void closeWindows(const Ref<ui::cmn::CmnWindowFusion>& window) {
  if (window) window->Close();
  if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance()) info->close();
}

}  // namespace

void CardInfoStatus::onMoveExpFusion() {
  if (!m_move_fusion_window || !m_card_info) return;
  const int64_t uniqid = m_card_info->uniqid;
  const bool can_grow =
      ::fusion::FusionChecker::IsPowerupPossible(uniqid, m_card_info->cardid, false);
  if (!sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION)) {
    const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
    // The screen that opened the info window can refuse the move by returning false. Then only the
    // fusion window closes and the card stays on show; with no callback set the move goes ahead.
    if (info && info->scene_move_prev_cb && !info->scene_move_prev_cb()) {
      return m_move_fusion_window->Close();
    }
    return enterFusion(SCENE_CARDEXPFUSION, can_grow ? uniqid : 0);
  }
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  const Ref<ExpFusion> scene = ExpFusion::Instance();
  if (pool && can_grow) {
    pool->ClearExpBaseArray();
    pool->set_expBaseUniqueIDArray({uniqid});
    auto& materials = pool->expMaterialList();
    // One sphere or buddy material empties the whole list. Otherwise only the new base is taken
    // out, since a card cannot be its own material: materials 7, 9 and 12 with base 9 leave 7 and
    // 12.
    const bool drops_all = std::ranges::any_of(materials, [](const auto& each) {
      return each.isSphere() || each.isBuddy() ||
             cardMgr().isSphereExpMaterialCard(each.cardID()) ||
             cardMgr().isBuddyExpMaterialCard(each.cardID());
    });
    if (drops_all) {
      pool->ClearExpMaterialArray();
    } else {
      std::erase_if(materials, [uniqid](const auto& each) { return each.uniqID == uniqid; });
    }
    pool->set_baseType(::fusion::CardFusionDataPool::BASE_TYPE::CARD);
    if (scene && scene->IsTop()) scene->FusionUIUpdate();
  }
  // Runs even when the card cannot grow and the pool was left alone, so the tap still leads back
  // to the fusion scene.
  if (scene) scene->moveTop();
  closeWindows(m_move_fusion_window);
}

// Follows the same two routes as onMoveExpFusion: a scene change from elsewhere, or a new base put
// into the pool when the evolution scene is already running.
void CardInfoStatus::onMoveEvoFusion() {
  if (!m_move_fusion_window || !m_card_info) return;
  const int64_t uniqid = m_card_info->uniqid;
  const bool has_future =
      ::fusion::FusionChecker::IsExistFutureEvolutionCard(uniqid, m_card_info->cardid);
  if (!sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION)) {
    const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
    if (info && info->scene_move_prev_cb && !info->scene_move_prev_cb()) {
      return m_move_fusion_window->Close();
    }
    return enterFusion(SCENE_CARDEVOFUSION, has_future ? uniqid : 0);
  }
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  if (pool && has_future) {
    pool->ClearEvoBaseArray();
    // Unlike in the exp fusion, no chosen material is carried over to the new base.
    pool->ClearEvoMaterialArray();
    pool->set_evoBaseUniqueIDArray({uniqid});
    pool->set_baseType(::fusion::CardFusionDataPool::BASE_TYPE::CARD);
  }
  if (const Ref<EvoFusion> scene = EvoFusion::Instance()) scene->MoveTopAndFusionUIUpdate();
  closeWindows(m_move_fusion_window);
}

}  // namespace ui::cardinfo
