/*
 * Gives the items of the main menu their behaviour: what a press on each button does and which
 * marks it carries. SetNotification turns the unlocked features into lock marks, and a later press
 * reads those same marks to decide whether it may go on. A press that passes changes the scene,
 * opens another page of the item's own panels or has the manager select another item. The home and
 * battle items show their pages inside a shared frame, and the battle item also stores its page so
 * that it can be restored.
 */
#include "ui/parts/menu/menu_items.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "collection/inventory/card_inventory.h"
#include "decks/edit/deck.h"
#include "decks/select/deck_sl.h"
#include "home/profile/profile.h"
#include "platform/web/web_mgr.h"
#include "story/explore/explore_mgr.h"
#include "ui/parts/menu/menu.h"

namespace menu {

REGISTER_COMPONENT(MarkedItem);
REGISTER_COMPONENT(PagedItem);
REGISTER_COMPONENT(Menu_HomeItem);
REGISTER_COMPONENT(Menu_BattleItem);
REGISTER_COMPONENT(Menu_ExploreItem);
REGISTER_COMPONENT(Menu_KnightItem);
REGISTER_COMPONENT(Menu_FriendItem);
REGISTER_COMPONENT(Menu_ShopItem);
REGISTER_COMPONENT(Menu_GachaItem);
REGISTER_COMPONENT(Menu_StoryItem);

namespace {

using enum FEATURE_TYPE;

bool hasAny(const proto::HomeNotificationInfo& info, std::initializer_list<FEATURE_TYPE> features) {
  return std::ranges::any_of(features, [&](FEATURE_TYPE feature) {
    return HomeNotificationInfoEx::IsUnlockFeature(info, feature);
  });
}

// A mark of a group shown or hidden, with no count.
void showIf(const Ref<Menu_Pop>& group, int32_t sub_idx, bool is_shown) {
  is_shown ? group->Show(sub_idx) : group->Hide(sub_idx);
}

// Nothing happens for the scene that the player is in.
void changeScene(SCENE_ID scene_id) {
  sceneMgr().setNextSceneID(scene_id, {.is_force_change = false});
}

bool isArenaOpen() {
  const auto& info = gameMgr().notification_info();
  // Without notification info the check is given nullopt in place of a reset time.
  return TimeDeterminationExtensions::admits(info ? std::optional(info->pvp_reset) : std::nullopt);
}

}  // namespace

void MarkedItem::HideNotification() {
  for (const auto& group : {m_pop_lock, m_pop_new, m_pop_batch}) {
    // An item need not have all three groups.
    if (group) group->AllHide();
  }
}

bool MarkedItem::press(int32_t lock, std::optional<Locked> message) {
  // A closed menu or a running slide swallows the press without a sound. Only after that does the
  // lock count, and it is read from the mark on the button, so a change of the marks is also a
  // change of what can be pressed.
  if (!m_mgr->is_open() || isPlaying()) return false;
  if (!m_pop_lock->IsShowSub(lock)) return true;
  if (message) tellLocked(*message);
  onClickPlayLockSE();
  return false;
}

bool MarkedItem::pressMain() {
  // Unlike press, this does not wait for sliding panels, so another item can be selected in the
  // middle of a slide.
  if (!m_mgr->is_open()) return false;
  if (!m_pop_lock->IsShowMain()) return true;
  tellLocked(Locked::Item);
  onClickPlayLockSE();
  return false;
}

void MarkedItem::onClickMain() {
  if (pressMain()) Menu_Item::onClickMain();
}

void MarkedItem::go(int32_t lock, SCENE_ID scene_id) {
  if (!press(lock)) return;
  changeScene(scene_id);
  onClickPlaySE();
}

bool MarkedItem::unlock(int32_t lock, const Notification& info, FEATURE_TYPE feature) {
  return unlockAny(lock, info, {feature});
}

bool MarkedItem::unlockAny(int32_t lock, const Notification& info,
                           std::initializer_list<FEATURE_TYPE> features) {
  const bool is_unlocked = hasAny(info, features);
  // One unlocked feature is enough to take the lock away: with GACHA_FRIEND unlocked and GACHA_BUY
  // not, the mark is hidden and the result is true.
  showIf(m_pop_lock, lock, !is_unlocked);
  return is_unlocked;
}

Ref<UI_InOut> PagedItem::pagePanel(int32_t page) const {
  // Page 0 is the second entry of m_sub_menu, as the first is no page. With 4 entries, pages 0 to
  // 2 give entries 1 to 3, while -1 and 3 give null.
  return page >= 0 && page + 1 < std::ssize(m_sub_menu) ? m_sub_menu[page + 1] : nullptr;
}

void PagedItem::hideFrame(Ref<Menu_Item> next) {
  // An item that is selected again keeps its frame, so only the page inside it changes.
  if (next == this) return;
  // Has to precede the deactivation, because slideOut does nothing to an inactive part.
  slideOut(frame());
  frame()->object()->setActive(false);
}

void PagedItem::hideGroups(std::initializer_list<Ref<Menu_Pop>> groups) {
  for (const Ref<Menu_Pop>& group : groups) group->object()->setActive(false);
}

// Its main button carries no mark.
void Menu_HomeItem::onFirstFrame() {
  hideGroups({m_pop_new, m_pop_batch, m_pop_lock, m_pop_pvp, m_pop_teamrace});
  if (Global::bit_and_long(gameMgr().cl_behavior_flag, toInt(CL_BEHAVIOR::TOWER_QUEST_OFF)))
    dropTowerButton();
}

void Menu_HomeItem::dropTowerButton() {
  const Ref<SceneObject> top = pageObject(PAGE::TOP);
  top->findChild("Menu_HomeBtn05")->setActive(false);
  const Ref<SceneObject> neighbour = top->findChild("Menu_HomeBtn04");
  Vec3 position = neighbour->localPosition();
  // Only x is taken over, so the neighbour moves to the horizontal place of Menu_HomeBtn03 and
  // keeps its own y and z.
  position.x = top->findChild("Menu_HomeBtn03")->localPosition().x;
  neighbour->set_localPosition(position);
}

void Menu_HomeItem::onFrame() {
  const bool is_playing = m_present_anim->IsPlaying();
  if (m_pop_batch->GetBatchNum(BATCH::PRESENT) > 0) {
    // The animation follows the present count. The test keeps it from being started again on each
    // call while it is already playing.
    if (!is_playing) m_present_anim->PlayAnimation();
  } else if (is_playing) {
    m_present_anim->StopAnimation(true);
  }
}

void Menu_HomeItem::SetNotification(const Notification& info) {
  markStories(info);
  markPresents(info);
  markMissions(info);
  unlockAny(LOCK::QUEST, info, {TEAMBATTLE_SOLO, TEAMBATTLE_MULTI});
  const bool is_new = info.is_story_main || info.is_story_sub || info.is_story_event;
  // unlock stands to the left of && because it also sets the lock mark, which must happen even
  // when no story is new.
  showIf(m_pop_new, NEW::MAIN_STORY, unlock(LOCK::MAIN_STORY, info, STORY_MAIN) && is_new);
  unlock(LOCK::CARD_CL, info, STORY_COLLECTION);
  markArena(info);
  unlock(LOCK::TOWER, info, TOWER);
  // Comes last, so that no main mark is left standing by the calls above.
  for (const auto& group : {m_pop_batch, m_pop_lock, m_pop_new, m_pop_pvp, m_pop_teamrace})
    group->HideMain();
}

void Menu_HomeItem::markStories(const Notification& info) {
  const bool is_new = info.is_story_main || info.is_story_sub || info.is_story_event;
  const bool has_any = unlockAny(LOCK::STORY, info, {STORY_MAIN, STORY_SUB, STORY_COLLECTION});
  // Locked stories hide the mark and new ones show it. When stories are unlocked and none is new,
  // the mark keeps the state it had.
  if (!has_any || is_new) showIf(m_pop_new, NEW::STORY, has_any);
}

void Menu_HomeItem::markPresents(const Notification& info) {
  const bool has_presents = unlock(LOCK::PRESENT, info, HOME_PRESENT);
  // While presents are locked the count is given as 0, whatever number the data holds.
  m_pop_batch->Show(BATCH::PRESENT, has_presents ? info.present_num : 0);
  if (has_presents) ringPresents(info.present_num > 0);
}

void Menu_HomeItem::markMissions(const Notification& info) {
  const bool has_missions = unlock(LOCK::MISSION, info, MISSION);
  m_pop_batch->Show(BATCH::MISSION, has_missions ? info.mission_clear_receive : 0);
  if (!has_missions || info.mission_new_receive) showIf(m_pop_new, NEW::MISSION, has_missions);
}

void Menu_HomeItem::markArena(const Notification& info) {
  // The feature is written in full because PVP alone names the indices of the arena marks here, as
  // in PVP::RANK below.
  unlock(LOCK::ARENA_EVENT, info, FEATURE_TYPE::PVP);
  if (!unlock(LOCK::ARENA, info, FEATURE_TYPE::PVP)) {
    m_pop_pvp->Hide(PVP::RANK);
    m_pop_teamrace->Hide(TEAMRACE::RACE);
    return;
  }
  m_pop_batch->Show(BATCH::CHALLENGE, info.challenge);
  m_pop_batch->Show(BATCH::CHALLENGE_EVENT, info.challenge);
}

void Menu_HomeItem::ringPresents(bool has_any) {
  if (!has_any) return m_present_anim->StopAnimation(true);
  // Stopped first, so that new data starts the animation over even if it is already playing.
  m_present_anim->StopAnimation(false);
  m_present_anim->PlayAnimation();
}

void Menu_HomeItem::HideNotification() {
  for (const auto& group : {m_pop_new, m_pop_batch, m_pop_lock, m_pop_pvp, m_pop_teamrace})
    group->AllHide();
}

void Menu_HomeItem::SetBanner() {
  if (!sceneMgr().isNowSceneID(SCENE_HOME)) return m_banner_list->setItemCount(0);
  m_banner_list->SetList(ui::common::BANNER_KIND::HOME, 0);
  m_banner_list->SetItemCount();
}

void Menu_HomeItem::SelectItem(bool sel, Ref<Menu_Item> next) {
  SetMainMenuTex(sel);
  if (sel) return Open();
  hideFrame(next);
  // Both pages are put away, whichever of them m_page names.
  for (const int32_t page : {PAGE::TOP, PAGE::STORY}) pageObject(page)->setActive(false);
}

void Menu_HomeItem::OpenMenu() {
  // The frame slides in only if it is away, but the page starts its slide on each call. Moving to
  // another page therefore leaves the frame standing.
  slideIn(frame());
  if (const Ref<UI_InOut> panel = pagePanel(m_page)) panel->ChangeInOut(UI_InOut::ANIMATION::In);
  if (m_page == PAGE::TOP) m_banner_list->SetTimer();
}

void Menu_HomeItem::CloseMenu() {
  slideOut(frame());
  if (const Ref<UI_InOut> panel = pagePanel(m_page)) panel->ChangeInOut(UI_InOut::ANIMATION::Out);
}

void Menu_HomeItem::onClickMain() {
  if (!m_mgr->is_open()) return;
  // At home this is an ordinary selection. Elsewhere the scene changes instead, and as no
  // selection takes place, the selected picture of the button is set by hand.
  if (sceneMgr().isNowSceneID(SCENE_HOME)) return Menu_Item::onClickMain();
  changeScene(SCENE_HOME);
  SetMainMenuTex(true);
  onClickPlaySE();
}

void Menu_HomeItem::onClickStory() {
  if (!press(LOCK::STORY)) return;
  // The top page has to be put away here, since OpenMenu only brings in the page that SetPage has
  // chosen.
  pageObject(PAGE::TOP)->setActive(false);
  SetPage(PAGE::STORY);
  OpenMenu();
  onClickPlaySE();
}

void Menu_HomeItem::onClickQuest() {
  if (!press(LOCK::QUEST)) return;
  // The manager deselects this item on the way, which puts the home panels away before the battle
  // page comes in.
  m_mgr->SelectItem(ITEM::Battle, toInt(BATTLE_PAGE::QUEST_TOP));
  onClickPlaySE();
}

void Menu_HomeItem::onClickArena() {
  // isArenaOpen is asked first, so when it says no the press ends with neither a sound nor a lock
  // message.
  if (!isArenaOpen() || !press(LOCK::ARENA)) return;
  if (Global::bit_and_long(gameMgr().cl_behavior_flag, toInt(CL_BEHAVIOR::TOWER_QUEST_OFF))) {
    m_mgr->SelectItem(ITEM::Battle, toInt(BATTLE_PAGE::ARENA_TOWER_TOP));
  } else {
    changeScene(SCENE_PVP_START_NPC);
  }
  onClickPlaySE();
}

void Menu_HomeItem::onClickNotice() {
  if (!m_mgr->is_open() || isPlaying()) return;
  const auto& info = gameMgr().notification_info();
  // As long as there is no notification info, the second argument is false.
  webMgr().openWebInfo(false, info && info->is_invitecode_input);
}

void Menu_HomeItem::onClickOption() {
  if (m_mgr->is_open() && !isPlaying()) optionWindow.open();
}

void Menu_BattleItem::onFirstFrame() {
  hideGroups({m_pop_pvp, m_pop_teamrace, popBatch});
  UpdateTowerBtn();
  // The race page may be absent, and at() would throw for an index past the end, so the length is
  // tested first.
  if (std::ssize(m_sub_menu) > SUB_MENU::ARENA_RACE_TOP) {
    m_sub_menu.at(SUB_MENU::ARENA_RACE_TOP)->object()->findChild("Btn03")->setActive(false);
  }
}

void Menu_BattleItem::UpdateTowerBtn() {
  // The tower page has to exist in m_sub_menu, as at() throws for a missing index.
  m_sub_menu.at(SUB_MENU::ARENA_TOWER_TOP)->object()->findChild("Btn03")->setActive(false);
}

// OpenMenu stores this page each time it runs. The manager selects with kKeepPage right after this
// call, so the restored page is the one that opens.
void Menu_BattleItem::FirstStart() { SetPage(toInt(gameMgr().last_sel_item.battle_page)); }

void Menu_BattleItem::SelectItem(bool sel, Ref<Menu_Item> next) {
  SetMainMenuTex(sel);
  if (sel) return Open();
  hideFrame(next);
  if (m_open_menu) m_open_menu->object()->setActive(false);
}

void Menu_BattleItem::OpenMenu() {
  slideIn(frame());
  // Kept apart from m_page, because SetPage may name a new page while the old panel has still to
  // be put away. It is null when the page has no panel.
  m_open_menu = pagePanel(m_page);
  if (m_open_menu) m_open_menu->ChangeInOut(UI_InOut::ANIMATION::In);
  if (m_page == toInt(PAGE::TOP)) m_banner_list->SetTimer();
  gameMgr().last_sel_item.battle_page = PAGE(m_page);
}

void Menu_BattleItem::CloseMenu() {
  slideOut(frame());
  if (m_open_menu) slideOut(m_open_menu);
}

void Menu_BattleItem::OpenSubMenu(int32_t page) {
  // The old panel has to go first, since OpenMenu overwrites m_open_menu and the panel could then
  // no longer be reached through it.
  if (m_open_menu) m_open_menu->object()->setActive(false);
  SetPage(page);
  OpenMenu();
}

// Its banners give way to the panels.
void Menu_BattleItem::SetBanner() { m_banner_list->object()->setActive(false); }

void Menu_BattleItem::SetNotification(const Notification& info) {
  markArena(info);
  markQuests(info);
  if (unlock(LOCK::ALCHEMIST_BATTLE, info, DRAVEL_ALCHEMIST)) {
    showIf(m_pop_new, NEW::ALCHEMIST_BATTLE, info.is_alchemist_new);
  }
  for (const auto& group : {m_pop_pvp, m_pop_teamrace, popBatch}) group->HideMain();
}

void Menu_BattleItem::markArena(const Notification& info) {
  for (const int32_t lock : {LOCK::RACE_ARENA_PVP, LOCK::TOWER_ARENA_PVP, LOCK::TEAMRACE})
    unlock(lock, info, FEATURE_TYPE::PVP);
  // The three locks above hang on the same feature, so one test decides between showing the
  // challenge count and hiding the other arena marks.
  if (hasAny(info, {FEATURE_TYPE::PVP})) return popBatch->Show(BATCH::CHALLENGE, info.challenge);
  for (const int32_t sub : {PVP::BATTLE, PVP::RACE_ARENA, PVP::TOWER_ARENA}) m_pop_pvp->Hide(sub);
  for (const int32_t sub : {TEAMRACE::BATTLE, TEAMRACE::ARENA}) m_pop_teamrace->Hide(sub);
}

void Menu_BattleItem::markQuests(const Notification& info) {
  const bool has_quests = unlockAny(LOCK::QUEST, info, {TEAMBATTLE_SOLO, TEAMBATTLE_MULTI});
  // A boss in either mode marks the quest button: is_boss_solo true with is_boss_multi false still
  // shows it, while the solo and online buttons below each follow their own flag.
  if (has_quests) showIf(m_pop_new, NEW::QUEST, info.is_boss_solo || info.is_boss_multi);
  if (unlock(LOCK::TOWER, info, TOWER)) {
    showIf(m_pop_new, NEW::TOWER, info.is_tower_new);
    showIf(m_pop_new, NEW::ARENA, info.is_tower_new);
  }
  if (unlock(LOCK::QUEST_SOLO, info, TEAMBATTLE_SOLO)) {
    showIf(m_pop_new, NEW::QUEST_SOLO, info.is_boss_solo);
  }
  if (unlock(LOCK::QUEST_ONLINE, info, TEAMBATTLE_MULTI)) {
    showIf(m_pop_new, NEW::QUEST_ONLINE, info.is_boss_multi);
  }
}

void Menu_BattleItem::HideNotification() {
  for (const auto& group :
       {m_pop_new, m_pop_emergency, m_pop_lock, m_pop_pvp, m_pop_teamrace, popBatch})
    group->AllHide();
}

void Menu_BattleItem::pressWithRoom(int32_t lock, const std::function<void()>& action) {
  if (!press(lock)) return;
  // When IsCardSizeCheck returns false the action is dropped, but the press still has its normal
  // sound.
  if (gameMgr().IsCardSizeCheck()) action();
  onClickPlaySE();
}

void Menu_BattleItem::goWithRoom(int32_t lock, SCENE_ID scene_id) {
  pressWithRoom(lock, [scene_id] { changeScene(scene_id); });
}

void Menu_BattleItem::onClickQuest() {
  pressWithRoom(LOCK::QUEST, [this] { OpenSubMenu(toInt(PAGE::QUEST_TOP)); });
}

void Menu_BattleItem::onClickOne() { goWithRoom(LOCK::QUEST_SOLO, SCENE_TEAM_START_ONE); }

void Menu_BattleItem::onClickEveryone() {
  pressWithRoom(LOCK::QUEST_ONLINE, [this] { OpenSubMenu(toInt(PAGE::QUEST_MULTI)); });
}

void Menu_BattleItem::onClickArena() {
  if (!press(LOCK::ARENA)) return;
  OpenSubMenu(toInt(PAGE::ARENA_TOWER_TOP));
  onClickPlaySE();
}

void Menu_BattleItem::onClickPvP() {
  if (isArenaOpen()) go(LOCK::RACE_ARENA_PVP, SCENE_PVP_START_NPC);
}

void Menu_BattleItem::onClickTower() {
  if (!press(LOCK::TOWER, Locked::Item)) return;
  changeScene(SCENE_TEAM_START_ALCHEMIST);
  onClickPlaySE();
}

void Menu_ExploreItem::SetNotification(const Notification& info) {
  unlock(LOCK::EXPLORE, info, EXPLORE);
  unlock(LOCK::PROFILE, info, FRIEND_PROFILE);
  if (unlock(LOCK::AVATAR, info, AVATAR_PARTS_SHOP)) {
    showIf(m_pop_new, NEW::AVATAR, info.is_avatar_shop_new);
  }
}

void Menu_ExploreItem::onClickProfile() {
  const Ref<profile::Profile> shown = profile::Profile::getInstance();
  if (!shown || !sceneMgr().isNowSceneID(SCENE_PROFILE_BG))
    return go(LOCK::PROFILE, SCENE_PROFILE_BG);
  if (!press(LOCK::PROFILE)) return;
  // A scene change would do nothing here, as the player is already in the profile scene. The
  // profile is closed and opened again instead, which brings up the player's own, whichever user
  // it was showing.
  shown->Close();
  shown->Open(profile::USER::Player, gameMgr().user_id());
  onClickPlaySE();
}

void Menu_ExploreItem::onClickExplore() {
  if (!press(LOCK::EXPLORE)) return;
  startExplore();
  onClickPlaySE();
}

void Menu_ExploreItem::startExplore() {
  // With less than 1 ap the window for AP_HEAL items opens instead, and this call starts no
  // explore.
  if (gameMgr().user_info()->ap < 1) {
    return m_item_use_window.use(
        [](Ref<ui::cmn::CmnWindowItemUse> window) { window->Open(ITEM_TYPE::AP_HEAL); });
  }
  // Over the deck edit scene its edits are saved first, and the explore starts once they are.
  if (const Ref<Deck> deck_edit = Deck::getInstance()) {
    deck_edit->OnEditDeckDataSend(bind(this, [](bool is_saved) {
      if (is_saved) ServiceLocator<ExploreMgr>::Instance()->ExploreStartSend();
    }));
    return;
  }
  // Reached only when no deck edit exists. A false result ends the call without an explore, though
  // onClickExplore still plays its sound.
  if (!gameMgr().IsCardSizeCheck()) return;
  ServiceLocator<ExploreMgr>::Instance()->ExploreStartSend();
}

void Menu_KnightItem::onClickDeck() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  // The press goes through go unless the deck scene is already showing the alchemist deck. In that
  // case changing to the same scene would do nothing, so the deck is switched in place below.
  if (!sceneMgr().isNowSceneID(SCENE_DECK) || !deck_select ||
      deck_select->selectedDravelType() != DRAVEL_TYPE::ALCHEMIST) {
    go(LOCK::DECK, SCENE_DECK);
    return;
  }
  // Asked before SwitchMenu, because press refuses once the menu is closed.
  if (!press(LOCK::DECK)) return;
  if (const Ref<Menu> main_menu = Menu::Instance()) main_menu->SwitchMenu();
  if (const auto inventory = card_inve::CardInventory::getInstance()) inventory->CloseInventory();
  DeckSl::isRequestAlchemistDeck = false;
  deck_select->ChangeDravelDeck();
  if (const Ref<Deck> deck = Deck::getInstance()) deck->ChangeDravelDeck();
  onClickPlaySE();
}

void Menu_KnightItem::SetNotification(const Notification& info) {
  unlock(LOCK::DECK, info, CARD_DECK);
  unlock(LOCK::FUSION, info, CARD_FUSION);
  unlock(LOCK::SELL, info, CARD_SELL);
  unlock(LOCK::EVOLUTION, info, CARD_EVOLUTION);
}

void Menu_FriendItem::SetNotification(const Notification& info) {
  // While the friend list is locked, the request count is left as it was.
  if (unlock(LOCK::FRIEND_LIST, info, FRIEND_FRIEND)) {
    m_pop_batch->Show(BATCH::FRIEND_LIST, info.friend_request_num);
  }
  unlock(LOCK::FRIEND_SEARCH, info, FRIEND_SEARCH);
}

void Menu_FriendItem::onClickFriendSearch() {
  if (!press(LOCK::FRIEND_SEARCH)) return;
  // The window belongs to the Menu, which keeps it for later presses.
  Menu::Instance()->OpenFriendSearchWindow();
  onClickPlaySE();
}

void Menu_ShopItem::SetNotification(const Notification& info) {
  unlock(LOCK::ITEM_SHOP, info, SHOP);
  // The result is taken first, so the lock mark is set whatever is_trade_shop_new holds. While the
  // exchange is locked, the new mark below is hidden.
  const bool has_exchange = unlock(LOCK::CARD_EXCHANGE, info, SHOP);
  showIf(m_pop_new, NEW::TRADE_SHOP, has_exchange && info.is_trade_shop_new == 1);
  unlock(LOCK::ITEM_INVENTORY, info, FEATURE_TYPE::ITEM);
}

void Menu_ShopItem::onClickItemShop() {
  // Without a message, a press on the locked button gives only the error sound.
  if (!press(LOCK::ITEM_SHOP, std::nullopt)) return;
  changeScene(SCENE_SHOP);
  onClickPlaySE();
}

void Menu_ShopItem::onClickCardExchange() {
  if (!press(LOCK::CARD_EXCHANGE, std::nullopt)) return;
  changeScene(SCENE_CARD_EXCHANGE);
  onClickPlaySE();
}

void Menu_GachaItem::SetNotification(const Notification& info) {
  // kMain puts the lock on the main button, which is where pressMain looks for it.
  const bool is_unlocked = unlockAny(Menu_Pop::kMain, info, {GACHA_FRIEND, GACHA_BUY});
  showIf(m_pop_new, NEW::GACHA, is_unlocked && info.is_gacha_new == 1);
}

void Menu_GachaItem::HideNotification() {
  for (const auto& group : {m_pop_sale, m_pop_lock}) group->AllHide();
}

void Menu_GachaItem::onClickMain() {
  if (!pressMain()) return;
  // Called on Menu_Item directly, because the version in MarkedItem would run pressMain a second
  // time. Selecting before the scene change also stores this item as the last one used, so the
  // menu can come back to it in the next scene.
  Menu_Item::onClickMain();
  changeScene(SCENE_GACHA);
}

}  // namespace menu
