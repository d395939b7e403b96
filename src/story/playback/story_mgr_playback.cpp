/*
 * Loads and runs the script of each story part and starts the battles that scripts ask for.
 * beginStory loads the talk table and moves to the story scene, whose updates step m_state and
 * m_step: INIT for the first script in the scene, CHANGE for another part behind a black screen.
 * Both go through _loadStoryScript and then startScript, which returns the state to NONE before
 * the script runs. A battle leaves the scene with btl_csvdata set, and its result either leaves
 * the story or sets part_id and enters the scene again.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_sl.h"
#include "engine/core/text.h"
#include "net/proto_mgr.h"
#include "rules/battle_plugin.h"
#include "rules/rules_defs.h"
#include "rules/tables/enemy_tables.h"
#include "rules/tables/story_battle_table.h"
#include "rules/tables/support_tables.h"
#include "script/display/image_variable.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_scene.h"
#include "story/playback/story_scriptor.h"
#include "story/playback/story_tables.h"
#include "story/stage/story_log.h"
#include "story/stage/story_skip_btn.h"
#include "title/intro/kpi_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

using RENDITION = scene::SimpleSceneMgr::RENDITION;

namespace {

// Together these pick the message that abandonStory shows.
constexpr int32_t kPlaybackTexts = 900;
constexpr int32_t kLoadFailedText = 0;

// The steps of both states. Only `CHANGE` fades.
enum Step { kBegin, kFading, kLoading };

// Where the files of one kind of story lie.
struct StoryFiles {
  std::string_view script_name;
  std::string_view script_folder;
  std::string_view script_file;
  std::string_view talk_table;
};

// Only a main story has its own folders; the other modes share the sub-story formats and differ
// just in script_name. With story_id 101 and part_id 2, a main story asks for
// script/story/main/00101/00101_02, a sub story for script/story/sub/00000101/00000101_02.
StoryFiles filesOf(StoryMgr::MODE mode) {
  if (mode == StoryMgr::MODE::MAIN_STORY) {
    return {"MainStoryScript:", StoryMgr::MAINSTORY_SCRIPT_FILE_PATH_FMT,
            StoryMgr::MAINSTORY_SCRIPT_FILE_NAME_FMT, StoryMgr::MAINSTORY_TALK_CSV_FILE_PATH_FMT};
  }
  return {mode == StoryMgr::MODE::SUB_STORY ? "SubStoryScript:" : "TeamBattleStoryScript:",
          StoryMgr::SUBSTORY_SCRIPT_FILE_PATH_FMT, StoryMgr::SUBSTORY_SCRIPT_FILE_NAME_FMT,
          StoryMgr::SUBSTORY_TALK_CSV_FILE_PATH_FMT};
}

proto::SummonsParam initialParam(const SummonsCsvData& summons) {
  const SummonsCsvData::PARAM& param = summons.param_init;
  return {.summonsid = summons.id,
          .hp = param.hp,
          .atkp = param.atkp,
          .intp = param.intp,
          .defp = param.defp,
          .mdefp = param.mdefp};
}

// A card that the master table lacks has only its id and level.
Ptr<proto::CardInfo> popCard(CSV& row) {
  const auto card = makePtr<proto::CardInfo>();
  row.read(card->cardid, card->lv);
  // Set before the lookup, so even a card without a master row has one skill level and one
  // alchemist entry.
  card->skill_lv = {1};
  card->alchemist_param.resize(1);

  const Ptr<const CardCsvData> master = CardDataContainer::Instance()->find(card->cardid);
  if (!master) return card;
  card->lv_max = master->lv_max;
  card->love = master->love_max;
  // The level does not scale these values: a row with lv 50 gets the same hp as one with lv 1.
  card->hp = master->param_init.hp;
  card->atkp = master->param_init.atkp;
  card->intp = master->param_init.intp;
  card->mndp = master->param_init.mndp;
  const auto summons =
      SummonsDataContainer::Instance()->getSummonsCsvData(master->skill_id.summon_id);
  if (summons) card->summons_param = {initialParam(*summons)};
  return card;
}

// Columns are consumed in order, so the table must keep this layout: seven deck fields, an id and
// level for each card slot, then an id and level for each buddy slot. The slot counts are
// constants, so an unused slot still takes up its columns.
StoryMgr::DeckCsvData readDeck(CSV& row) {
  StoryMgr::DeckCsvData deck;
  row.read(deck.name, deck.dravel_type, deck.job_type, deck.hp, deck.atkp, deck.intp, deck.mndp);
  for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i)
    deck.card_infos.push_back(popCard(row));
  for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
    // Refers to the object that the list's pointer owns, so it stays valid when the list grows.
    proto::BuddyInfo& buddy = *deck.buddyInfos.emplace_back(makePtr<proto::BuddyInfo>());
    row.read(buddy.buddyid, buddy.lv);
  }
  return deck;
}

// Looks up only the first enemy of the party. A missing table, party or enemy gives false, and
// StartBattle then returns before it changes the scene.
bool hasEnemies(int32_t party_id) {
  const auto parties = EnemyPartyDataContainer::getInstance();
  const auto enemies = EnemyDataContainer::getInstance();
  const auto party = parties ? parties->getEnemyPartyCsvData(party_id) : nullptr;
  return party && enemies && enemies->getEnemyCsvData(party->enemy.front().id);
}

}  // namespace

// The tables of the playing story.

void StoryMgr::loadTable(const std::string& path, Callback<void(CSV&)> on_row) {
  // The callback keeps its own copies of the path and the row handler, as the text may arrive
  // after this call has returned. A missing file yields no rows, so a list that the caller has
  // cleared stays empty.
  fileLoader().loadText(path, bind(this, [path, on_row](std::optional<std::string_view> text) {
                          if (!text) return Dbg::Log("not found! file_path=" + path);
                          CSV::forEachRow(*text, on_row);
                        }));
}

void StoryMgr::loadTalkData() {
  m_talkdata_list.clear();
  loadTable(formatText(filesOf(mode).talk_table, story_id), bind(this, [this](CSV& row) {
              const auto talk = makePtr<TalkCsvData>(row.readRow<TalkCsvData>());
              talk->msg = StrTable::convTag(talk->msg);
              m_talkdata_list.push_back(talk);
            }));
}

void StoryMgr::_loadDeckCsvData(int32_t btl_id) {
  m_deckdata_list.clear();
  loadTable(formatText(DECK_CSV_FILE_PATH_FMT, btl_id), bind(this, [this](CSV& row) {
              // Row order matters: getDeckCsvData finds a deck by its index.
              m_deckdata_list.push_back(makePtr<DeckCsvData>(readDeck(row)));
            }));
}

Ptr<const StoryMgr::TalkCsvData> StoryMgr::getTalkCsvData(int64_t id) const {
  // Null when no line has the id; when several do, the first row wins.
  const auto found = std::ranges::find(m_talkdata_list, id, &TalkCsvData::id);
  return found == m_talkdata_list.end() ? nullptr : *found;
}

Ptr<const StoryMgr::DeckCsvData> StoryMgr::getDeckCsvData(BATTLE5_MEMBER_TYPE member_type) const {
  return elementOr(m_deckdata_list, battle::RulesDefs::getUserMemberTypeIndex(member_type));
}

// Scripts.

void StoryMgr::beginStory(MODE new_mode) {
  // The mode comes first, since loadTalkData chooses its table by it.
  mode = new_mode;
  m_deckdata_list.clear();
  loadTalkData();
  enterStoryScene();
}

// Also used after a battle, when the mode and the talk table stay and only the part changes. INIT
// is set before the scene is requested, so the scene's first update finds it.
void StoryMgr::enterStoryScene() {
  setState(STATE::INIT);
  sceneMgr().setNextSceneID(SCENE_STORY, {.rendition = RENDITION::ONEWAY});
}

// Entering a state restarts it at kBegin, even when it is already the current one.
void StoryMgr::setState(STATE state) {
  m_state = state;
  m_step = kBegin;
}

void StoryMgr::update() {
  if (m_state == STATE::INIT) return updateInit();
  if (m_state == STATE::CHANGE) return updateChange();
}

void StoryMgr::updateInit() {
  // The load begins on the first update, and the script starts on a later one, once the scene
  // manager is at rest and the script's data has arrived.
  if (m_step == kBegin) {
    is_busy = false;
    return _loadStoryScript();
  }
  if (sceneMgr().step_none()) startScript();
}

// Spread over several updates: start the fade, wait until it is over, then load and start. The old
// script is released only once the screen is black.
void StoryMgr::updateChange() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  if (m_step == kBegin) {
    effects->fade(kClear, kBlack);
    m_step = kFading;
  } else if (m_step == kLoading) {
    startScript();
  } else if (!effects->isFade()) {
    // Cleared before the load, not after it, so that the new part's files are not dropped too.
    fileLoader().clearCache(false);
    _loadStoryScript();
  }
}

void StoryMgr::_loadStoryScript() {
  // Moves either state on, so that its next update waits for the load instead of beginning again.
  m_step = kLoading;
  // The member is null before release() runs, so nothing reached from there sees a script that is
  // going away.
  if (m_scriptor) std::exchange(m_scriptor, nullptr)->release();
  if (const auto skip = ui::story::StorySkipBtn::getInstance()) skip->setSkip(false);
  if (const auto log = ui::story::StoryLog::getInstance()) log->close();
  m_log_list.clear();
  // No script is loaded for these modes. Going to NONE keeps startScript from being called with a
  // null m_scriptor.
  if (mode == MODE::NONE || mode == MODE::EVENT_STORY) return setState(STATE::NONE);

  const StoryFiles files = filesOf(mode);
  const std::string file = formatText(files.script_file, story_id, part_id);
  m_scriptor =
      ScriptorMgr::Instance()->createScriptor<StoryScriptor>(std::string(files.script_name) + file);
  // A refused load has nothing to give values to; the start finds the script invalid.
  if (!m_scriptor->loadCSV(formatText(files.script_folder, story_id) + file)) return;
  setScriptValues(isPlayedStoryCleared());
}

// Needs the stage to exist, which holds because the scene's own update drives the load. The script
// reads is_clear as 1 or 0.
void StoryMgr::setScriptValues(bool is_clear) {
  const Story& stage = *Story::Instance();
  m_scriptor->setValue(BG_VALUE_NAME, makePtr<ScriptorVariableImage>(stage.bg_img()->object()));
  m_scriptor->setValue(BUDDY_TEX_VALUE_NAME,
                       makePtr<ScriptorVariableImage>(stage.buddy_img()->object()));
  m_scriptor->setValue(BUDDY_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(stage.buddy()));
  m_scriptor->setValue(IS_CLEAR_VALUE_NAME, makePtr<ScriptorVariableInt>(is_clear));
}

// Does nothing while the script is still loading.
void StoryMgr::startScript() {
  if (m_scriptor->isWaitAsyncLoad()) return;
  // Reset before start(), so that a state which the running script sets, such as CHANGE, is not
  // overwritten.
  setState(STATE::NONE);
  if (!m_scriptor->isValid()) return abandonStory();
  m_scriptor->start();
}

// A story that could not be played is not reported as cleared.
void StoryMgr::abandonStory() {
  // With no script left, a later endStoryScript returns at once and reports nothing.
  m_scriptor = nullptr;
  if (mode == MODE::MAIN_STORY) unbindVoices();
  // After a CHANGE the screen is still black, and the script that would have faded it in never
  // ran.
  ScreenEffectMgr::Instance()->clearFade();
  DialogMgr::Instance()->openErrorDialog(
      StrTable::format(StrTable::STORY, kPlaybackTexts, kLoadFailedText),
      &DialogMgr::onErrorDialogClose,
      bind(this, [this] { gameMgr().intro_mode ? resumeIntro() : backStoryScene(); }));
}

void StoryMgr::endStoryScript() {
  if (!m_scriptor) return;
  m_scriptor->pause(true);
  switch (mode) {
    case MODE::MAIN_STORY: return StoryMainEndSend(true);
    case MODE::SUB_STORY: return StorySubEndSend(true);
    case MODE::TEAMBATTLE_STORY: return StoryTeamBattleEndSend();
    default: return;
  }
}

// Battles.

void StoryMgr::startStoryBattle(int32_t btl_id) { requestBattle(btl_id, BATTLE5_MODE::STORY); }

void StoryMgr::startStoryAlchemistBattle(int32_t btl_id) {
  requestBattle(btl_id, BATTLE5_MODE::STORY_ALCHEMIST);
}

void StoryMgr::requestBattle(int32_t btl_id, BATTLE5_MODE battle_mode) {
  // With the web enabled for this mode, StartBattle waits for a successful reply; otherwise it
  // runs at once.
  if (battle::BattlePlugin::IsEnableWeb(battle_mode)) return SendBattleId(btl_id, battle_mode);
  StartBattle(btl_id, battle_mode);
}

void StoryMgr::SendBattleId(int32_t battleId, BATTLE5_MODE battle_mode) {
  const bool is_alchemist =
      battle_mode == BATTLE5_MODE::ALCHEMIST || battle_mode == BATTLE5_MODE::STORY_ALCHEMIST;
  // A commander asked of the deck select panel comes before the selected deck's type.
  const DRAVEL_TYPE requested = DeckSl::requestSelectDravelType;
  // An alchemist battle ignores both choices and sends ALCHEMIST.
  const DRAVEL_TYPE type = is_alchemist                      ? DRAVEL_TYPE::ALCHEMIST
                           : requested != DRAVEL_TYPE::NULL_ ? requested
                                                             : cardMgr().select_deck_dravel_type();
  const auto active_decks = cardMgr().GetDravelActiveDeckIndexes(-1);
  // Stored before the request goes out, because OnSendBattleId takes it from here. It holds copies
  // of the id and mode, which end with this call.
  webStartCallback = bind(this, [=, this] { StartBattle(battleId, battle_mode); });
  api().StoryStartSend({.story_battleid = battleId,
                        .deck_dravel_type = type,
                        .deck_dravel_type_idxs = {active_decks.begin(), active_decks.end()}});
}

// The pending start runs once; a refused one is dropped, as the battle was not granted.
void StoryMgr::OnSendBattleId(const Envelope& cmndata) {
  const Action start = webStartCallback.take();
  if (!cmndata.ok()) {
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  if (start) start();
}

void StoryMgr::StartBattle(int32_t btl_id, BATTLE5_MODE battle_mode) {
  // Kept in a member because battleSetup and onStoryBattleResult depend on it; it must be set
  // before either runs.
  btl_csvdata = StoryBattleDataContainer::Instance()->getStoryBattleCsvData(btl_id);
  if (!btl_csvdata) return Dbg::LogWarning("null StoryBattleCsvData");
  _loadDeckCsvData(btl_id);
  if (!hasEnemies(btl_csvdata->enemyparty_id)) return;
  // A 3D battle falls back to 2D when memory is low. The set-up and the scene get the same value,
  // so they agree.
  const bool is_2d = !btl_csvdata->is_3d || Global::isSystemMemoryLow();
  battle::prepareBattle(battleSetup(battle_mode, is_2d));
  sceneMgr().setNextSceneID(
      SCENE_BATTLE,
      {.page_id = toInt(battle_mode), .page_data = is_2d, .rendition = RENDITION::ONEWAY});
}

void StoryMgr::onStoryBattleResult(bool is_win) {
  // A story battle that no story started, as a developer's, has no story to go back or on to.
  if (!btl_csvdata || mode == MODE::NONE) {
    sceneMgr().setNextSceneID(SCENE_HOME);
    return;
  }
  // A defeat leaves the story only outside the intro; in the intro the next part follows either
  // result.
  if (!gameMgr().intro_mode && !is_win) return backStoryScene();
  // Must come before part_id is overwritten, as it tests the part that led to the battle.
  if (gameMgr().intro_mode && part_id == 0) KPIMgr::report(TUTORIAL_PROGRESS::BATTLE_END);
  // The row of the battle just fought names what follows: next_part_id 3 plays part 3 of the same
  // story_id.
  part_id = btl_csvdata->next_part_id;
  enterStoryScene();
}
