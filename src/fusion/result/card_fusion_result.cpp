#include "fusion/result/card_fusion_result.h"

#include "cards/rules/master_rows.h"
#include "fusion/rules/fusion_calculator.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(fusion::CardFusionResult);

namespace fusion {
namespace {

void setNumber(const Ref<Label>& label, int64_t value) {
  if (label) label->set_text(std::to_string(value));
}

void show(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

}  // namespace

void CardFusionResult::onCreate() {
  OZMComponent::onCreate();
  show(m_background, false);
  show(m_fame_page, false);
  show(m_status_page, false);
}

void CardFusionResult::initialize(Action callback) {
  m_state = StateType::NONE;
  if (callback) callback();
}

void CardFusionResult::startEffect(PlayType play_type, const proto::FusionResultCardInfo& result,
                                   bool is_return, StateEnd on_state_end, Action on_effect_end) {
  m_play_type = play_type;
  m_result = result;
  m_is_return = is_return;
  m_on_state_end_callback = std::move(on_state_end);
  m_on_effect_end_callback = std::move(on_effect_end);
  show(m_background, true);
  if (play_type == PlayType::FAME || play_type == PlayType::ALL) return showFame();
  if (play_type == PlayType::FUSION) return showStatus();
  finish();
}

void CardFusionResult::showFame() {
  m_state = StateType::FAME;
  show(m_status_page, false);
  show(m_fame_page, true);
  if (m_fame_anim) m_fame_anim->play();
  if (m_fame_lbl) {
    m_fame_lbl->set_text(StrTable::format(StrTable::CARD_FUSION, 1, 51, m_result.card->fame));
  }
}

void CardFusionResult::showStatus() {
  m_state = StateType::FUSION;
  show(m_fame_page, false);
  show(m_status_page, true);
  if (m_status_anim) m_status_anim->play();
  const proto::CardInfo& before = *m_result.old_card;
  const proto::CardInfo& after = *m_result.card;
  setNumber(m_level_before, before.lv);
  if (m_level_after) {
    m_level_after->set_text(after.lv >= after.lv_max
                                ? StrTable::getString(StrTable::CARD_FUSION, 1, 4)
                                : std::to_string(after.lv));
  }
  setNumber(m_hp_before, before.hp);
  setNumber(m_hp_after, after.hp);
  setNumber(m_atk_before, before.atkp);
  setNumber(m_atk_after, after.atkp);
  setNumber(m_int_before, before.intp);
  setNumber(m_int_after, after.intp);
  setNumber(m_mnd_before, before.mndp);
  setNumber(m_mnd_after, after.mndp);
  if (m_growth_lbl) {
    m_growth_lbl->set_text(
        StrTable::format(StrTable::CARD_FUSION, 1, 52,
                         FusionCalculator::CalcGrowthRate(m_result.old_card, m_result.card)));
  }
  const auto row = cardRow(after.cardid);
  if (m_comment_lbl && row) {
    m_comment_lbl->set_text(row->GetComment(after.lv < after.lv_max
                                                ? CardCsvData::COMMENT_TYPE::LEVEL_UP
                                                : CardCsvData::COMMENT_TYPE::LEVEL_MAX));
  }
}

void CardFusionResult::OnTouch() {
  const StateType ended = m_state;
  if (ended == StateType::NONE) return;
  if (m_on_state_end_callback) m_on_state_end_callback(ended);
  if (ended == StateType::FAME && m_play_type == PlayType::ALL) return showStatus();
  finish();
}

void CardFusionResult::finish() {
  m_state = StateType::NONE;
  show(m_fame_page, false);
  show(m_status_page, false);
  show(m_background, false);
  Action done = std::exchange(m_on_effect_end_callback, {});
  if (!m_is_return) {
    if (done) done();
    return;
  }
  DialogMgr::Instance()->openBeltDialog(StrTable::getString(StrTable::CARD_FUSION, 1, 53),
                                        std::move(done));
}

}  // namespace fusion
