/*
 * Lets the player spend gift items and gold to raise one card's love, then plays the result. The
 * card has to be given through `set` before `IsCanOpen` runs, since that check refuses a window
 * without one. Taps and holds on the list rows change the use counts of entries that the rows
 * share with the window, and each change recomputes the gauge, the price and the list to send.
 * Confirming sends the request; the reply enters `onCardLoveUp`, and from there `onFrame` moves
 * `m_step` through the count-up and the touch, ending in a new choice or, at the limit, in
 * closing.
 */
#include "collection/cardinfo/card_love_up_window.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/cardinfo/card_info_window.h"
#include "fx/game/effect_mgr.h"
#include "home/honors/honor_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/rewards/cmn_love_max.h"
#include "ui/touch/touch_screen.h"

REGISTER_COMPONENT(ui::cardinfo::CardLoveUpWindow);
REGISTER_COMPONENT(ui::cardinfo::CardLoveUpListItem);

namespace ui::cardinfo {

namespace {

using STEP = CardLoveUpWindow::STEP;

constexpr int32_t kWindowTexts = 100;
constexpr int32_t kRefusals = 20;
constexpr int32_t kPriceTexts = 120;
constexpr int32_t kSkillUpTexts = 130;
// The prompt, the love-max presentation, the chooser and the dialog stand in front of the card
// info window, which this window lies in: the layers of the plain screen are behind its shade.
constexpr Global::LAYER kDialogLayer = Global::LAYER::FX2_TOP;
// Compared with a squared length, so a finger may slip by just under 10 units: a move of (6, 8)
// gives 36 + 64 = 100 and ends the hold.
constexpr float kHoldSlip = 100;
constexpr std::string_view kSkillLvUpEffect = "ef_Cmn_SkillLevelUp00";
constexpr std::string_view kItemIconTemplate = "Item/Item10_00";

// Only a `rarity_plus` of 1 to 4 counts; 0 or 5 does not. `updateItemList` uses this to leave out
// the normal gifts.
bool isPremium(const CardCsvData& row) {
  const int32_t plus = row.rarity_plus;
  return plus >= 1 && plus <= 4;
}

// Without user info this is 0, so `onDecide` turns down any love-up that has a price.
int32_t gold() { return gameMgr().user_info() ? gameMgr().user_info()->gold : 0; }

std::string text(int32_t sub_id, int32_t str_id) {
  return StrTable::format(StrTable::CARD_INFO, sub_id, str_id);
}

}  // namespace

// The share of the card's limit in percent, kept within 0 and 100: 30 love of a limit of 400 gives
// 3000 / 400 = 7.5. With no card row, or a limit below 1, the card counts as full, which also
// avoids dividing by zero.
float CardLoveUpWindow::lovePerOf(int32_t love) const {
  if (!m_card_csvdata || m_card_csvdata->love_max < 1) return 100;
  const float per = static_cast<float>(love * 100) / static_cast<float>(m_card_csvdata->love_max);
  return std::clamp(per, 0.0f, 100.0f);
}

// Starts four pieces of asynchronous work, each preceded by its own `InitWait` and answered by one
// `InitWaitEnd`. The creation callbacks end their wait before they test the object, so a template
// that could not be made does not hold up the window; the code that uses these parts tests for
// null instead.
bool CardLoveUpWindow::DoInitialize() {
  m_instance = this;
  m_chr_img->initialize(20, false);
  m_love_set->initialize();
  m_after_love_set->initialize();
  m_love_set->setStrSetting(true, StrTable::CARD_INFO, kWindowTexts, 1);
  m_after_love_set->setStrSetting(true, StrTable::CARD_INFO, kWindowTexts, 2);
  // `DoOpen` hides the picture and the list, and they come back only here, once the opening has
  // finished.
  postOpenCallback += bind(this, [this] { showPictureAndList(true); });
  object()->setActive(false);

  // The list of gifts is the one held now; ask for it again so that it is current.
  InitWait();
  // Hooked before the request goes out, so that the handler is in place when the reply comes.
  itemCache().OnGetItemFunc += bind(this, [this](const Ptr<proto::ItemShowReceiveData>&) {
    itemCache().ClearCallbackFunc();
    InitWaitEnd();
  });
  itemCache().GetItemDataSend();

  // The prompt for the touch that ends the count-up.
  InitWait();
  UIMgr::create2DAsync("Cmn_TouchScreen", {Global::ANCHOR::RB, kDialogLayer},
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              InitWaitEnd();
                              if (obj) m_touch_screen = obj->getComponent<common::TouchScreen>();
                            }),
                       this);

  // Shown when the love reaches its limit.
  InitWait();
  UIMgr::create2DAsync("Cmn_LoyaltyMax", {Global::ANCHOR::C, kDialogLayer},
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              InitWaitEnd();
                              if (!obj) return;
                              m_lovemax_direct = obj->getComponent<cmn::CmnLoveMax>();
                              obj->setActive(false);
                            }),
                       this);

  // The chooser between the automatic fusion and love-up settings.
  InitWait();
  UIMgr::create2DAsync("CardInve_AutoFusionSet", {Global::ANCHOR::C, kDialogLayer},
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              InitWaitEnd();
                              if (!obj) return;
                              m_auto_select_window =
                                  obj->getComponent<card_inve::AutoSelectWindow>();
                              if (m_auto_select_window) prepareAutoSelect();
                              obj->setActive(false);
                            }),
                       this);
  return true;
}

void CardLoveUpWindow::prepareAutoSelect() {
  m_auto_select_window->m_on_decision_auto_select_func +=
      bind(this, &CardLoveUpWindow::onAutoFusionSetting);
  m_auto_select_window->setTopButtonText(StrTable::format(StrTable::AUTO_FUSION, 0, 10));
  m_auto_select_window->setBottomButtonText(StrTable::format(StrTable::AUTO_FUSION, 0, 11));
}

// Shows the reason and gives up the window's object, so a caller must not go on using the window
// after a refusal.
void CardLoveUpWindow::refuse(int32_t id) {
  DialogMgr::Instance()->openBeltDialog(text(kRefusals, id));
  destroy(object());
}

// Each failure goes through `refuse` and then yields false by the comma operator. The card test
// stands first because the later ones read through both pointers. The gift list is rebuilt before
// it is tested, so that "empty" speaks of gifts this card can take, not of an earlier state.
bool CardLoveUpWindow::IsCanOpen() {
  if (!m_card_info || !m_card_csvdata) return refuse(10), false;
  if (m_card_info->love >= m_card_csvdata->love_max) return refuse(11), false;
  updateItemList();
  if (m_itemdata_list.empty()) return refuse(12), false;
  const Ref<CardWarehouseMgr> warehouse = CardWarehouseMgr::getInstance();
  if (warehouse && warehouse->GetCardInfoFromUniqID(m_card_info->uniqid)) {
    return refuse(13), false;
  }
  return true;
}

void CardLoveUpWindow::DoOpen() {
  showPictureAndList(false);
  updateItemList();
}

void CardLoveUpWindow::DoClose() { showPictureAndList(false); }

void CardLoveUpWindow::showPictureAndList(bool is_shown) {
  m_chr_img->object()->setActive(is_shown);
  m_item_list->object()->setActive(is_shown);
}

// The chooser exists only if its template was made, and it opens only over a window that is open
// itself.
void CardLoveUpWindow::onMoveToCardInventory() {
  if (isOpen() && m_auto_select_window) m_auto_select_window->Open();
}

// The chooser closes itself after either choice, and the gifts stay as they were.
void CardLoveUpWindow::onAutoFusionSetting(card_inve::AutoSelectWindow::AutoSelectMode) {}

void CardLoveUpWindow::onDestroyed() {
  // Cleared only while it still points here, so that a newer window which has taken the place
  // stays registered.
  if (m_instance.get() == this) m_instance = {};
  // The prompt, the presentation and the chooser were created on a layer of their own rather than
  // inside this window, so they have to be destroyed along with it.
  if (m_touch_screen) destroy(m_touch_screen->object());
  if (m_lovemax_direct) destroy(m_lovemax_direct->object());
  if (m_auto_select_window) destroy(m_auto_select_window->object());
  destroy(m_skillLvUpEffect);
  CmnWindowBase::onDestroyed();
}

// Resets everything before it looks at the card, so a null card or one without a table row leaves
// an empty window that `IsCanOpen` refuses. The pointer is taken by value: `finishLoveUp` passes
// `m_card_info` itself, and the card survives the member being cleared here.
void CardLoveUpWindow::set(Ptr<proto::CardInfo> card_info) {
  m_step = STEP::NONE;
  m_card_info = nullptr;
  m_card_csvdata = nullptr;
  m_info_lbl->set_text("");
  m_love = m_after_love = 0;
  m_love_per = m_after_love_per = 0;
  m_love_set->setLovePer(0);
  m_after_love_set->setLovePer(0);
  m_itemdata_list.clear();
  m_useiteminfo_list.clear();
  m_item_list->setItemCount(0, 0, true);
  destroy(std::exchange(m_skillLvUpEffect, {}));

  m_card_info = std::move(card_info);
  if (!m_card_info) return;
  m_card_csvdata = CardDataContainer::Instance()->getCardCsvData(m_card_info->cardid);
  if (!m_card_csvdata) return;

  m_chr_img->setDataFromCardInfo(m_card_info);
  m_info_lbl->set_text(
      StrTable::format(StrTable::CARD_INFO, kWindowTexts, 0, m_card_csvdata->name));
  m_have_money_lbl->set_text(std::to_string(gold()));
  m_total_money_lbl->set_text(std::to_string(getTotalMoney()));

  m_love = m_card_info->love;
  m_love_per = lovePerOf(m_love);
  m_love_set->object()->setActive(true);
  m_love_set->setLovePer(m_love_per);
  m_after_love_set->object()->setActive(false);
  onUpdateSkillLvUpMessage();
}

// Makes new entries with a use count of 0, so any choice made so far is dropped. Gifts with none
// left and gifts without a table row are passed over.
void CardLoveUpWindow::updateItemList() {
  if (!m_card_info || !m_card_csvdata) return;
  const bool is_premium = isPremium(*m_card_csvdata);
  m_itemdata_list.clear();
  m_useiteminfo_list.clear();
  for (const Ptr<proto::ItemInfo>& item : itemCache().GetItemInfoList({ITEM_TYPE::LOVE_UP})) {
    if (!item || item->num <= 0) continue;
    const auto row = ItemDataContainer::Instance()->getItemCsvData(item->itemid);
    if (!row) continue;
    if (is_premium && row->item_role == ITEM_ROLE::LOVEUP_NORMAL) continue;
    // The entry is shared: the rows and the window work on the same `use_num`.
    m_itemdata_list.push_back(makePtr<ListItemData>(ListItemData{item, 0}));
  }
  // One row across: the gifts run sideways.
  const auto count = static_cast<int32_t>(m_itemdata_list.size());
  m_item_list->setItemCount(count, count, true);
  m_item_list->setItemIndex(0, false);
  m_item_list->updateItems();
}

// Derives the support skill level from the love percentage, cut to a whole number, and decides
// whether the message about the next skill shows. With five skill slots, level 3 shows it if slot
// 4 holds a skill; level 4 has no next slot, so it shows only at 100 percent and with slot 4
// filled; from level 5 on it is hidden.
void CardLoveUpWindow::onUpdateSkillLvUpMessage() {
  if (!m_card_info || !m_card_csvdata) return;
  m_support_skill_lv = SupportSkillLvupDataContainer::Instance()->GetSupportSkillLV(
      static_cast<int32_t>(m_love_per));
  const auto& ids = m_card_csvdata->skill_id.support_skillids;
  const int32_t level = m_support_skill_lv;
  bool is_shown = false;
  if (level + 1 < std::ssize(ids)) {
    m_skill_up_lbl->set_text(text(kSkillUpTexts, level));
    is_shown = ids.at(level + 1) != 0;
  } else if (level < std::ssize(ids)) {
    is_shown = m_love_per >= 100 && ids.at(level) != 0;
  }
  m_message_obj->setActive(is_shown);
  m_skill_up_fx_link->setActive(is_shown);
}

// Each tap adds one and wraps to 0 past the number held: with 3 held, taps give 1, 2, 3, 0. Once
// the chosen gifts fill the gauge, a tap clears the row instead, which is how a choice is taken
// back.
void CardLoveUpWindow::onClickUseItem(const Ptr<ListItemData>& entry) {
  if (!entry || m_step != STEP::NONE) return;
  if (m_after_love_per >= 100) {
    entry->use_num = 0;
  } else if (++entry->use_num > entry->item_info->num) {
    entry->use_num = 0;
  }
  _onSelectUseItem();
}

// Unlike a tap, a hold stops at the number held and never wraps. The totals are recomputed after
// every single gift, so the limit test sees the latest one: from 95 percent, with gifts worth 2
// percent each, a count of 10 adds only 3.
void CardLoveUpWindow::onDragUseItem(const Ptr<ListItemData>& entry, int32_t count) {
  if (!entry || m_step != STEP::NONE) return;
  for (int32_t i = 0; i < count; ++i) {
    if (m_after_love_per >= 100 || entry->use_num >= entry->item_info->num) break;
    ++entry->use_num;
    _onSelectUseItem();
  }
}

// Rebuilds the totals from all entries rather than adjusting them, so a count that went down or
// back to 0 needs no special case. `m_after_love` may run past the card's limit; only the
// percentage is clamped. One of the two gauges is visible at a time.
void CardLoveUpWindow::_onSelectUseItem() {
  m_after_love = m_love;
  m_useiteminfo_list.clear();
  for (const Ptr<ListItemData>& entry : m_itemdata_list) {
    if (entry->use_num <= 0) continue;
    m_useiteminfo_list.push_back({entry->item_info->itemid, entry->use_num});
    m_after_love += CardUtility::calcAddLove(entry->item_info->itemid, entry->use_num);
  }
  m_after_love_per = lovePerOf(m_after_love);
  const bool is_changed = m_after_love != m_love;
  m_after_love_set->object()->setActive(is_changed);
  m_love_set->object()->setActive(!is_changed);
  m_after_love_set->setLovePer(m_after_love_per);
  m_item_list->updateItems();
  m_total_money_lbl->set_text(std::to_string(getTotalMoney()));
}

// Summed in 64 bits and capped at the largest `int32_t`, since a wrapped negative total would pass
// the gold test in `onDecide`. Three gifts at 1000 and two at 5000 make 13000.
int32_t CardLoveUpWindow::getTotalMoney() const {
  int64_t total = 0;
  for (const proto::UseLoveUpItemInfo& use : m_useiteminfo_list) {
    total += int64_t{ItemDataContainer::Instance()->getLoveUpPrice(use.itemid)} * use.num;
  }
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Counts kinds of gift, not pieces: ten of the same gift take up one place in the list.
bool CardLoveUpWindow::isUseItemMax() const {
  return std::ssize(m_useiteminfo_list) >= Const::CARD_LOVE_UP_USE_ITEM_MAX;
}

void CardLoveUpWindow::onCancel() {
  if (m_step == STEP::NONE) Close();
}

// While a love-up is on show the key does nothing: closing then would leave its wall up for good.
// An open window takes the key either way, so that it reaches nothing behind.
bool CardLoveUpWindow::NotifyBack() {
  if (!isOpen()) return false;
  onCancel();
  return true;
}

// Tests for an empty choice first, then for gold, and only then asks. Nothing is sent before the
// player confirms, and the card and the list are read at that moment.
void CardLoveUpWindow::onDecide() {
  if (!isOpen() || m_step != STEP::NONE) return;
  const auto close = &DialogMgr::onErrorDialogClose;
  if (m_useiteminfo_list.empty()) {
    return DialogMgr::Instance()->openErrorDialog(text(kWindowTexts, 10), close);
  }
  const int32_t total = getTotalMoney();
  if (gold() < total) return DialogMgr::Instance()->openErrorDialog(text(kPriceTexts, 1), close);
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::format(StrTable::COMMON, 0, 13),
      StrTable::format(StrTable::CARD_INFO, kPriceTexts, 0, total),
      StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10),
      bind(this, [this] { cardMgr().CardLoveUpSend(m_card_info->uniqid, m_useiteminfo_list); }), {},
      {}, {}, true, kDialogLayer);
}

// Counts up from the old percentage to the one computed at the last selection, so emptying the use
// list first does not disturb the animation. The wall raised here stays until `finishLoveUp` or
// `closeAtLoveMax` clears it.
void CardLoveUpWindow::onCardLoveUp(const Ptr<proto::CardLoveUpReceiveData>& data) {
  m_useiteminfo_list.clear();
  m_item_list->updateItems();
  m_love_set->object()->setActive(true);
  m_after_love_set->object()->setActive(false);
  m_love_set->setCountUp(m_love_per, m_after_love_per);
  if (data && m_lovemax_direct) {
    m_lovemax_direct->SetHonorIDs(
        HonorMgr::GetHonorNewHonorIDs(data->result_card.rewards, true, false));
  }
  ScreenEffectMgr::Instance()->createWall();
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance()) {
    missions->ShowProgressMissionMessage();
  }
  m_step = STEP::LOVE_UP;
}

// The effect of the level before goes, so that one plays at a time.
void CardLoveUpWindow::playSkillLvUpEffect() {
  destroy(std::exchange(m_skillLvUpEffect, {}));
  m_skillLvUpEffect = EffectMgr::Instance()->create2D(kSkillLvUpEffect, m_skill_up_fx_link);
}

// Back to choosing, with the new love and gold.
void CardLoveUpWindow::finishLoveUp() {
  set(m_card_info);
  // `set` has emptied the gift list, so it must be filled again before the player can choose.
  updateItemList();
  ScreenEffectMgr::Instance()->clearCreateWall();
}

void CardLoveUpWindow::startLoveMax() {
  // The presentation must stay up after playing: `onFrame` waits for its end, and `closeAtLoveMax`
  // closes it.
  m_lovemax_direct->mp_is_autoclose = false;
  m_lovemax_direct->object()->setActive(true);
  m_lovemax_direct->play();
  m_step = STEP::LOVE_MAX;
}

// Leaves the clean-up to the callback, so the wall stays up and the presentation stays visible
// until this window has closed. The callback is added before `Close` so that it cannot be missed.
void CardLoveUpWindow::closeAtLoveMax() {
  postCloseCallback += bind(this, [this] {
    if (m_lovemax_direct) m_lovemax_direct->close();
    if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance()) info->onCardLoveUpMax();
    ScreenEffectMgr::Instance()->clearCreateWall();
  });
  Close();
  // No case in `onFrame` handles this step, and `onCancel` and the gift handlers act only in
  // `NONE`, so nothing more happens while the window closes.
  m_step = STEP::END;
}

// Drives the steps after a reply: `LOVE_UP` runs the gauge, `WAIT` holds for a touch, and
// `LOVE_MAX` waits for the presentation. `NONE` and `END` do nothing here.
void CardLoveUpWindow::onFrame() {
  CmnWindowBase::onFrame();
  switch (m_step) {
    case STEP::LOVE_UP: {
      if (m_love_set->isAnimEnd()) {
        if (m_touch_screen) m_touch_screen->show();
        m_step = STEP::WAIT;
      }
      // Follows the moving gauge, so that a level is noticed on the frame its rate is reached.
      // With level 1 and a `love_rate` of 40 at index 1, the message and the effect come on the
      // first frame that reads 40 or more.
      m_love_per = m_love_set->getLovePer();
      const auto& levels = SupportSkillLvupDataContainer::Instance()->datacontainer();
      if (m_love_per <= 100 && m_support_skill_lv < std::ssize(levels) &&
          m_love_per >= levels.at(m_support_skill_lv).love_rate) {
        onUpdateSkillLvUpMessage();
        playSkillLvUpEffect();
      }
      // The step is tested again because the animation may have ended earlier in this same frame.
      if (m_step == STEP::LOVE_UP && inputMgr().isClick()) m_love_set->skip();
      break;
    }
    case STEP::WAIT:
      // The prompt takes the touch as the finger goes down; the window goes on as it lifts.
      if ((m_touch_screen && m_touch_screen->is_touch_screen()) || !inputMgr().isRelease()) break;
      if (m_after_love_per >= 100) {
        // Given the card before `isValid` is asked, so that the answer concerns this card.
        if (m_lovemax_direct) m_lovemax_direct->initialize(m_card_info);
        if (m_lovemax_direct && m_lovemax_direct->isValid()) {
          startLoveMax();
        } else {
          // Without its presentation the card still is at its limit: choosing again would only
          // offer gifts it can no longer take.
          closeAtLoveMax();
        }
        break;
      }
      finishLoveUp();
      break;
    case STEP::LOVE_MAX:
      if (!m_lovemax_direct || !m_lovemax_direct->isPlayEnd()) break;
      closeAtLoveMax();
      break;
    default: break;
  }
}

// Gives null when the window is gone or the list has become shorter than this row's index; the
// users of the entry test for that.
Ptr<CardLoveUpWindow::ListItemData> CardLoveUpListItem::entry() const {
  const Ref<CardLoveUpWindow> window = CardLoveUpWindow::Instance();
  if (!window || m_index < 0 || m_index >= std::ssize(window->itemdata_list())) return nullptr;
  return window->itemdata_list().at(m_index);
}

// When the gauge is full or the kinds are used up, only rows already chosen stay selectable, so
// that the player can still take gifts back.
bool CardLoveUpListItem::isSelectable(const Ptr<CardLoveUpWindow::ListItemData>& entry) {
  const Ref<CardLoveUpWindow> window = CardLoveUpWindow::Instance();
  if (!entry || !window) return false;
  if (window->isAfterLoveMax() || window->isUseItemMax()) return entry->use_num > 0;
  return true;
}

bool CardLoveUpListItem::updateItem() {
  const Ptr<CardLoveUpWindow::ListItemData> data = entry();
  if (!data) return false;
  if (m_item_icon) {
    m_item_icon->setDataFromID(data->item_info->itemid);
    m_item_icon->setNum(data->item_info->num);
  } else {
    makeItemIcon();
  }
  m_select_obj->setActive(data->use_num != 0);
  if (data->use_num != 0) m_select_lbl->set_text(std::to_string(data->use_num));
  // Kept for the click and the hold, which do not test again. It stays current because each change
  // of the selection updates all the items.
  m_is_selectable = isSelectable(data);
  if (m_colorchange) {
    // The badge may have come or gone since the tint listed what it colours.
    m_colorchange->updateWidgetList(true, false);
    m_colorchange->color = m_is_selectable ? ENABLE_COLOR : DISABLE_COLOR;
  }
  // The icon's picture keeps a tint of its own, which the row's does not reach.
  if (m_item_icon) m_item_icon->setColorGray(!m_is_selectable);
  return DynamicListItem::updateItem();
}

// The icon comes once for the row and is filled from the entry shown when it arrives.
void CardLoveUpListItem::makeItemIcon() {
  UIMgr::create<common::ItemIcon10_00>(
      kItemIconTemplate, m_link_item,
      bind(this,
           [this](Ref<common::ItemIcon10_00> icon) {
             // Stored before `update` runs, since `updateItem` would ask for another icon if it
             // still found none.
             m_item_icon = icon;
             m_item_icon->initialize(1, 0);
             m_item_icon->setNumType(common::ItemIcon10_00::NUM_TYPE::COMMON);
             update();
           }),
      this);
}

void CardLoveUpListItem::onDestroyed() {
  if (m_item_icon) destroy(m_item_icon->object());
  DynamicListItem::onDestroyed();
}

// Letting go after a hold also arrives as a click. A nonzero run count marks that case, and the
// click is swallowed so that it does not add one more gift or wrap the count to 0.
void CardLoveUpListItem::notifyClick(bool hit) {
  if (!hit) return;
  if (m_drag_exec_count != 0) {
    m_drag_exec_count = 0;
    return;
  }
  const Ref<CardLoveUpWindow> window = CardLoveUpWindow::Instance();
  if (window && m_is_selectable) window->onClickUseItem(entry());
}

void CardLoveUpListItem::notifyMouseOver() {
  m_is_over = true;
  pressPos = inputMgr().getLastPos();
}

// An interval of 0 lets the first gift come on the first frame that counts as a drag, without a
// further wait.
void CardLoveUpListItem::notifyPress(bool hit) {
  if (!hit) return;
  m_is_press = true;
  m_interval_time = 0;
  m_drag_exec_count = 0;
}

// Ends the hold once the finger has moved too far, so that scrolling the list does not use gifts.
// The frame of the push itself is not judged.
void CardLoveUpListItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  if (!m_is_over || inputMgr().isPush()) return;
  const Vec3 moved = inputMgr().getLastPos() - pressPos;
  if (glm::dot(moved, moved) >= kHoldSlip) m_is_over = m_is_press = false;
}

void CardLoveUpListItem::onFrame() {
  DynamicListItem::onFrame();
  // Nothing comes until the press has lasted long enough to be a hold.
  if (!m_is_over || !m_is_press || !inputMgr().isDrag()) return;
  m_interval_time -= Time::delta();
  if (m_interval_time > 0) return;
  const Ref<CardLoveUpWindow> window = CardLoveUpWindow::Instance();
  if (window && m_is_selectable) {
    // The first runs add one gift each and later ones ten: with a border of 5, six runs ask for 5
    // + 10 = 15 gifts.
    window->onDragUseItem(entry(), m_drag_exec_count < DRAG_EXEC_COUNT_BORDER ? 1 : 10);
  }
  m_interval_time = INTERVAL_TIME;
  ++m_drag_exec_count;
}

}  // namespace ui::cardinfo
