#include "ui/parts/card_icons/card_value_icon.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/core/text.h"
#include "fx/game/effect_mgr.h"
#include "rules/tables/skill_type_icon_table.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

namespace ui::common {
namespace {

constexpr std::string_view JOB_FX_NAME_FMT = "ef_Cmn_DravelIcon{0:d2}";
constexpr int32_t kMarkSize = 20;

// The alchemist's cards count as those of no commander.
bool isForAnyone(DRAVEL_TYPE type) {
  return type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST;
}

void drawSkillMarks(Ref<Sprite> emblem, Ref<Sprite> job, const CardCsvData& card,
                    int32_t skill_id) {
  const Ptr<const SkillCsvData> skill = findSkill(skill_id);
  emblem->set_spriteName(
      TextureMgr::getEmblemIconName(skill ? skill->attr : ATTR::NULL_, kMarkSize));
  job->set_spriteName(TextureMgr::getSkillDravelIconName(card.GetDravelType(), kMarkSize));
}

// The mark of what the skill does first, or 0.
uint32_t skillTypeIconOf(int32_t skill_id) {
  const auto row = SkillDataContainer::Instance()->getPlayerSkillRoleCsvData(skill_id);
  if (!row || !row->roles.front()) return 0;
  const auto icon =
      SkillTypeIconDataContainer::Instance()->getSkillTypeIconData(row->roles.front()->role);
  return icon ? std::max(icon->icon_id, 0) : 0;
}

}  // namespace

// The buddies' modes leave the value as it is; every change gathers the tinted widgets again.
void CardValueIcon::set_viewMode(ViewMode mode) {
  if (std::exchange(m_view_mode, mode) == mode) return;
  const bool is_for_buddies = mode == ViewMode::Abiruty || mode == ViewMode::Burst;
  if (is_for_buddies) return onEnabled();
  updateIconDisp();
}

void CardValueIcon::setViewTarget(ViewTarget view_tgt, bool is_update) {
  if (std::exchange(m_view_tgt, view_tgt) != view_tgt && is_update) updateIconDisp();
}

void CardValueIcon::updateIconDisp() {
  const bool is_for_buddies = m_view_mode == ViewMode::Abiruty || m_view_mode == ViewMode::Burst;
  if (is_for_buddies && keepsValuesForBuddies()) return onEnabled();
  const bool keeps_stars =
      drawsStarsOfRow() && m_view_mode == ViewMode::Rarity && m_data && !m_info;
  const bool had_stars = m_rarity_icon->object()->activeSelf();
  hideValues();
  if (m_data) showValue();
  if (keeps_stars) showPart(m_rarity_icon, had_stars);
  onEnabled();
}

void CardValueIcon::setColorFilter(bool is_fit_filter) {
  m_color_change->color = is_fit_filter ? m_enable_color : m_filter_color;
}

void CardValueIcon::setVisibleDravelMatchEffect(bool is_visible, DRAVEL_TYPE dravel_type) {
  if (!m_data || !object()->activeSelf()) return;
  const DRAVEL_TYPE type = CardUtility::GetDravelType(*m_data);
  const bool matches =
      type == dravel_type || (dravel_type == DRAVEL_TYPE::ALCHEMIST && isForAnyone(type));
  const bool is_wanted = is_visible && matches && m_color_change->color != m_filter_color;
  const std::string name = formatText(JOB_FX_NAME_FMT, isForAnyone(type) ? 0 : toInt(type));
  if (is_wanted && m_job_fx && m_job_fx->name().starts_with(name)) return;

  destroy(std::exchange(m_job_fx, nullptr));
  if (is_wanted) m_job_fx = EffectMgr::Instance()->create2D(name, m_job_fx_link);
}

void CardValueIcon::drawRow() {
  drawSkillMarks(m_emblem_icon, m_job_icon, *m_data, skillIdOf(*m_data, suitsDeck()));
  setGodFusionData();
}

void CardValueIcon::drawRecord() {
  setFame(m_info ? m_info->fame : 0);
  updateIconDisp();
}

// The attribute and job of the god form that lies ahead, or of the form after it.
void CardValueIcon::setGodFusionData() {
  showPart(m_god_fusion_icon_frame, false);
  const bool is_ahead = CardUtility::IsEvolutionGodType(m_data->base_cardid);
  if (!is_ahead && !CardUtility::IsGodEvolutionCard(m_data->base_cardid)) return;
  const auto evolutions = CardEvoDataContainer::Instance()->getCardEvoCsvData(m_data->base_cardid);
  if (!evolutions) return;

  for (const CardEvoCsvData::EvoInfo& evolution : evolutions->evo_infos) {
    const Ptr<const CardCsvData> form = findRow(evolution.cardid);
    if (!form || !leadsToGodForm(evolution.type, is_ahead)) continue;
    const int32_t skill_id = skillIdOf(*form, form->GetDravelType() != DRAVEL_TYPE::NULL_);
    drawSkillMarks(m_god_fusion_emblem_icon, m_god_fusion_job_icon, *form, skill_id);
    showPart(m_god_fusion_icon_frame, true);
  }
}

bool CardValueIcon::showsBonusSkill() const {
  const DRAVEL_TYPE type = m_data->GetDravelType();
  if (!deck_commander) return !isForAnyone(type);
  return deck_commander() == DRAVEL_TYPE::ALCHEMIST ? isForAnyone(type) : suitsDeck();
}

void CardValueIcon::showValue() {
  switch (m_view_mode) {
    case ViewMode::Skill: return SkillKindVisible();
    case ViewMode::Level: return LevelVisible();
    case ViewMode::Hp: return HpVisible();
    case ViewMode::Atk: return AtkVisible();
    case ViewMode::Int: return IntVisible();
    case ViewMode::Mnd: return MndVisible();
    case ViewMode::Rarity: return RarityVisible();
    case ViewMode::Fame: return FameVisible();
    case ViewMode::Cost: return CostVisible();
    case ViewMode::Love: return LoveVisible();
    case ViewMode::ExSkill: ExSkillKindVisible(); return;
    default: return;
  }
}

void CardValueIcon::hideFigures() {
  for (const auto& digits :
       {m_param_lbl, m_disable_param_lbl, m_lv_cost_lbl, m_fame_lbl, m_love_lbl}) {
    showPart(digits, false);
  }
  showPart(m_bottom_icon, false);
  showPart(m_skill_kind_icon, false);
  showPart(m_ex_skill_icon, false);
  showPart(m_per_icon, false);
  showPart(m_max_icon, false);
}

void CardValueIcon::hideValues() {
  hideFigures();
  showPart(m_rarity_icon, false);
  showPart(m_skilldelay_icon, false);
  showPart(m_AlSummon_icon, false);
}

// The mark of summons goes with a skill that could be found.
void CardValueIcon::SkillKindVisible() {
  if (!m_info) return;
  if (m_view_tgt == ViewTarget::Support) {
    if (ExSkillKindVisible()) showSummonMark();
    return;
  }

  const Ptr<const SkillCsvData> skill = findSkill(skillIdOf(*m_data, showsBonusSkill()));
  if (!skill) return;
  showPart(m_skill_kind_icon, true);
  m_skill_kind_icon->set_spriteName(TextureMgr::getSkillKindIconName(skill->kind, kMarkSize));
  showSkillFigure(skill, true);
  showSummonMark();
}

// A card that is not loved enough for its support skill shows the first level of it, as inactive.
bool CardValueIcon::ExSkillKindVisible() {
  if (!m_info) return false;
  const int32_t love = static_cast<int32_t>(m_data->getLovePer(m_info->love));
  const int32_t needed =
      SupportSkillLvupDataContainer::Instance()->getSupportSkillLvupCsvData(1).love_rate;
  const int32_t skill_id =
      CardUtility::GetSupportSkillIDForLoveRate(*m_data, std::max(love, needed));
  const Ptr<const SkillCsvData> skill = findSkill(skill_id);
  if (!skill) return false;

  m_ex_skill_icon->setImage(skillTypeIconOf(skill_id));
  showPart(m_ex_skill_icon, m_ex_skill_icon->isShow());
  showSkillFigure(skill, love >= needed);
  return true;
}

void CardValueIcon::showSkillFigure(const Ptr<const SkillCsvData>& skill, bool is_active) {
  const Ref<NumberTipSpriteLong> digits = is_active ? m_param_lbl : m_disable_param_lbl;
  showPart(digits, true);
  digits->set_paramFloatNum(m_skill_figure.of(skill, level()));
  showPart(m_skilldelay_icon, takesEffectLater(*skill));
}

void CardValueIcon::LevelVisible() {
  showLevel(m_bottom_icon, m_lv_cost_lbl, level(), m_info && m_info->lv >= m_info->lv_max);
  if (m_info) showSummonMark();
}

void CardValueIcon::HpVisible() { ParamVisible(kHpParam); }
void CardValueIcon::AtkVisible() { ParamVisible(kAtkParam); }
void CardValueIcon::IntVisible() { ParamVisible(kIntParam); }
void CardValueIcon::MndVisible() { ParamVisible(kMndParam); }

void CardValueIcon::ParamVisible(int32_t index) {
  using namespace CardUtility;
  if (!m_info) return;
  const bool is_support = m_view_tgt == ViewTarget::Support;
  const bool is_alchemy = !is_support && deck_commander() == DRAVEL_TYPE::ALCHEMIST;
  const Params params =
      GetCardParam(m_info, is_support ? Use::Support : Use::Plain,
                   is_alchemy ? GET_CARD_PARAM_TYPE::ALCHEMIST : GET_CARD_PARAM_TYPE::CARD);
  showPart(m_param_lbl, true);
  m_param_lbl->set_paramNum(params.at(index));
  // A skill mode after this asks the rules again.
  m_skill_figure = {};
}

// A card without a record shows the stars that its binding drew, where the icon draws them.
void CardValueIcon::RarityVisible() {
  if (!m_info) return;
  showPart(m_rarity_icon, true);
  m_rarity_icon->setCardRarity(m_info->cardid, m_data->rarity, m_data->rarity_plus);
}

void CardValueIcon::FameVisible() {
  showPart(m_bottom_icon, true);
  m_bottom_icon->set_spriteName("Card20_Bottom_02_01");
  showPart(m_fame_lbl, true);
  m_fame_lbl->updateColor();
}

// A support card is never played, so it has no cost.
void CardValueIcon::CostVisible() {
  const Ptr<const SkillCsvData> skill = findSkill(skillIdOf(*m_data, suitsDeck()));
  if (!skill || m_view_tgt == ViewTarget::Support) return;
  showPart(m_lv_cost_lbl, true);
  m_lv_cost_lbl->set_paramNum(skill->cost);
}

void CardValueIcon::LoveVisible() {
  if (!m_info || m_data->love_max < 1) return;
  const int32_t percent = static_cast<int32_t>(m_data->getLovePer(m_info->love));
  const bool is_full = percent >= 100;
  showPart(m_max_icon, is_full);
  showPart(m_per_icon, !is_full);
  showPart(m_love_lbl, !is_full);
  m_love_lbl->set_paramNum(percent);
}

void CardValueIcon::showSummonMark() {
  showPart(m_AlSummon_icon, static_cast<bool>(CardUtility::GetSummonUseSkillCsvData(m_data)));
}

}  // namespace ui::common
