// The deck select panel's views of other players' decks, and the rental flags of the player's own.
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/rules/card_utility.h"
#include "decks/select/deck_sl.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/menu/menu.h"

namespace {

constexpr DRAVEL_TYPE kBaseTypes[] = {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                      DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};

std::vector<Ptr<proto::PartnerDeckInfo>> copyOf(
    const std::vector<Ptr<proto::PartnerDeckInfo>>& list) {
  std::vector<Ptr<proto::PartnerDeckInfo>> copy;
  for (const auto& deck : list)
    copy.push_back(deck ? makePtr<proto::PartnerDeckInfo>(*deck) : nullptr);
  return copy;
}

void collectCard(const proto::PartnerCardInfo& card,
                 battle::SkillParameterCacheRunner::Infos<proto::CardInfo>& cards) {
  if (auto converted = CardUtility::ConvPartnerCardInfoToCardInfo(card))
    cards.push_back(std::move(converted));
}

}  // namespace

void DeckSl::OpenDeckView(int32_t user_id, int32_t rental_idx) {
  m_select_partner_user_id = user_id;
  m_select_rental_idx = rental_idx;
  if (PartnerRentalDecksListCache.contains(user_id)) {
    Open(OpenType::DeckView);
  } else {
    ShowRentalDeckSend(user_id);
  }
}

void DeckSl::ShowRentalDeckSend(int32_t userid) {
  ++m_rental_requests;
  api().TeamBattleSoloPartnerRentalDeckSend({.userid = userid});
}

void DeckSl::OnTeamBattleSoloPartnerRentalDeckInfo(
    const Ptr<proto::TeamBattleSoloPartnerRentalDeckReceiveData>& data,
    const proto::CommonReceiveData& cmndata) {
  m_rental_requests = std::max(m_rental_requests - 1, 0);
  if (!cmndata.ok()) {
    // The dispatcher has told a refusal that leads home or to the title already.
    if (!isErrorShown(cmndata))
      DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    return;
  }
  bool is_chosen = false;
  if (data && !data->partner_deck.empty()) {
    PartnerDecks decks;
    for (const auto& deck : data->partner_deck)
      decks.push_back(makePtr<proto::PartnerDeckInfo>(deck));
    const int32_t owner = data->partner_deck.front().userid;
    PartnerRentalDecksListCache[owner] = std::move(decks);
    is_chosen = owner == m_select_partner_user_id;
  }
  // The decks of a partner whom the player has since left for another wait in the cache; the view
  // opens with the answer for the partner now chosen, which comes last.
  if (m_rental_requests > 0 && !is_chosen) return;
  m_rental_requests = 0;
  Open(OpenType::DeckView);
}

void DeckSl::OnSetPartnerDeckList(const PartnerDecks& deck_list) {
  m_partner_deck_list = copyOf(deck_list);
}

void DeckSl::OnSetClearDeckList(const PartnerDecks& deck_list) {
  m_clear_deck_list = copyOf(deck_list);
}

void DeckSl::ShowPartnerDeckInfoSend() { api().TeamBattleSoloPartnerInfoSend({}); }

void DeckSl::OnShowPartnerDeckInfo(const Ptr<proto::TeamBattleSoloPartnerInfoReceiveData>& data,
                                   const proto::CommonReceiveData& cmndata) {
  if (!cmndata.ok()) {
    // The dispatcher has told a refusal that leads home or to the title already.
    if (!isErrorShown(cmndata))
      DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    return;
  }
  // A reply without a body leaves the partners' decks as they were; one without decks empties them.
  if (data) {
    PartnerDecks decks;
    for (const auto& deck : data->partner_deck)
      decks.push_back(makePtr<proto::PartnerDeckInfo>(deck));
    OnSetPartnerDeckList(decks);
  }
  Open(OpenType::DeckView);
}

void DeckSl::OnsetClearDeckList(const Ptr<proto::PartnerDeckInfo>& deck, int32_t /*user_id*/) {
  m_clear_deck_list = PartnerDecks{deck};
}

// Their cards and spheres are not in the box: the spheres' skill figures are fetched, then the
// cards', before the decks show.
void DeckSl::CachePartnerDeckInfo(const PartnerDecks& deck_list, Action callback) {
  using Runner = battle::SkillParameterCacheRunner;
  Runner::Infos<proto::CardInfo> cards;
  Runner::Infos<proto::SphrInfo> spheres;
  for (const auto& deck : deck_list) {
    if (!deck) continue;
    for (const proto::PartnerCardInfo& card : deck->deck) collectCard(card, cards);
    for (const proto::PartnerCardInfo& card : deck->support_deck) {
      if (std::ranges::find(deck->deck, card) == deck->deck.end()) collectCard(card, cards);
    }
    for (const proto::DeckSphrInfo& sphere : deck->sphrs) {
      if (sphere.sphrid != 0)
        spheres.push_back(
            makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = sphere.sphrid, .lv = sphere.lv}));
    }
  }
  m_cache_run = Runner::StartSphrInfo(
      spheres, this, bind(this, [this, cards, callback = std::move(callback)](bool) {
        m_cache_run =
            Runner::StartCardInfo(cards, this, bind(this, [callback](bool) { callback(); }));
      }));
}

void DeckSl::OpenClearDeckView(const PartnerDecks& deck_list, int32_t user_id,
                               int32_t max_deck_num) {
  // Their cards are not in the box, so their skills' numbers are fetched before the view opens.
  CachePartnerDeckInfo(
      deck_list, bind(this, [this, decks = copyOf(deck_list), user_id, max_deck_num] {
        m_max_deck_num = max_deck_num;
        m_select_partner_user_id = user_id;
        OnSetClearDeckList(decks);
        Open(sceneMgr().isNowSceneID(SCENE_TOWER_QUEST_ENTRY) ? OpenType::AlchemistClearDeckView
                                                              : OpenType::ClearDeckView);
        if (const Ref<menu::Menu> main_menu = menu::Menu::Instance())
          main_menu->title()->SetTitle(menu::Title::BattleSelectPartnerDeckView, true);
      }));
}

const DeckSl::PartnerDecks* DeckSl::partner_deck_list() const {
  if (m_open_type == OpenType::ClearDeckView || m_open_type == OpenType::AlchemistClearDeckView)
    return m_clear_deck_list ? &*m_clear_deck_list : nullptr;
  return getPartnerRentalDeckInfo();
}

const DeckSl::PartnerDecks* DeckSl::getPartnerRentalDeckInfo(int32_t userid) const {
  const auto it = PartnerRentalDecksListCache.find(userid);
  return it != PartnerRentalDecksListCache.end() ? &it->second : nullptr;
}

DeckSl::PartnerDecks DeckSl::getSelectPartnerDeckList() const {
  PartnerDecks decks;
  if (const PartnerDecks* base = partner_deck_list()) {
    for (const auto& deck : *base)
      if (deck && deck->userid == m_select_partner_user_id) decks.push_back(deck);
  }
  return decks;
}

// Page i of a commander type shows that type's i-th deck.
Ptr<proto::PartnerDeckInfo> DeckSl::getPartnerDeckInfo(DRAVEL_TYPE type, int32_t deck_idx) const {
  const PartnerDecks* base = partner_deck_list();
  if (!base || deck_idx < 0) return nullptr;
  int32_t position = 0;
  for (const auto& deck : *base) {
    if (!deck || deck->dravel_type != type) continue;
    if (m_select_partner_user_id != 0 && deck->userid != m_select_partner_user_id) continue;
    if (position++ == deck_idx) return deck;
  }
  return nullptr;
}

Ptr<proto::PartnerDeckInfo> DeckSl::getSelectPartnerDeckInfo(int32_t idx) const {
  const PartnerDecks decks = getSelectPartnerDeckList();
  return idx >= 0 && idx < std::ssize(decks) ? decks[idx] : nullptr;
}

Ptr<proto::PartnerDeckInfo> DeckSl::getSelectPartnerDeckInfo() const {
  return getSelectPartnerDeckInfo(GetDravelSelectedDeckIndex(m_selected_dravel_type));
}

void DeckSl::clearPartnerDeckInfo() {
  m_select_partner_user_id = 0;
  m_partner_deck_list.reset();
  m_clear_deck_list.reset();
  PartnerRentalDecksListCache.clear();
  m_max_deck_num = 0;
}

// Rental decks belong to one base commander type, which may lend several; one always stays lent.
bool DeckSl::OnSetRentalDeck(int32_t deck_index, bool ison) {
  const int32_t count = [] {
    const Ref<GameMgr> game = GameMgr::getInstance();
    return game && game->user_info() ? game->user_info()->deck_max_per_dravel : 0;
  }();
  const auto deck = GetDeckInfoProxy(m_selected_dravel_type, deck_index);
  if (ison) {
    if (!deck) return false;
    deck->is_rental = 1;
    std::vector<Ptr<proto::DeckInfo>> cleared;
    for (const DRAVEL_TYPE type : kBaseTypes) {
      if (type == m_selected_dravel_type) continue;
      for (int32_t i = 0; i < count; ++i) {
        const auto other = GetDeckInfoProxy(type, i);
        if (!other || !other->is_rental) continue;
        other->is_rental = 0;
        cleared.push_back(other);
      }
    }
    OnChangeRentalDeckFunc(deck, cleared);
    return true;
  }
  bool another = false;
  for (int32_t i = 0; i < count; ++i) {
    const auto other = i != deck_index ? GetDeckInfoProxy(m_selected_dravel_type, i) : nullptr;
    another = another || (other && other->is_rental);
  }
  if (count < 1 || !another || !deck) return false;
  deck->is_rental = 0;
  OnChangeRentalDeckFunc(nullptr, {deck});
  return true;
}
