#pragma once

#include "cards/list/card_inventory_settings.h"
#include "engine/widgets/label.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

// Shows what a sale, a dismantling or a move is about to take, as a list of small icons over the
// price: "CardInve_SellCheck". The caller sets the texts, listens to the buttons and the back key,
// and closes it.
class CardCheckWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(OpenMode, int32_t, Sell, Move);
  NAMED_ENUM(ListType, int32_t, Card, Sphere, Buddy);

  struct ListGroup {
    Ref<SceneObject> sceneObject;
    Ref<common::DynamicList> list;
    FIELDS(sceneObject, list);
  };

  Event<> onLeftButtonFunc;
  Event<> onRightButtonFunc;

  void SetCheckCardIDArray(std::vector<int64_t> uniq_ids, std::vector<int32_t> card_ids);
  void SetTitleText(std::string_view text) { titleText->set_text(text); }
  void SetBodyText(std::string_view text) { bodyText->set_text(text); }
  void SetLeftButtonText(std::string_view text) { leftButtonText->set_text(text); }
  void SetRightButtonText(std::string_view text) { rightButtonText->set_text(text); }
  void Open(OpenMode mode, ListType list_type);
  void UpdateSellPriceText();
  // Show one list with an item per entry, from its top, and hide the others.
  void UpdateCardIcon();
  void UpdateSphereIcon();
  void UpdateBuddyIcon();
  // Zeros outside the arrays.
  CardIDPair GetCardIDPair(int32_t index) const;

 protected:
  bool DoInitialize() override;

 private:
  using CmnWindowBase::Open;
  void OnLeftButton();
  void OnRightButton();
  void showOnly(const ListGroup& shown);

  Ref<Label> titleText, sellPriceText, bodyText, leftButtonText, rightButtonText;
  Ref<SceneObject> priceBGObject;
  ListGroup cardList, sphrList, buddyList;
  std::vector<int64_t> checkUniqueIDArray;
  std::vector<int32_t> checkCardIDArray;
  COMPONENT(CardCheckWindow, CmnWindowBase,
            BIND(titleText, sellPriceText, bodyText, leftButtonText, rightButtonText, priceBGObject,
                 cardList, sphrList, buddyList),
            HANDLERS(OnLeftButton, OnRightButton));
};

// The rows of the check window, one for each kind of entry. Each makes its icon under its link on
// its first frame, and draws once the icon is there. `Derived` names the icon's template
// (`iconTemplate`), holds the icon (`iconOf`) and shows an entry on it (`show`).
template <class Derived, class Icon>
class CardCheckIconRow : public common::DynamicListItem {
 public:
  void onCreate() override;
  void onFirstFrame() override;
  void onDestroyed() override;
  bool updateItem() override;

 private:
  void adoptIcon(Ref<SceneObject> made);
  Ref<Icon>& icon() { return Derived::iconOf(static_cast<Derived&>(*this)); }

  Ref<SceneObject> cardIconLink;
  Ref<CardCheckWindow> windowInstance;
  COMPONENT(CardCheckIconRow, DynamicListItem, BIND(cardIconLink));
};

class CardCheckWindowListItem
    : public CardCheckIconRow<CardCheckWindowListItem, common::CardIcon20_00> {
 public:
  static std::string_view iconTemplate();
  // The icon shows no value.
  static void prepare(common::CardIcon20_00& icon);
  static bool show(common::CardIcon20_00& icon, const CardIDPair& pair);
  static Ref<common::CardIcon20_00>& iconOf(CardCheckWindowListItem& row) { return row.cardIcon; }

 private:
  using Base = CardCheckIconRow<CardCheckWindowListItem, common::CardIcon20_00>;
  Ref<common::CardIcon20_00> cardIcon;
  COMPONENT(CardCheckWindowListItem, Base);
};

class CardCheckWindowListItemSphere
    : public CardCheckIconRow<CardCheckWindowListItemSphere, common::Sphere20_00> {
 public:
  static std::string_view iconTemplate();
  static bool show(common::Sphere20_00& icon, const CardIDPair& pair);
  static Ref<common::Sphere20_00>& iconOf(CardCheckWindowListItemSphere& row) {
    return row.sphereIcon;
  }

 private:
  using Base = CardCheckIconRow<CardCheckWindowListItemSphere, common::Sphere20_00>;
  Ref<common::Sphere20_00> sphereIcon;
  COMPONENT(CardCheckWindowListItemSphere, Base);
};

class CardCheckWindowListItemBuddy
    : public CardCheckIconRow<CardCheckWindowListItemBuddy, common::BuddyIcon20_00> {
 public:
  static std::string_view iconTemplate();
  static bool show(common::BuddyIcon20_00& icon, const CardIDPair& pair);
  static Ref<common::BuddyIcon20_00>& iconOf(CardCheckWindowListItemBuddy& row) {
    return row.buddyIcon;
  }

 private:
  using Base = CardCheckIconRow<CardCheckWindowListItemBuddy, common::BuddyIcon20_00>;
  Ref<common::BuddyIcon20_00> buddyIcon;
  COMPONENT(CardCheckWindowListItemBuddy, Base);
};

extern template class CardCheckIconRow<CardCheckWindowListItem, common::CardIcon20_00>;
extern template class CardCheckIconRow<CardCheckWindowListItemSphere, common::Sphere20_00>;
extern template class CardCheckIconRow<CardCheckWindowListItemBuddy, common::BuddyIcon20_00>;

// Warns that some of what is about to be used stands in a deck, and lists those with their mark:
// "CardInve_DeckCheck". The caller listens to the buttons and the back key, and closes it.
class DeckCardUseCheckWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(OpenMode, int32_t, Sell, Material, SphereSell, SphereMaterial, BuddySell,
             BuddyMaterial, CardMove, Disassembly, EvoMaterial);

  struct UniqIDData {
    int64_t uniqid = 0;
    bool is_sphere = false;
    bool is_buddy = false;
  };

  Event<> onLeftButtonFunc;
  Event<> onRightButtonFunc;

  void SetDeckCardUniqIds(std::vector<int64_t> ids);
  void SetDeckSphereUniqIds(std::vector<int64_t> ids);
  void SetDeckBuddyUniqIds(std::vector<int64_t> ids);
  void SetTitleText(std::string_view text) { titleLabel->set_text(text); }
  void SetLeftButtonText(std::string_view text) { leftButtonLabel->set_text(text); }
  void SetRightButtonText(std::string_view text) { rightButtonLabel->set_text(text); }
  void Open(OpenMode mode);
  void UpdateCardIcon();
  // The cards first, then the spheres, then the buddies; a unique id of 0 outside them.
  UniqIDData GetUniqueID(int32_t index) const;
  using RowLookUp = Callback<UniqIDData(int32_t)>;
  // What this window's rows find their entries with: its `GetUniqueID` from its set-up to its
  // destruction, and empty outside them.
  const RowLookUp& rowLookUp() const { return m_row_look_up; }

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;

 private:
  using CmnWindowBase::Open;
  void OnLeftButton() { onLeftButtonFunc(); }
  void OnRightButton() { onRightButtonFunc(); }

  Ref<Label> titleLabel, bodyLabel, infoLabel, leftButtonLabel, rightButtonLabel;
  Ref<SceneObject> leftButton, rightButton;
  Ref<common::DynamicList> cardList;
  std::vector<int64_t> deckCardUniqueIDArray, deckSphereUniqueIDArray, deckBuddyUniqueIDArray;
  RowLookUp m_row_look_up;
  COMPONENT(DeckCardUseCheckWindow, CmnWindowBase,
            BIND(titleLabel, bodyLabel, infoLabel, leftButtonLabel, rightButtonLabel, leftButton,
                 rightButton, cardList),
            HANDLERS(OnLeftButton, OnRightButton));
};

// A row of the deck-use window: the icon of its kind, with its in-deck mark. Its three icons are
// made under their links as it is created. Its look-up is the one its window binds at set-up, so
// two such windows never show each other's entries, and a row that goes leaves the others theirs.
class DeckCardUseCheckListItem : public common::DynamicListItem {
 public:
  void onCreate() override;
  // The window that holds the row takes its look-up back as it goes.
  void clearLookUp() { OnGetCardUniqueIDFunc = nullptr; }
  void onDestroyed() override;
  bool updateItem() override;

 private:
  template <class Icon>
  void createIcon(std::string_view name, const Ref<SceneObject>& link,
                  Ref<Icon> DeckCardUseCheckListItem::*icon);
  // False while the row lies in no deck-use window that is set up.
  bool findLookUp();

  Ref<SceneObject> m_card_icon_link, m_buddy_icon_link;
  // The entry at a list index; empty until the row has found its window.
  DeckCardUseCheckWindow::RowLookUp OnGetCardUniqueIDFunc;
  Ref<common::CardIcon20_00> m_card_icon;
  Ref<common::Sphere20_00> m_sphere_icon;
  Ref<common::BuddyIcon20_00> m_buddy_icon;
  COMPONENT(DeckCardUseCheckListItem, DynamicListItem, BIND(m_card_icon_link, m_buddy_icon_link));
};

}  // namespace ui::card
