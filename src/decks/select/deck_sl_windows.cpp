#include "decks/select/deck_sl_windows.h"

#include "battle/rules/battle_plugin_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "engine/widgets/controls/button.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(ui::decksl::DeckSlCheckWindow);
REGISTER_COMPONENT(ui::decksl::SkillListWindow);
REGISTER_COMPONENT(ui::decksl::SkillListItem);

namespace ui::decksl {

void DeckSlCheckWindow::onCreate() {
  CmnWindowBase::onCreate();
  for (size_t i = 0; i < std::min(m_btns.size(), m_btn_labels.size()); ++i) {
    m_btngrp.push_back({m_btns[i], m_btn_labels[i]});
    m_base_colors.push_back(m_btn_labels[i]->color());
  }
}

void DeckSlCheckWindow::setBtnName(int32_t idx, std::string name) {
  if (idx < 0 || idx >= std::ssize(m_btngrp)) return;
  m_btngrp[idx].labelName->set_text(name);
}

// A dimmed button keeps its place, at half its colours, and takes no touch.
void DeckSlCheckWindow::setBtnActive(int32_t idx, bool isActive) {
  if (idx < 0 || idx >= std::ssize(m_btngrp)) return;
  const BUTTON_GROUP& group = m_btngrp[idx];
  if (const auto button = group.btn->getComponentInChildren<Button>())
    button->set_isEnabled(isActive);
  const float d = isActive ? 1.0f : 2.0f;
  const Color base = m_base_colors[idx];
  group.labelName->set_color(Color(base.r / d, base.g / d, base.b / d, 1));
}

void DeckSlCheckWindow::press(Action& action) {
  Close();
  if (action) action();
}

void SkillListWindow::onCreate() {
  CmnWindowBase::onCreate();
  Instance = this;
}

void SkillListWindow::onDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
  CmnWindowBase::onDestroyed();
}

void SkillListWindow::SetMode(MODE mode) {
  m_mode = mode;
  constexpr int32_t kTitles[] = {0, 2, 1};
  titleLabel->set_text(StrTable::format(StrTable::DECK, 21, kTitles[toInt(mode)]));
}

void SkillListWindow::SetDeckCards(const CardInfos& cards, DRAVEL_TYPE dravel_type) {
  m_dravel_type = dravel_type;
  CardInfos shown;
  for (const auto& card : cards)
    if (card) shown.push_back(card);
  blankObj->setActive(shown.empty());
  m_card_infos = std::move(shown);
}

Ptr<proto::CardInfo> SkillListWindow::GetCardInfo(int32_t index) const {
  if (!m_card_infos || index < 0 || index >= std::ssize(*m_card_infos)) return nullptr;
  return (*m_card_infos)[index];
}

void SkillListWindow::DoOpen() {
  skillList->setItemCount(std::ssize(*m_card_infos), true);
  skillList->updateItems();
  skillList->initScrollPos();
}

void SkillListWindow::OnCloseButton() {
  m_card_infos.reset();
  Close();
}

bool SkillListItem::updateItem() {
  const Ref<SkillListWindow> window = SkillListWindow::Instance;
  const auto card = window ? window->GetCardInfo(m_index) : nullptr;
  if (!card) return false;
  m_card_icon->setDataFromCardInfo(card);
  const auto row = rowOf(card);
  if (!row) return false;
  int32_t skill_id = row->GetNormalSkillID();
  std::string_view class_icon = "Deck_SkillType_01";
  if (window->_mode() == SkillListWindow::MODE::SUPPORTSKILL) {
    skill_id = CardUtility::GetSupportSkillIDForLove(*row, card->love);
    class_icon = "Deck_SkillType_02";
  } else if (row->GetBonusSkillID() != 0) {
    const DRAVEL_TYPE type = row->GetDravelType();
    if (type == window->_dravel_type()) {
      skill_id = row->GetBonusSkillID();
      class_icon = "Deck_SkillType_00";
    } else if (type == DRAVEL_TYPE::NULL_ && window->_dravel_type() == DRAVEL_TYPE::ALCHEMIST) {
      skill_id = row->GetBonusSkillID();
      class_icon = "Deck_SkillType_03";
    }
  }
  m_class_icon->set_spriteName(class_icon);
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id);
  const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
  m_explan_lbl->set_text(skill && rules
                             ? rules->GetSkillInfo2Explan(skill->explan(), skill, card->lv)
                             : StrTable::format(StrTable::CARD_INFO, 0, 0));
  return true;
}

}  // namespace ui::decksl
