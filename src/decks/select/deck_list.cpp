/*
 * Draws the deck pages of the deck select scene and turns touches on them into edits, detail
 * windows and renames. DeckListItem::updateItem shows a card, sphere or buddy group and fills it
 * from nowDeckInfos or nowPartnerDeckInfos, but only after the three groups report ready, because
 * card icons are created asynchronously. A group hands ids or records to its slots, and a slot
 * without an icon asks for one and draws when it arrives. Card slots and touch controls pass press
 * and release on to the DeckList, and tell tap, long press and swipe apart themselves.
 * DeckDravelListItem draws the pages that stand for one commander each, with face, portrait,
 * leader's fame, figures and rank.
 */
#include "decks/select/deck_list.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/deck_utility.h"
#include "decks/edit/deck.h"
#include "decks/select/deck_sl.h"
#include "net/http_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/card_rules.h"
#include "rules/tables/skill_type_icon_table.h"
#include "rules/tables/support_tables.h"
#include "shared/global/const.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/list_marks.h"
#include "ui/parts/icons/sphere_icons.h"

REGISTER_COMPONENT(ui::decksl::DeckList);
REGISTER_COMPONENT(ui::decksl::DeckDravelList);
REGISTER_COMPONENT(ui::decksl::DeckListItemTouchControl);
REGISTER_COMPONENT(ui::decksl::DeckSlBuddyTouchControl);
REGISTER_COMPONENT(ui::decksl::DeckSlSphereTouchControl);
REGISTER_COMPONENT(ui::decksl::DeckListCardSlot);
REGISTER_COMPONENT(ui::decksl::DeckListCardGroup);
REGISTER_COMPONENT(ui::decksl::DeckSlSphereList);
REGISTER_COMPONENT(ui::decksl::DeckSlBuddyList);
REGISTER_COMPONENT(ui::decksl::DeckListBuddyGroup);
REGISTER_COMPONENT(ui::decksl::DeckListSphereGroup);
REGISTER_COMPONENT(ui::decksl::DeckListItem);
REGISTER_COMPONENT(ui::decksl::DeckDravelListItem);

namespace ui::decksl {

namespace {

using common::IconViewMode;

// Stands for a figure that a missing deck does not have.
std::string placeholder() { return StrTable::format(StrTable::COMMON, 10, 10); }

// Gives null for a negative index or one past the end, so callers can pass a page or slot number
// unchecked. The pointer leads into the list itself and is valid only until that list changes or
// goes away.
template <class T>
const T* entryAt(const std::vector<T>& list, int32_t index) {
  return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

// The main slots with the leader first, then the others in order.
template <class Slots>
std::vector<int32_t> leaderFirst(const Slots& slots, int32_t leader) {
  // With five slots and leader 2 the order is 2, 0, 1, 3, 4. A leader outside the range, such as
  // -1, is not pushed first and matches no index, so the result is the plain order 0 to 4.
  std::vector<int32_t> order;
  if (leader >= 0 && leader < std::ssize(slots)) order.push_back(leader);
  for (int32_t i = 0; i < std::ssize(slots); ++i)
    if (i != leader) order.push_back(i);
  return order;
}

// By the logged-in player's job for the deck.
DECK_RANK rankOf(const proto::DeckInfo& deck) {
  // Without a logged-in user, or when the job list has no entry for the deck's job type, the rank
  // is worked out with a default JobInfo instead of failing.
  const Ptr<proto::UserInfo> user = GameMgr::Instance()->user_info();
  const auto* job = user ? entryAt(user->jobs, toInt(deck.job_type)) : nullptr;
  return DeckUtility::CalcDeckRank(deck, job ? *job : proto::JobInfo{},
                                   *CardDataContainer::Instance(), *SkillDataContainer::Instance(),
                                   *DravelStatusRankContainer::Instance(),
                                   *SkillRankContainer::Instance());
}

}  // namespace

// Tells the pages of a press after the list has noted its own. The loop runs over a copy of
// m_items, so a page that changes the list while it is being notified does not break the
// iteration.
void DeckList::onPress() {
  beginPress();
  for (const auto& item : std::vector(m_items)) {
    if (item) item->notifyPress(true);
  }
}

// A release without a press before it is dropped, so the pages hear of a release only when the
// list was pressed.
void DeckList::onRelease() {
  if (!m_is_press) return;
  endPress();
  for (const auto& item : std::vector(m_items)) {
    if (item) item->notifyRelease(true);
  }
}

// Can be called again for the same control: the list, index and callbacks are replaced, while the
// button relays are created once. The index is handed back unchanged to both callbacks.
void DeckListItemTouchControl::initialize(Ref<DeckList> deck_list, int32_t idx,
                                          Handler click_callback, Handler long_press_callback) {
  using Trigger = ButtonMessage::Trigger;
  m_deck_list = std::move(deck_list);
  m_idx = idx;
  m_click_callback = std::move(click_callback);
  m_long_press_callback = std::move(long_press_callback);
  // A page that is set up again keeps the relays that it has.
  if (!m_btn_msg_press) {
    // The relays find their handlers by name, so renaming one of these three methods means
    // changing its string here as well.
    m_btn_msg_press = ButtonMessage::add(object(), Trigger::OnPress, object(), "onPressTControl");
    m_btn_msg_release =
        ButtonMessage::add(object(), Trigger::OnRelease, object(), "onReleaseTControl");
    m_btn_msg_click = ButtonMessage::add(object(), Trigger::OnClick, object(), "onClickTControl");
  }
  // Starts in the waiting state: the press relay listens and the release relay sleeps until a
  // press has come. onPressTControl and onReleaseTControl swap the two.
  setEnablePress(true);
  setEnableRelease(false);
}

// Prefers the collider assigned to the control and otherwise looks for one on its own object. The
// result can be null, which setTouchActive checks.
Ref<BoxCollider> DeckListItemTouchControl::touchArea() const {
  return m_box_collider ? m_box_collider : object()->getComponent<BoxCollider>();
}

void DeckListItemTouchControl::setTouchActive(bool active) {
  if (const Ref<BoxCollider> collider = touchArea()) collider->set_enabled(active);
}

void DeckListItemTouchControl::setEnablePress(bool enabled) {
  if (m_btn_msg_press) m_btn_msg_press->set_enabled(enabled);
}

void DeckListItemTouchControl::setEnableRelease(bool enabled) {
  if (m_btn_msg_release) m_btn_msg_release->set_enabled(enabled);
}

// The list scrolls with the finger even when the touch began on the slot.
void DeckListItemTouchControl::onPressTControl() {
  // Without a list the press is ignored altogether, so neither a click nor a long press can follow
  // from it.
  if (!m_deck_list) return;
  m_deck_list->sendPressEvent();
  setEnablePress(false);
  setEnableRelease(true);
  // From here the press counts as a possible tap or long press. The position and the frame are
  // kept so that notifyScroll can tell a swipe from a finger that rests.
  m_is_press = true;
  m_press_pos = inputMgr().getPos(0);
  m_press_frame = Time::frameCount();
}

void DeckListItemTouchControl::onReleaseTControl() {
  if (m_deck_list) m_deck_list->sendReleaseEvent();
  setEnablePress(true);
  setEnableRelease(false);
  // A press that is still alive at the release becomes a click; one that a swipe or a long press
  // has ended does not. The click handler reads this verdict, so the release has to be handled
  // before the click.
  m_is_click = std::exchange(m_is_press, false);
}

// Called while the list scrolls. Both relays are switched on, so the finger's release is still
// passed to the list and the next press is heard, whatever state the control was in.
void DeckListItemTouchControl::notifyScroll() {
  setEnablePress(true);
  setEnableRelease(true);
  // In the frame of the press itself no distance is measured, so movement is judged from the next
  // frame on.
  if (!m_is_press || Time::frameCount() == m_press_frame) return;
  const Vec3 moved = inputMgr().getPos(0) - m_press_pos;
  // Compares squared lengths, which spares the square root. Clearing m_is_press here rules out
  // both the long press in onFrame and the click at the release.
  if (glm::dot(moved, moved) >= kSwipeDistance * kSwipeDistance) m_is_press = false;
}

void DeckListItemTouchControl::onClickTControl() {
  if (m_is_click && m_click_callback) m_click_callback(m_idx);
}

// Watches for a long press each frame, and only when a callback for it was given; without one a
// long hold still ends as a click.
void DeckListItemTouchControl::onFrame() {
  if (!m_is_press || !m_long_press_callback) return;
  if (inputMgr().getPressTime() < kLongPressSeconds) return;
  // Cleared before the callback, so that the long press fires once per touch and the release that
  // follows does not count as a click.
  m_is_press = false;
  m_long_press_callback(m_idx);
}

// The first call sets the slot up; a later one only changes its index and parents. The slot
// reports its end through _initialize_end_func, at once when an icon is already there and
// otherwise when the asynchronous creation returns.
void DeckListCardSlot::initialize(int32_t index, Ref<DeckList> parent_list,
                                  Ref<DeckListCardGroup> parent) {
  m_index = index;
  m_parent_list = std::move(parent_list);
  m_parent = std::move(parent);
  if (std::exchange(m_is_initialized, true)) return;
  m_is_enable_press = true;
  m_is_enable_click = true;
  m_is_enable_release = false;
  m_update_type = UPDATE_TYPE::none;
  m_supportreq_grp.obj->setActive(false);
  // An icon that already sits under the link object is taken over instead of creating a second
  // one. The leader has its own icon in m_leader_icon.
  if (!isLeader() && !m_card_icon) {
    m_card_icon = m_card_link_obj->getComponentInChildren<common::CardIcon20_00>(Search::All);
  }
  if (isLeader() || m_card_icon) return endInitialize();
  createCardIcon();
}

// The flag lets only one request run at a time. It is cleared when the answer comes, so a creation
// that failed can be tried again.
void DeckListCardSlot::createCardIcon() {
  if (std::exchange(m_is_create_icon, true)) return;
  constexpr std::string_view kTemplate = "Card/Card20_00";
  UIMgr::create2DAsync(
      kTemplate, Placement(m_card_link_obj),
      bind(this,
           [this](Ref<SceneObject> made) {
             onIconCreated(UIMgr::componentOf<common::CardIcon20_00>(made, kTemplate));
           }),
      this);
}

// The slot's touch area and the group's tint take over from the icon's own. One that does not
// come leaves the slot empty, its group ready all the same, and the next refresh asks again.
void DeckListCardSlot::onIconCreated(Ref<common::CardIcon20_00> icon) {
  m_is_create_icon = false;
  m_card_icon = icon;
  if (icon) {
    for (const auto& collider : icon->object()->getComponentsInChildren<BoxCollider>(Search::All))
      collider->set_enabled(false);
    for (const auto& tint :
         icon->object()->getComponentsInChildren<WidgetChildColorChange>(Search::All))
      tint->set_enabled(false);
    // Stays hidden until a card is put in, because isIconShown takes an active icon to mean a
    // filled slot.
    icon->object()->setActive(false);
  }
  endInitialize();
  // The waiting fill is taken out of the member before it runs, so it runs once. If no icon came
  // it is dropped, and the next refresh brings a new one.
  if (Action fill = std::exchange(m_pending_fill, {}); fill && icon) fill();
}

// The one place that chooses between the leader's icon and the small one. For a slot other than
// the leader's the result is null until the creation has finished, so callers check it.
Ref<common::CardValueIcon> DeckListCardSlot::_card_icon() const {
  if (isLeader()) return m_leader_icon;
  return m_card_icon;
}

// True only for a slot that holds a card, since clearIcon deactivates the icon. The lock states
// and the view mode rely on this, so they have to be applied after the card data.
bool DeckListCardSlot::isIconShown() const {
  return hasIcon() && _card_icon()->object()->activeSelf();
}

// Swapping the callback out before the call makes it run at most once. A later icon creation also
// ends here and then finds nothing to call, which keeps the group's count of waiting slots right.
void DeckListCardSlot::endInitialize() {
  if (Action done = std::exchange(_initialize_end_func, {})) done();
}

// Destroys the small icon together with the slot and leaves the leader's icon alone.
void DeckListCardSlot::onDestroyed() {
  if (m_card_icon && !isLeader()) destroy(m_card_icon->object());
  OZMComponent::onDestroyed();
}

// Shows one of the player's own cards. An id of 0, or one that the icon cannot resolve, empties
// the slot.
void DeckListCardSlot::setDataFromUniqID(int64_t uniq_id) {
  m_is_support = ::decksl::DeckSlDefs::isDisplay(::decksl::DISPLAY::Support);
  m_is_partner = false;
  const Ref<common::CardValueIcon> icon = _card_icon();
  if (!icon) {
    // Without an icon the same call is stored and repeated once the icon exists. The view mode has
    // to be applied there too, because the group's own setViewMode has by then already passed over
    // this slot.
    return askForIcon(bind(this, [this, uniq_id] {
      setDataFromUniqID(uniq_id);
      applyPageViewMode();
    }));
  }
  icon->setNotHaveIconVisible(false);
  if (uniq_id == 0 || !icon->setDataFromID(uniq_id, 0)) return clearIcon();
  icon->object()->setActive(true);
  // For the player's own cards the love mark is allowed in the support display only.
  markCard(m_is_support);
}

// Shows a card of another player's deck. A null record or a card id of 0 means an empty slot.
// m_is_partner is kept for openCardInfo, which then leaves out the ways to change the card.
void DeckListCardSlot::setDataFromPartnerCardInfo(const proto::PartnerCardInfo* info) {
  m_is_support = ::decksl::DeckSlDefs::isDisplay(::decksl::DISPLAY::Support);
  m_is_partner = true;
  const Ref<common::CardValueIcon> icon = _card_icon();
  if (!icon) {
    // The stored call may run after the caller's list of cards is gone, so it keeps a copy of the
    // record and not the pointer. An empty optional stands for the null pointer.
    const std::optional<proto::PartnerCardInfo> copy = info ? std::optional(*info) : std::nullopt;
    return askForIcon(bind(this, [this, copy] {
      setDataFromPartnerCardInfo(copy ? &*copy : nullptr);
      applyPageViewMode();
    }));
  }
  if (!info || info->cardid == 0 || !icon->setDataFromPartnerCardInfo(*info)) return clearIcon();
  icon->object()->setActive(true);
  markCard(false);
  // The cards that the player lacks, as the decks that cleared a boss name them.
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  icon->setNotHaveIconVisible(teams && teams->isNotHaveCard(info->cardid));
}

// A card that comes after its page was drawn takes the value that the pages show.
void DeckListCardSlot::applyPageViewMode() {
  // DeckListItem::viewMode is one value shared by the pages, so a late icon gets the present mode
  // and not the one that was set when it was asked for.
  setViewMode(m_is_support ? common::IconViewTarget::Support : common::IconViewTarget::Normal,
              DeckListItem::viewMode);
}

// An empty slot lets go of its card, with the card's love and not-owned marks.
void DeckListCardSlot::clearIcon() {
  // Needs an existing icon; both callers have checked for it before they come here.
  const Ref<common::CardValueIcon> icon = _card_icon();
  icon->setData(nullptr);
  icon->setNotHaveIconVisible(false);
  if (!isLeader()) m_card_icon->setLoveIconVisible(false);
  icon->object()->setActive(false);
}

// Before the slot has started, its start asks for the icon.
void DeckListCardSlot::askForIcon(Action fill) {
  // The leader's icon is never created here, so a fill for it would wait for nothing and is
  // refused.
  if (!m_is_initialized || isLeader()) return;
  // Overwrites a fill that is still waiting. When several refreshes come before the icon does,
  // only the card of the last one is drawn.
  m_pending_fill = std::move(fill);
  createCardIcon();
}

// The leader wears its mark in the deck display; the others may show their love, and no order.
void DeckListCardSlot::markCard(bool shows_love) {
  // The leader returns early with its own mark, so the love, leader and order marks below are
  // touched only on the small icons.
  if (isLeader())
    return m_leader_icon->setVisibleLeaderMark(
        ::decksl::DeckSlDefs::isDisplay(::decksl::DISPLAY::Deck));
  m_card_icon->setLoveIconVisible(shows_love);
  m_card_icon->setLeaderIconVisible(false);
  m_card_icon->setSelectIndex(0);
}

// Chooses the lock state of a slot; main deck slots are open at once. For support slots with 3
// unlocked, in the deck edit scene, index 2 is open, index 3 shows the unlock mark or its
// requirements, and index 4 is locked. The result depends on isIconShown, so the card must be set
// first.
void DeckListCardSlot::updateState(const proto::DeckInfo& deck_info, bool is_support) {
  if (!is_support) return applyState(STATE::OPEN);
  const Ptr<proto::UserInfo> user = gameMgr().user_info();
  // Slots at or beyond the number of support cards that the player may set are covered, whatever
  // is unlocked. The same happens when there is no user.
  if (!user || m_index >= user->support_deck_set_card_num) return applyState(STATE::LOCK_COVER);
  const auto slots = cardMgr().cardshow_data().getSupportCardSlotInfo(deck_info.dravel_type);
  // A commander without a slot record counts as having no support slot unlocked.
  const int32_t unlocked = slots ? slots->unlock_slot_num : 0;
  const bool is_deck_edit = sceneMgr().isNowSceneID(SCENE_DECK);
  if (m_index < unlocked) {
    // An unlocked slot that is empty is open only where it can be filled, in the deck edit scene.
    // Elsewhere it shows the wall, which applyState draws with the lock object but without key or
    // requirements.
    return applyState(is_deck_edit || isIconShown() ? STATE::OPEN : STATE::LOCK_WALL);
  }
  // Only the next slot can be unlocked, and only where the decks are edited.
  if (!is_deck_edit || m_index != unlocked) return applyState(STATE::LOCK_LOCK);
  const SupportDeckSlotUnlockCsvData row =
      SupportDeckSlotUnlockDataContainer::Instance()->getSupportDeckSlotUnlockCsvDataForIndex(
          m_index);
  // The order level, card collection, gold is shared by met, needs and labels, which are read with
  // the same index below. A change to one of the three lists has to be made in the others.
  const std::array<bool, 3> met = {
      row.isClearLv(user->lv),
      row.isClearCardCollection(CardClMgr::Instance()->_card_collection_num),
      row.isClearGold(user->gold)};
  if (std::ranges::all_of(met, std::identity())) return applyState(STATE::LOCK_UNLOCK);
  const std::array<int64_t, 3> needs = {row.lv, row.card_collection_num, row.gold};
  const std::array labels = {m_supportreq_grp.req00_lbl, m_supportreq_grp.req01_lbl,
                             m_supportreq_grp.req02_lbl};
  for (size_t i = 0; i < labels.size(); ++i) {
    // The text number follows the position: 100 for the level, 101 for the collection, 102 for the
    // gold. Each line gets its own colour, so a player can meet one requirement and still see the
    // others as open.
    labels[i]->set_text(StrTable::format(StrTable::DECK, 330, 100 + int32_t(i), needs.at(i)));
    labels[i]->set_color(met.at(i) ? REQUIREMENT_CLEAR_COLOR : REQUIREMENT_NOTCLEAR_COLOR);
  }
  applyState(STATE::LOCK_REQUIREMENT);
}

// The partner's version reads the unlocked number from the partner's deck and offers no unlocking,
// so it knows neither the unlock mark nor the requirements. The upper limit still comes from the
// logged-in user.
void DeckListCardSlot::updateState(const proto::PartnerDeckInfo& partner_deck_info,
                                   bool is_support) {
  if (!is_support) return applyState(STATE::OPEN);
  const Ptr<proto::UserInfo> user = gameMgr().user_info();
  if (!user || m_index >= user->support_deck_set_card_num) return applyState(STATE::LOCK_COVER);
  // Locked when the partner has not unlocked the slot, and also when it is unlocked but empty
  // outside the deck edit scene.
  if (m_index >= partner_deck_info.support_card_unlock_slot_num ||
      (!isIconShown() && !sceneMgr().isNowSceneID(SCENE_DECK))) {
    return applyState(STATE::LOCK_LOCK);
  }
  applyState(STATE::OPEN);
}

// Shows either the card or the lock group, never both, and then sets the touch flags anew for the
// state.
void DeckListCardSlot::applyState(STATE state) {
  m_state = state;
  const SUPPORTREQUIREMENT_GROUP& grp = m_supportreq_grp;
  const bool is_open = state == STATE::OPEN;
  m_card_link_obj->setActive(is_open);
  grp.obj->setActive(!is_open);
  const auto showRequirements = [&](bool shown) {
    for (const auto& part : {grp.req00_icon, grp.req01_icon, grp.req02_icon})
      part->setActive(shown);
    for (const auto& label : {grp.req00_lbl, grp.req01_lbl, grp.req02_lbl})
      label->object()->setActive(shown);
  };
  switch (state) {
    case STATE::OPEN: break;
    // The cover and the unlock mark leave the key and the requirements as they were.
    case STATE::LOCK_COVER:
    case STATE::LOCK_UNLOCK:
      grp.lock_obj->setActive(false);
      grp.open_obj->setActive(state == STATE::LOCK_UNLOCK);
      break;
    case STATE::LOCK_WALL:
    case STATE::LOCK_LOCK:
    case STATE::LOCK_REQUIREMENT:
      grp.lock_obj->setActive(true);
      // The three states share the lock object and differ in what lies on it: the key for
      // LOCK_LOCK, the three requirement lines for LOCK_REQUIREMENT, and neither for LOCK_WALL.
      grp.key_icon->setActive(state == STATE::LOCK_LOCK);
      showRequirements(state == STATE::LOCK_REQUIREMENT);
      grp.open_obj->setActive(false);
      break;
  }
  setEnableTouch(acceptsTouch());
  m_is_enable_release = acceptsTouch();
}

void DeckListCardSlot::setEnableTouch(bool press_and_click) {
  m_is_enable_press = press_and_click;
  m_is_enable_click = press_and_click;
}

// Skips an empty or hidden icon, so calling it every frame is harmless for slots without a card.
void DeckListCardSlot::setDravelMatchIcon(bool is_visible, DRAVEL_TYPE dravel_type) {
  if (isIconShown()) _card_icon()->setVisibleDravelMatchEffect(is_visible, dravel_type);
}

// Asks only whether the icon exists, not whether it is shown, so that a hidden icon also loses an
// old tint.
void DeckListCardSlot::setColorFilter(bool is_fit) {
  if (hasIcon()) _card_icon()->setColorFilter(is_fit);
}

void DeckListCardSlot::setViewMode(common::IconViewTarget view_tgt, IconViewMode view_mode) {
  if (!isIconShown()) return;
  const Ref<common::CardValueIcon> icon = _card_icon();
  // The second argument says whether the icon is already in the wanted mode. It has to be read
  // here, before the next line overwrites the mode.
  icon->setViewTarget(view_tgt, icon->viewMode() == view_mode);
  icon->set_viewMode(view_mode);
}

// The strip follows the finger even when the touch began on a slot.
void DeckListCardSlot::onPressIcon() {
  // The list hears of the press before the slot's own checks, so a locked slot can still be used
  // to drag the strip.
  if (m_parent_list) m_parent_list->sendPressEvent();
  if (!m_is_enable_press) return;
  m_is_enable_press = false;
  m_is_enable_release = true;
  // Starts the watch in onFrame for a long press and in notifyScroll for a finger that moves away.
  m_update_type = UPDATE_TYPE::press;
  m_press_pos = inputMgr().getPos(0);
  m_press_frame = Time::frameCount();
}

// The list gets its release in any case, to match the press it was sent. The slot's own press is
// ended only if a scroll has not done so already.
void DeckListCardSlot::onReleaseIcon() {
  if (m_parent_list) m_parent_list->sendReleaseEvent();
  if (m_is_enable_release) endPress();
}

// Puts the slot back to waiting for a press. Both a release and an opened card window end here.
void DeckListCardSlot::endPress() {
  m_is_enable_press = true;
  m_is_enable_release = false;
  m_update_type = UPDATE_TYPE::none;
}

void DeckListCardSlot::onClickIcon() {
  if (m_is_enable_click && m_parent) m_parent->onClickIcon(this);
}

// A finger that moves 10 units scrolls the strip; it makes no long press and no tap.
void DeckListCardSlot::notifyScroll() {
  if (m_update_type == UPDATE_TYPE::press) {
    if (Time::frameCount() == m_press_frame) return;
    const Vec3 moved = inputMgr().getPos(0) - m_press_pos;
    // A move of 6 by 8 units has the squared length 36 + 64 = 100, the square of 10, and so
    // already counts as a scroll. A shorter one returns here and leaves the press alive.
    if (glm::dot(moved, moved) < kScrollDistance * kScrollDistance) return;
  }
  m_update_type = UPDATE_TYPE::none;
  setEnableTouch(acceptsTouch());
  m_is_enable_release = false;
}

// Turns a held press into the card's detail window. Conditions that are not met yet only return,
// so they are tested again in the next frame while the finger stays down.
void DeckListCardSlot::onFrame() {
  if (!m_is_initialized || m_update_type != UPDATE_TYPE::press) return;
  // The finger may have been lifted without a release message reaching the slot; the press then
  // ends here and cannot become a long press later.
  if (!inputMgr().isPress()) return endPress();
  using ui::cardinfo::CardInfoWindow;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  // The window must have finished closing, so that a second card is not opened into one that is
  // still on its way out.
  if (inputMgr().getPressTime() < kLongPressSeconds || !scene || !scene->isOpen() || !window ||
      !window->isCloseEnd()) {
    return;
  }
  // An empty slot has no picture, and a long press on it waits for the release.
  const Ref<common::CardImage> image = object()->getComponentInChildren<common::CardImage>();
  if (!image || !image->info()) return;
  openCardInfo(image->info());
  // Ends the press after opening, so that the frames that follow do not open the window again for
  // the same touch.
  endPress();
}

// Another player's card opens without the ways to change it; one that the player lacks, in the
// decks that cleared a raid boss, says where to get it.
void DeckListCardSlot::openCardInfo(const Ptr<proto::CardInfo>& card) {
  using ui::cardinfo::CardInfoWindow;
  // The scene and the window are used without a check, since onFrame calls this only when both are
  // there and the window is closed.
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  // The window can change the card, so the scene redraws its display when the window has closed.
  window->close_end_cb = bind(scene, [scene] { scene->UpdateDisplay(); });
  window->set(card,
              {.dravel_type = scene->selectedDravelType(), .job_type = scene->selectedJobType()});
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  const bool is_clear_view = scene->openType() == DeckSl::OpenType::ClearDeckView;
  const bool is_lacking = is_clear_view && teams && teams->isNotHaveCard(card->cardid);
  const bool own = !m_is_partner;
  // The player's own card gets the fusion button, with protect and profile. A partner's card gets
  // the button that tells where to find it, but only in the clear deck view and only if the player
  // lacks it; otherwise it gets none.
  window->open({.decidebtn_type = own          ? CardInfoWindow::DECIDEBTN_TYPE::FUSION
                                  : is_lacking ? CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE
                                               : CardInfoWindow::DECIDEBTN_TYPE::NONE,
                .is_use_protect_btn = own,
                .is_use_profile_btn = own,
                .open_anim_idx = 0,
                .backbtn_type = CardInfoWindow::BACKBTN_TYPE::BACK,
                .disp_type = m_is_support ? CardInfoWindow::DISP_TYPE::SUPPORT
                                          : CardInfoWindow::DISP_TYPE::NONE});
}

namespace {

// Returns a value, with the type's default for a missing entry: 0 for ids and levels, null for
// references. With the ids 7 and 9, index 2 gives 0, which the callers take for an empty slot.
template <class Id>
Id entryOf(const std::vector<Id>& list, int32_t index) {
  const Id* entry = entryAt(list, index);
  return entry ? *entry : Id{};
}

// A new icon's own touch areas give way to its slot's.
void disableTouches(SceneObject& icon) {
  for (const auto& collider : icon.getComponentsInChildren<BoxCollider>(Search::All))
    collider->set_enabled(false);
}

// A tap on a sphere or a buddy edits that part of the deck in the deck edit scene, and only
// sounds elsewhere.
void editShownPart() {
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  if (const Ref<Deck> deck_edit = Deck::getInstance()) deck_edit->OnEdit();
}

// The player's own deck of the page in the middle, as the deck select scene shows it. The own-deck
// view's pages are the partner screen's list, which leaves unfinished decks out, so there the page
// gives the listed deck and its own index finds it among the player's decks.
Ptr<proto::DeckInfo> shownOwnDeck(const DeckSl& scene) {
  const DRAVEL_TYPE type = scene.selectedDravelType();
  // Outside the own-deck view the page number and the deck's index are the same. In that view,
  // page 1 may list the deck whose idx is 3, and the lookup then has to ask for 3.
  if (!scene.isMyDeckView()) return DeckSl::GetDeckInfo(type, scene.DeckIndex());
  const Ptr<proto::DeckInfo> listed = scene.GetMyDeckInfo(type, scene.DeckIndex());
  return listed ? DeckSl::GetDeckInfo(type, listed->idx) : nullptr;
}

// Decides in the press handlers whether ids are looked up among the player's own buddies and
// spheres. In the other open types the scene's partner deck is read instead.
bool isOwnDeckList(const DeckSl& scene) {
  return scene.openType() == DeckSl::OpenType::DeckSelect ||
         scene.openType() == DeckSl::OpenType::MyDeckView;
}

}  // namespace

// The index serves twice: as the position in the deck's list of spheres and as the number that the
// touch control hands to the callbacks.
void DeckSlSphereList::initialize(Ref<DeckList> deck_list, int32_t idx, Handler click_callback,
                                  Handler long_press_callback) {
  m_sphere_idx = idx;
  m_touch_control->initialize(std::move(deck_list), idx, std::move(click_callback),
                              std::move(long_press_callback));
}

// Resolves the sphere through the deck's unique id. No deck, a list that is too short and an id of
// 0 all lead to an empty slot.
void DeckSlSphereList::setData(const Ptr<proto::DeckInfo>& deck_info, IconViewMode view_mode,
                               bool is_touch_active) {
  const int64_t uniqid = deck_info ? entryOf(deck_info->sphr_uniqid, m_sphere_idx) : 0;
  show(uniqid != 0 ? cardMgr().GetSphereInfo(uniqid) : nullptr, view_mode, is_touch_active);
}

void DeckSlSphereList::setData(int32_t sphr_id, int32_t lv, IconViewMode view_mode,
                               bool is_touch_active) {
  // The record is built from id and level only, so its uniqid stays 0. setSphereIcon recognises by
  // this that there is no owned sphere to look up.
  show(sphr_id != 0 ? makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = sphr_id, .lv = lv})
                    : nullptr,
       view_mode, is_touch_active);
}

void DeckSlSphereList::show(const Ptr<proto::SphrInfo>& info, IconViewMode view_mode,
                            bool is_touch_active) {
  m_view_mode = view_mode;
  m_sphr_csv_data = info ? SphrContainer::Instance()->getData(info->sphrid) : nullptr;
  // A record without its row would come back as an empty frame at the next refresh.
  m_sphr_info = m_sphr_csv_data ? info : nullptr;
  // Set before the return for an empty slot, so that a slot without a sphere can still be tapped.
  m_touch_control->setTouchActive(is_touch_active);
  if (!m_sphr_csv_data) {
    if (m_sphere_icon) m_sphere_icon->object()->setActive(false);
    m_name_label->set_text("");
    m_conditions_label->set_text("");
    if (m_passive_skill_label) m_passive_skill_label->set_text("");
    return;
  }
  m_name_label->set_text(m_sphr_csv_data->name);
  m_conditions_label->set_text(
      m_sphr_csv_data->getPlayCondText(SphrCsvData::PLAY_CONDITION_TEXT_TYPE::NORMAL));
  showPassiveSkill(*m_sphr_csv_data, info->lv);
  if (m_sphere_icon) {
    // The first sphere in a slot starts the icon's creation, and its callback draws what the slot
    // holds then. Later calls redraw the icon that is there.
    setSphereIcon();
  } else {
    createSphereIcon();
  }
}

void DeckSlSphereList::setSphereIcon() {
  if (!m_sphere_icon) return;
  m_sphere_icon->object()->setActive(static_cast<bool>(m_sphr_info));
  if (!m_sphr_info) return;
  // An owned sphere is drawn through its unique id. The record itself is used when there is no
  // such id or the icon cannot resolve it.
  if (m_sphr_info->uniqid == 0 || !m_sphere_icon->setDataFromUniqID(m_sphr_info->uniqid)) {
    m_sphere_icon->setDataFromSphrInfo(m_sphr_info);
  }
  m_sphere_icon->set_viewMode(m_view_mode);
}

// The slot's touch control takes the touches, and the icon shows what the slot holds by then.
void DeckSlSphereList::createSphereIcon() {
  // While a request is running, further calls only change m_sphr_info and m_view_mode. The
  // callback reads these members when it arrives, so no data is captured for it.
  if (std::exchange(m_is_create_icon, true)) return;
  constexpr std::string_view kTemplate = "Sphere/Sphere20_00";
  UIMgr::create2DAsync(kTemplate, Placement(m_sphere_icon_link),
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              // One that does not come leaves the next refresh free to ask again.
                              m_is_create_icon = false;
                              m_sphere_icon =
                                  UIMgr::componentOf<common::Sphere20_00>(made, kTemplate);
                              if (!m_sphere_icon) return;
                              disableTouches(*m_sphere_icon->object());
                              setSphereIcon();
                            }),
                       this);
}

// The icon was created by this slot, so it is destroyed along with it.
void DeckSlSphereList::onDestroyed() {
  if (m_sphere_icon) destroy(m_sphere_icon->object());
  OZMComponent::onDestroyed();
}

void DeckSlSphereList::setColorFilter(bool is_fit) {
  // The meaning is turned round: is_fit says that the colours are normal, while the icon's call
  // expects true for tinted.
  if (m_sphere_icon) m_sphere_icon->setFilterColor(!is_fit);
}

void DeckSlSphereList::showPassiveSkill(const SphrCsvData& row, int32_t lv) {
  // The label is optional; without it neither the skill lookup nor the fitting is done.
  if (!m_passive_skill_label) return;
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(row.passive_skill_id);
  // A sphere whose skill has no row shows a fixed text from the string table instead of the
  // explanation.
  SetPassiveSkillLabel(skill ? battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, lv)
                             : StrTable::format(StrTable::DECK, 23, 1));
}

void DeckSlSphereList::SetPassiveSkillLabel(const std::string& text) {
  if (m_passive_skill_label)
    fitLines(*m_passive_skill_label, text, m_max_line, StrTable::format(StrTable::DECK, 23, 0));
}

// Shortens a text to max_lines and ends it with the mark; a text that fits is left without one.
// With two lines allowed, the lines A, B, C become A, B. The mark is then added behind B, and if
// that needs a third line, letters of B are removed until it fits.
void DeckSlSphereList::fitLines(Label& label, const std::string& text, int32_t max_lines,
                                const std::string& mark) {
  label.set_text(text);
  if (label.lineCount() <= max_lines) return;
  // Whole lines go from the end, as they are laid out, until the rest fits.
  std::string kept = text;
  while (label.lineCount() > max_lines) {
    // The laid-out text can contain breaks from wrapping that the source text does not have. Only
    // the last laid-out line is therefore taken from it and searched for from the end of kept.
    const std::string& laid = label.processedText();
    const size_t last_break = laid.rfind('\n');
    const std::string last_line =
        last_break == std::string::npos ? laid : laid.substr(last_break + 1);
    const size_t at = last_line.empty() ? std::string::npos : kept.rfind(last_line);
    // The layout can differ from the source so that the line is not found, or the last line is
    // empty. Then the loop stops, since it could not get any further, and the letter loop below
    // does the rest.
    if (at == std::string::npos) break;
    kept.erase(at);
    // With the break before it, or an empty last line would be cut again and again.
    kept.erase(kept.find_last_not_of('\n') + 1);
    // For a text of nothing but line breaks the search gives npos, and npos + 1 is 0, so kept is
    // empty here. The new text has to be set before lineCount is asked again.
    label.set_text(kept);
  }
  // The mark may take a line of its own; then letters before it go.
  std::u32string cut = decodeUtf8(kept);
  // The cut is made on whole code points. Taking bytes off the UTF-8 text could leave half a
  // character before the mark.
  label.set_text(kept + mark);
  // Ends at the latest when no letter is left; the label then shows the mark alone, even if that
  // is still too long.
  while (label.lineCount() > max_lines && !cut.empty()) {
    cut.pop_back();
    label.set_text(encodeUtf8(cut) + mark);
  }
}

void DeckSlBuddyList::initialize(Ref<DeckList> deck_list, int32_t idx, Handler click_callback,
                                 Handler long_press_callback) {
  buddyIndex = idx;
  m_touch_control->initialize(std::move(deck_list), idx, std::move(click_callback),
                              std::move(long_press_callback));
}

void DeckSlBuddyList::setData(const Ptr<proto::DeckInfo>& deck_info, IconViewMode view_mode,
                              bool is_touch_active) {
  const int64_t uniqid = deck_info ? entryOf(deck_info->buddy_uniqid, buddyIndex) : 0;
  // An owned buddy is drawn through its record, and the not-owned mark is left as the icon sets
  // it.
  show(uniqid != 0 ? cardMgr().GetBuddyInfo(uniqid) : nullptr, view_mode, is_touch_active, false);
}

void DeckSlBuddyList::setData(int32_t buddy_id, int32_t lv, IconViewMode view_mode,
                              bool is_touch_active) {
  // Builds a record without a unique id, as the spheres do. The last argument turns off the
  // not-owned mark; setPartnerData differs from this method only there.
  show(buddy_id != 0 ? makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = buddy_id, .lv = lv})
                     : nullptr,
       view_mode, is_touch_active, true);
}

void DeckSlBuddyList::setPartnerData(int32_t buddy_id, int32_t lv, IconViewMode view_mode,
                                     bool is_touch_active) {
  show(buddy_id != 0 ? makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = buddy_id, .lv = lv})
                     : nullptr,
       view_mode, is_touch_active, false);
}

// Common end of the three setters. It stores the record first, because both the icon's callback
// and the group, through shownBuddy, read it afterwards.
void DeckSlBuddyList::show(const Ptr<proto::BuddyInfo>& info, IconViewMode view_mode,
                           bool is_touch_active, bool hides_not_have) {
  m_view_mode = view_mode;
  buddyCsvData = info ? BuddyDataContainer::Instance()->getBuddyCsvData(info->buddyid) : nullptr;
  // A record without its row would come back as an empty frame at the next refresh.
  buddyInfo = buddyCsvData ? info : nullptr;
  // As with the spheres, an empty slot keeps its touch area, so this comes before the early
  // return.
  m_touch_control->setTouchActive(is_touch_active);
  if (!buddyCsvData) {
    if (const auto shown = icon()) shown->object()->setActive(false);
    return;
  }
  // Without an icon the drawing is left to the creation's callback, which uses the members stored
  // above.
  if (!icon()) return createBuddyIcon();
  setBuddyIcon();
  if (hides_not_have) hideNotHave();
}

// Hides the difference between the leader's large icon and the small one of the others. The result
// is null until the icon of the slot's kind has been created.
Ref<common::BuddyImage> DeckSlBuddyList::icon() const {
  if (isLeader()) return leaderIcon;
  return buddyIcon;
}

void DeckSlBuddyList::setBuddyIcon() {
  const Ref<common::BuddyImage> shown = icon();
  if (!shown) return;
  shown->object()->setActive(buddyInfo || buddyCsvData);
  if (!buddyInfo) return;
  // First the owned buddy by its unique id, then the bare record with id and level, which is the
  // usual way for partner decks.
  if (buddyInfo->uniqid == 0 || !shown->setDataFromUniqID(buddyInfo->uniqid)) {
    shown->setDataFromBuddyInfo(buddyInfo);
  }
  if (leaderIcon) leaderIcon->SetIconToUseDeck(false);
  // The group shows the level and the burst marks beside the icon.
  if (buddyIcon) buddyIcon->set_viewMode(IconViewMode::None);
}

void DeckSlBuddyList::hideNotHave() {
  if (leaderIcon) leaderIcon->setNotHaveIconVisible(false);
  if (buddyIcon) buddyIcon->setNotHaveIconVisible(false);
}

// The leader's large icon, or the small one of the others; the slot's touch control takes the
// touches.
void DeckSlBuddyList::createBuddyIcon() {
  if (std::exchange(m_is_create_icon, true)) return;
  // Both names are string literals that live as long as the program, so the view can be captured
  // for the callback that comes later.
  const std::string_view name = isLeader() ? "Buddy/Buddy10_01" : "Buddy/Buddy20_00";
  UIMgr::create2DAsync(
      name, Placement(buddyIconLink),
      bind(this, [this, name](Ref<SceneObject> made) { onIconCreated(made, name); }), this);
}

void DeckSlBuddyList::onIconCreated(Ref<SceneObject> made, std::string_view name) {
  // One that does not come leaves the next refresh free to ask again.
  m_is_create_icon = false;
  // The two templates carry different component types, so the result goes into the member of its
  // kind. icon() then finds it in either case.
  if (isLeader()) {
    leaderIcon = UIMgr::componentOf<common::BuddyIcon10_01>(made, name);
  } else {
    buddyIcon = UIMgr::componentOf<common::BuddyIcon20_00>(made, name);
  }
  const Ref<common::BuddyImage> shown = icon();
  if (!shown) return;
  disableTouches(*shown->object());
  setBuddyIcon();
}

void DeckSlBuddyList::onDestroyed() {
  if (leaderIcon) destroy(leaderIcon->object());
  if (buddyIcon) destroy(buddyIcon->object());
  OZMComponent::onDestroyed();
}

// At most the icon of the slot's kind exists, so one of the two calls does the work and the other
// is skipped.
void DeckSlBuddyList::setColorFilter(bool is_fit) {
  if (leaderIcon) leaderIcon->setFilterColor(!is_fit);
  if (buddyIcon) buddyIcon->setFilterColor(!is_fit);
}

void DeckListBuddyGroup::initialize(Ref<DeckList> deck_list, Action initialize_end_func) {
  // Cleared first, so that a second initialization does not append the same icon groups again and
  // shift the index that ties them to the slots.
  burstIcons.clear();
  for (const Ref<SceneObject>& group : burstIconGroups) {
    burstIcons.push_back(
        {group, group->getComponentsInChildren<common::BurstSkillImage>(Search::All)});
  }
  for (int32_t i = 0; i < std::ssize(buddyslots); ++i) {
    buddyslots[i]->initialize(deck_list, i, bind(this, &DeckListBuddyGroup::onClickBuddy),
                              bind(this, &DeckListBuddyGroup::onPressBuddy));
  }
  // The flag is set before the callback, because that refreshes the page, and the page asks
  // whether this group is initialized.
  m_initialized = true;
  if (initialize_end_func) initialize_end_func();
}

// The slot is filled first and then asked for its buddy. Level and burst follow the record that
// was really found, so an id without a record or a table row shows as empty.
void DeckListBuddyGroup::setData(const Ptr<proto::DeckInfo>& deck_info, IconViewMode view_mode,
                                 bool is_touch_active) {
  setVisible(true);
  for (int32_t i = 0; i < std::ssize(buddyslots); ++i) {
    buddyslots[i]->setData(deck_info, view_mode, is_touch_active);
    const Ptr<proto::BuddyInfo>& buddy = buddyslots[i]->shownBuddy();
    setLevel(i, buddy ? buddy->lv : 0, buddy ? buddy->buddyid : 0, view_mode);
    setBurst(i, buddy ? buddy->lv : 0, buddy ? buddy->buddyid : 0, view_mode);
  }
  // The first slot holds the leader, whose limit breaks and burst skills are shown in addition.
  const Ptr<proto::BuddyInfo> leader = buddyslots.empty() ? nullptr : buddyslots[0]->shownBuddy();
  setLeader(leader ? leader->buddyid : 0, leader ? leader->lv : 0);
}

// Ids and levels are parallel lists. With one id and one level, the second slot reads 0 for both
// and is drawn empty.
void DeckListBuddyGroup::setData(const std::vector<int32_t>& buddy_ids,
                                 const std::vector<int32_t>& buddy_lvs, IconViewMode view_mode,
                                 bool is_touch_active) {
  setVisible(true);
  for (int32_t i = 0; i < std::ssize(buddyslots); ++i) {
    const int32_t id = entryOf(buddy_ids, i);
    const int32_t lv = entryOf(buddy_lvs, i);
    buddyslots[i]->setData(id, lv, view_mode, is_touch_active);
    setLevel(i, lv, id, view_mode);
    setBurst(i, lv, id, view_mode);
  }
  setLeader(entryOf(buddy_ids, 0), entryOf(buddy_lvs, 0));
}

void DeckListBuddyGroup::setLevel(int32_t idx, int32_t lv, int32_t buddy_id,
                                  IconViewMode view_mode) {
  constexpr std::string_view kLevelPlate = "Card20_Bottom_01_01";
  constexpr std::string_view kMaxPlate = "Card20_Bottom_01_02";
  const Ref<Sprite> plate = entryOf(levelBases, idx);
  const Ref<Label> digits = entryOf(levelNumSprites, idx);
  // The plates and digits are assigned per slot in parallel lists; a slot without its pair simply
  // shows no level.
  if (!plate || !digits) return;
  const bool is_leader = idx == 0;
  const auto row =
      buddy_id != 0 ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy_id) : nullptr;
  // The leader always shows its level, also of an empty slot; the others only in the level view.
  if (!is_leader && (view_mode != IconViewMode::Level || !row)) {
    plate->object()->setActive(false);
    digits->object()->setActive(false);
    return;
  }
  // At the highest level the plate itself says so and the digits are hidden. With lv_max 50, level
  // 49 shows the normal plate with 49, and level 50 shows only the other plate.
  const bool is_max = row && lv >= row->lv_max;
  plate->object()->setActive(true);
  plate->set_spriteName(is_max ? kMaxPlate : kLevelPlate);
  digits->object()->setActive(!is_max);
  // Without a buddy row the leader's figure is 0, whatever level was passed in.
  digits->set_text(std::to_string(row ? lv : 0));
}

void DeckListBuddyGroup::setBurst(int32_t idx, int32_t lv, int32_t buddy_id,
                                  IconViewMode view_mode) {
  const BURST_SKILL_GROUP* group = entryAt(burstIcons, idx);
  const Ref<Label> figure = entryOf(paramLabel, idx);
  const auto row =
      buddy_id != 0 ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy_id) : nullptr;
  // Icons and figure appear in the burst view only, and only for a buddy that has a table row. The
  // return below therefore also protects the use of the row.
  const bool is_shown = view_mode == IconViewMode::Burst && row;
  if (group) group->obj->setActive(is_shown);
  if (figure) figure->object()->setActive(is_shown);
  if (!is_shown) return;
  const int32_t skill_id = row->GetPassiveSkillID();
  if (group) {
    const auto role = SkillDataContainer::Instance()->getPlayerSkillRoleCsvData(skill_id);
    // Starts with no kind at all, so a skill without a role row hides its icons instead of keeping
    // those of the buddy shown before.
    std::array<int32_t, 2> kinds{common::BurstSkillImage::kNone, common::BurstSkillImage::kNone};
    if (role) kinds = SkillTypeIconDataContainer::Instance()->GetBurstSkillTypeIcons(role->roles);
    for (size_t k = 0; k < group->icons.size(); ++k) {
      // The slot may have more images than the two kinds; the surplus ones are hidden.
      const int32_t id = k < kinds.size() ? kinds[k] : common::BurstSkillImage::kNone;
      group->icons[k]->object()->setActive(id != common::BurstSkillImage::kNone);
      if (id != common::BurstSkillImage::kNone) group->icons[k]->setImage(id);
    }
  }
  if (figure) {
    const float value =
        common::skillFigureOf(SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id), lv);
    // This format drops trailing zeros: 12.5 stays 12.5, and 30.0 is shown as 30.
    figure->set_text(fmt::format("{:g}", value));
  }
}

// The leader's limit breaks, and a burst skill of its own stage from the level that unlocks it:
// a skill that only a later stage brings is not the leader's yet.
void DeckListBuddyGroup::setLeader(int32_t buddy_id, int32_t lv) {
  // Id 0 and an unknown id give no row. The limit gauge then goes to 0 and every skill icon is
  // hidden, so nothing remains from the leader shown before.
  const auto row =
      buddy_id != 0 ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy_id) : nullptr;
  if (limit) {
    limit->SetLimitGauge(row ? row->limit_count : 0, kLimitGaugeFormat);
  }
  const BuddyCsvData::Skills skills = row ? row->skill_id.skills : BuddyCsvData::Skills{};
  for (size_t k = 0; k < skillIconImages.size(); ++k) {
    // A skill with release level 20 is hidden at 19 and shown from 20 on. An entry with skill id 0
    // is an unused place in the row.
    const bool unlocked = k < skills.size() && skills[k].skillid != 0 && lv >= skills[k].release_lv;
    skillIconImages[k]->object()->setActive(unlocked);
    if (unlocked) skillIconImages[k]->setImage(skills[k].skillicon_id);
  }
}

void DeckListBuddyGroup::setVisible(bool visible) {
  for (const auto& slot : buddyslots) slot->object()->setActive(visible);
}

void DeckListBuddyGroup::setColorFilter(bool is_fit) {
  for (const auto& slot : buddyslots) slot->setColorFilter(is_fit);
}

void DeckListBuddyGroup::notifyScroll() {
  for (const auto& slot : buddyslots) slot->notifyScroll();
}

void DeckListBuddyGroup::onClickBuddy(int32_t /*idx*/) { editShownPart(); }

// In the deck edit scene the scene shows the buddy; the player's decks show the owned buddy, and
// another player's decks the buddy at its level, without the way to its details.
void DeckListBuddyGroup::onPressBuddy(int32_t idx) {
  using ui::buddyinfo::BuddyInfoScene;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<BuddyInfoScene> info = BuddyInfoScene::Instance();
  // The deck edit scene comes first and needs none of the others, so the missing references are
  // checked only after it.
  if (const Ref<Deck> deck_edit = Deck::getInstance()) return deck_edit->OnOpenBuddyInfo(idx);
  if (!scene || !info) return;
  if (isOwnDeckList(*scene)) {
    const Ptr<proto::DeckInfo> deck = shownOwnDeck(*scene);
    const int64_t uniqid = deck ? entryOf(deck->buddy_uniqid, idx) : 0;
    const Ptr<proto::BuddyInfo> buddy = uniqid != 0 ? cardMgr().GetBuddyInfo(uniqid) : nullptr;
    if (!buddy) return;
    // Removing first keeps a single handler however many buddies are opened, so closing the scene
    // refreshes the slots once.
    info->onClose.removeAll(this);
    info->onClose += bind(this, &DeckListBuddyGroup::onCloseBuddyInfo);
    return info->Open(buddy, false, false);
  }
  // For another player's deck the record comes from the partner deck of the selected commander and
  // page; a missing deck, a missing entry and buddy id 0 open nothing.
  const auto partner = scene->getPartnerDeckInfo(scene->selectedDravelType(), scene->DeckIndex());
  const auto* entry = partner ? entryAt(partner->buddys, idx) : nullptr;
  if (!entry || entry->buddyid == 0) return;
  info->Open(*entry);
  info->SetVisibleInfoBtn(false);
}

void DeckListBuddyGroup::onCloseBuddyInfo() {
  // The info scene is shared with other users, so the group takes its handler off as soon as it
  // has been called.
  if (const auto info = ui::buddyinfo::BuddyInfoScene::Instance()) info->onClose.removeAll(this);
  // The deck is looked up afresh, because the scene may have gone or may show another page by the
  // time the window closes. Only the slots that hold a buddy in it are refreshed.
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ptr<proto::DeckInfo> deck = scene ? shownOwnDeck(*scene) : nullptr;
  if (!deck) return;
  for (int32_t i = 0; i < std::ssize(buddyslots); ++i) {
    if (entryOf(deck->buddy_uniqid, i) != 0) buddyslots[i]->UpdateBuddyData();
  }
}

void DeckListSphereGroup::initialize(Ref<DeckList> deck_list, Action initialize_end_func) {
  for (int32_t i = 0; i < std::ssize(m_list); ++i) {
    // Each slot gets its position as index, which is also its position in the deck's sphr_uniqid
    // and is what the two handlers receive.
    m_list[i]->initialize(deck_list, i, bind(this, &DeckListSphereGroup::onClickSphere),
                          bind(this, &DeckListSphereGroup::onPressSphere));
  }
  // As in the buddy group, the flag comes before the callback that refreshes the page.
  m_initialized = true;
  if (initialize_end_func) initialize_end_func();
}

void DeckListSphereGroup::setData(const Ptr<proto::DeckInfo>& deck_info, IconViewMode view_mode,
                                  bool is_touch_active) {
  setVisible(true);
  for (const auto& slot : m_list) slot->setData(deck_info, view_mode, is_touch_active);
}

void DeckListSphereGroup::setData(const std::vector<int32_t>& sphr_ids,
                                  const std::vector<int32_t>& sphr_lvs, IconViewMode view_mode,
                                  bool is_touch_active) {
  setVisible(true);
  for (int32_t i = 0; i < std::ssize(m_list); ++i) {
    // Both lists are read through entryOf, so a partner deck with fewer spheres than slots leaves
    // the rest empty.
    m_list[i]->setData(entryOf(sphr_ids, i), entryOf(sphr_lvs, i), view_mode, is_touch_active);
  }
}

void DeckListSphereGroup::setVisible(bool visible) {
  for (const auto& slot : m_list) slot->object()->setActive(visible);
}

void DeckListSphereGroup::setColorFilter(bool is_fit) {
  for (const auto& slot : m_list) slot->setColorFilter(is_fit);
}

void DeckListSphereGroup::notifyScroll() {
  for (const auto& slot : m_list) slot->notifyScroll();
}

void DeckListSphereGroup::onClickSphere(int32_t /*idx*/) { editShownPart(); }

void DeckListSphereGroup::onPressSphere(int32_t idx) {
  using ui::sphrinfo::SphrInfoScene;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<SphrInfoScene> info = SphrInfoScene::getInstance();
  // Follows the same order as the press on a buddy: the deck edit scene, then the player's own
  // sphere, then the partner's bare record.
  if (const Ref<Deck> deck_edit = Deck::getInstance()) return deck_edit->OnOpenSphereInfo(idx);
  if (!scene || !info) return;
  if (isOwnDeckList(*scene)) {
    const Ptr<proto::DeckInfo> deck = shownOwnDeck(*scene);
    const int64_t uniqid = deck ? entryOf(deck->sphr_uniqid, idx) : 0;
    const Ptr<proto::SphrInfo> sphere = uniqid != 0 ? cardMgr().GetSphereInfo(uniqid) : nullptr;
    if (!sphere) return;
    // Taken off before it is added, so that repeated openings do not collect handlers.
    info->onClose.removeAll(this);
    info->onClose += bind(this, &DeckListSphereGroup::onCloseSphereInfo);
    return info->Open(sphere, false, false);
  }
  const auto partner = scene->getPartnerDeckInfo(scene->selectedDravelType(), scene->DeckIndex());
  const auto* entry = partner ? entryAt(partner->sphrs, idx) : nullptr;
  if (!entry || entry->sphrid == 0) return;
  info->Open(*entry);
}

void DeckListSphereGroup::onCloseSphereInfo() {
  if (const auto info = ui::sphrinfo::SphrInfoScene::getInstance()) info->onClose.removeAll(this);
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ptr<proto::DeckInfo> deck = scene ? shownOwnDeck(*scene) : nullptr;
  if (!deck) return;
  // Redraws only the slots that hold a sphere in the deck shown now, since details such as the
  // level may have changed in the window.
  for (int32_t i = 0; i < std::ssize(m_list); ++i) {
    if (entryOf(deck->sphr_uniqid, i) != 0) m_list[i]->UpdateSphereData();
  }
}

// A page shows a deck only once its three groups are ready; a group's completion asks again.
bool DeckListItem::updateItem() {
  // Returns false while the page cannot be drawn yet. Nothing is queued in that case; the
  // callbacks given in onFirstFrame call this again.
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene || !m_cardGroup->isInitialized() || !m_buddyGroup->isInitialized() ||
      !m_sphereGroup->isInitialized()) {
    return false;
  }
  showGroups();
  updateCopyMark();
  if (scene->isDeckView()) {
    updatePartnerDeck();
  } else {
    updateMyDeck();
  }
  // Comes after the groups have been filled, because the tint is put on the icons that hold the
  // new cards.
  m_isWarning = updateWarning();
  m_warningPlate->setActive(m_isWarning);
  m_warningFilterColorTarget->color = m_isWarning ? m_warningFilterColor : kWhite;
  m_warningFilterColorTarget->updateWidgetList(true, false);
  return true;
}

bool DeckListItem::isCurrentPage() const {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  return scene && scene->DeckIndex() == m_index;
}

void DeckListItem::updateCopyMark() {
  const Ref<Deck> deck_edit = Deck::getInstance();
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // Outside the deck edit scene a default CopyData is used; the const reference keeps that
  // temporary alive until the end of the method.
  const auto& copy = deck_edit ? deck_edit->copy_dest_data() : Deck::CopyData{};
  // Both commander and index must match, since the page with the same number exists for each
  // commander.
  m_selectIcon->setActive(deck_edit && copy.isValid() &&
                          copy.dravel_type == scene->selectedDravelType() &&
                          copy.deck_index == m_index);
}

bool DeckListItem::updateWarning() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  const auto open_type = scene->openType();
  // Warnings apply only to the player's own deck lists, and only while the selected raid boss
  // limits the decks.
  const bool in_force =
      raids &&
      (open_type == DeckSl::OpenType::DeckSelect || open_type == DeckSl::OpenType::MyDeckView) &&
      raids->isDeckLimitBoss(raids->mp_select_bossid);
  const auto* entry = entryAt(nowDeckInfos, m_index);
  const Ptr<proto::DeckInfo> deck = entry ? *entry : nullptr;
  // A deck that is not complete yet is refused for that, not warned.
  const bool is_full = deck && std::ranges::count(deck->card_uniqid, 0) == 0 &&
                       std::ssize(deck->card_uniqid) >= Const::DECK_CARD_MAX;
  // The order of the terms matters: in_force implies that raids is not null, and the costly check
  // by the raid manager runs only for a complete deck.
  const bool is_warning = in_force && is_full &&
                          raids->isWarningDeckForDeckLimitInfo(
                              raids->mp_select_bossid, scene->selectedDravelType(), m_index);
  // The group in view is tinted. The player's own decks are tinted on every refresh, so that a page
  // that showed a warned deck gives the next one its colours back; another player's icons keep
  // the tint of the cards that the player lacks.
  if (scene->isDeckView()) return is_warning;
  // Tints just the group that is on display, with false for a warned deck and true to give the
  // colours back.
  switch (scene->display()) {
    case DeckSl::DISPLAY::Buddy: m_buddyGroup->setColorFilter(!is_warning); break;
    case DeckSl::DISPLAY::Sphere: m_sphereGroup->setColorFilter(!is_warning); break;
    default: m_cardGroup->setColorFilter(!is_warning); break;
  }
  return is_warning;
}

void DeckListItem::showGroups() {
  const auto display = DeckSl::getInstance()->display();
  // The main and the support cards share one group, so it is active in both displays.
  const bool cards = display == DeckSl::DISPLAY::Deck || display == DeckSl::DISPLAY::Support;
  m_cardGroup->object()->setActive(cards);
  m_sphereGroup->object()->setActive(display == DeckSl::DISPLAY::Sphere);
  m_buddyGroup->object()->setActive(display == DeckSl::DISPLAY::Buddy);
}

bool DeckListItem::updateMyDeck() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // A page beyond the list and a page whose deck does not exist yet both end as a null deck, which
  // the groups draw as empty slots.
  const auto* entry = entryAt(nowDeckInfos, m_index);
  const Ptr<proto::DeckInfo> deck = entry ? *entry : nullptr;
  m_deckNameLabel->set_text(shownName(m_index));
  // The scene's figures and skill texts follow the page in the middle.
  if (isCurrentPage()) DeckUtility::UserSetForSetPlayerDeck(deck);
  switch (scene->display()) {
    case DeckSl::DISPLAY::Sphere:
      m_sphereGroup->setData(deck, viewMode, true);
      // The rename button belongs to the card group, so the other displays have to switch it off
      // from here. For the cards, setDeck decides about it.
      m_cardGroup->deck_name_edit_btn()->setActive(false);
      break;
    case DeckSl::DISPLAY::Buddy:
      m_buddyGroup->setData(deck, viewMode, true);
      m_cardGroup->deck_name_edit_btn()->setActive(false);
      break;
    default: m_cardGroup->setDeck(deck, scene->display(), viewMode, isChangeRentalLock); break;
  }
  return true;
}

bool DeckListItem::updatePartnerDeck() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const auto* entry = entryAt(nowPartnerDeckInfos, m_index);
  const Ptr<proto::PartnerDeckInfo> deck = entry ? *entry : nullptr;
  const auto* name = entryAt(nowDeckNameInfos, m_index);
  // A page without a stored name gets a text built from the commander's number less one, so
  // commander 3 passes 2.
  m_deckNameLabel->set_text(
      name ? *name
           : StrTable::format(StrTable::DECK, 0, toInt(scene->selectedDravelType()) - 1, ""));
  m_cardGroup->deck_name_edit_btn()->setActive(false);
  // Only the page in the middle reports its deck to DeckUtility; neighbouring pages are refreshed
  // as well and would otherwise overwrite it. A missing deck is reported as an empty one.
  if (isCurrentPage())
    DeckUtility::UserSetForSetPartnerDeck(deck ? *deck : proto::PartnerDeckInfo{});
  // The group takes ids and levels as two parallel lists, so the partner's records are split up in
  // the same order.
  std::vector<int32_t> ids, levels;
  switch (scene->display()) {
    case DeckSl::DISPLAY::Sphere:
      for (const auto& sphere : deck ? deck->sphrs : std::vector<proto::DeckSphrInfo>{}) {
        ids.push_back(sphere.sphrid);
        levels.push_back(sphere.lv);
      }
      m_sphereGroup->setData(ids, levels, viewMode, true);
      break;
    case DeckSl::DISPLAY::Buddy:
      for (const auto& buddy : deck ? deck->buddys : std::vector<proto::DeckBuddyInfo>{}) {
        ids.push_back(buddy.buddyid);
        levels.push_back(buddy.lv);
      }
      m_buddyGroup->setData(ids, levels, viewMode, true);
      break;
    default:
      m_cardGroup->setPartnerDeck(deck, scene->display(), viewMode, isChangeRentalLock);
      break;
  }
  return true;
}

void DeckListCardGroup::initialize(Ref<DeckList> parent_list, Action initialize_end_func) {
  // The count is -1 only before the first initialization, so a second call does nothing.
  if (m_init_wait_count != -1) return;
  gatherSlots();
  // The full number has to be known before any slot starts, because the leader's slot finishes
  // inside its own initialize. With five slots the count goes from 5 to 4 at once, and the last
  // icon to arrive brings it to 0.
  m_init_wait_count = static_cast<int32_t>(m_cardslots.size());
  // The page is asked to refresh after every slot, and can after the last.
  for (int32_t i = 0; i < std::ssize(m_cardslots); ++i) {
    // Set before initialize is called, since a slot that has its icon already calls it from there.
    m_cardslots[i]->_initialize_end_func = bind(this, [this, initialize_end_func] {
      // Counted down before the refresh, so that the refresh after the last slot finds the group
      // ready.
      --m_init_wait_count;
      if (initialize_end_func) initialize_end_func();
    });
    m_cardslots[i]->initialize(i, parent_list, this);
  }
}

// The slots are made from the group's parts, each known by the index in its name; a name whose
// rest is no number is no slot.
void DeckListCardGroup::gatherSlots() {
  createParts();
  // One place per possible card, null at first, so that each part can be put at its own index in
  // whatever order the parts come.
  m_cardslots.assign(Const::DECK_CARD_MAX, nullptr);
  for (const Ref<SceneObject>& part : parts()) {
    const Ref<DeckListCardSlot> slot = part ? part->getComponent<DeckListCardSlot>() : nullptr;
    if (!slot || part->name().find(CARDSLOT_PARTS_NAME) == std::string::npos) continue;
    const std::string_view name = part->name();
    // The number begins after the first 8 characters of the name, so a name that ends in 03 after
    // them gives index 3. A shorter name or an unreadable rest gives -1 and is left out below.
    const int32_t index = name.size() > 8 ? Global::parseInt(name.substr(8), -1) : -1;
    if (index >= 0 && index < std::ssize(m_cardslots)) m_cardslots[index] = slot;
  }
  // Closes the gaps, so from here a slot's index is its place in the list and not the number in
  // its name. Parts 0, 1 and 3 become 0, 1 and 2.
  std::erase(m_cardslots, nullptr);
  m_leader_cardslot = m_cardslots.empty() ? nullptr : m_cardslots.front();
  // Skips the leader; the minimum with the size keeps the start within an empty list.
  m_other_cardslots.assign(m_cardslots.begin() + std::min<ptrdiff_t>(1, std::ssize(m_cardslots)),
                           m_cardslots.end());
}

void DeckListCardGroup::setDeck(const Ptr<proto::DeckInfo>& deck, ::decksl::DISPLAY display,
                                IconViewMode view_mode, bool is_change_rental_lock) {
  using ::decksl::DISPLAY;
  // Ignored until the slots are ready, and for the sphere and buddy displays, which other groups
  // draw.
  if (!isInitialized() || (display != DISPLAY::Deck && display != DISPLAY::Support)) return;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const bool is_support = display == DISPLAY::Support;
  setBaseType(is_support ? BASE_TYPE::NOT_FRIEND : BASE_TYPE::NORMAL);
  setCategory(is_support ? CATEGORY::SUPPORT : CATEGORY::NONE);
  const bool usable = deck && scene && scene->IsUnlockDravel(deck->dravel_type);
  // When the deck is missing or its commander is still locked, an empty list is used and the slots
  // are cleared below.
  const auto& slots = usable ? (is_support ? deck->support_card_uniqid : deck->card_uniqid)
                             : std::vector<int64_t>{};
  // The main deck puts its leader in the first slot. With five cards and leader index 2, the slots
  // show the entries 2, 0, 1, 3, 4. The support deck has no leader and keeps its stored order.
  const auto order =
      is_support ? leaderFirst(slots, -1) : leaderFirst(slots, usable ? deck->leader_card_idx : 0);
  for (int32_t i = 0; i < std::ssize(m_cardslots); ++i) {
    // Goes over all slots and not only over the cards, so that slots beyond the end of the deck
    // receive 0 and lose their former card.
    const int64_t uniq = i < std::ssize(order) ? slots[order[i]] : 0;
    m_cardslots[i]->setDataFromUniqID(uniq);
  }
  // Has to follow the filling, since a slot ignores the view mode while its icon is hidden.
  if (!slots.empty()) setViewMode(view_mode);
  m_deck_name_edit_btn->setActive(!is_support);
  // A deck that is not there yet cannot be lent.
  const DRAVEL_TYPE type =
      deck ? deck->dravel_type : (scene ? scene->selectedDravelType() : DRAVEL_TYPE{});
  const bool is_lent = usable && !slots.empty() && deck->is_rental;
  // Lending needs a deck whose cards are all there and which holds no card id twice. The test for
  // usable stands first, because the later ones dereference the deck.
  const bool can_lend = usable && !slots.empty() && !is_change_rental_lock &&
                        DeckChecker::HasCardOfAll(*deck) &&
                        !DeckChecker::IsSameCardIDInCards(DeckUtility::GetDeckCardInfoArray(deck));
  using common::ToggleState;
  if (is_support) {
    hideRentalToggle();
  } else {
    // A deck that is already lent shows as selected even when lending is locked; the lock only
    // turns the unselected state into the disabled one.
    showRentalToggle(type == DRAVEL_TYPE::ALCHEMIST, is_lent    ? ToggleState::Selected
                                                     : can_lend ? ToggleState::Unselected
                                                                : ToggleState::Disable);
  }
  // A page without a deck still has to show which slots are locked, so a new deck record of the
  // commander is made for that purpose.
  const Ptr<proto::DeckInfo> stated =
      deck ? deck : DeckUtility::CreateNewDeckInfo(type, scene ? scene->DeckIndex() : 0);
  // Comes last because the state of a support slot depends on whether it now shows a card.
  for (const auto& slot : m_cardslots) slot->updateState(*stated, is_support);
}

void DeckListCardGroup::setPartnerDeck(const Ptr<proto::PartnerDeckInfo>& deck,
                                       ::decksl::DISPLAY display, IconViewMode view_mode,
                                       bool is_change_rental_lock) {
  using ::decksl::DISPLAY;
  if (!isInitialized() || (display != DISPLAY::Deck && display != DISPLAY::Support)) return;
  const bool is_support = display == DISPLAY::Support;
  setBaseType(BASE_TYPE::NOT_FRIEND);
  setCategory(is_support ? CATEGORY::SUPPORT : CATEGORY::MAIN);
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const bool usable = deck && scene && scene->IsUnlockDravel(deck->dravel_type);
  const auto& cards = usable ? (is_support ? deck->support_deck : deck->deck)
                             : std::vector<proto::PartnerCardInfo>{};
  // The support cards and an unusable deck are passed without a leader; otherwise the partner's
  // leader moves to the first slot as in the player's own deck.
  const auto order = leaderFirst(cards, is_support || !usable ? -1 : deck->leader_card_idx);
  for (int32_t i = 0; i < std::ssize(m_cardslots); ++i) {
    m_cardslots[i]->setDataFromPartnerCardInfo(i < std::ssize(order) ? &cards[order[i]] : nullptr);
  }
  // Applied after the slots are filled, for the same reason as in setDeck.
  if (!cards.empty()) setViewMode(view_mode);
  m_deck_name_edit_btn->setActive(false);
  // Another player's deck is never lent from here.
  const bool is_lent = !cards.empty() && !is_change_rental_lock;
  if (!is_support)
    setRentalToggleState(is_lent ? common::ToggleState::Selected : common::ToggleState::Disable);
  hideRentalToggle();
  const proto::PartnerDeckInfo empty{.dravel_type =
                                         scene ? scene->selectedDravelType() : DRAVEL_TYPE::NULL_};
  // Without a deck, an empty record gives 0 unlocked support slots, so the slots are drawn closed
  // in the support display.
  for (const auto& slot : m_cardslots) slot->updateState(deck ? *deck : empty, is_support);
}

// The alchemist's decks show the cover in the toggle's place.
void DeckListCardGroup::showRentalToggle(bool is_alchemist, common::ToggleState state) {
  setRentalToggleState(state);
  // Exactly one of toggle and cover is active after this; hideRentalToggle turns off both.
  m_rental_tgl->object()->setActive(!is_alchemist);
  m_rental_tgl_cover->setActive(is_alchemist);
}

void DeckListCardGroup::hideRentalToggle() {
  m_rental_tgl->object()->setActive(false);
  m_rental_tgl_cover->setActive(false);
}

void DeckListCardGroup::setRentalToggleState(common::ToggleState state) {
  m_rental_tgl->SetSelectedFlagNotEvents(state);
  // Also when the state stays: the template's look may not be the state's yet.
  m_rental_tgl->ChangeDisplay(state);
}

void DeckListCardGroup::setViewMode(IconViewMode view_mode) {
  if (!isInitialized()) return;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // The target follows the scene's display, so the display must have been switched before the mode
  // is set.
  const bool is_support = scene && scene->display() == DeckSl::DISPLAY::Support;
  for (const auto& slot : m_cardslots) {
    slot->setViewMode(is_support ? common::IconViewTarget::Support : common::IconViewTarget::Normal,
                      view_mode);
  }
}

void DeckListCardGroup::setDravelMatchIcon(bool is_visible, DRAVEL_TYPE dravel_type) {
  if (!isInitialized()) return;
  for (const auto& slot : m_cardslots) slot->setDravelMatchIcon(is_visible, dravel_type);
}

void DeckListCardGroup::setColorFilter(bool is_fit) {
  for (const auto& slot : m_cardslots) slot->setColorFilter(is_fit);
}

// The sprite's name ends in the number, in two digits.
void DeckListCardGroup::setNumberedSprite(Sprite& sprite, int32_t number) {
  // A sprite named Base_01 with number 3 becomes Base_03. Just the last two characters are
  // replaced, so numbers have to stay within 0 to 99; a name shorter than that is left alone.
  std::string name = sprite.spriteName();
  if (name.size() < 2) return;
  name.replace(name.size() - 2, 2, fmt::format("{:02d}", number));
  sprite.set_spriteName(name);
}

void DeckListCardGroup::setBaseType(BASE_TYPE base_type) {
  if (m_base_img) setNumberedSprite(*m_base_img, toInt(base_type));
}

void DeckListCardGroup::setCategory(CATEGORY category) {
  if (!m_deck_category_img) return;
  // NONE hides the sprite and leaves its name, so the two digits are still there for the next
  // category.
  m_deck_category_img->object()->setActive(category != CATEGORY::NONE);
  if (category != CATEGORY::NONE) setNumberedSprite(*m_deck_category_img, toInt(category));
}

// The index counts the slots without the leader, so the second slot of the deck gives 0. The
// leader's icon, an unknown one and a group that is not ready give -1.
int32_t DeckListCardGroup::getCardIconIndex(const Ref<common::CardValueIcon>& card_icon) const {
  if (!isInitialized() || !card_icon) return -1;
  for (int32_t i = 0; i < std::ssize(m_other_cardslots); ++i) {
    if (m_other_cardslots[i]->_card_icon() == card_icon) return i;
  }
  return -1;
}

// A tap starts a one-slot edit where the decks are being edited; elsewhere it only sounds.
void DeckListCardGroup::onClickIcon(const Ref<DeckListCardSlot>& card_slot) {
  using ui::cardinfo::CardInfoWindow;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  // Taps are dropped while the scene is not open, while the card window is still up or closing,
  // and while a request is running, so that an edit does not start in the middle of one of these.
  if (!isInitialized() || !scene || !scene->isOpen() || (window && !window->isCloseEnd()) ||
      HttpMgr::Instance()->isBusy()) {
    return;
  }
  scene->OnCardSlotClick(card_slot);
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

void DeckListCardGroup::notifyScroll() {
  if (!isInitialized()) return;
  if (m_leader_cardslot) m_leader_cardslot->notifyScroll();
  for (const auto& slot : m_other_cardslots) slot->notifyScroll();
}

std::string DeckListItem::shownName(int32_t index) const {
  // Names are stored by page, and a page without one gives an empty string.
  const auto* name = entryAt(nowDeckNameInfos, index);
  return name ? *name : "";
}

// A deck is renamed where its commander and the decks are open.
void DeckListItem::OnEditBtnClik() {
  // A deck that the boss refuses is not the one to work on here.
  if (m_isWarning) return;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  const Ref<GameMgr> game = GameMgr::getInstance();
  const DRAVEL_TYPE type = scene->selectedDravelType();
  // The features of the commanders are numbered one below their types, so type 3 asks for feature
  // 2; the alchemist has a feature of its own.
  const FEATURE_TYPE commander = type == DRAVEL_TYPE::ALCHEMIST
                                     ? FEATURE_TYPE::DRAVEL_ALCHEMIST
                                     : static_cast<FEATURE_TYPE>(toInt(type) - 1);
  if (game && game->isUnlockFeature(FEATURE_TYPE::CARD_DECK) && game->isUnlockFeature(commander)) {
    // The field is activated before it gets its text and the selection. followNameInput takes the
    // selection as the sign that an edit is running.
    m_deckNameEdit->object()->setActive(true);
    m_deckNameEdit->set_text(shownName(m_index));
    m_deckNameEdit->set_selected(true);
    m_deckNameLabel->object()->setActive(false);
    Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
    return;
  }
  // A locked feature, or a missing game manager, ends in the error dialog, and the field gives up
  // the selection that the tap may have given it.
  m_deckNameEdit->set_selected(false);
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::MENU, 11, 0),
                                                ERROR_DIALOG_CB::CLOSE);
  Sound::onShotSE(Sound::SE_ID::BUTTON_ERROR, 1.0f);
}

// Only a new name, the one typed in this edit, is sent; anything else puts the shown name back.
// The field's own template sets its length and characters.
void DeckListItem::OnSubmitName(std::string name) {
  // The field submits in the frame of its last keys, which this page has not followed yet.
  if (m_isInputEdit) inputText = m_deckNameEdit->text();
  // Has to be worked out before endNameInput, which clears inputText. A name that differs from the
  // followed text did not come from this edit, and a busy card manager could not take the request.
  const bool is_new = name != shownName(m_index) && name == inputText && !cardMgr().is_busy();
  endNameInput();
  if (!is_new) {
    m_deckNameLabel->set_text(shownName(m_index));
    m_deckNameEdit->set_text("");
    return;
  }
  const auto* entry = entryAt(nowDeckInfos, m_index);
  if (!entry) return;
  const DRAVEL_TYPE type = DeckSl::getInstance()->selectedDravelType();
  // A deck that exists is named by its own index, which can differ from the page; for one not yet
  // created the page number is used.
  const int32_t deck_index = *entry ? (*entry)->idx : m_index;
  // Kept by value for the answer. By then the page may show another deck, so the answer must not
  // rely on m_index or the selected commander.
  const NameEditInfo info{type, m_index, name, *entry};
  // The handler is added before the request goes out, so that it is in place whenever the answer
  // comes.
  cardMgr().OnCardDeckNameSetFunc += bind(
      this,
      [this, info](const proto::CommonReceiveData& cmndata) { OnCardDeckNameSet(cmndata, info); });
  cardMgr().CardDeckNameSetSend(type, static_cast<int8_t>(deck_index), name);
}

// The deck's own record takes the name even where the scene has gone; the scene's copies follow
// where it is there.
void DeckListItem::OnCardDeckNameSet(const proto::CommonReceiveData& cmndata,
                                     const NameEditInfo& nameEditInfo) {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (cmndata.res_code == 0) {
    // The names held by the pages are those of the selected commander. If the player has switched
    // meanwhile, changing them would rename a page of the wrong commander.
    if (scene && nameEditInfo.dravelType == scene->selectedDravelType()) {
      if (nameEditInfo.index >= 0 && nameEditInfo.index < std::ssize(nowDeckNameInfos))
        nowDeckNameInfos[nameEditInfo.index] = nameEditInfo.name;
      // Uses this page's own index, which may no longer be the renamed one, so the label stays
      // right in both cases.
      m_deckNameLabel->set_text(shownName(m_index));
    }
    // The shared record is changed directly. Without one the deck did not exist when the name was
    // sent, and the deck edit scene is asked to create it.
    if (nameEditInfo.deckInfo) {
      nameEditInfo.deckInfo->name = nameEditInfo.name;
    } else if (const Ref<Deck> deck_edit = Deck::getInstance()) {
      deck_edit->CreateDeckInfo();
    }
    if (scene) {
      scene->SetDeckName(nameEditInfo.dravelType, nameEditInfo.index, nameEditInfo.name);
      scene->UpdateDravelDeckList(scene->selectedDravelType());
    }
    m_deckNameEdit->set_text("");
  }
  // Without its scene the page has no display to draw.
  if (scene) updateMyDeck();
}

// The page at rest in the middle lights the cards that suit the chosen commander.
void DeckListItem::onFrame() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // At rest means that neither this page is pressed nor the strip is still moving.
  const bool at_rest = !m_isPress && m_parentList->isScrollStop();
  const bool lit = at_rest && m_parentList->item_index() == m_index;
  // Each frame and in every display, so that cards put into the page while it stays lit follow
  // too.
  if (scene) m_cardGroup->setDravelMatchIcon(lit, scene->selectedDravelType());
  // A page that rests away from the middle has nothing more to do. The middle page goes on to
  // follow the name field, and pages in motion go on to notice a lifted finger.
  if (at_rest && !lit) return;
  // Catches a release that was not reported to the page; without this it would count as pressed
  // and would not light up again.
  if (m_isPress && !inputMgr().isPress()) m_isPress = false;
  followNameInput();
}

void DeckListItem::followNameInput() {
  if (!m_deckNameEdit->selected()) return;
  // Runs once per edit and puts the present name into the field. It waits while the card manager
  // is busy, and m_isInputEdit then keeps it from overwriting what is typed.
  if (!m_isInputEdit && !cardMgr().is_busy()) {
    m_deckNameEdit->set_text(m_deckNameLabel->text());
    m_isInputEdit = true;
  }
  // Remembers the typed text each frame, for the comparison in OnSubmitName.
  inputText = m_deckNameEdit->text();
}

// Undoes what OnEditBtnClik has shown and clears the followed text, so that the next edit begins
// afresh.
void DeckListItem::endNameInput() {
  m_deckNameEdit->set_selected(false);
  m_deckNameEdit->object()->setActive(false);
  m_deckNameLabel->object()->setActive(true);
  inputText.clear();
  m_isInputEdit = false;
}

void DeckListItem::notifyScroll() {
  // The base class handles the page itself; the groups then pass the scroll on to their slots,
  // where it ends presses that have become swipes.
  DynamicListItem::notifyScroll();
  m_cardGroup->notifyScroll();
  m_buddyGroup->notifyScroll();
  m_sphereGroup->notifyScroll();
}

// The groups are ready before the page fills them; each asks for a refresh when it is.
void DeckListItem::onFirstFrame() {
  // The three callbacks each try a full refresh. updateItem refuses until the last group is ready,
  // so the order in which they finish does not matter.
  const auto refresh = [this] { return bind(this, [this] { updateItem(); }); };
  m_cardGroup->initialize(m_parentList, refresh());
  m_cardGroup->rental_tgl()->OnStateChangedFunc += bind(this, &DeckListItem::OnChangeRental);
  m_buddyGroup->initialize(m_parentList, refresh());
  m_sphereGroup->initialize(m_parentList, refresh());
}

// Where the decks are edited, the scene decides whether the deck is lent; elsewhere a rental deck
// cannot be given up, and the other decks' toggles are disabled.
void DeckListItem::OnChangeRental(Ref<common::ToggleBase> toggle) {
  using common::ToggleState;
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // The toggle has already changed when this is called, so this is the state that the player asks
  // for and not the former one.
  const bool is_selected = toggle->toggleState() == ToggleState::Selected;
  if (scene && scene->openType() == DeckSl::OpenType::DeckEdit) {
    if (!OnChangeRentalFunc) return;
    // If the call does not return true, the change was not accepted, and the toggle is put back to
    // the opposite of what was asked.
    if (!OnChangeRentalFunc.every(m_index, is_selected)) {
      toggle->SetSelectedFlagNotEvents(is_selected ? ToggleState::Unselected
                                                   : ToggleState::Selected);
    }
    return;
  }
  // Turning it off is undone at once, so outside the deck edit scene a lent deck keeps its
  // selected toggle.
  if (toggle->toggleState() == ToggleState::Unselected) {
    toggle->SetSelectedFlagNotEvents(ToggleState::Selected);
  }
}

bool DeckDravelListItem::updateItem() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // The index is checked against the commanders here, and a page outside the list reports that it
  // was not drawn.
  if (!scene || m_index < 0 || m_index >= std::ssize(isOpenDravels)) return false;
  if (scene->isDeckView()) {
    // Of the partner views, the clear deck view remembers a chosen deck per commander, while the
    // other one uses the scene's single deck index for all.
    return ::decksl::DeckSlDefs::isOpenType(::decksl::OpenType::ClearDeckView)
               ? updatePartnerClearDeck()
               : updatePartnerDeck();
  }
  if (scene->isMyDeckView()) {
    updateMyDeckView();
  } else {
    updateMyDeck();
  }
  return true;
}

DRAVEL_TYPE DeckDravelListItem::pageType() const {
  // Outside the list this is NULL_, so the callers can ask for a deck index without a check of
  // their own.
  const auto* entry = entryAt(isOpenDravels, m_index);
  return entry ? entry->first : DRAVEL_TYPE::NULL_;
}

bool DeckDravelListItem::updateMyDeck() {
  return updateMyPage(DeckSl::Instance()->GetDravelSelectedDeckIndex(pageType()));
}

bool DeckDravelListItem::updateMyDeckView() {
  const int32_t index = DeckSl::Instance()->GetDravelSelectedMyDeckParamIndex(pageType());
  logInfo("[updateMyDeckView] index_deck({})", index);
  return updateMyPage(index);
}

bool DeckDravelListItem::updateMyPage(int32_t deck_index) {
  const auto* entry = entryAt(isOpenDravels, m_index);
  if (!entry) return false;
  const auto [type, is_open] = *entry;
  if (!is_open) {
    setLock();
  } else {
    lockObject->setActive(false);
    const Ptr<proto::DeckInfo> deck = DeckSl::Instance()->GetDeckInfoProxy(type, deck_index);
    // Must come before the fame is written: this activates one of the two face panels, and
    // SetFameLabel writes only to the active one.
    SetDeckStatu(deck);
    // A deck whose card ids are all 0 is treated like a missing one and shows placeholders in
    // place of figures and rank.
    if (!deck || std::ranges::all_of(deck->card_uniqid, [](int64_t id) { return id == 0; })) {
      setDefault();
    } else {
      // A leader index outside the deck, or a leader card that is not found, shows the placeholder
      // for the fame while the other figures are still computed.
      const auto* leader = entryAt(deck->card_uniqid, deck->leader_card_idx);
      const auto card = leader ? cardMgr().GetCardInfoFromUniqID(*leader) : nullptr;
      SetFameLabel(card ? std::to_string(card->fame) : placeholder());
      const auto params = DeckUtility::GetDeckParam(*deck);
      setParam(params[0], params[1], params[2], params[3]);
      SetDeckRankSprite(*deck);
    }
  }
  // Done for locked commanders too, so their page shows a portrait behind the lock.
  setAvatar(cardMgr().GetAvatarDataInfo(type), m_index);
  return true;
}

bool DeckDravelListItem::updatePartnerClearDeck() {
  return updatePartnerPage(DeckSl::Instance()->GetDravelSelectedDeckIndex(pageType()));
}

bool DeckDravelListItem::updatePartnerDeck() {
  return updatePartnerPage(DeckSl::Instance()->DeckIndex());
}

bool DeckDravelListItem::updatePartnerPage(int32_t deck_index) {
  const auto* entry = entryAt(isOpenDravels, m_index);
  if (!entry) return false;
  const auto [type, is_open] = *entry;
  const auto deck = DeckSl::Instance()->getPartnerDeckInfo(type, deck_index);
  // A locked commander returns early here and keeps the portrait that the page had.
  if (!is_open) {
    setLock();
    return true;
  }
  lockObject->setActive(false);
  std::optional<proto::AvatarInfo> portrait;
  SetDeckStatu(deck);
  if (deck && !deck->deck.empty()) {
    const auto* leader = entryAt(deck->deck, deck->leader_card_idx);
    SetFameLabel(leader ? std::to_string(leader->fame) : placeholder());
    // Figures and rank come ready with the partner's deck, where the player's own deck has them
    // calculated.
    setParam(deck->hp, deck->atkp, deck->intp, deck->mndp);
    showRank(deck->deck_rank);
    // The partner's own outfit, when the deck came with one.
    portrait = deck->avatar;
  } else {
    setDefault();
  }
  // Without a deck, or with a deck that brought no avatar, this is empty and the plain portrait is
  // loaded.
  setAvatar(portrait, m_index);
  return true;
}

// Changes the face and activates the panel; showFace then deactivates the other panel, so that
// just one is seen.
void DeckDravelListItem::DRAVEL_DECK_STATUS::SetStatu(std::string sprite_name) {
  dravelSprite->set_spriteName(std::move(sprite_name));
  SetActive(true);
}

void DeckDravelListItem::DRAVEL_DECK_STATUS::SetActive(bool is_active) {
  deckBase->setActive(is_active);
  dravelSprite->object()->setActive(is_active);
  famelabel->object()->setActive(is_active);
}

void DeckDravelListItem::SetDeckStatu(const Ptr<proto::DeckInfo>& info) {
  const Ref<GameMgr> game = GameMgr::getInstance();
  if (!info && !game) return;
  // The alchemist's entry says no burst commander.
  const std::vector<GameMgr::BurstCheck> bursts =
      game ? game->IsBurstDravelChecks() : std::vector<GameMgr::BurstCheck>{};
  const DRAVEL_TYPE type = info ? info->dravel_type : pageType();
  // The checks start with the first commander, so type 1 reads entry 0. A type without an entry
  // counts as no burst, and the check itself is called only if there is one.
  const auto* burst = entryAt(bursts, toInt(type) - 1);
  showFace(type, burst && burst->second() && type != DRAVEL_TYPE::ALCHEMIST);
}

void DeckDravelListItem::SetDeckStatu(const Ptr<proto::PartnerDeckInfo>& info) {
  // Without a deck the face stays as it is.
  if (info) showFace(info->dravel_type, info->is_burst >= 1);
}

void DeckDravelListItem::showFace(DRAVEL_TYPE type, bool is_burst) {
  if (is_burst) {
    // The number takes two digits: type 3 gives Deck_T_DravelFace03_00 with burst and
    // Deck_DravelFace03_00 without.
    dravelDeck_T.SetStatu(fmt::format("Deck_T_DravelFace{:02d}_00", toInt(type)));
    dravelDeck.SetActive(false);
  } else {
    dravelDeck.SetStatu(fmt::format("Deck_DravelFace{:02d}_00", toInt(type)));
    dravelDeck_T.SetActive(false);
  }
}

// A page that is not drawn now keeps its choice of panel, so the choice is the label's own.
void DeckDravelListItem::SetFameLabel(const std::string& fame) {
  for (const DRAVEL_DECK_STATUS* panel : {&dravelDeck, &dravelDeck_T})
    if (panel->famelabel->object()->activeSelf()) panel->famelabel->set_text(fame);
}

// A page that showed a locked commander before shows its placeholders again.
void DeckDravelListItem::setDefault() {
  // Needed because setLock hides the four labels; setting their texts alone would leave them
  // invisible.
  showParams(true);
  SetFameLabel(placeholder());
  for (const auto& label : {hpLabel, atkLabel, intLabel, mndLabel}) label->set_text(placeholder());
  deckRankSprite->object()->setActive(false);
}

void DeckDravelListItem::showParams(bool is_shown) {
  for (const auto& label : {hpLabel, atkLabel, intLabel, mndLabel})
    label->object()->setActive(is_shown);
}

void DeckDravelListItem::setParam(int32_t hp, int32_t atk, int32_t inte, int32_t mnd) {
  // As in setDefault, this brings the labels back after a lock.
  showParams(true);
  hpLabel->set_text(std::to_string(hp));
  atkLabel->set_text(std::to_string(atk));
  intLabel->set_text(std::to_string(inte));
  mndLabel->set_text(std::to_string(mnd));
}

void DeckDravelListItem::SetDeckRankSprite(const proto::DeckInfo& deck_info) {
  showRank(toInt(rankOf(deck_info)));
}

// A rank from the server beyond the table shows as the highest.
void DeckDravelListItem::showRank(int32_t rank) {
  // A negative rank is shown as 0 and one above SS as SS, so the sprite name always falls within
  // the range of the table.
  const int32_t shown = std::clamp(rank, 0, toInt(DECK_RANK::SS));
  deckRankSprite->object()->setActive(true);
  deckRankSprite->set_spriteName(fmt::format("Deck_Rank_{:02d}", shown));
}

void DeckDravelListItem::setLock() {
  lockObject->setActive(true);
  lockLabel->set_text(StrTable::format(StrTable::MENU, 10, 0));
  // Writes to the panel that is active at this moment, as a locked page does not choose a face.
  SetFameLabel(placeholder());
  showParams(false);
  deckRankSprite->object()->setActive(false);
}

// The commander's portrait in its costume; without one the plain portrait, and the alchemist has
// a character of its own.
void DeckDravelListItem::setAvatar(const std::optional<proto::AvatarInfo>& avatar_info,
                                   int32_t idx) {
  // A page turned to another commander meanwhile, or asked again, drops an earlier portrait
  // that comes late.
  const int32_t request = ++m_avatar_request;
  // Page and request number are kept by value and compared when the texture arrives. If request 4
  // is still loading when request 5 starts, the counter is 5 and the texture of 4 is dropped.
  const int32_t index = m_index;
  const auto shown = bind(this, [this, request, index](const Ptr<Texture>& texture) {
    if (request != m_avatar_request || index != m_index) return;
    // A failed load leaves the earlier portrait in place.
    if (texture && dravelTexture) dravelTexture->set_texture(texture);
  });
  const auto costume =
      avatar_info ? CostumeContainer::Instance()->getData(avatar_info->costumeid) : nullptr;
  // A costume id without a table row counts as no costume and goes on to the plain portrait below.
  if (costume) return TextureMgr::loadAvatarIconAsync(80, 70, costume->pict_id, 0, -1, shown);
  const auto* entry = entryAt(isOpenDravels, idx);
  const DRAVEL_TYPE type = entry ? entry->first : DRAVEL_TYPE::NULL_;
  const bool alchemist = type == DRAVEL_TYPE::ALCHEMIST;
  TextureMgr::loadCharIconAsync(80, alchemist ? 70 : 30, alchemist ? 34 : toInt(type), 0, -1,
                                shown);
}

}  // namespace ui::decksl
