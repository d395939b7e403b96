/*
 * Fetches the story lists, starts and ends stories on the server, and picks the scene that
 * follows. A Send method sets is_busy and posts a request; the handler of its reply clears the
 * mark, stores the reply and goes on, through a saved callback for lists and unlocks or through
 * beginStory for starts. The selected indexes point into the lists stored here, so they have a
 * meaning only together with them. The kind of story played, held in mode, m_played_substory_mode
 * and m_is_tower, later decides where the player returns. In intro mode the main story sends
 * nothing and feeds replies made on the spot to the same handlers.
 */
#include "story/playback/story_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "battle/results/result_mgr.h"
#include "engine/core/text.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "rules/tables/story_battle_table.h"
#include "shared/log/dbg.h"
#include "shared/types/element_or.h"
#include "shared/types/param.h"
#include "shop/items/item_cache.h"
#include "shop/windows/cmn_window_item_use.h"
#include "story/menu/story_menu.h"
#include "story/playback/story_states.h"
#include "story/playback/story_tables.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace proto;

namespace {

// The pages of the story menu that a story returns to.
enum class MenuPage { MainEpisode = 1, SubEpisode = 4, EventStory = 5, EventEpisode = 6 };

// The page and the selection are packed into one value: MainEpisode with section 12 becomes
// Param::Make(1, 12). A missing selection is sent as 0.
void showStoryMenu(MenuPage page, std::optional<int32_t> select = {}) {
  const int64_t page_data = Utility::Param::Make(static_cast<int32_t>(page), select.value_or(0));
  sceneMgr().setNextSceneID(SCENE_STORY_MENU, {.page_data = page_data});
}

// Makes the result manager when it is missing, and hands it the end reply.
template <class Reply, class... Args>
void showResult(const Ptr<Reply>& data, Args... args) {
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  ResultMgr::Instance()->setStoryEndData(data, args...);
  sceneMgr().setNextSceneID(SCENE_RESULT);
}

// Finds the first section that holds the story. A list that has not been fetched gives the same
// nullopt as an unknown id.
std::optional<int32_t> sectionOf(const Ptr<StoryMainShowReceiveData>& list, int32_t story_id) {
  if (!list) return std::nullopt;
  for (const StoryMainPartInfo& part : list->parts) {
    for (const StoryMainSectionInfo& section : part.sections) {
      if (std::ranges::count(section.stories, story_id, &StoryMainInfo::story_mainid) > 0) {
        return section.story_main_sectionid;
      }
    }
  }
  return std::nullopt;
}

std::optional<int32_t> sectionOf(const Ptr<StorySubShowReceiveData>& list, int32_t story_id) {
  if (!list) return std::nullopt;
  for (const StorySubCharaInfo& character : list->characters) {
    for (const StorySubSectionInfo& section : character.sections) {
      if (std::ranges::count(section.stories, story_id, &StorySubInfo::story_subid) > 0) {
        return section.story_sub_sectionid;
      }
    }
  }
  return std::nullopt;
}

// Event stories wrap an ordinary sub story, so the id to compare is the one in story.sub.
std::optional<int32_t> eventOf(const Ptr<StoryEventShowReceiveData>& list, int32_t story_id) {
  if (!list) return std::nullopt;
  for (const StoryEventInfo& event : list->events) {
    for (const StorySubEventInfo& story : event.stories) {
      if (story.sub.story_subid == story_id) return event.story_eventid;
    }
  }
  return std::nullopt;
}

// The selected indexes count positions after this sort. It is stable, so entries with equal ids
// keep the order of the reply.
void sortSections(StoryMainPartInfo& part) {
  std::ranges::stable_sort(part.sections, {}, &StoryMainSectionInfo::story_main_sectionid);
  for (StoryMainSectionInfo& section : part.sections) {
    std::ranges::stable_sort(section.stories, {}, &StoryMainInfo::story_mainid);
  }
}

// Unlock notices count as well: a reply with no cards or items but one entry in unlock_notice
// still gets the result scene.
bool IsEmptyReward(const StoryTeamBattleEndReceiveData& data) {
  return data.clear_rewards.empty() && data.new_cards.empty() && data.new_stack_cards.empty() &&
         data.new_items.empty() && data.new_sphrs.empty() && data.new_buddys.empty() &&
         data.unlock_notice.empty() && data.burst_unlock.empty();
}

// The badge of a group that had `so_far`, with one more story at its end.
StoryMgr::BADGE withStory(StoryMgr::BADGE so_far, const StorySubInfo& story) {
  using enum StoryMgr::BADGE;
  // NEW sticks once a story has given it. Otherwise the latest story decides alone: a clear story
  // followed by one that is neither new nor clear ends in NONE, and the reverse order ends in
  // CLEAR.
  if (so_far == NEW || StorySubInfoEx::IsNew(story)) return NEW;
  return StorySubInfoEx::IsClear(story) ? CLEAR : NONE;
}

}  // namespace

// Server replies reach the handlers through these subscriptions. A new request needs its line here
// too, or its Send would set is_busy with no handler to clear it.
StoryMgr::StoryMgr() {
  api().onStoryMainShow += bind(this, &StoryMgr::onStoryMainShow);
  api().onStorySubShow += bind(this, &StoryMgr::onStorySubShow);
  api().onStoryEventShow += bind(this, &StoryMgr::onStoryEventShow);
  api().onStoryEventUnlock += bind(this, &StoryMgr::onStoryEventUnlock);
  api().onStoryMainStart += bind(this, &StoryMgr::onStoryMainStart);
  api().onStorySubStart += bind(this, &StoryMgr::onStorySubStart);
  api().onStoryTeamBattleStart += bind(this, &StoryMgr::onStoryTeamBattleStart);
  api().onStoryMainEnd += bind(this, &StoryMgr::onStoryMainEnd);
  api().onStorySubEnd += bind(this, &StoryMgr::onStorySubEnd);
  api().onStoryTeamBattleEnd += bind(this, &StoryMgr::onStoryTeamBattleEnd);
  api().onStoryStart += bind(this, &StoryMgr::OnSendBattleId);
  // A request that the transport gives up gets no reply, after its dialog: without this the menu
  // would stay busy, and no story could start or unlock again.
  HttpMgr::Instance()->requests_given_up += bind(this, [this] {
    is_busy = false;
    webStartCallback = {};
  });
}

// Resets the playback data on each call, but loads the battle table only when its container does
// not exist yet. A failed load is reported to the log by the callback.
bool StoryMgr::initialize() {
  clear();
  if (StoryBattleDataContainer::getInstance()) return true;
  return StoryBattleDataContainer::Instance()->initialize([](bool loaded) {
    if (!loaded) Dbg::LogError("failed! StoryBattleDataContainer::initialize");
  });
}

// Drops what belongs to one playback. The fetched lists, the selected indexes and is_busy are left
// as they are, so the menu can go on from them.
void StoryMgr::clear() {
  m_talkdata_list.clear();
  m_deckdata_list.clear();
  m_log_list.clear();
  btl_csvdata = nullptr;
  webStartCallback = {};
}

void StoryMgr::release() {
  clear();
  if (const auto battles = StoryBattleDataContainer::getInstance()) battles->release();
  delete_();
}

// Used for list and end replies. The busy mark goes first, so a failed reply frees the manager
// too; the error dialog then leads to the title. Callers must return on false before they read the
// data.
bool StoryMgr::checkReply(const Envelope& cmndata) {
  is_busy = false;
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  return cmndata.ok();
}

// The lists.

void StoryMgr::StoryMainShowSend(Action cb) {
  is_busy = true;
  // There is one slot for the callback, so a second send before the reply replaces the first
  // caller's callback. It runs after a good reply and is skipped on an error.
  onStoryMainShowCB = std::move(cb);
  api().StoryMainShowSend({});
}

void StoryMgr::onStoryMainShow(const Ptr<StoryMainShowReceiveData>& data, const Envelope& cmndata) {
  if (!checkReply(cmndata)) return;
  main_storyinfo = data;
  for (StoryMainPartInfo& part : data->parts) {
    // main_storyinfo and data point to the same reply, so sorting the parts here also sorts the
    // stored list. It has to happen before the callback, which may already use indexes into it.
    sortSections(part);
    if (!part.sections.empty()) select_chapter_idx = 0;
  }
  onStoryMainShowCB();
}

void StoryMgr::StorySubShowSend(Action cb) {
  is_busy = true;
  onStorySubShowCB = std::move(cb);
  api().StorySubShowSend({});
}

void StoryMgr::onStorySubShow(const Ptr<StorySubShowReceiveData>& data, const Envelope& cmndata) {
  if (!checkReply(cmndata)) return;
  chara_storyinfo = data;
  substory_main_idx = 0;
  onStorySubShowCB();
}

void StoryMgr::StoryEventShowSend(Action cb) {
  is_busy = true;
  onStoryEventShowCB = std::move(cb);
  api().StoryEventShowSend({});
}

void StoryMgr::onStoryEventShow(const Ptr<StoryEventShowReceiveData>& data,
                                const Envelope& cmndata) {
  if (!checkReply(cmndata)) return;
  event_storyinfo = data;
  // The selection is reset with the list, because an old index could name a different event in the
  // new one.
  eventstory_event_idx = 0;
  select_eventstory_id = 0;
  onStoryEventShowCB();
}

bool StoryMgr::StoryEventUnlockSend(int32_t id, Action cb) {
  // Takes the busy mark and tests its old value in one step. When a request is already running,
  // this returns false, cb is dropped and nothing is sent, so a double tap cannot unlock twice.
  if (std::exchange(is_busy, true)) return false;
  onStoryEventUnlockCB = std::move(cb);
  select_eventstory_subid = id;
  api().StoryEventUnlockSend({.story_subid = id});
  return true;
}

void StoryMgr::onStoryEventUnlock(const Ptr<StoryEventUnlockReceiveData>& data,
                                  const Envelope& cmndata) {
  is_busy = false;
  if (!cmndata.ok()) {
    // Unlike a failed list request, this dialog only closes, and the player stays where they are.
    // The unlock callback does not run.
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  if (data->user) gameMgr().setUserInfo(data->user);
  if (const auto items = ItemCache::getInstance()) items->UpdateItemInfoCacheFromArray(data->items);
  // The user, the items and the events are all replaced before the menu is asked to update and
  // before the callback runs, so both can read the state after the unlock.
  if (event_storyinfo) event_storyinfo->events = data->events;
  if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) {
    menu->UpdateAllList(select_eventstory_id, select_eventstory_subid);
  }
  onStoryEventUnlockCB();
}

int32_t StoryMgr::getStorySectionIDFromStoryID(int32_t id) const {
  // The main list has priority, then the characters' list; -1 means that neither holds the story.
  // Both searches run in any case, as the argument of value_or is evaluated first.
  return sectionOf(main_storyinfo, id).value_or(sectionOf(chara_storyinfo, id).value_or(-1));
}

bool StoryMgr::isSelectedMainStoryCleared() const {
  if (!main_storyinfo) return false;
  const StoryMainPartInfo part = elementOr(main_storyinfo->parts, select_part_idx);
  const StoryMainSectionInfo section = elementOr(part.sections, select_chapter_idx);
  return StoryMainInfoEx::IsClear(elementOr(section.stories, select_story_idx));
}

bool StoryMgr::isSelectedSubStoryCleared() const {
  if (!chara_storyinfo) return false;
  const StorySubCharaInfo character = elementOr(chara_storyinfo->characters, substory_main_idx);
  const StorySubSectionInfo section = elementOr(character.sections, substory_cha_idx);
  return StorySubInfoEx::IsClear(elementOr(section.stories, substory_sub_idx));
}

bool StoryMgr::isSelectedEventStoryCleared() const {
  if (!event_storyinfo) return false;
  const StoryEventInfo event = elementOr(event_storyinfo->events, eventstory_event_idx);
  return StorySubInfoEx::IsClear(elementOr(event.stories, eventstory_story_idx).sub);
}

bool StoryMgr::isPlayedStoryCleared() const {
  switch (mode) {
    case MODE::MAIN_STORY: return isSelectedMainStoryCleared();
    case MODE::TEAMBATTLE_STORY: return teambattle_story_clear;
    default:
      // Event stories are played in the sub story mode as well, so mode cannot tell the two apart;
      // m_played_substory_mode, set when the start was sent, does.
      return m_played_substory_mode == MODE::EVENT_STORY ? isSelectedEventStoryCleared()
                                                         : isSelectedSubStoryCleared();
  }
}

StoryMgr::BADGE StoryMgr::subStoryMainState(std::span<const StorySubSectionInfo> sections) {
  BADGE badge = BADGE::NONE;
  for (const StorySubSectionInfo& section : sections) {
    for (const StorySubInfo& story : section.stories) badge = withStory(badge, story);
  }
  return badge;
}

StoryMgr::BADGE StoryMgr::subStoryChrState(const StorySubSectionInfo& section) {
  // Views the one section as a span of length 1, without copying it, so a section and a whole
  // character follow the same badge rule.
  return subStoryMainState({&section, 1});
}

StoryMgr::BADGE StoryMgr::eventStoryChrState(const StoryEventInfo& event) {
  BADGE badge = BADGE::NONE;
  for (const StorySubEventInfo& story : event.stories) badge = withStory(badge, story.sub);
  return badge;
}

// Starting a story.

void StoryMgr::StoryMainStartSend() {
  is_busy = true;
  part_id = 0;
  if (!gameMgr().intro_mode) return void(api().StoryMainStartSend({.story_mainid = story_id}));

  const auto setup = makePtr<StoryMainStartReceiveData>();
  // Intro mode has no server reply to take a cost from, so the made-up one marks it as not set.
  // battleSetup copies a start reply's cost only when it is 0 or more.
  setup->cost_initial = StoryBattleCsvData::kNotSet;
  // Goes through the normal handler, which relies on a default Envelope counting as ok.
  onStoryMainStart(setup, {});
}

void StoryMgr::onStoryMainStart(const Ptr<StoryMainStartReceiveData>& data,
                                const Envelope& cmndata) {
  if (!CheckStoryStart(cmndata)) return;
  // The reply is stored before the story begins, because battleSetup later reads the seed, the
  // cost and the hand limit from it.
  mainstart_data = data;
  // CheckStoryStart has just cleared is_busy, so the mark must be set again after it, not before.
  holdUntilTheStoryBegins();
  BindCPK(SoundMgr::STORY_VOICE_FILE_NAME_FORMAT,
          bind(this, [this] { beginStory(MODE::MAIN_STORY); }));
}

void StoryMgr::StorySubStartSend(MODE substory_type, bool isTower, int32_t tower_id,
                                 int32_t tower_floor_id) {
  is_busy = true;
  part_id = 0;
  // Remembered from the request, since the reply handler begins both kinds with MODE::SUB_STORY.
  // backFromSubStory needs this and m_is_tower to find the way back.
  m_played_substory_mode = substory_type;
  m_is_tower = isTower;
  api().StorySubStartSend({.story_subid = story_id, .towerid = tower_id, .floor = tower_floor_id});
}

void StoryMgr::onStorySubStart(const Ptr<StorySubStartReceiveData>& data, const Envelope& cmndata) {
  if (!CheckStoryStart(cmndata)) return;
  substart_data = data;
  holdUntilTheStoryBegins();
  BindCPK(SoundMgr::CHARACTER_VOICE_FILE_NAME_FORMAT,
          bind(this, [this] { beginStory(MODE::SUB_STORY); }));
}

void StoryMgr::StoryTeamBattleStartSend(int32_t send_teambattleid) {
  is_busy = true;
  part_id = 0;
  api().StoryTeamBattleStartSend({.story_teambattleid = send_teambattleid});
}

void StoryMgr::onStoryTeamBattleStart(const Ptr<StoryTeamBattleStartReceiveData>& data,
                                      const Envelope& cmndata) {
  if (!CheckStoryStart(cmndata)) return;
  teambattlestart_data = data;
  // No voices are bound for a team battle, so the story begins at once and the busy mark need not
  // be held.
  beginStory(MODE::TEAMBATTLE_STORY);
}

// Binding the voices takes frames, in which the screen's start button must not send again. The
// Story scene clears the mark when it loads the first script.
void StoryMgr::holdUntilTheStoryBegins() { is_busy = true; }

// The start handlers' counterpart of checkReply. Refusals the player can deal with get their own
// window: full storage opens a limit dialog, and too little AP opens the item window for AP_HEAL.
// Other errors show a dialog that closes without going to the title.
bool StoryMgr::CheckStoryStart(const Envelope& cmndata) {
  is_busy = false;
  if (cmndata.ok()) return true;
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  switch (static_cast<SV_ERR>(cmndata.res_code)) {
    case SV_ERR::SPHR_SIZE_OVER: dialogs->openSphrLimitErrorDialog(); break;
    case SV_ERR::CARD_SIZE_OVER: dialogs->openCardLimitErrorDialog(); break;
    case SV_ERR::USER_NOTENOUGH_AP: ui::cmn::CmnWindowItemUse::openOnce(ITEM_TYPE::AP_HEAL); break;
    default: dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  return false;
}

// Binds the voice file of the story's section and then runs complete. In intro mode the given
// format is ignored and the file of CHAPTER_0_STORY_ID is used.
void StoryMgr::BindCPK(std::string_view format, Action complete) {
  m_soundcpk_name.clear();
  if (gameMgr().intro_mode) {
    m_soundcpk_name = formatText(SoundMgr::STORY_VOICE_FILE_NAME_FORMAT, CHAPTER_0_STORY_ID);
  } else if (const int32_t section = getStorySectionIDFromStoryID(story_id); section != -1) {
    m_soundcpk_name = formatText(format, section);
  } else {
    Dbg::Log(fmt::format("story_id {} の情報が見つかりません", story_id));
    // A story found in neither list has no voice file to bind. complete must still run, or the
    // story would never begin and is_busy would stay set.
    return complete();
  }
  ServiceLocator<SoundMgr>::Instance()->bindCpk(m_soundcpk_name, std::move(complete));
}

void StoryMgr::unbindVoices() {
  // Uses the name that BindCPK stored last, so it has to run before another bind replaces that
  // name.
  if (const auto sound = ServiceLocator<SoundMgr>::getInstance()) sound->unbindCpk(m_soundcpk_name);
}

// Ending a story.

void StoryMgr::StoryMainEndSend(bool is_clear) {
  is_busy = true;
  // An empty reply and a default Envelope stand in for the server's answer, so the intro passes
  // through the same clean-up as a normal ending.
  if (gameMgr().intro_mode) return onStoryMainEnd(makePtr<StoryMainEndReceiveData>(), {});
  api().StoryMainEndSend({.is_clear = is_clear});
}

void StoryMgr::onStoryMainEnd(const Ptr<StoryMainEndReceiveData>& data, const Envelope& cmndata) {
  if (!checkReply(cmndata)) return;
  // Placed before the intro branch, so the voices are released on both ways out.
  unbindVoices();
  mainexit_data = data;
  m_scriptor = nullptr;
  if (gameMgr().intro_mode) return resumeIntro();
  // The end reply is not written into main_storyinfo here, so this asks whether the story was
  // clear when the list was last fetched. A replay goes straight back to the menu; otherwise the
  // result is shown.
  isSelectedMainStoryCleared() ? backStoryScene() : showResult(data);
}

void StoryMgr::StorySubEndSend(bool is_clear) {
  is_busy = true;
  api().StorySubEndSend({.is_clear = is_clear});
}

void StoryMgr::onStorySubEnd(const Ptr<StorySubEndReceiveData>& data, const Envelope& cmndata) {
  if (!checkReply(cmndata)) return;
  subexit_data = data;
  m_scriptor = nullptr;
  // Here the reply decides, not the clear state: with a reward the result scene follows, without
  // one the player goes back directly.
  StorySubEndReceiveDataEx::hasReward(*data) ? showResult(data) : backStoryScene();
}

void StoryMgr::StoryTeamBattleEndSend() {
  is_busy = true;
  api().StoryTeamBattleEndSend({});
}

void StoryMgr::onStoryTeamBattleEnd(const Ptr<StoryTeamBattleEndReceiveData>& data,
                                    const Envelope& cmndata) {
  if (!checkReply(cmndata)) return;
  m_scriptor = nullptr;
  // A missing reply is treated like one without rewards.
  if (!data || IsEmptyReward(*data)) return backStoryScene();
  // The extra argument tells the result whether the battle to return to is a solo one; without
  // return_info it is false.
  showResult(data, return_info && return_info->is_solo == 1);
}

void StoryMgr::backStoryScene() {
  switch (mode) {
    case MODE::MAIN_STORY:
      // The section is looked up from the story that was played, so the menu opens on it. If it is
      // not found, showStoryMenu sends 0.
      return showStoryMenu(MenuPage::MainEpisode, sectionOf(main_storyinfo, story_id));
    case MODE::SUB_STORY: return backFromSubStory();
    case MODE::TEAMBATTLE_STORY:
      // A team battle story entered with return_info goes back to that battle's scene; without it,
      // the event story page is the fallback.
      if (return_info) return gameMgr().ChangeBattleScene(*return_info, false);
      return showStoryMenu(MenuPage::EventStory);
    default: return;
  }
}

void StoryMgr::backFromSubStory() {
  // The event test comes first, so m_is_tower matters only for stories that were not started as
  // event stories.
  if (m_played_substory_mode == MODE::EVENT_STORY) {
    showStoryMenu(MenuPage::EventEpisode, eventOf(event_storyinfo, story_id));
  } else if (m_is_tower) {
    sceneMgr().setNextSceneID(SCENE_TOWER_QUEST_ENTRY);
  } else {
    showStoryMenu(MenuPage::SubEpisode, sectionOf(chara_storyinfo, story_id));
  }
}
