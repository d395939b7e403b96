/*
 * Sorts the hints on where a card can be had into rows, shows a button or a note for each hint,
 * and leads the player to the scene that a tapped hint names. The side button has the window made
 * once and then opens it; the window gathers hints in a map by group key and fills its list from
 * it. A row fetches its hints from that map by index and hands them to one of its two button
 * lists, whose growth comes back as the row's height. The list needs those heights before it can
 * place rows or set its scroll range.
 */
#include "collection/cardinfo/how_to_get_card_window.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/input/box_collider.h"
#include "engine/input/pointer.h"
#include "fusion/evolution/evo_fusion.h"
#include "gacha/gacha.h"
#include "quest/stage/stage_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/param.h"
#include "shop/exchange/card_exchange.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace ui::cardinfo {

REGISTER_COMPONENT(CardInfoHowToGetCardButtonListItem);
REGISTER_COMPONENT(CardInfoHowToGetCardWindow);
REGISTER_COMPONENT(CardInfoHowToGetCardButtonList);
REGISTER_COMPONENT(CardInfoHowToGetCardListItem);
REGISTER_COMPONENT(CardInfoHowToGetCardList);
REGISTER_COMPONENT(CardInfoHowToGetCardBtn);

namespace {

using enum HOW_TO_GET_CARD_TYPE;

constexpr int32_t kLockedSub = 11;
constexpr int32_t kTowerImpossibleText = 6;
constexpr int32_t kNoteSub = 30;
constexpr int32_t kRaritySub = 50;
constexpr int32_t kLimitSub = 51;

std::string cardInfoText(int32_t sub, int32_t id) {
  return StrTable::format(StrTable::CARD_INFO, sub, id);
}

// Requires all the features at once: the gacha jump, for instance, is refused while either of its
// two features is still locked.
bool allUnlocked(std::initializer_list<FEATURE_TYPE> features) {
  return std::ranges::all_of(features, [](FEATURE_TYPE f) { return gameMgr().isUnlockFeature(f); });
}

// Leaving the evolution scene would otherwise forget the id that the jump hands on.
void keepHowToInfoId() {
  if (!sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION)) return;
  if (const Ref<EvoFusion> evolution = EvoFusion::Instance()) evolution->SetHowToInfoIDReset(false);
}

// Jumps are forced unless the caller says otherwise; of the jumps here, only the mission one
// passes false.
void changeTo(SCENE_ID scene, int32_t page_id = 0, int64_t page_data = 0, bool is_force = true) {
  sceneMgr().setNextSceneID(
      scene, {.page_id = page_id, .page_data = page_data, .is_force_change = is_force});
}

// Three ways on, by subtype: the tower has an unlock check of its own besides the team battle ones
// made in jumpTo, a stage must first be fetched by a request, and the rest go straight to the team
// start scene.
void jumpToTeamBattle(const proto::HowToGetCard& hint) {
  using enum HOW_TO_GET_CARD_SUB_TYPE;
  keepHowToInfoId();
  if (hint.subtype == TOWER) {
    if (!gameMgr().isUnlockFeature(FEATURE_TYPE::TOWER))
      return CardInfoHowToGetCardButtonListItem::OpenErrDialog();
    gameMgr().towerid = hint.contentid;
    return changeTo(SCENE_TOWER_QUEST_ENTRY);
  }
  if (hint.subtype == STAGE || hint.subtype == ALCHEMIST) {
    const Ref<StageMgr> stage = StageMgr::Instance();
    // The return parameter is set before the request goes out, so it is in place by the time the
    // reply changes the scene.
    stage->SetReturnParam(hint.contentid);
    stage->StageQuestShowSend(false, [](const proto::CommonReceiveData& cmndata) {
      // The scene changes only on result code 0. On any other code the stage manager is deleted
      // and an error is opened, and the player stays in the current scene.
      if (cmndata.res_code == 0) return changeTo(SCENE_STAGE_START);
      StageMgr::delete_();
      gameMgr().OpenHowToGetError(TEAMBATTLE);
    });
    return;
  }
  gameMgr().how_to_info_id = hint.contentid;
  changeTo(SCENE_TEAM_START_ONE, hint.contentid);
}

// Each case checks the unlocks first, so a locked feature leaves the shared ids and the scene as
// they were. Where the target scene may already be the current one, the case acts on it in place
// and returns instead of loading it again. Types without a case do nothing.
void jumpTo(const proto::HowToGetCard& hint) {
  switch (hint.type) {
    case NORMAL_EVOLUTION:
    case GOD_EVOLUTION:
    case KNIGHT_EVOLUTION:
    case LIMIT_EVOLUTION:
      if (!allUnlocked({FEATURE_TYPE::CARD_EVOLUTION}))
        return CardInfoHowToGetCardButtonListItem::OpenErrDialog();
      // Stored ahead of the scene check, so that the id is in place both for the open evolution
      // scene and for one that is about to load.
      gameMgr().how_to_info_id = hint.contentid;
      if (sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION)) {
        if (const Ref<EvoFusion> evolution = EvoFusion::Instance())
          evolution->OpenHowToGetCardInventory();
        return;
      }
      // Needs no keepHowToInfoId: this line is reached only outside the evolution scene, where
      // that call would return at once.
      return changeTo(SCENE_CARDEVOFUSION);
    case GACHA:
      if (!allUnlocked({FEATURE_TYPE::GACHA_FRIEND, FEATURE_TYPE::GACHA_BUY}))
        return CardInfoHowToGetCardButtonListItem::OpenErrDialog();
      if (sceneMgr().isNowSceneID(SCENE_GACHA)) {
        if (const Ref<Gacha> gacha = Gacha::Instance()) gacha->MoveGachaID(hint.contentid);
        return;
      }
      keepHowToInfoId();
      return changeTo(SCENE_GACHA, hint.contentid);
    case TRADE_SHOP:
      if (!allUnlocked({FEATURE_TYPE::SHOP}))
        return CardInfoHowToGetCardButtonListItem::OpenErrDialog();
      gameMgr().how_to_info_id = hint.contentid;
      if (sceneMgr().isNowSceneID(SCENE_CARD_EXCHANGE)) {
        if (const Ref<CardExchange> exchange = CardExchange::Instance()) exchange->OpenProduct();
        return;
      }
      keepHowToInfoId();
      return changeTo(SCENE_CARD_EXCHANGE);
    case MISSION:
      if (!allUnlocked({FEATURE_TYPE::MISSION}))
        return CardInfoHowToGetCardButtonListItem::OpenErrDialog();
      keepHowToInfoId();
      return changeTo(SCENE_MISSION, 0, Utility::Param::Make(1, hint.contentid), false);
    case TEAMBATTLE:
      if (!allUnlocked({FEATURE_TYPE::TEAMBATTLE_EVENT, FEATURE_TYPE::TEAMBATTLE_SOLO}))
        return CardInfoHowToGetCardButtonListItem::OpenErrDialog();
      return jumpToTeamBattle(hint);
    default: return;
  }
}

}  // namespace

// Hints with equal keys share a row, and the map's order makes the keys the order of the rows. The
// evolution types listed first merge under 1, and HAVE takes -1 to stand above them. The alchemist
// types join row 1 for a clear deck, but keep a row for each type when a single card is opened.
int32_t howToGetGroupKey(HOW_TO_GET_CARD_TYPE type, OPEN_TYPE open_type) {
  switch (type) {
    case HAVE_NORMAL_EVOLUTION:
    case HAVE_GOD_EVOLUTION:
    case HAVE_KNIGHT_EVOLUTION:
    case NORMAL_EVOLUTION:
    case GOD_EVOLUTION:
    case KNIGHT_EVOLUTION:
    case HAVE_LIMIT_EVOLUTION:
    case LIMIT_EVOLUTION: return 1;
    case HAVE: return -1;
    case HAVE_ALCHEMIST_EVOLUTION:
    case ALCHEMIST_EVOLUTION: return open_type == OPEN_TYPE::CLEAR_DECK_OPEN ? 1 : toInt(type);
    default: return toInt(type);
  }
}

bool isEvolutionLayout(HOW_TO_GET_CARD_TYPE type) {
  // Works on the enum's numbers, so renumbering HOW_TO_GET_CARD_TYPE changes the layouts without a
  // compile error. For example, 6 and 11 give the evolution layout, while 7 to 10 and 14 give the
  // other.
  const int32_t t = toInt(type);
  return (t >= 0 && t <= 6) || t == 11 || t == 12 || t == 13;
}

std::string_view howToHeadingSprite(HOW_TO_GET_CARD_TYPE type) {
  switch (type) {
    case GACHA: return "CardInfo_PopFont00";
    case TRADE_SHOP: return "CardInfo_PopFont01";
    case MISSION: return "CardInfo_PopFont03";
    case TEAMBATTLE: return "CardInfo_PopFont02";
    default: return {};
  }
}

// ---- One hint

bool CardInfoHowToGetCardButtonListItem::UpdateItem(const proto::HowToGetCard& hint) {
  // Must come before SetText, which reads the subtype from this copy; OnJumpButton later uses it
  // as the target of the jump.
  howToGetCardInfo = hint;
  if (!parentWindow) parentWindow = object()->getComponentInParents<CardInfoHowToGetCardWindow>();
  const std::string note = cardInfoText(kNoteSub, toInt(hint.type));
  switch (hint.type) {
    case NORMAL_EVOLUTION:
    case GOD_EVOLUTION:
    case KNIGHT_EVOLUTION:
    case LIMIT_EVOLUTION: {
      // The form that evolves into the card: its rarity, and its limit breaks.
      std::string text;
      // Without a master row for the card the text stays empty and only the note is shown. With a
      // limit_count of 2 the limit text stands between rarity and note; with 0 it is left out.
      if (const auto row = CardDataContainer::Instance()->getCardCsvData(hint.contentid)) {
        text = cardInfoText(kRaritySub, row->rarity);
        if (row->limit_count > 0) text += cardInfoText(kLimitSub, row->limit_count);
      }
      buttonObj->setActive(true);
      SetText(text + note);
      break;
    }
    case GACHA:
    case TRADE_SHOP:
    case MISSION:
    case TEAMBATTLE:
      buttonObj->setActive(true);
      SetText(hint.text);
      // Such a hint still shows its text, but with the collider off the ray cast by findItem
      // cannot hit it, so a tap does not jump.
      btnCollider->set_enabled(hint.subtype != HOW_TO_GET_CARD_SUB_TYPE::TOWER_IMPOSSIBLE);
      break;
    default:
      // A note leads nowhere: a tap on it must not close the windows.
      buttonObj->setActive(false);
      btnCollider->set_enabled(false);
      cannotGetText->object()->setActive(true);
      cannotGetText->set_text(note);
      break;
  }
  return true;
}

void CardInfoHowToGetCardButtonListItem::SetText(std::string_view text) {
  cannotGetText->object()->setActive(false);
  std::string shown(text);
  if (howToGetCardInfo.subtype == HOW_TO_GET_CARD_SUB_TYPE::TOWER_IMPOSSIBLE)
    shown = StrTable::format(StrTable::CARD_INFO, 0, kTowerImpossibleText, shown);
  getLocationName->set_text(shown);
  const Ref<SceneObject> parent = getLocationName->object()->parent();
  // Back to full size first, so that the text is measured unshrunk and an earlier, longer text
  // leaves no scale behind.
  parent->set_localScale({1, 1, 1});
  // Shrinks in tenths until the width is below textMaxWidht. A text 800 wide is measured as 800,
  // 720 and 640, all too wide for 580, and stops at scale 0.7 with 560. The parent's scale must be
  // set in each pass, because GetLabelWidth reads it back.
  for (int32_t step = 9; step >= 0 && GetLabelWidth(shown) >= textMaxWidht; --step) {
    const float scale = static_cast<float>(step) / 10;
    parent->set_localScale({scale, scale, 1});
  }
}

float CardInfoHowToGetCardButtonListItem::GetLabelWidth(std::string_view text) const {
  // A label's scale is its font size, which the printed width holds already; the parent's scale
  // is the one that fits it.
  return getLocationName->printedWidthOf(text) *
         std::abs(getLocationName->object()->parent()->localScale().x);
}

void CardInfoHowToGetCardButtonListItem::notifyClick(bool clicked) {
  if (clicked) OnJumpButton();
}

// Both windows are closed before the jump is tried, so they close even when the jump ends in the
// locked-feature dialog.
void CardInfoHowToGetCardButtonListItem::OnJumpButton() {
  if (parentWindow) parentWindow->Close();
  if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance()) info->close();
  jumpTo(howToGetCardInfo);
}

// Static because the jump functions above call it without having a list item at hand.
void CardInfoHowToGetCardButtonListItem::OpenErrDialog() {
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::getString(StrTable::MENU, kLockedSub, 0),
                                                ERROR_DIALOG_CB::CLOSE);
  Sound::onShotSE(Sound::SE_ID::BUTTON_ERROR, 1.0f);
}

// ---- The buttons of a row

void CardInfoHowToGetCardButtonList::Init() {
  // Runs once per list. Later the frame may already have grown and the heading may have been
  // replaced, so reading them again would take changed values for the template's.
  if (std::exchange(is_init, true)) return;
  button_base_pos = baseBtn->localPosition();
  if (evoTypeFrameObj) baseScale = evoTypeFrameObj->object()->localScale();
  m_base_heading = howToTypeSprite->spriteName();
  // The template button is only a source for copies; addButtonItem turns each copy on itself.
  baseBtn->setActive(false);
}

float CardInfoHowToGetCardButtonList::baseSizeY() const {
  if (!evoTypeFrameObj) return 0;
  // Before Init the frame still has its template scale and can be read directly; afterwards only
  // the saved scale is free of growth. A row asks for this on its first update, before either list
  // is initialised.
  return is_init ? baseScale.y : evoTypeFrameObj->object()->localScale().y;
}

void CardInfoHowToGetCardButtonList::ClearButtonItem() {
  for (const Ref<CardInfoHowToGetCardButtonListItem>& button : m_btn_list) {
    if (button) destroy(button->object());
  }
  m_btn_list.clear();
}

void CardInfoHowToGetCardButtonList::SetHowToGetCardInfo(const HowToGetCardGetTypeInfo& row) {
  Init();
  ClearButtonItem();
  // An empty row still goes through CalcLength, which brings the frame and the row back to their
  // base height.
  if (row.getCardTypeList.empty()) return CalcLength();
  const HOW_TO_GET_CARD_TYPE first = row.getCardTypeList.front().type;
  // A row of no kind of its own takes the layout's heading, not the one of the row that it
  // showed before.
  const std::string_view sprite = howToHeadingSprite(first);
  howToTypeSprite->set_spriteName(sprite.empty() ? std::string_view(m_base_heading) : sprite);
  for (const proto::HowToGetCard& hint : row.getCardTypeList) addButtonItem(hint);
  CalcLength();
}

void CardInfoHowToGetCardButtonList::addButtonItem(const proto::HowToGetCard& hint) {
  // The copy hangs under the row, not under this list, so parentItem must have been set by the
  // row's first update.
  const Ref<SceneObject> copy = instantiate(baseBtn, parentItem->object());
  copy->set_localPosition(baseBtn->localPosition());
  copy->set_localScale(baseBtn->localScale());
  copy->setActive(true);
  const Ref<CardInfoHowToGetCardButtonListItem> button =
      copy->getComponent<CardInfoHowToGetCardButtonListItem>();
  button->index = static_cast<int32_t>(m_btn_list.size());
  button->UpdateItem(hint);
  m_btn_list.push_back(button);
}

void CardInfoHowToGetCardButtonList::CalcLength() {
  // The buttons are children of the row, so the list's own offset within the row is added to the
  // template's position. Each button sits spaceButton lower than the one before: the third is 160
  // below the first.
  const Vec3 at = object()->localPosition();
  for (size_t i = 0; i < m_btn_list.size(); ++i) {
    m_btn_list[i]->object()->set_localPosition(
        {button_base_pos.x + at.x,
         button_base_pos.y + at.y - static_cast<float>(spaceButton) * static_cast<float>(i), -5});
  }
  // The template has room for one button, so only further ones add height: one gives 0, three give
  // 160. The max keeps an empty list from wrapping the unsigned size below zero.
  const float growth = static_cast<float>(spaceButton) *
                       static_cast<float>(std::max<size_t>(m_btn_list.size(), 1) - 1);
  if (evoTypeFrameObj) {
    // The growth is added to the saved scale and not to the current one, so repeated calls do not
    // pile up.
    evoTypeFrameObj->object()->set_localScale({baseScale.x, baseScale.y + growth, baseScale.z});
  }
  parentItem->CalcLength(growth);
}

// ---- A row

bool CardInfoHowToGetCardListItem::updateItem() {
  // Taken on the first update, while both frames and the row still have their template sizes. The
  // lists also need their parent item before they make buttons or report growth.
  if (!std::exchange(is_init, true)) {
    diffSizeY = std::abs(getTypeList->baseSizeY() - evoTypeList->baseSizeY());
    listItemSizeY = m_size.y;
    evoTypeList->set_parentItem(this);
    getTypeList->set_parentItem(this);
  }
  if (!parentWindow) parentWindow = getComponentInParents<CardInfoHowToGetCardWindow>();
  typeInfo = parentWindow ? parentWindow->GetHowToGetCardGetTypeInfoToIndex(m_index) : std::nullopt;
  if (!typeInfo || typeInfo->getCardTypeList.empty()) return false;
  // Both layouts are cleared, because a row that is used again may switch from one to the other.
  evoTypeList->ClearButtonItem();
  getTypeList->ClearButtonItem();
  const bool is_evolution = isEvolutionLayout(typeInfo->getCardTypeList.front().type);
  // The layout has to be switched before the list is filled: filling ends in CalcLength of this
  // row, which reads from evoTypeObj's active state whether to subtract diffSizeY.
  evoTypeObj->setActive(is_evolution);
  getTypeObj->setActive(!is_evolution);
  (is_evolution ? evoTypeList : getTypeList)->SetHowToGetCardInfo(*typeInfo);
  return true;
}

void CardInfoHowToGetCardListItem::CalcLength(float add) {
  // With a template height of 200, a diffSizeY of 40 and three buttons (160 more), the row is 360
  // high in the acquisition layout and 320 in the evolution layout.
  const float height = listItemSizeY + add - (isEvolutionLayoutOn() ? diffSizeY : 0);
  set_size({m_size.x, height});
  // The touch height follows the drawn height, so that the added buttons lie within it.
  set_hit_size({m_hit_size.x, height});
}

std::optional<proto::HowToGetCard>
CardInfoHowToGetCardListItem::GetHowToGetCardGetButtonInfoToIndex(int32_t index) const {
  if (!typeInfo || index < 0 || index >= std::ssize(typeInfo->getCardTypeList)) return std::nullopt;
  return typeInfo->getCardTypeList[static_cast<size_t>(index)];
}

// ---- The rows

// Every row is made, in one column, and kept while the count allows.
void CardInfoHowToGetCardList::createShowItem() {
  m_item_count_x = 1;
  m_item_show_count_x = 1;
  m_item_show_count_y = m_item_show_count = m_item_count;
  // A new row's index is its place in m_items, which is also the index by which it asks the window
  // for its group. Surplus rows are taken off the end below, so the indexes left still run from 0
  // without gaps.
  while (std::ssize(m_items) < m_item_count) {
    const Ref<SceneObject> copy = cloneItem(m_org_item);
    copy->getComponent<CardInfoHowToGetCardListItem>()->set_index(std::ssize(m_items));
    m_items.push_back(copy->getComponent<CardInfoHowToGetCardListItem>());
  }
  while (std::ssize(m_items) > m_item_count) {
    discardItem(m_items.back());
    m_items.pop_back();
  }
}

std::vector<Ref<CardInfoHowToGetCardListItem>> CardInfoHowToGetCardList::rows() const {
  std::vector<Ref<CardInfoHowToGetCardListItem>> shown;
  // The cast relies on createShowItem, which puts only rows of this class into m_items.
  for (const Ref<common::CtrlClipItem>& item : m_items)
    shown.push_back(static_cast<CardInfoHowToGetCardListItem*>(item.get()));
  return shown;
}

void CardInfoHowToGetCardList::applyScroll() {
  if (!m_is_load_atlas) return;
  updateScrollBar();
  Vec3 at = Vec3(m_patting + m_base_pos, 0) + getListScrollPos();
  // Rows differ in height, so each position builds on the one before: after rows of 200 and 360
  // the third starts 560 below the first.
  for (const Ref<common::CtrlClipItem>& row : m_items) {
    row->set_pos(at);
    row->object()->setActive(true);
    row->notifyScroll();
    at.y -= row->size().y;
  }
}

void CardInfoHowToGetCardList::calcLength() {
  if (!m_org_item) return;
  // Starts from the extent of an even grid; the vertical range is then replaced by the sum of the
  // real row heights.
  setExtent(measureGrid());
  if (m_items.empty()) return;
  float rows = 0;
  for (const Ref<common::CtrlClipItem>& row : m_items) rows += row->size().y;
  // One margin is taken off the sum, and the padding, negative when it points down, is added for
  // both ends. Rows of 200 and 360 with a margin of 10 and a padding of -20 give 560 - 10 + 40 =
  // 590.
  m_range.y = m_item_range.y = rows - m_margin.y + 2 * -m_patting.y;
  // What can be scrolled is the part beyond the view: a range of 590 in a view of 400 leaves 190,
  // and in a view of 700 it leaves 0 instead of a negative length.
  m_length = glm::max(m_range, m_size) - m_size;
  fitScrollBar(m_range, m_size);
}

void CardInfoHowToGetCardList::onClick() {
  // The tap is dropped only if the finger has left the click area and isScroll() holds as well;
  // either one alone still lets it through.
  if (!inputMgr().isInClickRect(0) && isScroll()) return;
  // The hint is looked up where the finger went down, not where it was lifted.
  const Vec3 down = inputMgr().getOrgPosForFingerID(Pointer::currentFingerId(), true);
  const Ref<CardInfoHowToGetCardButtonListItem> found = findItem(Vec2(down));
  if (!found) return;
  found->OnJumpButton();
  for (const Ref<CardInfoHowToGetCardListItem>& row : rows()) {
    if (row) row->notifyClick(false);
  }
}

// The hint on or above what a ray through the point hits first. The list's own touch area, in
// front of its rows, is out of the way while the ray is cast.
Ref<CardInfoHowToGetCardButtonListItem> CardInfoHowToGetCardList::findItem(Vec2 pos) {
  if (m_items.empty()) return nullptr;
  const Ref<BoxCollider> own = boxcollider();
  const bool was_enabled = own && own->enabled();
  if (own) own->set_enabled(false);
  const Ref<BoxCollider> hit = Pointer::raycast(pos);
  // Puts back the earlier state and not simply true, so a collider that was off before stays off.
  if (own) own->set_enabled(was_enabled);
  return hit ? hit->object()->getComponentInParents<CardInfoHowToGetCardButtonListItem>() : nullptr;
}

// ---- The window

void CardInfoHowToGetCardWindow::onCreate() {
  CmnWindowBase::onCreate();
  object()->setActive(false);
}

// Adds to the rows already there, and the first hint of a group creates its row. Callers clear the
// map first when they start a new card.
void CardInfoHowToGetCardWindow::addHints(const std::vector<proto::HowToGetCard>& hints,
                                          OPEN_TYPE open_type) {
  for (const proto::HowToGetCard& hint : hints)
    howToGetCardInfoList[howToGetGroupKey(hint.type, open_type)].getCardTypeList.push_back(hint);
}

std::optional<HowToGetCardGetTypeInfo> CardInfoHowToGetCardWindow::GetHowToGetCardGetTypeInfo(
    int32_t key) const {
  const auto found = howToGetCardInfoList.find(key);
  if (found == howToGetCardInfoList.end()) return std::nullopt;
  return found->second;
}

// Counts rows in ascending key order: with keys -1, 1 and 8, index 1 is the row of key 1. The
// result is a copy, so a row keeps its hints even after the map is cleared.
std::optional<HowToGetCardGetTypeInfo>
CardInfoHowToGetCardWindow::GetHowToGetCardGetTypeInfoToIndex(int32_t index) const {
  if (index < 0 || index >= rowCount()) return std::nullopt;
  return std::next(howToGetCardInfoList.begin(), index)->second;
}

void CardInfoHowToGetCardWindow::OpenSingleCard() {
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  if (!info) return;
  const int32_t card_id = info->card_id();
  howToGetCardInfoList.clear();
  cardMgr().SendHowToGetCard(card_id, bind(this, [this, card_id] {
                               const auto& list = cardMgr().m_how_to_get_card_list_data;
                               // The reply is used only if it is about the card that was asked
                               // for. Otherwise no hints are added and the window opens without
                               // rows.
                               if (list && list->cardid == card_id)
                                 addHints(list->get_cards, OPEN_TYPE::SINGLE_OPEN);
                               fill();
                             }));
}

void CardInfoHowToGetCardWindow::OpenClearDeck() {
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  if (!info || !info->card_info()) return;
  howToGetCardInfoList.clear();
  // The hints that came with the decks that beat the boss, for the cards that the player lacks.
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  // These hints are already held by the raid manager, so no request is needed. If it has none for
  // this card, the window still opens, with no rows.
  if (raids && raids->mp_notHaveCardList) {
    const int32_t card_id = info->card_info()->cardid;
    for (const proto::HowToGetCardList& list : *raids->mp_notHaveCardList) {
      if (list.cardid == card_id) addHints(list.get_cards, OPEN_TYPE::CLEAR_DECK_OPEN);
    }
  }
  fill();
}

void CardInfoHowToGetCardWindow::fill() {
  // The rows measure their texts, which an inactive window does not lay out.
  object()->setActive(true);
  // The order matters: the count settles how many rows there are, updating them sets their
  // heights, and UpdateList then sums and stacks those heights. Index 0 brings a window that was
  // scrolled before back to its top.
  howToGetList->setItemCount(rowCount());
  howToGetList->updateItems();
  howToGetList->setItemIndex(0, false);
  howToGetList->UpdateList();
  Open();
}

// ---- The side button

void CardInfoHowToGetCardBtn::OpenHowToGetCardWindow() {
  // Three states: a finished window opens at once, one still being made swallows the press, and
  // otherwise creation starts and the window opens on arrival.
  if (howToGetCardWinfow) return OpenWindow();
  if (m_is_creating) return;
  m_is_creating = true;
  UIMgr::create2DAsync("CardInfo_HowtoGet", {Global::ANCHOR::C, Global::LAYER::N_TOP},
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              // Cleared before the null check, so that a failed creation can be
                              // tried again with the next press.
                              m_is_creating = false;
                              if (!obj) return;
                              howToGetCardWinfow = obj->getComponent<CardInfoHowToGetCardWindow>();
                              if (howToGetCardWinfow) OpenWindow();
                            }),
                       this);
}

void CardInfoHowToGetCardBtn::OpenWindow() {
  // The type is read here and not at the press, so a change made while the window was being
  // created decides what it shows.
  if (nowOpenType == OPEN_TYPE::SINGLE_OPEN) {
    howToGetCardWinfow->OpenSingleCard();
  } else {
    howToGetCardWinfow->OpenClearDeck();
  }
}

void CardInfoHowToGetCardBtn::onDestroyed() {
  // The button had the window made and holds it for reuse, so it also destroys it; otherwise the
  // window could outlive the button that opens it.
  if (howToGetCardWinfow) destroy(howToGetCardWinfow->object());
  TComponentSingleton::onDestroyed();
}

}  // namespace ui::cardinfo
