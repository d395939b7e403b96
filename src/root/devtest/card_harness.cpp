#include "app/core/app.h"
#include "app/scene/scene_base_behaviour.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "engine/widgets/label.h"
#include "net/login_mgr.h"
#include "shared/types/element_or.h"
#include "ui/lists/dynamic_list.h"

// Picks cards from the box into a copy of the selected deck, which is never saved.
class test_selectcard : public TSceneBaseBehaviourSingleton<test_selectcard> {
 public:
  Ptr<proto::CardInfo> cardAt(bool in_deck, int32_t idx) const {
    return in_deck ? cardMgr().GetCardInfoFromUniqID(elementOr(m_deck_info.card_uniqid, idx))
                   : elementOr(cardMgr().cardshow_data().cards(), idx);
  }

  void selectInventory(int32_t idx) {
    auto& slots = m_deck_info.card_uniqid;
    const Ptr<proto::CardInfo> card = cardAt(false, idx);
    if (!card || std::ssize(slots) >= Const::DECK_CARD_OLD_MAX) return;
    if (!std::ranges::count(slots, card->uniqid)) slots.push_back(card->uniqid);
    showDeck();
  }

  void selectDeck(int32_t idx) {
    auto& slots = m_deck_info.card_uniqid;
    if (idx >= 0 && idx < std::ssize(slots)) slots.erase(slots.begin() + idx);
    showDeck();
  }

 private:
  void onCreate() override {
    TPlacedSingleton::onCreate();
    m_inventorycard_list->setItemCount(0);
    m_deckcard_list->setItemCount(0);
  }

  // Opened alone the scene has no session yet, and the card box is asked for once it has one.
  Routine PreStart() override {
    App::Instance()->initializeAssets();
    LoginMgr::Instance()->login(bind(this, &test_selectcard::onLogin), true);
    co_await nextFrame();
  }

  void onLogin(int32_t res_code) {
    if (res_code == 0)
      cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  }

  void notifyUpdateDisplay() override {
    const Ptr<proto::DeckInfo> deck = cardMgr().select_deck();
    m_deck_info = deck ? *deck : proto::DeckInfo{};
    m_inventorycard_list->setItemCount(std::ssize(cardMgr().cardshow_data().cards()));
    showDeck();
  }

  // The deck here is a copy for trying choices out: deciding keeps it and saves nothing.
  void onDecide() {}

  void showDeck() {
    m_deckcard_list->setItemCount(std::ssize(m_deck_info.card_uniqid));
    m_deckcard_list->updateItems();
  }

  proto::DeckInfo m_deck_info;
  Ref<ui::common::DynamicList> m_inventorycard_list, m_deckcard_list;
  COMPONENT(test_selectcard, SceneBaseBehaviour, BIND(m_inventorycard_list, m_deckcard_list),
            HANDLERS(onDecide));
};

// A row of either of its lists.
class test_selectcard_item : public ui::common::DynamicListItem {
  bool updateItem() override {
    const auto row = rowOf(test_selectcard::Instance()->cardAt(m_in_deck, m_index));
    m_name->set_text(row ? row->name : "");
    return true;
  }

  void notifyClick(bool hit) override {
    if (!hit) return;
    const Ref<test_selectcard> scene = test_selectcard::Instance();
    m_in_deck ? scene->selectDeck(m_index) : scene->selectInventory(m_index);
  }

  bool m_in_deck = false;
  Ref<Label> m_name;
  COMPONENT(test_selectcard_item, DynamicListItem, BIND(m_in_deck, m_name));
};

REGISTER_COMPONENT(test_selectcard);
REGISTER_COMPONENT(test_selectcard_item);
