#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/how_to_get.h"
#include "shared/singleton/singleton.h"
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

// One hint: the place it names, and a button that leads there.
class CardInfoHowToGetCardButtonListItem : public OZMComponent {
 public:
  static constexpr float textMaxWidht = 580;

  bool UpdateItem(const proto::HowToGetCard& hint);
  void SetText(std::string_view text);
  float GetLabelWidth(std::string_view text) const;
  void OnJumpButton();
  static void OpenErrDialog();

  int32_t index = 0;

 private:
  proto::HowToGetCard howToGetCardInfo;
  Ref<Label> getLocationName;
  Ref<SceneObject> buttonObj;
  Ref<Label> cannotGetText;
  Ref<SceneObject> btnCollider;
  COMPONENT(CardInfoHowToGetCardButtonListItem, OZMComponent,
            BIND(getLocationName, buttonObj, cannotGetText, btnCollider), HANDLERS(OnJumpButton));
};

// Where the card shown in the card info window can be obtained, grouped by kind.
class CardInfoHowToGetCardWindow : public cmn::CmnWindowBase {
 public:
  static constexpr float spaceButton = 80;

  void OpenSingleCard();
  void OpenClearDeck();
  // Groups the hints into rows, as the window shows them.
  void addHints(const std::vector<proto::HowToGetCard>& hints, OPEN_TYPE open_type);
  // Lays out the rows grouped so far, and opens.
  void fill();
  std::optional<HowToGetCardGetTypeInfo> GetHowToGetCardGetTypeInfo(int32_t key) const;
  std::optional<HowToGetCardGetTypeInfo> GetHowToGetCardGetTypeInfoToIndex(int32_t index) const;
  int32_t rowCount() const { return static_cast<int32_t>(howToGetCardInfoList.size()); }
  void OnCloseButton() { Close(); }

 protected:
  void onCreate() override;

 private:
  void clearRows();
  float addRow(const HowToGetCardGetTypeInfo& row, float y);

  std::map<int32_t, HowToGetCardGetTypeInfo> howToGetCardInfoList;
  std::vector<Ref<SceneObject>> m_rows;
  Ref<SceneObject> m_list;
  Ref<SceneObject> m_base_row;
  Ref<SceneObject> m_empty;
  COMPONENT(CardInfoHowToGetCardWindow, CmnWindowBase, BIND(m_list, m_base_row, m_empty),
            HANDLERS(OnCloseButton));
};

// The row template's parts, which the window fills for each row.
class CardInfoHowToGetCardListItem : public OZMComponent {
 public:
  Ref<Sprite> howToTypeSprite;
  Ref<Label> m_heading;
  Ref<Sprite> evoTypeFrameObj;
  Ref<SceneObject> baseBtn;
  COMPONENT(CardInfoHowToGetCardListItem, OZMComponent,
            BIND(howToTypeSprite, m_heading, evoTypeFrameObj, baseBtn));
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
  bool m_is_creating = false;
  OPEN_TYPE nowOpenType = OPEN_TYPE::SINGLE_OPEN;
  COMPONENT(CardInfoHowToGetCardBtn, OZMComponent, HANDLERS(onClick));
};

}  // namespace ui::cardinfo
