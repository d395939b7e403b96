#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/how_to_get.h"
#include "shared/singleton/singleton.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cardinfo {

class CardInfoHowToGetCardWindow;

// Which hints the window shows: those asked for one card, or those of the cards missing from a
// viewed clear deck.
NAMED_ENUM(OPEN_TYPE, int32_t, CLEAR_DECK_OPEN, SINGLE_OPEN);

// One row of the window: hints of one group, in the order they came.
struct HowToGetCardGetTypeInfo {
  std::vector<proto::HowToGetCard> getCardTypeList;
};

// The row that a hint joins. Rows are listed in ascending key order.
int32_t howToGetGroupKey(HOW_TO_GET_CARD_TYPE type, OPEN_TYPE open_type);
// Whether a row whose first hint has this type uses the evolution layout.
bool isEvolutionLayout(HOW_TO_GET_CARD_TYPE type);
// The heading sprite of a row by its first hint, or empty to keep the one shown.
std::string_view howToHeadingSprite(HOW_TO_GET_CARD_TYPE type);

class CardInfoHowToGetCardListItem;

// One hint: the place it names, and a button that leads there; or a note where it leads nowhere.
class CardInfoHowToGetCardButtonListItem : public OZMComponent {
 public:
  bool UpdateItem(const proto::HowToGetCard& hint);
  void SetText(std::string_view text);
  float GetLabelWidth(std::string_view text) const;
  void notifyClick(bool clicked);
  void OnJumpButton();
  static void OpenErrDialog();
  const proto::HowToGetCard& hint() const { return howToGetCardInfo; }

 private:
  Ref<Label> getLocationName;
  Ref<SceneObject> buttonObj;
  Ref<Label> cannotGetText;
  Ref<BoxCollider> btnCollider;
  // The window that the hint closes before it leads on.
  Ref<CardInfoHowToGetCardWindow> parentWindow;
  // The widest that a place's name is shown.
  static constexpr float textMaxWidht = 580;
  proto::HowToGetCard howToGetCardInfo;

 public:
  // Its position in its button list.
  int32_t index = 0;

 private:
  COMPONENT(CardInfoHowToGetCardButtonListItem, OZMComponent,
            BIND(getLocationName, buttonObj, cannotGetText, btnCollider));
};

// The buttons of one layout of a row, one below the other, in a frame that grows with them.
class CardInfoHowToGetCardButtonList : public OZMComponent {
 public:
  void Init();
  void ClearButtonItem();
  void SetHowToGetCardInfo(const HowToGetCardGetTypeInfo& row);
  void CalcLength();
  // The frame's height before it grows.
  float baseSizeY() const;
  void set_parentItem(Ref<CardInfoHowToGetCardListItem> item) { parentItem = std::move(item); }
  const std::vector<Ref<CardInfoHowToGetCardButtonListItem>>& buttons() const { return m_btn_list; }

 private:
  void addButtonItem(const proto::HowToGetCard& hint);

  Ref<CardInfoHowToGetCardListItem> parentItem;
  Ref<SceneObject> baseBtn;
  Ref<Sprite> evoTypeFrameObj;
  Ref<Sprite> howToTypeSprite;
  // The distance from one button to the next, downwards.
  static constexpr int32_t spaceButton = 80;
  std::vector<Ref<CardInfoHowToGetCardButtonListItem>> m_btn_list;
  Vec3 button_base_pos;
  Vec3 baseScale{1, 1, 1};
  bool is_init = false;
  // The heading that the template gives the layout, for the rows of no kind of their own.
  std::string m_base_heading;
  COMPONENT(CardInfoHowToGetCardButtonList, OZMComponent, BIND(baseBtn, howToTypeSprite),
            BIND_OPTIONAL(evoTypeFrameObj));
};

// One row: the hints of one group, in the evolution layout or in the acquisition layout.
class CardInfoHowToGetCardListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  // Its height: that of the template, less what the evolution layout lacks, and `add` more.
  void CalcLength(float add);
  std::optional<proto::HowToGetCard> GetHowToGetCardGetButtonInfoToIndex(int32_t index) const;
  bool isEvolutionLayoutOn() const { return evoTypeObj->activeSelf(); }
  const Ref<CardInfoHowToGetCardButtonList>& shownList() const {
    return isEvolutionLayoutOn() ? evoTypeList : getTypeList;
  }

 private:
  Ref<SceneObject> evoTypeObj, getTypeObj;
  Ref<CardInfoHowToGetCardButtonList> evoTypeList, getTypeList;
  Ref<CardInfoHowToGetCardWindow> parentWindow;
  std::optional<HowToGetCardGetTypeInfo> typeInfo;
  float listItemSizeY = 0;
  float diffSizeY = 0;
  bool is_init = false;
  COMPONENT(CardInfoHowToGetCardListItem, DynamicListItem,
            BIND(evoTypeObj, getTypeObj, evoTypeList, getTypeList));
};

// The rows, one below the other, each as tall as its buttons. Every row is made; they are few. A
// tap goes to the hint under the finger where it went down, unless the finger has moved on.
class CardInfoHowToGetCardList : public common::DynamicList {
 public:
  void UpdateList() {
    calcLength();
    applyScroll();
  }
  // The knob of the scroll bar, while it is held, drives the list alone.
  void updateTarget() override {
    if (!isThumbHeld()) DynamicList::updateTarget();
  }
  void onClick() override;
  // Places each row below the one before, by its height.
  void applyScroll() override;
  // As the list's own, but along the rows' own heights.
  void calcLength() override;
  virtual Ref<CardInfoHowToGetCardButtonListItem> findItem(Vec2 pos);
  // The rows in use, from the top.
  std::vector<Ref<CardInfoHowToGetCardListItem>> rows() const;

 protected:
  void createShowItem() override;

 private:
  COMPONENT(CardInfoHowToGetCardList, DynamicList);
};

// Where the card shown in the card info window can be obtained, grouped by kind.
class CardInfoHowToGetCardWindow : public cmn::CmnWindowBase {
 public:
  void OpenSingleCard();
  void OpenClearDeck();
  // Groups the hints into rows, as the window shows them.
  void addHints(const std::vector<proto::HowToGetCard>& hints, OPEN_TYPE open_type);
  // Lays out the rows grouped so far, and opens.
  void fill();
  std::optional<HowToGetCardGetTypeInfo> GetHowToGetCardGetTypeInfo(int32_t key) const;
  std::optional<HowToGetCardGetTypeInfo> GetHowToGetCardGetTypeInfoToIndex(int32_t index) const;
  int32_t rowCount() const { return static_cast<int32_t>(howToGetCardInfoList.size()); }
  const Ref<CardInfoHowToGetCardList>& list() const { return howToGetList; }
  void OnCloseButton() { Close(); }

 protected:
  void onCreate() override;
  void DoNotifyBack() override { Close(); }
  // Each open fills the rows before it opens the window, so an opening has nothing left to do.
  void DoOpen() override {}

 private:
  Ref<CardInfoHowToGetCardList> howToGetList;
  std::map<int32_t, HowToGetCardGetTypeInfo> howToGetCardInfoList;
  COMPONENT(CardInfoHowToGetCardWindow, CmnWindowBase, BIND(howToGetList), HANDLERS(OnCloseButton));
};

// The side button of the card info window that opens the window, made on first use.
class CardInfoHowToGetCardBtn : public TComponentSingleton<CardInfoHowToGetCardBtn> {
 public:
  OPEN_TYPE openType() const { return nowOpenType; }
  void set_openType(OPEN_TYPE type) { nowOpenType = type; }
  void setVisible(bool visible) { object()->setActive(visible); }
  void onClick() { OpenHowToGetCardWindow(); }

 protected:
  void onDestroyed() override;

 private:
  void OpenHowToGetCardWindow();
  void OpenWindow();

  Ref<CardInfoHowToGetCardWindow> howToGetCardWinfow;
  OPEN_TYPE nowOpenType = OPEN_TYPE::SINGLE_OPEN;
  // The window's template is on its way: a second press makes no second window.
  bool m_is_creating = false;
  COMPONENT(CardInfoHowToGetCardBtn, OZMComponent, HANDLERS(onClick));
};

}  // namespace ui::cardinfo
