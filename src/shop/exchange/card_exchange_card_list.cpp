/*
 * Runs the screen on which cards are given for a reward: a row of slots for the cards to give, and
 * the large icon of what comes back. Both read the chosen lineup from the scene's Lineup page, and
 * the slots look up the picked cards in its MaterialSelect page, so the choice itself is not kept
 * here. SetLineupInfo sets the number of slots and has to run before OpenAndUpdateItems shows
 * them. Taps and removals are passed on to the scene's Exchange page.
 */
#include "shop/exchange/card_exchange_card_list.h"

#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/cardinfo/card_info_window.h"
#include "shared/sound/sound.h"
#include "shop/exchange/card_exchange.h"
#include "ui/parts/icons/reward_icons.h"

REGISTER_COMPONENT(CardExchangeCardList);
REGISTER_COMPONENT(CardExchangeCardListItem);
REGISTER_COMPONENT(CardExchangeIllustBase);

namespace {

constexpr float kLongPressSeconds = 0.3f;

std::optional<proto::TradeShopLineupInfo2> chosenLineup() {
  const Ref<CardExchange> scene = CardExchange::Instance();
  return scene ? scene->_lineup()._select_info() : std::nullopt;
}

}  // namespace

void CardExchangeCardList::SetLineupInfo() {
  const auto lineup = chosenLineup();
  const int32_t needed = lineup && !lineup->prices.empty() ? lineup->prices.front().num : 0;
  m_list->setItemCount(needed, true);
  // Fewer slots than a row stand in its middle.
  constexpr int32_t kColumns = 5;
  constexpr float kRowWidth = 680;
  constexpr float kSlotWidth = 120;
  constexpr float kGap = 12;
  const float slots = static_cast<float>(std::clamp(needed, 1, kColumns));
  const Ref<SceneObject> row = m_list->object();
  // The layout position is remembered at the first call, because the next line moves the row.
  // Taking it anew each time would add one shift to another.
  if (!m_list_home) m_list_home = row->localPosition();
  // The shift is half of the width left over. Three cards need 3 * 120 + 2 * 12 = 384 of 680, so
  // the row moves by 148; five or more move it by 16.
  row->set_localPosition(*m_list_home +
                         Vec3((kRowWidth - slots * kSlotWidth - (slots - 1) * kGap) / 2, 0, 0));
  if (const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance())
    settings->set_selectableNum(needed);
}

void CardExchangeCardList::OpenAndUpdateItems() {
  Open();
  m_list->setItemIndex(0, false);
  m_list->updateItems();
}

void CardExchangeCardList::UpdateItems() {
  if (is_open) m_list->updateItems();
}

void CardExchangeCardList::SetIconViewMode(ui::common::IconViewMode mode) {
  m_icon_view_mode = mode;
  m_list->updateItems();
}

Ref<CardExchangeCardList> CardExchangeCardListItem::ownerList() {
  if (!m_owner_list) m_owner_list = getComponentInParents<CardExchangeCardList>();
  return m_owner_list;
}

bool CardExchangeCardListItem::IsValid() const {
  return static_cast<bool>(CardExchange::Instance());
}

Ptr<proto::CardInfo> CardExchangeCardListItem::chosenCard() const {
  if (!IsValid()) return nullptr;
  const CardExchange::MaterialSelect& chosen = CardExchange::Instance()->_material_select();
  const auto& uniqids = chosen.uniqueIds();
  // A slot past the cards picked so far has no card, and updateItem then hides its icon.
  if (m_index < 0 || m_index >= std::ssize(uniqids)) return nullptr;
  return CardUtility::GetCardInfoFromID(uniqids.at(m_index), chosen.cardIds().at(m_index),
                                        CardUtility::Place::Anywhere);
}

// The card's own view; a card that is locked there by the time it closes leaves the choice.
void CardExchangeCardListItem::onLongPress() {
  const Ptr<proto::CardInfo> card = chosenCard();
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  if (!card || !info) return;
  using Info = ui::cardinfo::CardInfoWindow;
  info->set(card, Info::OwnedCard{});
  info->close_end_cb = bind(this, [this, card] {
    // The window is shared, so the callback takes itself off before anything else; otherwise it
    // would run again when the window next closes for another card.
    if (const auto shown = ui::cardinfo::CardInfoWindow::Instance()) shown->close_end_cb = {};
    if (card->is_lock != 0 && IsValid())
      CardExchange::Instance()->_exchange().RemoveSelectIdx(m_index);
  });
  info->open(
      {.decidebtn_type = Info::DECIDEBTN_TYPE::NONE, .backbtn_type = Info::BACKBTN_TYPE::BACK});
}

bool CardExchangeCardListItem::updateItem() {
  if (!IsValid()) return false;
  const Ptr<proto::CardInfo> card = chosenCard();
  m_reward_icon->object()->setActive(static_cast<bool>(card));
  if (card) {
    const Ref<CardExchangeCardList> owner = ownerList();
    m_reward_icon->SetCardIconViewMode(owner ? owner->_icon_view_mode()
                                             : ui::common::IconViewMode::Skill);
    m_reward_icon->SetCardInfo(card, false);
  }
  return true;
}

void CardExchangeCardListItem::notifyClick(bool hit) {
  if (!hit || !IsValid()) return;
  CardExchange::Instance()->_exchange().OnMaterialSelect();
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

void CardExchangeIllustBase::SetLineupInfo() {
  const auto lineup = chosenLineup();
  m_reward_icon->object()->setActive(lineup && !lineup->reward.empty());
  if (lineup && !lineup->reward.empty()) m_reward_icon->setReward(lineup->reward.front(), false);
}

void CardExchangeIllustBase::onFrame() {
  // A hold is not timed while an earlier request for details still runs, nor while the icon is
  // closed.
  if (cacheRunner || !m_is_over || !is_open) return;
  m_press_time += Time::realDelta();
  if (m_press_time < kLongPressSeconds) return;
  // Ending the hold here lets one press open the details once; the next needs a new press.
  m_is_over = false;
  if (const auto lineup = chosenLineup()) {
    cacheRunner =
        CardExchange::OpenInfoAsync(this, *lineup, bind(this, [this] { cacheRunner = nullptr; }));
  }
}
