#pragma once

#include "platform/options/option_window.h"
#include "shop/windows/cmn_window_item_use.h"
#include "ui/lists/banner_list.h"
#include "ui/parts/menu/locks.h"
#include "ui/parts/menu/menu_item_mgr.h"
#include "ui/parts/menu/menu_pop.h"
#include "ui/sliding/ui_animation.h"
#include "ui/windows/lazy_window.h"

class Gacha;

// The seven items. Their enumerations index the links of their mark groups in scenes/Menu.xml.
namespace menu {

// What the items share: marks, and buttons that answer with a message while they are locked.
class MarkedItem : public Menu_Item {
 public:
  void HideNotification() override;

 protected:
  static constexpr int32_t kNoLock = -1;

  // Whether a sub-button may act now. When it may not, it gives the lock's message, if there is
  // one to give, and the lock's sound; one that acts makes its sound once it has.
  bool press(int32_t lock, std::optional<Locked> message = Locked::Entry);
  bool pressMain();
  void onClickMain() override;
  void go(int32_t lock, SCENE_ID scene_id);
  // The lock is shown unless the feature is unlocked, which is the answer.
  bool unlock(int32_t lock, const Notification& info, FEATURE_TYPE feature);
  // The same for a lock that any of several features opens; `Menu_Pop::kMain` locks the item.
  bool unlockAny(int32_t lock, const Notification& info,
                 std::initializer_list<FEATURE_TYPE> features);

  Ref<Menu_Pop> m_pop_lock;
  Ref<Menu_Pop> m_pop_new;
  Ref<Menu_Pop> m_pop_batch;
  COMPONENT(MarkedItem, Menu_Item, BIND(m_pop_lock), BIND_OPTIONAL(m_pop_new, m_pop_batch));
};

// Its first panel is a frame, which stays while the others take turns as its pages.
class PagedItem : public MarkedItem {
 public:
  void SetPage(int32_t page) override { m_page = page; }

 protected:
  static constexpr int32_t kTopPage = 0;

  Ref<UI_InOut> frame() const { return m_sub_menu.front(); }
  // Absent for a page that the item does not have.
  Ref<UI_InOut> pagePanel(int32_t page) const;
  Ref<SceneObject> pageObject(int32_t page) const { return m_sub_menu.at(page + 1)->object(); }
  // When another item is selected the frame goes too; otherwise only the pages go.
  void hideFrame(Ref<Menu_Item> next);
  static void hideGroups(std::initializer_list<Ref<Menu_Pop>> groups);

  int32_t m_page = kTopPage;

  COMPONENT(PagedItem, MarkedItem);
};

class Menu_HomeItem : public PagedItem {
 public:
  struct PAGE {
    enum { TOP, STORY };
  };
  struct LOCK {
    enum {
      STORY,
      QUEST,
      MAIN_STORY,
      SUB_STORY,
      CARD_CL,
      PRESENT,
      ARENA,
      MISSION,
      TOWER,
      QUEST_EVENT,
      ARENA_EVENT
    };
  };
  struct NEW {
    enum { MAIN_STORY, SUB_STORY, CARD_CL, STORY, MISSION };
  };
  struct BATCH {
    enum { PRESENT, MISSION, CHALLENGE, CHALLENGE_EVENT };
  };
  struct PVP {
    enum { RANK };
  };
  struct TEAMRACE {
    enum { RACE };
  };

  void SetNotification(const Notification& info) override;
  void HideNotification() override;
  void SetBanner() override;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  void markStories(const Notification& info);
  void markPresents(const Notification& info);
  void markMissions(const Notification& info);
  void markArena(const Notification& info);
  // From the start while presents wait, else stopped.
  void ringPresents(bool has_any);
  // Without the tower quest its button goes, and the missions take its place.
  void dropTowerButton();
  void SelectItem(bool sel, Ref<Menu_Item> next) override;
  void OpenMenu() override;
  void CloseMenu() override;
  void onClickMain() override;

  void onClickStory();
  void onClickMission() { go(LOCK::MISSION, SCENE_MISSION); }
  void onClickPresent() { go(LOCK::PRESENT, SCENE_PRESENT); }
  void onClickQuest();
  void onClickArena();
  void onClickTower() { go(LOCK::TOWER, SCENE_TOWER_QUEST_ENTRY); }
  void OpenMainStory() { go(LOCK::MAIN_STORY, SCENE_STORY_SELECT); }
  void onClikStoryMenu() { go(LOCK::MAIN_STORY, SCENE_STORY_MENU); }
  void onClickMainStory() { onClikStoryMenu(); }
  void onClickSubStory() { go(LOCK::SUB_STORY, SCENE_SUBSTORY_SELECT); }
  void onClickCardCl() { go(LOCK::CARD_CL, SCENE_CARDCL); }
  void onClickNotice();
  void onClickOption();

  Ref<Menu_Pop> m_pop_pvp;
  Ref<Menu_Pop> m_pop_teamrace;
  Ref<UI_Animation> m_present_anim;
  Ref<ui::common::BannerList> m_banner_list;
  LazyWindow<OptionWindow> optionWindow{"Option_Window"};
  COMPONENT(Menu_HomeItem, PagedItem,
            BIND(m_pop_pvp, m_pop_teamrace, m_present_anim, m_banner_list),
            HANDLERS(onClickStory, onClickMission, onClickPresent, onClickQuest, onClickArena,
                     onClickTower, OpenMainStory, onClikStoryMenu, onClickMainStory,
                     onClickSubStory, onClickCardCl, onClickNotice, onClickOption));
};

class Menu_BattleItem : public PagedItem {
 public:
  using PAGE = BATTLE_PAGE;
  struct LOCK {
    enum {
      QUEST,
      QUEST_SOLO,
      QUEST_ONLINE,
      ARENA,
      RACE_ARENA_PVP,
      TEAMRACE,
      TOWER_ARENA_PVP,
      TOWER,
      ALCHEMIST_BATTLE
    };
  };
  struct NEW {
    enum { QUEST, QUEST_SOLO, QUEST_ONLINE, ARENA, TOWER, ALCHEMIST_BATTLE, ARENA_PVP, TEAMRACE };
  };
  struct PVP {
    enum { BATTLE, RACE_ARENA, TOWER_ARENA };
  };
  struct TEAMRACE {
    enum { BATTLE, ARENA };
  };
  struct BATCH {
    enum { CHALLENGE };
  };
  // The item's panels: the banner frame, then one for each page.
  struct SUB_MENU {
    enum { BANNER, TOP, QUEST_TOP, QUEST_MULTI, ARENA_RACE_TOP, ARENA_TOWER_TOP };
  };

  void FirstStart() override;
  void SetNotification(const Notification& info) override;
  void HideNotification() override;
  void SetTowerID() override { UpdateTowerBtn(); }
  void SetBanner() override;

  void onFirstFrame() override;

 private:
  void markArena(const Notification& info);
  void markQuests(const Notification& info);
  void UpdateTowerBtn();
  void SelectItem(bool sel, Ref<Menu_Item> next) override;
  void OpenMenu() override;
  void CloseMenu() override;
  void OpenSubMenu(int32_t page);
  // A battle drops cards, so these also need room in the boxes.
  void pressWithRoom(int32_t lock, const std::function<void()>& action);
  void goWithRoom(int32_t lock, SCENE_ID scene_id);

  void onClickQuest();
  void onClickEveryone();
  void onClickOne();
  void onClickRoomMake() { goWithRoom(kNoLock, SCENE_TEAM_START_MAKE); }
  // The only way into the team race.
  void onClickTeamRace() { go(LOCK::TEAMRACE, SCENE_TEAMRACE_ENTRY); }
  void onClickRoomSearch() { goWithRoom(kNoLock, SCENE_TEAM_START_SEARCH); }
  void onClickArena();
  void onClickPvP();
  // Each of these two leads where the other's name suggests.
  void onClickAlchemistBattle() { goWithRoom(LOCK::ALCHEMIST_BATTLE, SCENE_TOWER_QUEST_ENTRY); }
  void onClickTower();

  Ref<Menu_Pop> m_pop_emergency;
  Ref<Menu_Pop> m_pop_pvp;
  Ref<Menu_Pop> m_pop_teamrace;
  Ref<ui::common::BannerList> m_banner_list;
  Ref<Menu_Pop> popBatch;
  // The page's panel while one is open.
  Ref<UI_InOut> m_open_menu;
  COMPONENT(Menu_BattleItem, PagedItem,
            BIND(m_pop_emergency, m_pop_pvp, m_pop_teamrace, m_banner_list, popBatch),
            HANDLERS(onClickQuest, onClickEveryone, onClickOne, onClickRoomMake, onClickRoomSearch,
                     onClickArena, onClickPvP, onClickAlchemistBattle, onClickTower,
                     onClickTeamRace));
};

class Menu_ExploreItem : public MarkedItem {
 public:
  struct LOCK {
    enum { EXPLORE, PROFILE, AVATAR };
  };
  struct NEW {
    enum { AVATAR };
  };

  void SetNotification(const Notification& info) override;

 private:
  void onClickExplore();
  // With no AP left, the window that gives some.
  void startExplore();
  // On the profile screen it shows the player's own profile again.
  void onClickProfile();
  void onClickAvatar() { go(LOCK::AVATAR, SCENE_AVATAR); }

  LazyWindow<ui::cmn::CmnWindowItemUse> m_item_use_window{"Cmn_WindowItemUse"};
  COMPONENT(Menu_ExploreItem, MarkedItem, HANDLERS(onClickExplore, onClickProfile, onClickAvatar));
};

class Menu_KnightItem : public MarkedItem {
 public:
  struct LOCK {
    enum { DECK, FUSION, SELL, EVOLUTION };
  };

  void SetNotification(const Notification& info) override;

 private:
  // In the deck scene with the alchemist's decks open, it goes back to the other commanders.
  void onClickDeck();
  void onClickExp() { go(LOCK::FUSION, SCENE_CARDEXPFUSION); }
  void onClickSell() { go(LOCK::SELL, SCENE_CARDSELL); }
  void onClickEvo() { go(LOCK::EVOLUTION, SCENE_CARDEVOFUSION); }

  COMPONENT(Menu_KnightItem, MarkedItem,
            HANDLERS(onClickDeck, onClickExp, onClickSell, onClickEvo));
};

class Menu_FriendItem : public MarkedItem {
 public:
  struct LOCK {
    enum { FRIEND_LIST, FRIEND_SEARCH };
  };
  struct BATCH {
    enum { FRIEND_LIST };
  };

  void SetNotification(const Notification& info) override;

 private:
  void onClickFriend() { go(LOCK::FRIEND_LIST, SCENE_FRIEND); }
  void onClickFriendSearch();

  COMPONENT(Menu_FriendItem, MarkedItem, HANDLERS(onClickFriend, onClickFriendSearch));
};

class Menu_ShopItem : public MarkedItem {
 public:
  struct LOCK {
    enum { ITEM_SHOP = 1, CARD_EXCHANGE, ITEM_INVENTORY };
  };
  struct NEW {
    enum { TRADE_SHOP };
  };

  void SetNotification(const Notification& info) override;
  // The exchange's new mark stays.
  void HideNotification() override { m_pop_lock->AllHide(); }

 private:
  void onClickItemShop();
  void onClickCardExchange();
  void onClickItemInventory() { go(LOCK::ITEM_INVENTORY, SCENE_ITEMINVENTORY); }

  COMPONENT(Menu_ShopItem, MarkedItem,
            HANDLERS(onClickItemShop, onClickCardExchange, onClickItemInventory));
};

// It has no panel: its main button is the way in.
class Menu_GachaItem : public MarkedItem {
 public:
  struct NEW {
    enum { GACHA };
  };

  void SetNotification(const Notification& info) override;
  // The new mark stays.
  void HideNotification() override;

 private:
  void onClickMain() override;

  Ref<Menu_Pop> m_pop_sale;
  // The gacha screen, which the menu leaves to itself.
  Ref<Gacha> m_gacha_instance;
  COMPONENT(Menu_GachaItem, MarkedItem, BIND(m_pop_sale));
};

// A new group and a lock group, and nothing of its own: it behaves as any item does, its marks
// left as its template sets them.
class Menu_StoryItem : public Menu_Item {
 private:
  Ref<Menu_Pop> m_pop_new;
  Ref<Menu_Pop> m_pop_lock;
  COMPONENT(Menu_StoryItem, Menu_Item, BIND(m_pop_new, m_pop_lock));
};

}  // namespace menu
