/*
 * Runs the raid selection screen: a large list of boss groups, a middle list of the chosen group's
 * bosses, and the tabs above them. The tab and the selection live in TeamBtMgr; SetType changes
 * the tab there and ends in SetPage, which shows one list and hides the other. The NotifySelect
 * methods write the selection, and a click goes one step further, until OnSelectMiddleItem either
 * shows what is lacking or calls me_next_callback; notifyBack walks the other way. Requests
 * started by the player share m_is_busy, set before sending and cleared first thing in the reply.
 * Windows are made through use(), and get() may give null before that.
 */
#include "raid/stage_select/team_sl_st.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/io/stored_settings.h"
#include "quest/stage/stage_mgr.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "raid/stage_select/team_sl_st_items.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/eventpage/event_page_mgr.h"
#include "shop/items/item_cache.h"
#include "story/playback/story_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/sliding/ui_in_out.h"

REGISTER_COMPONENT(TeamSlSt);

namespace {

using BOSS_TYPE = TeamBtMgr::BOSS_TYPE;
using PLAY_MODE = TeamBtMgr::PLAY_MODE;

constexpr int32_t kTexts = 20;
constexpr int32_t kTabNames = 41;
constexpr int32_t kBossPictureSize = 10;

std::string text(int32_t id) { return StrTable::getString(StrTable::TEAM_BATTLE, kTexts, id); }

std::string unlockLine(int32_t id, const std::string& first, const std::string& second = "") {
  return StrTable::format(StrTable::TEAM_BATTLE, kTexts, id, first, second);
}

bool isKeyOrSchedule(BOSS_TYPE type) {
  return type == BOSS_TYPE::KEY || type == BOSS_TYPE::SCHEDULE;
}

TeamBtMgr& teams() { return *TeamBtMgr::Instance(); }

// The tab that a key or schedule tab falls back to.
BOSS_TYPE fallBack() {
  // Returning a previous tab that is itself KEY or SCHEDULE would keep the player among those
  // tabs, so mp_is_normal_pass picks the target instead. Coming to KEY from EVENT gives EVENT;
  // coming to KEY from SCHEDULE gives NORMAL if the flag is set, else SPECIAL.
  const TeamBtMgr& mgr = teams();
  if (!isKeyOrSchedule(mgr.mp_prev_boss_type)) return mgr.mp_prev_boss_type;
  return mgr.mp_is_normal_pass ? BOSS_TYPE::NORMAL : BOSS_TYPE::SPECIAL;
}

// Acts only when the part's state differs from the wanted one and accepts null, so callers can ask
// for the same state repeatedly without starting the slide again.
void slide(const Ref<UI_InOutObject>& part, bool open) {
  if (!part) return;
  if (open && !part->is_open) part->Open();
  if (!open && part->is_open) part->Close();
}

}  // namespace

void TeamSlSt::Initialize() {
  // The guide waits for the scene's rendition to end; SetTutorialGuide takes itself off the event
  // as its first step, so one Initialize leads to one update.
  sceneMgr().rendition_end_callback += bind(this, &TeamSlSt::SetTutorialGuide);
}

void TeamSlSt::SetTutorialGuide() {
  sceneMgr().rendition_end_callback -= bind(this, &TeamSlSt::SetTutorialGuide);
  m_siwtch_btn->UpdateGuide();
}

bool TeamSlSt::hasEventUnlock() {
  return gameMgr().isUnlockFeature(FEATURE_TYPE::TEAMBATTLE_EVENT);
}

void TeamSlSt::Open() {
  // The wall raised here is taken down only by the callback given to the back button's Open, so
  // that button has to be opened on each path through this method.
  ScreenEffectMgr::Instance()->wall();
  m_bg.Open();
  m_back_btn->Open([] { ScreenEffectMgr::Instance()->clearWall(); });
  const BOSS_TYPE type = teams().mp_boss_type;
  // The alchemist mode has no tabs to switch between, so both switch buttons are hidden and the
  // deck edit button takes their place.
  if (teams().mp_play_mode == PLAY_MODE::ALCHEMIST) {
    m_siwtch_btn->Hide();
    m_eventSiwtch_btn->Hide();
    m_alchemist_deckedit_btn->Open();
    SetKeyAndReserveBtn(type);
  } else if (hasEventUnlock()) {
    m_siwtch_btn->Open();
    m_eventSiwtch_btn->Open();
    m_alchemist_deckedit_btn->Hide();
    SetKeyAndReserveBtn(type);
    SetEventBtn(type);
  }
  if (mp_page == PAGE::MIDDLE_ITEM) {
    // The qualified call runs the base class's Open instead of the list's own, which takes a start
    // position. The list slides back in without being given a new position, as after a visit to
    // the deck view.
    m_middle_item_list->UI_InOutObject::Open();
    slide(m_entry_panel, true);
    if (teams().mp_select_boss_group &&
        teams().mp_select_boss_group->stage_type != STAGE_TYPE::NORMAL) {
      m_info_controler->Open();
    }
  } else if (mp_page == PAGE::LARGE_ITEM) {
    m_large_item_list->UI_InOutObject::Open();
  }
  // A ranking window can still count as open while its object is inactive; it is made visible
  // again together with the screen.
  if (const auto ranking = m_defeat_ranking_window.get();
      ranking && ranking->isOpen() && !ranking->object()->activeSelf()) {
    ranking->object()->setActive(true);
  }
  SetMenuTitle();
}

void TeamSlSt::Close() {
  // On the HOME page the background is left as it is; the two list pages close it.
  if (mp_page != PAGE::HOME) m_bg.Close();
  // slide skips null and closed parts, so this one list serves every page and mode, whichever of
  // the parts happen to be open.
  for (const Ref<UI_InOutObject>& part :
       {Ref<UI_InOutObject>(m_back_btn), Ref<UI_InOutObject>(m_siwtch_btn),
        Ref<UI_InOutObject>(m_eventSiwtch_btn), Ref<UI_InOutObject>(m_alchemist_deckedit_btn),
        Ref<UI_InOutObject>(m_large_item_list), Ref<UI_InOutObject>(m_middle_item_list),
        Ref<UI_InOutObject>(m_key_schedule_btns), m_reserve_btn, m_entry_panel}) {
    slide(part, false);
  }
  m_info_controler->Close();
  // A script stopped by OnScriptPause waits for a pause(false), so both are resumed before the
  // screen goes away.
  for (const auto& script : {m_stage_select_scriptor, m_floor_select_scriptor}) {
    if (script) script->pause(false);
  }
}

// Opens the screen at a given target or at a default tab. A nonzero id is tried as a boss group,
// then as a boss, then as a story, and the first match wins. A page_in of 1 makes the last
// selection count as a click, which goes one step deeper than only marking the entry. An id of 0,
// or one that matches nothing, ends in the default tab.
void TeamSlSt::InitializePage(int32_t id, int64_t page_in) {
  TeamBtMgr& mgr = teams();
  if (id != 0) {
    const bool is_click = page_in == 1;
    bool found = true;
    if (mgr.SearchBossGroupID(id)) {
      // Set before SetType, because SetType ends in SetPage, which opens the large list at this
      // index.
      m_start_large_idx = mgr.mp_select_boss_group_index;
      SetType(mgr.mp_boss_type);
      NotifySelectLargeItem(m_start_large_idx, is_click);
    } else if (mgr.SearchBossID(id)) {
      m_start_large_idx = mgr.mp_select_boss_group_index;
      m_start_middle_id = mgr.mp_select_bossid;
      // Copied now, since SetType and NotifySelectLargeItem both change the manager's selection
      // before the id is used.
      const int32_t bossid = mgr.mp_select_bossid;
      SetType(mgr.mp_boss_type);
      // Always a click here, because the boss can only be selected on the middle page:
      // NotifySelectMiddleItemFromBossID returns at once on any other page. is_click then applies
      // to the boss itself.
      NotifySelectLargeItem(m_start_large_idx, true);
      NotifySelectMiddleItemFromBossID(bossid, is_click);
    } else if (mgr.SearchStoryID(id)) {
      m_start_large_idx = mgr.mp_select_boss_group_index;
      m_start_middle_id = mgr.mp_select_storyid;
      SetType(mgr.mp_boss_type);
      NotifySelectLargeItem(m_start_large_idx, true);
    } else {
      found = false;
      // The error is shown only if the player was sent here by a request for where to get
      // something; any other unknown id falls through to the default tab silently.
      if (gameMgr().how_to_info_id != 0) {
        gameMgr().OpenHowToGetError(HOW_TO_GET_CARD_TYPE::TEAMBATTLE);
      }
    }
    // The start positions serve this one entry. Left in place, they would make later page changes
    // open the lists at the old target.
    m_start_large_idx = 0;
    m_start_middle_id = 0;
    gameMgr().how_to_info_id = 0;
    if (found) return;
  }
  SetPage(PAGE::LARGE_ITEM, true);
  BOSS_TYPE type = mgr.mp_boss_type;
  // The event page's focus outranks the remembered tab. Otherwise NORMAL gives way to SPECIAL once
  // all its groups are cleared, and KEY or SCHEDULE gives way to the tab from fallBack, so a plain
  // entry doesn't start on either of them.
  if (EventPageMgr::getInstance() && EventPageMgr::getInstance()->eventFocusFlg()) {
    type = mgr.IsEventBossGroup() ? BOSS_TYPE::EVENT : BOSS_TYPE::SPECIAL;
  } else if (type == BOSS_TYPE::NORMAL && mgr.IsAllClearNormalBossGroup()) {
    type = BOSS_TYPE::SPECIAL;
  } else if (isKeyOrSchedule(type)) {
    type = fallBack();
  }
  SetType(type);
}

void TeamSlSt::SetType(BOSS_TYPE type) {
  // This index names the large item whose picture the background shows. At -1 it matches no item,
  // so the next selection redraws the background even if its index is the same as on the old tab.
  m_middle_item_idx = -1;
  // The manager has to change first: the background, the switch button and refreshTab take no tab
  // as argument, and refreshTab and SetPage read it back from the manager.
  teams().SetBossType(type);
  m_bg.SetType();
  m_back_btn->SetBtnSprite(TeamSlStBackBtn::TYPE::HOME);
  m_siwtch_btn->SetType();
  m_large_item_list->UpdateItemCount();
  m_middle_item_list->UpdateItemCount();
  SetKeyAndReserveBtn(type);
  SetEventBtn(type);
  refreshTab();
  // SetPage comes after the lists have their new item counts, since it opens the large one. It
  // also sets the back sprite again, replacing HOME by BACK for KEY and SCHEDULE.
  SetPage(PAGE::LARGE_ITEM, true);
  for (const auto& script : {m_stage_select_scriptor, m_floor_select_scriptor}) {
    if (script) script->pause(false);
  }
}

// Starts or continues the tutorial script of a page, in SOLO mode only. The script is kept in
// held, so coming back to the page doesn't run it anew; runScript may give nothing, hence the
// second check. The other page's script is resumed so that it doesn't stay paused.
void TeamSlSt::teach(Ptr<Scriptor>& held, TUTORIAL_FLAG step, const Ptr<Scriptor>& other) {
  if (teams().mp_play_mode != PLAY_MODE::SOLO) return;
  const Ref<tutorial::TutorialMgr> tutorials = tutorial::TutorialMgr::getInstance();
  if (!held && tutorials) held = tutorials->runScript(step);
  if (held) held->AddSignalFunc("ScriptPause", bind(this, &TeamSlSt::OnScriptPause));
  if (other) other->pause(false);
}

// The script asks for its own pause through the ScriptPause signal and then stands still until a
// page or tab change, Close or onDestroyed calls pause(false).
void TeamSlSt::OnScriptPause(ScriptorBase& scriptor) { scriptor.pause(true); }

void TeamSlSt::SetPage(PAGE next_page, bool is_first_page) {
  // Clamping keeps the cast within 0 to 2; a value of 5, for example, becomes 2.
  mp_page = static_cast<PAGE>(std::clamp(toInt(next_page), 0, 2));
  for (const auto& script : {m_stage_select_scriptor, m_floor_select_scriptor}) {
    if (script) script->pause(false);
  }
  // Closed on every page change; only the middle page opens it again, and only for a group whose
  // stage type isn't NORMAL.
  m_info_controler->Close();
  const bool is_normal = teams().mp_boss_type == BOSS_TYPE::NORMAL;
  switch (mp_page) {
    case PAGE::MIDDLE_ITEM: {
      SetMenuTitle();
      m_back_btn->SetBtnSprite(TeamSlStBackBtn::TYPE::BACK);
      m_large_item_list->Hide();
      // InitializePage sets this id for a jump to a boss or a story and puts it back to 0
      // afterwards.
      m_middle_item_list->Open(m_start_middle_id);
      if (is_normal) m_bg.bg_st()->ZoomIn(true);
      teach(m_floor_select_scriptor, TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT,
            m_stage_select_scriptor);
      slide(m_entry_panel, true);
      refreshEntryPanel();
      const auto& group = teams().mp_select_boss_group;
      if (group && group->stage_type != STAGE_TYPE::NORMAL) m_info_controler->Open();
      break;
    }
    case PAGE::LARGE_ITEM:
      SetMenuTitle();
      // From KEY and SCHEDULE the back button leads to another tab, not out of the screen, so it
      // carries the BACK sprite even on this first page.
      m_back_btn->SetBtnSprite(isKeyOrSchedule(teams().mp_boss_type) ? TeamSlStBackBtn::TYPE::BACK
                                                                     : TeamSlStBackBtn::TYPE::HOME);
      slide(m_entry_panel, false);
      m_large_item_list->Open(m_start_large_idx, is_first_page);
      m_middle_item_list->Hide();
      if (is_normal) m_bg.bg_st()->ZoomOut(true);
      teach(m_stage_select_scriptor, TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT,
            m_floor_select_scriptor);
      break;
    // Nothing is closed here; leaving the screen is up to whoever set me_back_callback.
    case PAGE::HOME: me_back_callback(); break;
  }
}

void TeamSlSt::refreshTab() {
  const auto& list = teams().mp_boss_list();
  // The notice for an empty tab is switched both ways, so it disappears again when the next tab
  // has groups.
  m_empty_label->object()->setActive(list.empty());
  m_tab_label->set_text(
      StrTable::getString(StrTable::TEAM_BATTLE, kTabNames, toInt(teams().mp_boss_type)));
}

void TeamSlSt::refreshEntryPanel() {
  const auto& group = teams().mp_select_boss_group;
  if (!group) return;
  m_group_label->set_text(group->name);
  const auto& list = teams().mp_boss_list();
  const int32_t index = teams().mp_select_boss_group_index;
  // The selected index may be negative or lie past the end of the current list, so it is checked
  // before use. A group without a timer, or whose timer sets no limit, gets an empty label, which
  // also wipes the text of the group shown before.
  const bool has_timer = index >= 0 && index < std::ssize(list) && list[index].mp_limit_timer &&
                         list[index].mp_limit_timer->mp_is_time_limit;
  m_group_time_label->set_text(has_timer ? list[index].mp_limit_timer->mp_remaining_time_msg : "");
}

// Selects a boss group and, on a click, goes into it. Selection alone updates the manager, the
// background and the list marks. A click then either leaves for the stage scene, if the group is a
// stage quest, or opens the middle page.
void TeamSlSt::NotifySelectLargeItem(int32_t idx, bool is_click) {
  // Outside the large page the call has no effect, so a late event from the hidden list can't
  // change the selection under the middle page.
  if (mp_page != PAGE::LARGE_ITEM) return;
  TeamBtMgr& mgr = teams();
  mgr.SetBossSelectGroupIndex(idx);
  const auto& group = mgr.mp_select_boss_group;
  // The background is set only when the index differs from the one it last showed, so repeated
  // selection of one item doesn't load the picture again.
  if (idx != m_middle_item_idx && group) {
    if (mgr.mp_boss_type != BOSS_TYPE::NORMAL) {
      int32_t pict = group->pictid;
      // A group without a picture of its own borrows that of its first boss: pictid 0 with a first
      // boss of pictid 1203 shows 1203. Stage quests and groups without bosses keep the 0.
      if (pict == 0 && !TeamBattleBossGroupInfoEx::IsStageQuest(*group) && !group->bosses.empty()) {
        pict = group->bosses.front().pictid;
      }
      m_bg.bg_en()->SetEnemy(pict);
    } else if (!group->bosses.empty()) {
      // On the NORMAL tab the background is a stage instead of an enemy, taken from the group's
      // first boss; without bosses the old one stays.
      m_bg.bg_st()->SetStage(group->bosses.front().bg_num);
    }
    m_middle_item_idx = idx;
  }
  m_large_item_list->UpdateListItems();
  if (!is_click || !group) return;
  if (TeamBattleBossGroupInfoEx::IsStageQuest(*group)) {
    // The group is handed over before the scene change is requested, so the stage scene can lead
    // back to it.
    StageMgr::Instance()->SetReturnParam(*group);
    sceneMgr().setNextSceneID(SCENE_STAGE_START);
    return;
  }
  SetPage(PAGE::MIDDLE_ITEM, true);
}

void TeamSlSt::NotifySelectMiddleItem(int32_t idx, bool is_click) {
  if (mp_page != PAGE::MIDDLE_ITEM) return;
  teams().SetBossSelectDiffIndex(idx);
  m_middle_item_list->UpdateListItems();
  if (is_click) OnSelectMiddleItem();
}

// Same as NotifySelectMiddleItem, but by boss id, for callers that know the boss and not its place
// in the list.
void TeamSlSt::NotifySelectMiddleItemFromBossID(int32_t bossid, bool is_click) {
  if (mp_page != PAGE::MIDDLE_ITEM) return;
  teams().SetBossSelectBossID(bossid);
  m_middle_item_list->UpdateListItems();
  if (is_click) OnSelectMiddleItem();
}

void TeamSlSt::OnClickEntry() {
  // The entry button counts as a click on the boss already selected, so it passes through the same
  // lock and cost checks as the list.
  if (const auto& boss = teams().mp_select_boss_info) {
    NotifySelectMiddleItemFromBossID(boss->bossid, true);
  }
}

// Decides what a click on a boss or story leads to. The checks run from the hardest obstacle to
// the mildest: a lock by progress, a lock that a key item opens, a cost beyond the player's
// maximum, and a cost beyond the points at hand. Only when none applies does me_next_callback run.
void TeamSlSt::OnSelectMiddleItem() {
  TeamBtMgr& mgr = teams();
  const auto& boss = mgr.mp_select_boss_info;
  if (boss && boss->is_lock == 1) return SetLockInfoWindow(*boss);
  if (const auto& story = mgr.mp_select_story_info; story && story->is_lock == 1) {
    return SetLockInfoWindow(*story);
  }
  // A story that isn't locked but has no boss selected ends here, as the checks below all need a
  // boss.
  if (!boss) return;
  if (TeamBattleBossInfoExtension::IsLock(&*boss)) {
    // Cleared so that the dialogs can't show the key of a boss clicked earlier.
    m_select_buff_data = nullptr;
    const Ref<UserBuffDataContainer> buffs = UserBuffDataContainer::Instance();
    for (const int32_t id : boss->user_buff_id) {
      const auto row = buffs->getUserBuffCsvData(id);
      // The first listed key the player holds enough of wins. If the first needs 3 and 2 are held,
      // it is passed over; if the second needs 1 and 1 is held, that one is offered.
      if (row && itemCache().GetHaveItemNumFromID(row->itemid) >= row->require_num) {
        m_select_buff_data = row;
        return OnOpenLockInfoWindow();
      }
    }
    // With no key affordable, the first listed one supplies the text for the refusal. An empty
    // list leaves the pointer null, and the window method then opens nothing.
    if (!boss->user_buff_id.empty()) {
      m_select_buff_data = buffs->getUserBuffCsvData(boss->user_buff_id.front());
    }
    return OnOpenNotHaveBossKeyWindow();
  }
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Only SOLO pays the full bp_use; the other modes pay bp_use_half.
  const int32_t cost = mgr.mp_play_mode == PLAY_MODE::SOLO ? boss->bp_use : boss->bp_use_half;
  // The maximum is checked before the present points. With a cost of 30, a maximum of 25 gives an
  // error, while a maximum of 50 with 10 points at hand goes on to the offer of a healing item.
  if (user && user->bp_max < cost) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::getString(StrTable::SHOP, 500, 14),
                                                  ERROR_DIALOG_CB::CLOSE);
    return;
  }
  // Without a user record neither points check can be made, and the screen moves on.
  if (!user || user->bp >= cost) {
    me_next_callback();
    return;
  }
  m_item_use_window.use(
      [](Ref<ui::cmn::CmnWindowItemUse> window) { window->Open(ITEM_TYPE::BP_HEAL); });
}

// Builds up to three lines, for a boss, a story and a story's raid, each only if one of its fields
// is filled. The line break is added before a line when an earlier one exists, so the text neither
// starts nor ends with one.
std::string TeamSlSt::SetText(const proto::TeamBattleBossUnlockInfo& u) {
  std::string s;
  const bool boss = !u.name.empty() || !u.difficulty.empty();
  if (boss) s += StrTable::format(StrTable::TEAM_BATTLE, kTexts, 121, u.name, u.difficulty);
  const bool story = !u.story_tab_name.empty() || u.story_sectionid != 0 || !u.story_title.empty();
  if (story) {
    if (boss) s += "\n";
    // Only the last two digits of the section id are shown: 1203 appears as 3.
    s += StrTable::format(StrTable::TEAM_BATTLE, kTexts, 120, u.story_tab_name,
                          u.story_sectionid % 100, u.story_title);
  }
  if (u.story_teambattle_group_name.empty() && u.story_teambattle_title.empty()) return s;
  if (boss || story) s += "\n";
  return s + StrTable::format(StrTable::TEAM_BATTLE, kTexts, 121, u.story_teambattle_group_name,
                              u.story_teambattle_title);
}

void TeamSlSt::OnOpenLockInfoWindow() {
  // Held by value for the callback below, which may run after the window has loaded, when
  // m_select_buff_data may already be another key.
  const Ptr<const UserBuffCsvData> buff = m_select_buff_data;
  const auto item = buff ? ItemDataContainer::Instance()->getItemCsvData(buff->itemid) : nullptr;
  if (!item) {
    if (const auto window = m_boss_key_use_window.get()) window->object()->setActive(false);
    return;
  }
  m_boss_key_use_window.use(bind(this, [this, buff, item](Ref<ui::cmn::CmnWindow02> window) {
    // The window is kept between openings, so the handlers of the last one are taken off before
    // fill sets the new ones.
    window->ClearButtonFunc();
    window->fill({.title = text(32),
                  .text = StrTable::format(StrTable::TEAM_BATTLE, kTexts, 33,
                                           buff->buff_time_sec / 60, item->name, buff->require_num,
                                           itemCache().GetHaveItemNumFromID(buff->itemid)),
                  .left_btn_text = text(34),
                  .left_btn_event = bind(this, &TeamSlSt::OnUnlockButton),
                  .right_btn_text = StrTable::getString(StrTable::COMMON, 0, 11),
                  .right_btn_event = bind(this, &TeamSlSt::OnCancelUnlockButton)});
    window->Open();
  }));
}

void TeamSlSt::ClearLockInfoWindowEvents() {
  if (const auto window = m_boss_key_use_window.get()) window->ClearButtonFunc();
}

void TeamSlSt::OnUnlockButton() {
  // The handlers go first, so a second touch while the window is closing can't start this again.
  // The window closes whether or not a request was sent.
  ClearLockInfoWindowEvents();
  if (m_select_buff_data && !m_is_busy) {
    m_is_busy = true;
    teams().UserBuffExecSend(m_select_buff_data->id, bind(this, &TeamSlSt::OnUnlockReply));
  }
  if (const auto window = m_boss_key_use_window.get()) window->Close();
}

void TeamSlSt::OnCancelUnlockButton() {
  ClearLockInfoWindowEvents();
  if (const auto window = m_boss_key_use_window.get()) window->Close();
}

void TeamSlSt::OnUnlockReply(const proto::CommonReceiveData& cmndata) {
  // Released before the result is looked at, so a failed request doesn't leave the screen refusing
  // input.
  m_is_busy = false;
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
    return;
  }
  // The rebuilt key tab may have moved the group; its entry there has the unlocked bosses.
  const int32_t bossid = teams().mp_select_bossid;
  // The group is selected anew by its index to fetch its current entry, then the boss by the id
  // saved above, because choosing a group may change the boss. An id of 0 means no boss was
  // selected, and none is chosen.
  teams().SetBossSelectGroupIndex(teams().mp_select_boss_group_index);
  if (bossid != 0) teams().SetBossSelectBossID(bossid);
  m_large_item_list->UpdateListItems();
  m_middle_item_list->UpdateListItems();
}

void TeamSlSt::OnOpenNotHaveBossKeyWindow() {
  const Ptr<const UserBuffCsvData> buff = m_select_buff_data;
  // OnSelectMiddleItem leaves this null for a boss without listed keys; there is no text to show
  // then, and a window left from before is switched off.
  if (!buff) {
    if (const auto window = m_boss_key_not_have_window.get()) window->object()->setActive(false);
    return;
  }
  m_boss_key_not_have_window.use(bind(this, [this, buff](Ref<ui::cmn::CmnWindow06> window) {
    window->ClearButtonFunc();
    window->fill({.title = text(30),
                  .text = StrTable::convTag(buff->not_enough_error_text),
                  .btn_text = StrTable::getString(StrTable::COMMON, 0, 12),
                  .btn_event = bind(this, &TeamSlSt::OnDecisionNotHaveBossKey)});
    window->Open();
  }));
}

void TeamSlSt::OnDecisionNotHaveBossKey() {
  if (const auto window = m_boss_key_not_have_window.get()) {
    window->ClearButtonFunc();
    window->Close();
  }
}

void TeamSlSt::notifyBack() {
  // Back is ignored while a reply is awaited or a reward or stage info window lies on top, since a
  // page change would pull the lists from under them.
  if (m_is_busy || IsOpenRewardWindow() || IsOpenStageInfoWindow()) return;
  const BOSS_TYPE type = teams().mp_boss_type;
  if (isKeyOrSchedule(type)) {
    // On KEY and SCHEDULE the large page goes back to another tab and not to HOME, which matches
    // the BACK sprite that SetPage gives the button there.
    if (mp_page == PAGE::LARGE_ITEM) return SetType(fallBack());
    if (mp_page == PAGE::MIDDLE_ITEM) return SetPage(PAGE::LARGE_ITEM, true);
    return;
  }
  if (mp_page == PAGE::MIDDLE_ITEM) return SetPage(PAGE::LARGE_ITEM, false);
  if (mp_page == PAGE::LARGE_ITEM) SetPage(PAGE::HOME, false);
}

// Switches between NORMAL and SPECIAL. From KEY or SCHEDULE it goes to the opposite of the tab the
// player came from: NORMAL, then KEY, then this button gives SPECIAL.
void TeamSlSt::ChangeType() {
  const TeamBtMgr& mgr = teams();
  switch (mgr.mp_boss_type) {
    case BOSS_TYPE::NORMAL: return SetType(BOSS_TYPE::SPECIAL);
    case BOSS_TYPE::SPECIAL: return SetType(BOSS_TYPE::NORMAL);
    case BOSS_TYPE::EVENT: return SetType(BOSS_TYPE::SPECIAL);
    case BOSS_TYPE::KEY:
    case BOSS_TYPE::SCHEDULE:
      if (mgr.mp_prev_boss_type == BOSS_TYPE::NORMAL) return SetType(BOSS_TYPE::SPECIAL);
      if (mgr.mp_prev_boss_type == BOSS_TYPE::SPECIAL) return SetType(BOSS_TYPE::NORMAL);
      // The previous tab was neither NORMAL nor SPECIAL, so the flag decides, the other way round
      // than in fallBack: where that would return NORMAL, this switches to SPECIAL.
      return SetType(mgr.mp_is_normal_pass ? BOSS_TYPE::SPECIAL : BOSS_TYPE::NORMAL);
    default: return SetType(BOSS_TYPE::NORMAL);
  }
}

void TeamSlSt::OnChangeKeyQuest() {
  const TeamBtMgr& mgr = teams();
  switch (mgr.mp_boss_type) {
    case BOSS_TYPE::NORMAL:
    case BOSS_TYPE::SPECIAL:
    case BOSS_TYPE::EVENT: return SetType(BOSS_TYPE::KEY);
    case BOSS_TYPE::KEY:
    case BOSS_TYPE::SCHEDULE:
      // Leaving KEY or SCHEDULE by this button gives SPECIAL after NORMAL, and NORMAL after
      // anything else, a previous EVENT tab included.
      return SetType(mgr.mp_prev_boss_type == BOSS_TYPE::NORMAL ? BOSS_TYPE::SPECIAL
                                                                : BOSS_TYPE::NORMAL);
    default: return SetType(BOSS_TYPE::NORMAL);
  }
}

void TeamSlSt::OnChangeEventQuest() {
  // Pressing the button on the event tab itself does nothing; a SetType would throw the player
  // back to the large page.
  if (teams().mp_boss_type != BOSS_TYPE::EVENT) SetType(BOSS_TYPE::EVENT);
}

// Only sends the request. The tab changes in OnScheduleShow once the reply has come, so a failure
// leaves the present tab standing.
void TeamSlSt::OnChangeSchedule() {
  if (m_is_busy) return;
  m_is_busy = true;
  teams().TeamBattleScheduleShowSend(teams().mp_play_mode == PLAY_MODE::SOLO,
                                     bind(this, &TeamSlSt::OnScheduleShow));
}

void TeamSlSt::OnScheduleShow(const proto::CommonReceiveData& cmndata) {
  m_is_busy = false;
  // A positive code is a failure too; its record is blank.
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    return;
  }
  SetType(BOSS_TYPE::SCHEDULE);
}

void TeamSlSt::OnChangePushState() {
  TeamBtMgr& mgr = teams();
  const auto& list = mgr.mp_boss_list();
  const int32_t index = mgr.mp_select_boss_group_index;
  if (m_is_busy || list.empty() || index < 0 || index >= std::ssize(list)) return;
  // The question is put only when both the group's own push and the general option are off. If
  // either is on, the update goes out directly.
  if (list[index].mp_is_push_enable || gameMgr().push_option.enable_flag != 0) {
    return sendPushState();
  }
  OnOpenPushSetWindow();
}

void TeamSlSt::sendPushState() {
  TeamBtMgr& mgr = teams();
  const auto& list = mgr.mp_boss_list();
  const int32_t index = mgr.mp_select_boss_group_index;
  // Checked again, because this also runs from OnPushOptionChange, after a reply, by which time
  // the list or the selection may be different.
  if (m_is_busy || index < 0 || index >= std::ssize(list)) return;
  m_is_busy = true;
  mgr.TeamBattleScheduleUpdateSend(mgr.mp_play_mode == PLAY_MODE::SOLO,
                                   list[index].mp_group_info.boss_groupid,
                                   bind(this, &TeamSlSt::OnUpdatePushState));
}

void TeamSlSt::OnOpenPushSetWindow() {
  m_push_set_window.use(bind(this, [this](Ref<ui::cmn::CmnWindow02> window) {
    window->ClearButtonFunc();
    window->fill({.title = StrTable::getString(StrTable::COMMON, 0, 13),
                  .text = StrTable::convTag(text(100)),
                  .left_btn_text = StrTable::getString(StrTable::COMMON, 0, 0),
                  .left_btn_event = bind(this, &TeamSlSt::OnDecisionPushSet),
                  .right_btn_text = StrTable::getString(StrTable::COMMON, 0, 10),
                  .right_btn_event = bind(this, &TeamSlSt::OnCancelPushSet)});
    window->Open();
  }));
}

void TeamSlSt::ClearPushSetWindowEvents() {
  if (const auto window = m_push_set_window.get()) window->ClearButtonFunc();
}

// First of two requests: this one turns the general option on, and OnPushOptionChange then sends
// the group's own update. A refusal in between ends the chain with the group unchanged.
void TeamSlSt::OnDecisionPushSet() {
  ClearPushSetWindowEvents();
  if (const auto window = m_push_set_window.get()) window->Close();
  if (m_is_busy) return;
  m_is_busy = true;
  gameMgr().onPushOptionChangeCallback += bind(this, &TeamSlSt::OnPushOptionChange);
  gameMgr().PushOptionChangeSend(-1);
}

void TeamSlSt::OnCancelPushSet() {
  ClearPushSetWindowEvents();
  if (const auto window = m_push_set_window.get()) window->Close();
}

void TeamSlSt::OnPushOptionChange(const proto::CommonReceiveData& cmndata) {
  // Has to be cleared before sendPushState below, which returns at once while the flag is set.
  m_is_busy = false;
  if (cmndata.res_code != 0) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
    return;
  }
  // The local copy takes the value that was sent. Being nonzero, it lets OnChangePushState skip
  // the question from now on.
  gameMgr().push_option.enable_flag = -1;
  sendPushState();
}

void TeamSlSt::OnUpdatePushState(const proto::CommonReceiveData& cmndata) {
  m_is_busy = false;
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    return;
  }
  m_large_item_list->UpdateListItems();
}

void TeamSlSt::OnClickInfo() {
  const TeamBtMgr& mgr = teams();
  // Both are dereferenced, and either can be null, for instance when a group is selected but no
  // boss yet.
  if (mgr.mp_select_boss_group && mgr.mp_select_boss_info) {
    OpenStageInfoWindow(*mgr.mp_select_boss_info, *mgr.mp_select_boss_group);
  }
}

// Chooses which of two controls the tab shows: the key and schedule buttons on the four ordinary
// tabs, the reserve button on SCHEDULE, and neither on ALCHEMIST or while the event feature is
// locked.
void TeamSlSt::SetKeyAndReserveBtn(BOSS_TYPE type) {
  if (!hasEventUnlock()) {
    m_key_schedule_btns->Hide();
    m_reserve_btn->Hide();
    return;
  }
  const auto shown = [](const Ref<UI_InOutObject>& part) {
    // Both flags must hold for a part to count as visible. Open is skipped for such a part, so
    // changing between tabs that share it doesn't replay its slide.
    return part->is_open && part->is_show();
  };
  switch (type) {
    case BOSS_TYPE::NORMAL:
    case BOSS_TYPE::SPECIAL:
    case BOSS_TYPE::KEY:
    case BOSS_TYPE::EVENT:
      if (!shown(m_key_schedule_btns)) m_key_schedule_btns->Open();
      m_key_schedule_btns->UpdateDisp();
      m_reserve_btn->Hide();
      break;
    case BOSS_TYPE::SCHEDULE:
      m_key_schedule_btns->Hide();
      if (!shown(m_reserve_btn)) m_reserve_btn->Open();
      break;
    case BOSS_TYPE::ALCHEMIST:
      m_key_schedule_btns->Hide();
      m_reserve_btn->Hide();
      break;
    // This tab leaves both controls in whatever state they were.
    case BOSS_TYPE::TOWER: break;
  }
}

void TeamSlSt::SetEventBtn(BOSS_TYPE type) {
  if (hasEventUnlock() && teams().eventHolding && type != BOSS_TYPE::ALCHEMIST) {
    if (!m_eventSiwtch_btn->is_open || !m_eventSiwtch_btn->is_show()) m_eventSiwtch_btn->Open();
    // Refreshed even if the button was visible already, since its look may depend on the tab just
    // chosen.
    m_eventSiwtch_btn->UpdateDisp();
    return;
  }
  m_eventSiwtch_btn->Hide();
}

void TeamSlSt::SetMenuTitle() {
  const Ref<menu::Menu> bar = menu::Menu::getInstance();
  if (!bar || mp_page == PAGE::HOME) return;
  // The title number is a base for the page plus an offset for the tab. The large page gives 51 on
  // NORMAL, 53 on ALCHEMIST and 60 on the other tabs; the middle page gives 52, 54 and 61. The
  // sums are cast to menu::Title, so the order of that enum must fit them.
  int32_t title = mp_page == PAGE::LARGE_ITEM ? 51 : 52;
  const BOSS_TYPE type = teams().mp_boss_type;
  if (type == BOSS_TYPE::ALCHEMIST) {
    title += 2;
  } else if (type != BOSS_TYPE::NORMAL) {
    title += 9;
  }
  // Everything outside the two named scenes counts as multi play for the title.
  const bool is_multi = !sceneMgr().isNowSceneID(SCENE_TEAM_START_ONE) &&
                        !sceneMgr().isNowSceneID(SCENE_TEAM_START_ALCHEMIST);
  bar->title()->SetQuestTitle(static_cast<menu::Title>(title), true, is_multi);
}

void TeamSlSt::MoveAlchemistDeckEdit() {
  if (GameMgr::getInstance() && !gameMgr().isUnlockFeature(FEATURE_TYPE::CARD_DECK)) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::getString(StrTable::MENU, 10, 0),
                                                  ERROR_DIALOG_CB::CLOSE);
    return;
  }
  // The partner select of a stage quest or the arena comes back without a raid to return to.
  if (const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance())
    mgr->SetNowTeamBattleSceneTransitionInfo();
  // The deck scene takes its instructions from these static fields, so they are set before the
  // change of scene.
  DeckSl::isRequestAlchemistDeck = true;
  DeckSl::requestSelectDeckIndex = -1;
  sceneMgr().pushNowAndChange(SCENE_DECK);
}

void TeamSlSt::SetLockInfoWindow(const proto::TeamBattleBossInfo& boss) {
  DialogMgr::Instance()->openOneBtnDialog(StrTable::getString(StrTable::STORY, 10, 20),
                                          SetText(boss.unlock),
                                          StrTable::getString(StrTable::COMMON, 0, 12));
}

void TeamSlSt::SetLockInfoWindow(const proto::StoryTeamBattleInfo& story) {
  DialogMgr::Instance()->openOneBtnDialog(StrTable::getString(StrTable::STORY, 10, 20),
                                          SetText(story.unlock),
                                          StrTable::getString(StrTable::COMMON, 0, 12));
}

// Lists the conditions for a story. Two or more bosses get a heading, 130 for a logical_op of 0
// and 131 otherwise, with one line for each boss that has a name or difficulty. A single boss gets
// no heading, its line being wrapped in text 135 instead. Section and subtitle conditions follow.
std::string TeamSlSt::SetText(const proto::StoryTeamBattleUnlockInfo& u) {
  std::string s;
  if (u.boss_infos.size() >= 2) {
    s = text(u.logical_op == 0 ? 130 : 131) + "\n";
    for (const auto& boss : u.boss_infos) {
      if (!boss.name.empty() || !boss.difficulty.empty())
        s += unlockLine(132, boss.name, boss.difficulty) + "\n";
    }
  } else if (u.boss_infos.size() == 1) {
    const auto& boss = u.boss_infos.front();
    if (!boss.name.empty() || !boss.difficulty.empty()) {
      s += unlockLine(135, unlockLine(132, boss.name, boss.difficulty)) + "\n";
    }
  }
  if (!u.story_tab_name.empty() || u.story_sectionid != 0 || !u.story_title.empty()) {
    s += text(133) +
         StrTable::format(StrTable::TEAM_BATTLE, kTexts, 134, u.story_tab_name,
                          u.story_sectionid % 100, u.story_title) +
         "\n";
  }
  if (!u.story_sub_title.empty()) s += unlockLine(135, u.story_sub_title) + "\n";
  // Every piece above ends in a line break, so the last one is cut off: "A\nB\n" becomes "A\nB".
  // Text without any break, which here means empty text, is returned as it is.
  const size_t last = s.rfind('\n');
  return last == std::string::npos ? s : s.substr(0, last);
}

bool TeamSlSt::IsOpenStageInfoWindow() const {
  const Ref<TeamSlStDropInfoWindow> window = m_stage_info_window.get();
  return window && window->isOpen();
}

// Asks for the score rewards first and opens the window from the reply, so a failure shows an
// error dialog and no window. Both records are captured by value, since the manager's selection
// may change before the reply arrives.
void TeamSlSt::OpenStageInfoWindow(const proto::TeamBattleBossInfo& boss_info,
                                   const proto::TeamBattleBossGroupInfo& boss_group_info,
                                   Action close_callback) {
  const std::string key = std::to_string(boss_info.bossid);
  // A NEW boss gets an entry under its id the first time its info is asked for; an existing entry
  // isn't overwritten.
  if (boss_info.state == toInt(TEAMBATTLE_BOSS_STATE::NEW) && !StoredSettings::has(key)) {
    StoredSettings::setInt(key, 0);
  }
  teams().TeamBattleScoreRewardLineup(
      boss_info.bossid, bind(this, [this, boss_info, boss_group_info,
                                    close_callback](const proto::CommonReceiveData& cmndata) {
        if (!cmndata.ok()) {
          DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
          return;
        }
        // A close callback joins the window only when it is made: the event lasts as long as the
        // window, so adding it at each opening would call it once more with every opening.
        const bool is_new = !m_stage_info_window.get();
        m_stage_info_window.use(bind(this, [this, boss_info, boss_group_info, close_callback,
                                            is_new](Ref<TeamSlStDropInfoWindow> window) {
          if (close_callback && is_new) window->preCloseCallback += close_callback;
          window->object()->setActive(true);
          window->SetBossInfo(boss_info, boss_group_info);
          window->Open();
          window->onEntryCallBack +=
              bind(this, [this](int32_t diff_idx) { NotifySelectMiddleItem(diff_idx, true); });
        }));
      }));
}

void TeamSlSt::OpenDefeatRankingWindow() {
  m_defeat_ranking_window.use(
      [](Ref<TeamSlStDefeatRankingWindow> window) { window->OnOpenAndSetData(); });
}

void TeamSlSt::OpenPetitRaidRewardWindow(
    const Ptr<proto::TeamBattleScoreRewardLineupReceiveData>& lineup_data,
    const proto::TeamBattleBossInfo& boss_info,
    const proto::TeamBattleBossGroupInfo& boss_group_info) {
  m_petit_raid_reward_window.use(bind(
      this, [this, lineup_data, boss_info, boss_group_info](Ref<TeamSlStPetitRaidRewardWindow>) {
        // The window handed to the callback isn't used; OnOpenPetitRaidRewardWindow fetches the
        // same one through get() and can therefore return quietly if there is none.
        OnOpenPetitRaidRewardWindow(lineup_data, boss_info, boss_group_info);
      }));
}

void TeamSlSt::OnOpenPetitRaidRewardWindow(
    const Ptr<proto::TeamBattleScoreRewardLineupReceiveData>& lineup_data,
    const proto::TeamBattleBossInfo& boss_info,
    const proto::TeamBattleBossGroupInfo& boss_group_info) {
  const Ref<TeamSlStPetitRaidRewardWindow> window = m_petit_raid_reward_window.get();
  if (!window) return;
  window->object()->setActive(true);
  // The data goes in before Open, so the window has it from the start.
  window->linupData = lineup_data;
  window->bossInfo = boss_info;
  window->bossGroupInfo = boss_group_info;
  window->Open();
}

bool TeamSlSt::isOpenPetitRaidRewardWindow() const {
  const Ref<TeamSlStPetitRaidRewardWindow> window = m_petit_raid_reward_window.get();
  return window && window->isOpen();
}

void TeamSlSt::OpenDeckLimitCardListWindow(const proto::DeckLimitCardShowReceiveData& data) {
  // Copied, because the callback below may run after the received data is gone.
  const std::vector<proto::DeckLimitCardInfo> cards = data.cards;
  // The card list follows the stage info window at once, so its loading holds no touches.
  m_limit_card_info_window.prepare();
  m_limit_card_info_window.use(
      bind(this, [this, cards](Ref<TeamSlStDeckLimitCardInfoWindow> window) {
        window->setCardInfoList(cards);
        window->object()->setActive(true);
        window->Open(bind(this, [this] {
          // The selection is read when the callback runs, not when the list was requested, so the
          // stage info shown matches the boss selected by then.
          const TeamBtMgr& mgr = teams();
          if (mgr.mp_select_boss_info && mgr.mp_select_boss_group) {
            OpenStageInfoWindow(*mgr.mp_select_boss_info, *mgr.mp_select_boss_group);
          }
        }));
      }));
}

void TeamSlSt::OpenChallengeConfirmWindow(Action close_callback) {
  // Shared by both paths below, the window that exists already and the one still to be created.
  // The middle list is refreshed only if this scene and its list are there.
  const auto open = [close_callback](const Ref<ui::cmn::CmnChallengeConfirmWindow>& window) {
    if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance(); scene && scene->m_middle_item_list) {
      scene->m_middle_item_list->UpdateListItems();
    }
    if (close_callback) window->onCloseCallback += close_callback;
    window->object()->setActive(true);
    window->Open();
  };
  if (const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance()) return open(window);
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync("Cmn_ChallengeConfirmWindow", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [open](Ref<SceneObject> obj) {
                              // Taken down before the component is looked up, so the wall doesn't
                              // stay if the object lacks it.
                              ScreenEffectMgr::Instance()->clearCreateWall();
                              const auto window =
                                  UIMgr::componentOf<ui::cmn::CmnChallengeConfirmWindow>(
                                      obj, "Cmn_ChallengeConfirmWindow");
                              if (window) open(window);
                            }),
                       this);
}

bool TeamSlSt::IsOpenChallengeConfirmWindow() const {
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance();
  // An open card info window counts too, so the answer stays true while a card is being viewed
  // over the challenges.
  return (info && info->isOpen()) || (window && window->isOpen());
}

void TeamSlSt::OpenRewardWindow(const proto::RewardInfo& reward) {
  // Cards, spheres and buddies have viewers of their own; other rewards fall through to the
  // general item window.
  if (openRewardView(reward, false)) return;
  m_item_info_window.use(
      bind(this, [reward](Ref<GachaLineupItemInfoWindow> window) { window->open(reward); }));
}

// The result says whether the reward's type has its own viewer, not whether one was opened. A
// sphere whose viewer is missing or already open still gives true, which keeps OpenRewardWindow
// from putting the item window on top.
bool TeamSlSt::openRewardView(const proto::RewardInfo& reward, bool is_max_level_view) {
  using ui::cardinfo::CardInfoWindow;
  switch (reward.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK:
      CardInfoWindow::showReward(reward, CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE,
                                 is_max_level_view);
      return true;
    case REWARD_TYPE::SPHR:
      if (const auto view = ui::sphrinfo::SphrInfoScene::getInstance(); view && !view->isOpen()) {
        view->Open(reward, false, true);
      }
      return true;
    case REWARD_TYPE::BUDDY:
      if (const auto view = ui::buddyinfo::BuddyInfoScene::getInstance(); view && !view->isOpen()) {
        view->Open(reward, false, true);
      }
      return true;
    default: return false;
  }
}

bool TeamSlSt::IsOpenRewardWindow() const {
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  const auto buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
  const auto item = m_item_info_window.get();
  return (info && info->isOpen()) || (sphere && sphere->isOpen()) || (buddy && buddy->isOpen()) ||
         (item && item->isOpen());
}

void TeamSlSt::OpenClearDeckView(const DeckSl::PartnerDecks& decks) {
  // The zeros stand in for the user id and deck count that only the ranking view supplies; false
  // means there is no ranking window to bring back.
  openDeckView(decks, 0, 0, false);
}

void TeamSlSt::OpenRankingDeckView(const DeckSl::PartnerDecks& decks, int32_t user_id,
                                   int32_t max_decks) {
  openDeckView(decks, user_id, max_decks, true);
}

void TeamSlSt::openDeckView(const DeckSl::PartnerDecks& decks, int32_t user_id, int32_t max_decks,
                            bool reopen_ranking) {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  // Checked before Close, so that without a deck select this screen stays as it is.
  if (!deck_select) return;
  Close();
  m_is_deck_view = true;
  m_reopen_ranking = reopen_ranking;
  // The way back: the screen reopens when the deck select closes. Open also puts the menu title
  // right again, which is changed below for the time of the view.
  deck_select->OnCloseFunc += bind(this, [this] {
    m_is_deck_view = false;
    teams().ClearGetCardList();
    Open();
    // The flag is read and cleared in one step, so the ranking returns once for the view that was
    // opened from it.
    if (std::exchange(m_reopen_ranking, false)) {
      if (const auto window = m_defeat_ranking_window.get()) window->object()->setActive(true);
    }
  });
  deck_select->OpenClearDeckView(decks, user_id, max_decks);
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::BattleSelectPartnerDeckView, true);
  }
}

void TeamSlSt::CloseDeckView() {
  // The rest of the return, such as reopening this screen, is in the OnCloseFunc handler added by
  // openDeckView.
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) deck_select->Close();
}

void TeamSlSt::onCreate() {
  m_bg.attach(m_bg_st, m_bg_en);
  // The hook lies outside this object but refers to it, so onDestroyed has to empty it again.
  ChallengeHost::open_reward_window =
      bind(this, [this](const proto::RewardInfo& reward) { OpenRewardWindow(reward); });
  TSceneBaseBehaviourSingleton<TeamSlSt>::onCreate();
}

void TeamSlSt::onDestroyed() {
  ChallengeHost::open_reward_window = {};
  // Pointers to the members, not copies as in the other loops over these scripts, so that setting
  // null reaches the members themselves. Each script is resumed before its release, as it may be
  // paused.
  for (Ptr<Scriptor>* script : {&m_stage_select_scriptor, &m_floor_select_scriptor}) {
    if (!*script) continue;
    (*script)->pause(false);
    (*script)->release();
    *script = nullptr;
  }
  // OpenChallengeConfirmWindow creates this window separately and this class keeps no reference to
  // it, so it has to be destroyed by hand.
  if (const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance()) {
    destroy(window->object());
  }
  // If the story scene comes next, its manager is kept for it; on every other way out it is
  // released here.
  if (sceneMgr().next_scene_id() != SCENE_STORY && StoryMgr::getInstance()) {
    StoryMgr::getInstance()->release();
  }
  TSceneBaseBehaviourSingleton<TeamSlSt>::onDestroyed();
}
