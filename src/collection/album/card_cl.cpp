/*
 * Shows the card album as a scene: it requests the collection's pages, flattens them into one list
 * of entries and lets a paged list draw them slot by slot. A small state value drives the work per
 * frame: the start state waits until data and files are ready, builds the list and slides the
 * parts in, and leaving slides them out before the scene changes. The entry list is the shared
 * centre: filter switches rebuild it, and page items read their slice of it by page index. Slots
 * keep their own copy of an entry, and pass presses on to the list so that a drag that begins on a
 * card still scrolls. Whoever changes a filter must rebuild the list afterwards, or the pages keep
 * the old entries.
 */
#include "collection/album/card_cl.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_list_creator.h"
#include "collection/album/card_cl_jump_window.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_group_filter_window.h"
#include "engine/input/box_collider.h"
#include "engine/io/resources.h"
#include "net/http_mgr.h"
#include "net/reply.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"

using ui::cardcl::CardClCardControl;
using ui::cardcl::CardClCardList;
using ui::cardcl::CardClPageListItem;
using ui::cardinfo::CardInfoWindow;
using ANIMATION = UI_InOut::ANIMATION;

REGISTER_COMPONENT(CardCl);
REGISTER_COMPONENT(CardClCardControl);
REGISTER_COMPONENT(CardClCardList);
REGISTER_COMPONENT(CardClPageListItem);
REGISTER_COMPONENT(ui::cardcl::CardClBackHomeBtn);
REGISTER_COMPONENT(ui::cardcl::CardClPageJumpBtn);
REGISTER_COMPONENT(ui::cardcl::CardClGetOnlyBtn);
REGISTER_COMPONENT(ui::cardcl::CardClGroupFilterBtn);

namespace {

// Padding in entriesOf, rounding in pageCountOf and the start index in updateItem share this
// number, so a page of the data and a page on screen cover the same entries.
constexpr int32_t kPerPage = Const::CARD_COLLECTION_MAX_PER_PAGE;
// The height of the whole card that a slot shows, before it is shrunk to the slot.
constexpr float kCardIconHeight = 460;

}  // namespace

// Flattens the pages first, then narrows the result. With ten slots to a page, pages of 10, 7 and
// 10 cards give 30 entries, of which indexes 17 to 19 are empty and the third page still starts at
// 20.
std::vector<proto::CardCollectionCardInfo> CardCl::entriesOf(
    const proto::CardCollectionShowReceiveData& data, bool is_getonly,
    const card_filtersort::FilterSortConfig& filter) {
  std::vector<proto::CardCollectionCardInfo> list;
  list.reserve(data.pages.size() * kPerPage);
  // A short page keeps its place: its missing slots are empty ones, so that every card stays on
  // the page that the album's page text names.
  for (const proto::CardCollectionPageInfo& page : data.pages) {
    // Cards beyond a full page are cut off here, which also keeps the unsigned subtraction for the
    // padding from wrapping below zero.
    const size_t slots = std::min<size_t>(page.cards.size(), kPerPage);
    list.insert(list.end(), page.cards.begin(), page.cards.begin() + static_cast<ptrdiff_t>(slots));
    list.resize(list.size() + (kPerPage - slots));
  }
  // Without groups the filter is not run at all and the padded list stays as it is. The filter
  // works on indexes into the list, so the fitting entries are copied out by index before the old
  // list is replaced.
  if (!filter.filter_detail.group_id_list.empty()) {
    std::vector<int32_t> indexes(list.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    const card_filtersort::FilterResult result =
        CardListCreator::filter(list, indexes, nullptr, filter.filter_list, filter);
    std::vector<proto::CardCollectionCardInfo> kept;
    kept.reserve(result.fit_list.size());
    for (const int32_t index : result.fit_list) kept.push_back(list.at(static_cast<size_t>(index)));
    list = std::move(kept);
  }
  // Removing entries closes the gaps: later cards move up, and a card's page here may be lower
  // than its page in the full album.
  if (is_getonly) std::erase_if(list, [](const auto& entry) { return !entry.isFound(); });
  return list;
}

// The entries that the album shows, kept in `m_cardinfo_list`; answers their page count.
int32_t CardCl::CreateCardInfoList() {
  // Cleared before the album is looked up, so a missing manager or missing data leaves an empty
  // list and a count of 0 rather than the entries of an earlier build.
  m_cardinfo_list.clear();
  const Ref<CardClMgr> album = CardClMgr::getInstance();
  if (!album || !album->card_collection_data()) return 0;
  m_cardinfo_list = entriesOf(*album->card_collection_data(), m_is_getonly, m_filter_config);
  return pageCountOf(m_cardinfo_list.size());
}

// Reads the ids back from filter_detail after set, so the table is asked about what set has kept
// rather than about the raw argument. Groups may share a filter: filter_config values of 4, 4 and
// 7 give a filter_list of 4 and 7, in the order first met.
card_filtersort::FilterSortConfig CardCl::groupFilterOf(const std::vector<int32_t>& group_ids) {
  card_filtersort::FilterSortConfig config;
  config.filter_detail.set(group_ids);
  const auto& known = config.filter_detail.group_id_list;
  for (const auto& group : CardGroupDataContainer::Instance()->getGroupCsvDatas(known)) {
    if (std::ranges::count(config.filter_list, group->filter_config) == 0) {
      config.filter_list.push_back(group->filter_config);
    }
  }
  return config;
}

// Rounds up, so a started page counts as a whole one: with ten to a page, 0 entries give 0 pages,
// 10 give 1 and 11 give 2.
int32_t CardCl::pageCountOf(size_t entries) {
  return static_cast<int32_t>((entries + kPerPage - 1) / kPerPage);
}

// Adds the scene of the card info window to those of the base class; PostStart places it under the
// same name.
void CardCl::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(CardInfoWindow::kScene);
}

Routine CardCl::PreStart() { co_await nextFrame(); }

Routine CardCl::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", "Bg_CardCl00/Bg_CardCl00");
  placeAddScene(CardInfoWindow::kScene, {0, 0, -50});
  co_await cardMgr().CardCategoryGetSend();
  // The transport that gives the request up says so itself, in a dialog that leads to the title.
  m_is_request_given_up = false;
  // Subscribed before the request goes out, so that giving up at any point of the wait is noticed.
  // The handler is taken off again after the reply, so later requests of other callers no longer
  // touch the flag.
  HttpMgr::Instance()->requests_given_up += bind(this, [this] { m_is_request_given_up = true; });
  CardClMgr::Instance()->CardCollectionShowSend();
  const auto shown = co_await reply(api().onCardCollectionShow);
  HttpMgr::Instance()->requests_given_up.removeAll(this);
  // Without its pages the album waits with nothing to show: say why and go back home, unless the
  // player has been told already.
  if (!shown.cmndata.ok()) {
    if (!m_is_request_given_up && !isErrorShown(shown.cmndata))
      DialogMgr::Instance()->openErrorDialogDefault(shown.cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    // Ends the start here, so the filter request below is not sent after a failed reply.
    co_return;
  }
  // The group filter's trial groups admit the cards that the server names for the album.
  co_await cardMgr().DeckLimitCardFilterSend({});
  co_await nextFrame();
}

// Puts the state of an earlier visit back to its defaults before the page data is read. The order
// matters: clearing after SetGroupFilter would wipe the group that the caller asked for. The same
// page_data value is taken as a group id or a card id, depending on now_page_id.
void CardCl::notifyBeginScene() {
  m_focuscard_id = 0;
  m_is_getonly = false;
  m_is_groupfilter = false;
  m_filter_config.clear();
  if (const auto getonly = ui::cardcl::CardClGetOnlyBtn::Instance()) getonly->setMode(false);
  if (const auto groups = ui::cardcl::CardClGroupFilterBtn::Instance()) groups->setMode(false);
  if (sceneMgr().now_page_id() == toInt(PAGE_DATA_TYPE::FILTER_GROUP_ID))
    SetGroupFilter({static_cast<int32_t>(sceneMgr().page_data())});
  if (sceneMgr().now_page_id() == toInt(PAGE_DATA_TYPE::FOCUS_CARD_ID))
    m_focuscard_id = static_cast<int32_t>(sceneMgr().page_data());
  // The list is not built here, as its data may still be on the way; _UpdateInit builds it once
  // everything is ready.
  m_update_type = UPDATE_TYPE::INIT;
}

// In the state NONE nothing runs, so the labels and marks rest before the scene begins and after
// the way home has been taken.
void CardCl::OnUpdate() {
  switch (m_update_type) {
    case UPDATE_TYPE::INIT: return _UpdateInit();
    case UPDATE_TYPE::ANIM_IN:
    case UPDATE_TYPE::SHOW:
    case UPDATE_TYPE::ANIM_OUT: return _Update();
    default: return;
  }
}

void CardCl::_Update() {
  const Ref<CardClCardList>& list = m_pagelist_grp.list;
  // The index counts from 0 and the label from 1: index 2 of 5 pages reads 3. With no pages the
  // minimum gives 0 or less, which is raised to 1 to agree with the right label.
  m_pagelist_grp.page_num_l_lbl->set_text(
      std::to_string(std::max(std::min(list->item_index() + 1, list->item_count()), 1)));
  const Ref<Animation>& left = m_swipe_grp.swipemark_l;
  const Ref<Animation>& right = m_swipe_grp.swipemark_r;
  const bool has_left = list->item_index() >= 1;
  if (!has_left) {
    left->object()->setActive(false);
  } else if (!left->object()->activeSelf()) {
    // Reached when the mark is still hidden, so the clips restart as it appears and not on every
    // update, which would hold them at their first frame.
    PlaySwipeAnimation(left, right);
  }
  if (list->isScrollEnd()) {
    right->object()->setActive(false);
  } else if (!right->object()->activeSelf()) {
    PlaySwipeAnimation(left, right);
  }
}

void CardCl::PlaySwipeAnimation(const Ref<Animation>& left, const Ref<Animation>& right) {
  for (const Ref<Animation>& mark : {right, left}) {
    mark->stop();
    mark->object()->setActive(true);
    mark->replay(mark->defaultClip());
  }
}

// Called again on every update while the state is INIT; each early return simply means another try
// at the next update.
void CardCl::_UpdateInit() {
  const Ref<CardClMgr> album = CardClMgr::getInstance();
  if (!album || album->is_busy() || !album->card_collection_data()) return;
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  // The patch system may be absent, which counts as nothing to wait for.
  if (fileLoader().isLoading() || (patch && patch->isUpdating())) return;
  UpdatePageList();
  // The focus comes after UpdatePageList, which ends on page 0 and would undo it. The id is then
  // cleared, so the jump happens once per visit.
  if (m_focuscard_id > 0) {
    SetPage(album->GetCardCollectionPage(m_focuscard_id));
    m_focuscard_id = 0;
  }
  // Set before the slide starts: with no part to slide, ChangeInOut runs AnimInEndCallback at
  // once, and setting ANIM_IN afterwards would overwrite SHOW.
  m_update_type = UPDATE_TYPE::ANIM_IN;
  ChangeInOut(ANIMATION::In, bind(this, &CardCl::AnimInEndCallback));
}

// Rebuilds the entries from the current switches, then brings labels, page count and items in line
// with them. It ends on the first page, since a page number from the old list may mean other cards
// in the new one.
void CardCl::UpdatePageList() {
  const int32_t pages = CreateCardInfoList();
  m_pagelist_grp.brank_obj->setActive(pages < 1);
  if (pages < 1) {
    m_pagelist_grp.brank_lbl->set_text(StrTable::format(StrTable::CARD_COLLECTION, 10, 0));
  }
  if (m_pagelist_grp.page_num_r_lbl)
    m_pagelist_grp.page_num_r_lbl->set_text(std::to_string(std::max(pages, 1)));
  // With collected only, every entry is a found one.
  const auto found =
      m_is_getonly ? std::ssize(m_cardinfo_list)
                   : std::ranges::count_if(m_cardinfo_list, [](auto& e) { return e.isFound(); });
  if (m_title_grp.find_num_l_lbl) m_title_grp.find_num_l_lbl->set_text(std::to_string(found));
  if (m_title_grp.find_num_r_lbl)
    m_title_grp.find_num_r_lbl->set_text(std::to_string(m_cardinfo_list.size()));
  if (!m_pagelist_grp.list) return;
  // The count may stay the same while the entries differ, so the items are told to update as well.
  m_pagelist_grp.list->setItemCount(pages, pages, false);
  m_pagelist_grp.list->updateItems();
  SetPage(0);
}

// Counts from 0 and needs the list to be bound.
int32_t CardCl::page() const { return m_pagelist_grp.list->item_index(); }

// Takes a page counted from 0 and pulls it into range: with 5 pages, 7 becomes 4 and -1 becomes 0.
// An empty list must return first, because clamp is undefined when its upper bound, here -1, lies
// below the lower one.
void CardCl::SetPage(int32_t page) {
  const Ref<CardClCardList>& list = m_pagelist_grp.list;
  if (!list || list->item_count() < 1) return;
  list->setItemIndex(std::clamp(page, 0, list->item_count() - 1), false);
}

// The flag flips before the rebuild, because CreateCardInfoList reads it.
void CardCl::OnGetOnly() {
  m_is_getonly = !m_is_getonly;
  if (const auto button = ui::cardcl::CardClGetOnlyBtn::Instance()) button->setMode(m_is_getonly);
  UpdatePageList();
}

// Stores the filter without rebuilding, so notifyBeginScene can use it before the pages have
// arrived; applyGroupFilter adds the rebuild. Just the two group fields are replaced, the rest of
// m_filter_config stays.
void CardCl::SetGroupFilter(const std::vector<int32_t>& group_ids) {
  const card_filtersort::FilterSortConfig groups = groupFilterOf(group_ids);
  m_filter_config.filter_detail = groups.filter_detail;
  m_filter_config.filter_list = groups.filter_list;
  // Judged by the ids that were kept, not by those passed in: if none is kept, the button shows
  // off and the album shows all cards.
  m_is_groupfilter = !m_filter_config.filter_detail.group_id_list.empty();
  if (const auto button = ui::cardcl::CardClGroupFilterBtn::Instance())
    button->setMode(m_is_groupfilter);
}

void CardCl::applyGroupFilter(const std::vector<int32_t>& group_ids) {
  SetGroupFilter(group_ids);
  UpdatePageList();
}

// The wall stands until the window is there, so each press makes one window.
void CardCl::OnGroupFilter() {
  ScreenEffectMgr::Instance()->createWall();
  constexpr std::string_view kTemplate = "CardInve_FilterMenu05";
  UIMgr::create2DAsync(
      kTemplate, {Global::ANCHOR::C, Global::LAYER::N},
      bind(this,
           [this, kTemplate](Ref<SceneObject> obj) {
             // Taken down before the window is checked, so a window that could not be made does
             // not leave the album blocked.
             ScreenEffectMgr::Instance()->clearCreateWall();
             const auto window =
                 UIMgr::componentOf<ui::card::CardGroupFilterWindow>(obj, kTemplate);
             if (!window) return;
             window->setDecideCB(
                 bind(this, [this](std::vector<int32_t> ids) { applyGroupFilter(ids); }));
             window->setCancelCB([](std::vector<int32_t>) {});
             // A window is made for every press: each goes once it has closed.
             window->endedCloseAnimationFunc +=
                 bind(window, [window] { destroy(window->object()); });
             // Opened last, once its callbacks are in place, with the groups now in force as its
             // starting choice.
             window->Open(group_ids());
           }),
      this);
}

// Hands the window the page in view, counted from 0, and a page count of at least 1. The window is
// made on the first press and reused after that.
void CardCl::OnPageJump() {
  const int32_t num = page();
  const int32_t max = std::max(m_pagelist_grp.list->item_count(), 1);
  if (m_jump_window) return m_jump_window->Open(num, max);
  // Without a wall a second press may come while the window is made: it would make another.
  if (std::exchange(m_is_making_jump_window, true)) return;
  // The numbers are captured at the press, so the first opening shows the page that was in view
  // then, even if the pages have moved while the window was made.
  UIMgr::create2DAsync("CardCl_JumpWindow", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [this, num, max](Ref<SceneObject> obj) {
                              // Cleared before the checks below, so that after a failed attempt
                              // the next press can try again.
                              m_is_making_jump_window = false;
                              if (!obj) return;
                              m_jump_window = obj->getComponent<CardClJumpWindow>();
                              if (!m_jump_window) return destroy(obj);
                              m_jump_window->funcOKButton += bind(this, [this] {
                                if (m_jump_window) SetPage(m_jump_window->nowPageNum());
                              });
                              obj->setActive(false);
                              m_jump_window->Open(num, max);
                            }),
                       this);
}

void CardCl::onDestroyed() {
  // The album keeps this window between openings, so it has to take it down when it goes itself.
  if (m_jump_window) destroy(m_jump_window->object());
  SceneBaseBehaviour::onDestroyed();
}

// Starts a slide on the active parts and counts those that accept it; the callback runs once after
// the last of them. Starting a new slide replaces a callback that is still pending.
void CardCl::ChangeInOut(ANIMATION anim, Action callback) {
  m_inout_cb_num = 0;
  m_inout_cb = std::move(callback);
  for (const Ref<UI_InOut>& part : m_inout_list) {
    if (!part->object()->activeSelf()) continue;
    // The count rises after the call returns, so a part must report its end later and not from
    // inside ChangeInOut: at a count of 0 such a report would run the pending callback too early.
    if (part->ChangeInOut(anim, bind(this, &CardCl::InOutEndCallback))) ++m_inout_cb_num;
  }
  // With no part to slide nothing would ever call back; the album goes on at once.
  if (m_inout_cb_num == 0 && m_inout_cb) m_inout_cb.take()();
}

void CardCl::InOutEndCallback() {
  // With three parts sliding the count before each report is 3, 2 and 1, and the third runs the
  // callback. It is taken out of the member before it is called, so it cannot run twice and may
  // itself start a new slide.
  if (m_inout_cb_num-- <= 1 && m_inout_cb) m_inout_cb.take()();
}

// An open card info window gets the back action first; the album leaves when there is none.
void CardCl::notifyBack() {
  if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance(); info && info->isOpen())
    return info->notifyBack();
  OnBackHome();
}

void CardCl::OnBackHome() {
  // Set before the slide for the same reason as in _UpdateInit: without parts, BackHomeCallBack
  // sets NONE straight away and must have the last word.
  m_update_type = UPDATE_TYPE::ANIM_OUT;
  ChangeInOut(ANIMATION::Out, bind(this, &CardCl::BackHomeCallBack));
}

// Runs when the parts have slid out, so the scene change does not cut the animation short.
void CardCl::BackHomeCallBack() {
  m_update_type = UPDATE_TYPE::NONE;
  sceneMgr().setNextSceneID(SCENE_HOME);
}

namespace ui::cardcl {

// Expects a name that ends in its two state digits, since these are cut off and replaced:
// Switch_00 turned on becomes Switch_01, and setting the same state twice changes nothing.
void showSwitchState(Sprite& img, bool is_on) {
  const std::string& name = img.spriteName();
  img.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), is_on ? 1 : 0));
}

// Like the three buttons below, it leaves the work to the album and does nothing when there is
// none.
void CardClBackHomeBtn::onClick() {
  if (const Ref<CardCl> album = CardCl::Instance()) album->OnBackHome();
}

void CardClPageJumpBtn::onClick() {
  if (const Ref<CardCl> album = CardCl::Instance()) album->OnPageJump();
}

void CardClGetOnlyBtn::onClick() {
  if (const Ref<CardCl> album = CardCl::Instance()) album->OnGetOnly();
}

void CardClGroupFilterBtn::onClick() {
  if (const Ref<CardCl> album = CardCl::Instance()) album->OnGroupFilter();
}

// Measures from the page of the last clearing, not from the previous page. Starting at 0, page 1
// clears nothing, page 2 clears and becomes the new mark, page 3 clears nothing, and a jump back
// to 0 clears again.
void CardClCardList::OnChangeItemIndex(int32_t x, int32_t /*y*/) {
  if (std::abs(x - m_prev_clear_idx) < 2) return;
  fileLoader().clearCache(false);
  Resources::unloadUnused();
  m_prev_clear_idx = x;
}

// The flag makes updateTarget and runScroll treat a held slot as a held list, while onPress takes
// the press through the list's own handling.
void CardClCardList::sendPressEvent() {
  m_is_card_press = true;
  onPress();
}

void CardClCardList::sendReleaseEvent() {
  m_is_card_press = false;
  onRelease();
}

// The order decides which rule wins: a list that cannot scroll or whose thumb is held is left
// alone, a finger comes before snapping, and snapping comes before keeping the current target.
void CardClCardList::updateTarget() {
  if (!isScroll() || isThumbHeld()) return;
  // A held list or card ends a turn: the pages stay under the finger, which may not move at all.
  if (m_is_press || m_is_card_press) {
    m_is_move_auto = false;
    return updateTargetPress();
  }
  if (isSnapping()) return snapItem();
  setTarget(m_target, true);
}

// A held list or card stands where the finger has it; otherwise the pages glide to their target.
void CardClCardList::runScroll() {
  if (!m_is_card_press) {
    if (const std::optional<Vec3> step = glideStep()) return setScrollPos(getScrollPos() + *step);
  }
  // Reached for a held slot or when no glide step is left. Landing exactly on the target ends the
  // turn, which lets turnPage accept the buttons again.
  setScrollPos(m_target);
  m_is_move_auto = false;
}

void CardClCardList::turnPage(int32_t step) {
  // The check for an empty list also guards the remainder below against a division by zero.
  if (m_is_move_auto || item_count() < 1) return;
  const int32_t count = item_count();
  // The remainder of a negative number is negative in C++, hence the added count: with 5 pages,
  // going back from 0 gives -1, then 4, and going on from 4 gives 0.
  setItemIndex(((item_index() + step) % count + count) % count, true);
  // With a single page there is nowhere to go, and no glide would ever end the turn.
  m_is_move_auto = !isScrollStop();
}

// Icons arrive asynchronously, so each callback carries its slot number and does not depend on the
// order of arrival. The loop stops at the shorter of the two lists, as the controls are bound from
// outside and the icons have a fixed count.
void CardClPageListItem::onFirstFrame() {
  for (size_t slot = 0; slot < m_cardctrls.size() && slot < m_cardicons.size(); ++slot) {
    UIMgr::create2DAsync(
        kIconTemplate, Placement(m_cardctrls[slot]->object()),
        bind(this, [this, slot](Ref<SceneObject> icon) { onIconCreated(slot, icon); }), this);
  }
}

void CardClPageListItem::onIconCreated(size_t slot, Ref<SceneObject> icon) {
  if (!icon) return;
  m_cardicons.at(slot) = UIMgr::componentOf<common::CardIcon10_00>(icon, kIconTemplate);
  // The slot's icon then stays null, and updateItem keeps answering false for this page.
  if (!m_cardicons[slot]) return destroy(icon);
  // The icon lies over the slot; with its colliders off, presses go to the slot's own collider.
  for (const auto& collider : icon->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  // The whole card, shrunk to the slot's height.
  if (const auto box = m_cardctrls[slot]->getComponent<BoxCollider>()) {
    // A slot 230 high gives a scale of 0.5, applied to width and height alike to keep the card's
    // proportions.
    const float scale = box->size.y / kCardIconHeight;
    icon->set_localScale({scale, scale, 1});
  }
  // Tried after each icon, but it succeeds just when none is missing any more; the index is then
  // noted as drawn.
  if (updateItem()) m_old_index = m_index;
}

void CardClPageListItem::onDestroyed() {
  // The page had these icons made, so it destroys them; slots that have no icon are passed over.
  for (const Ref<common::CardIcon10_00>& icon : m_cardicons) {
    if (icon) destroy(icon->object());
  }
  DynamicListItem::onDestroyed();
}

bool CardClPageListItem::updateItem() {
  const Ref<CardCl> album = CardCl::getInstance();
  if (!album || std::ranges::any_of(m_cardicons, [](const auto& icon) { return !icon; })) {
    return false;
  }
  const auto& entries = album->cardinfo_list();
  const size_t start = static_cast<size_t>(m_index) * kPerPage;
  // A negative index has already wrapped to a huge number in start, so it is tested first and
  // start is not used for it.
  if (m_index < 0 || start >= entries.size()) return false;
  for (size_t slot = 0; slot < m_cardctrls.size(); ++slot) {
    // A filtered list may end in the middle of a page: with 23 entries, page 2 starts at 20, fills
    // slots 0 to 2 and passes null for the rest, which empties them.
    show(slot, start + slot < entries.size() ? &entries[start + slot] : nullptr);
  }
  return true;
}

// Both null and an entry without a positive card id, such as the padding of a short page, mean an
// empty slot. The icon is hidden rather than destroyed, as the next page shown here needs it
// again.
void CardClPageListItem::show(size_t slot, const proto::CardCollectionCardInfo* entry) {
  const Ref<common::CardIcon10_00>& icon = m_cardicons.at(slot);
  const Ref<WidgetChildColorChange> tint = icon->getComponent<WidgetChildColorChange>();
  constexpr Color kNotFound{0.5f, 0.5f, 0.5f, 1};
  if (!entry || entry->cardid <= 0) {
    m_cardctrls[slot]->set_mp_cardclcardinfo(nullptr);
    icon->object()->setActive(false);
    tint->color = kWhite;
    return;
  }
  m_cardctrls[slot]->set_mp_cardclcardinfo(entry);
  icon->object()->setActive(true);
  icon->setDataFromID(entry->cardid);
  tint->color = entry->isFound() ? kWhite : kNotFound;
  // Comes last, after the icon has its card and the tint its colour.
  tint->updateWidgetList(true, false);
}

void CardClPageListItem::notifyScroll() {
  // One unbound slot stops the whole notice, the base class's part included.
  if (std::ranges::any_of(m_cardctrls, [](const auto& slot) { return !slot; })) return;
  DynamicListItem::notifyScroll();
  for (const Ref<CardClCardControl>& slot : m_cardctrls) slot->notifyScroll();
}

// Copies the entry, because the pointer leads into the album's list, which is cleared at the next
// rebuild.
void CardClCardControl::set_mp_cardclcardinfo(const proto::CardCollectionCardInfo* entry) {
  if (entry && entry->cardid > 0) {
    m_entry = *entry;
  } else {
    m_entry.reset();
  }
}

// The reference is to the member itself, so the message made on first use is kept there. The
// handler name must be one that the component lists in HANDLERS.
Ref<ButtonMessage> CardClCardControl::message(Ref<ButtonMessage>& message,
                                              ButtonMessage::Trigger trigger,
                                              std::string_view handler) {
  if (!message) message = ButtonMessage::add(object(), trigger, object(), handler);
  return message;
}

void CardClCardControl::setEnablePress(bool enable) {
  message(m_btn_msg_press, ButtonMessage::Trigger::OnPress, "pressCard")->set_enabled(enable);
}

void CardClCardControl::setEnableRelease(bool enable) {
  message(m_btn_msg_release, ButtonMessage::Trigger::OnRelease, "releaseCard")->set_enabled(enable);
}

void CardClCardControl::onFirstFrame() { setEnablePress(true); }

Ref<common::CardIcon10_00> CardClCardControl::icon() const {
  return getComponentInChildren<common::CardIcon10_00>(Search::All);
}

void CardClCardControl::notifyScroll() {
  // Ends the tap until the next press: a move of (3, 4) has length 5 and cancels it, one of (3,
  // 3), about 4.2, does not.
  if (InputMgr::getInstance() && glm::length(inputMgr().getMove(0)) >= DISABLE_CLICK_DIST)
    m_is_click_enable = false;
  setEnablePress(true);
  setEnableRelease(true);
}

void CardClCardControl::pressCard() {
  if (!m_card_list) return;
  m_card_list->sendPressEvent();
  // Press stays off until a release or a scroll turns it on again, while release is now listened
  // for to end the hold.
  setEnablePress(false);
  setEnableRelease(true);
  m_is_click_enable = true;
}

void CardClCardControl::releaseCard() {
  // The list hears of the release first, so its hold has ended before the info window opens.
  if (m_card_list) m_card_list->sendReleaseEvent();
  if (m_is_click_enable) CardInfoOpen();
  setEnablePress(true);
  setEnableRelease(false);
  // Without this a further release with no press before it would open the window again.
  m_is_click_enable = false;
}

bool CardClCardControl::CardInfoOpen() {
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  // Refuses while the window is not fully closed; no wall stands yet, so there is none to take
  // down.
  if (!info || !info->isCloseEnd()) return false;
  // Nothing else of the album answers until the window is up.
  ScreenEffectMgr::Instance()->createWall();
  const Ref<common::CardIcon10_00> shown = icon();
  const auto row =
      m_entry ? CardDataContainer::Instance()->getCardCsvData(m_entry->cardid) : nullptr;
  // An empty slot has no entry and therefore no row, and ends here with the wall removed. Past
  // this point a row proves that m_entry holds a value.
  if (!shown || !row) {
    ScreenEffectMgr::Instance()->clearCreateWall();
    return false;
  }
  info->close_end_cb = bind(this, [this] {
    if (m_card_list) m_card_list->updateItems();
  });
  // Keeps the window's own handler: it is moved into the new one, runs first, and the wall falls
  // after it.
  info->open_end_cb = [before = std::move(info->open_end_cb)] {
    if (before) before();
    ScreenEffectMgr::Instance()->clearCreateWall();
  };
  // The window shows the card from the table at fame 1 and in its maximum level view, not a copy
  // that the player owns, and gets this before it opens.
  info->set(
      CardInfoWindow::TableCard{.card_id = m_entry->cardid, .fame = 1, .is_max_level_view = true});
  info->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE,
              .is_use_protect_btn = false});
  return true;
}

}  // namespace ui::cardcl
