/*
 * Runs one battle session: it makes the flow object that fits the battle's mode and passes the
 * lifecycle calls, questions and settings on to it. initialize() comes first, because it takes the
 * prepared setup, binds the replay hooks and creates the flow that the other calls go through.
 * Retiring, abandoning and sphere movies are decided here, from the mode, the connection and who
 * hosts the room. release() closes the flow and then ends the manager itself, so nothing may use
 * the instance afterwards.
 */
#include "battle/session/battle_mgr.h"

#include "arena/pvpsv_mgr.h"

#include "app/core/app.h"
#include "app/movie/movie_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/speed_change_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_pvp_function.h"
#include "battle/session/battle_solo_function.h"
#include "battle/session/battle_team_function.h"
#include "battle/session/pvp_battle.h"
#include "engine/io/resources.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin_impl_playback_log.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(battle::BattleMgrWork);

namespace battle {
namespace {

using Mode = BATTLE5_MODE;

// The highest mode value that initialize() accepts: 7 still gets a flow, 8 is refused.
constexpr int32_t kLastMode = 7;
constexpr int32_t kUnreadableSub = 2;
constexpr int32_t kUnreadableText = 2;

// Modes without a case of their own, STORY and EXPLORE among them, share the solo flow, so a new
// mode that needs different handling needs a case here and a value within kLastMode.
Ptr<BattleFunctionBase> makeFlow(Mode mode) {
  switch (mode) {
    case Mode::TEAMBATTLE: return makePtr<BattleTeamFunction>();
    case Mode::PVP: return makePtr<BattlePvPFunction>();
    case Mode::PVP_ONLINE: return makePtr<BattlePvPOnlineFunction>();
    case Mode::TEAMRACE: return makePtr<BattleTeamRaceFunction>();
    default: return makePtr<BattleSoloFunction>();
  }
}

}  // namespace

BattleMgr::BattleMgr() {
  // The lambda reads m_function at each call, so one binding serves whichever flow is current, and
  // the rules get nullopt while there is none.
  BattleHost::running_flow = bind(this, [this]() -> std::optional<RunningFlow> {
    if (!m_function) return std::nullopt;
    return RunningFlow{.mode = m_function->_battle_mode(),
                       .operate_mode = m_function->_dravel_operate_mode(),
                       .speed_mode = m_function->_battle_speed_mode(),
                       .enemy_type = m_function->getEnemyType(),
                       .is_tutorial = m_function->_is_tutorial()};
  });
}

BattleMgr::~BattleMgr() {
  // The hooks reach into this instance, so they are emptied before it goes.
  BattleHost::running_flow = {};
  BattleHost::pvp_battle_log = {};
  BattleHost::pvp_costume_ids = {};
}

// A replayed PvP battle plays the log that was kept of its start reply, and the player's
// commanders wear the costumes that the reply names.
void BattleMgr::bindPvPBattle() {
  // Dropped before the mode check, so that a log hook still bound from an earlier battle of this
  // instance answers null in a battle that is not a PvP replay.
  m_pvp_log = nullptr;
  if (m_setup.mode != Mode::PVP || !m_setup.pvp) return;
  m_pvp_log = m_setup.pvp->log;
  BattleHost::pvp_battle_log = bind(this, [this] { return m_pvp_log; });
  // The setup can be replaced by a later initialize(), so its pvp part is tested at each call, and
  // an empty list is returned without one.
  BattleHost::pvp_costume_ids = bind(this, [this] {
    return m_setup.pvp ? m_setup.pvp->start.pvp_my_costumeid : std::vector<int32_t>();
  });
}

bool BattleMgr::initialize(BATTLE5_MODE mode, bool is_2d) {
  // Automatic cache clearing stays off until release() turns it on again. It is switched before
  // the mode is checked, so release() is due even after a refused mode.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) {
    loader->set__auto_clearcache(false);
  }
  // The member is emptied before the old flow is released, so anything that asks the manager
  // meanwhile gets the defaults and not a flow that is closing.
  if (const Ptr<BattleFunctionBase> old = std::exchange(m_function, nullptr)) old->release();
  if (toInt(mode) > kLastMode) return false;
  // The setup must be in place first: bindPvPBattle() reads it at once, and the flow reads it
  // through setup().
  m_setup = takePreparedBattle(mode, is_2d);
  m_is_abandoned = false;
  bindPvPBattle();
  // Stored before its own initialize() runs, so code called from there can already ask this
  // manager for the mode and the rest.
  m_function = makeFlow(mode);
  return m_function->initialize(mode, is_2d);
}

void BattleMgr::release() {
  if (const Ptr<BattleFunctionBase> flow = std::exchange(m_function, nullptr)) flow->release();
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) {
    loader->set__auto_clearcache(true);
  }
  m_movie = nullptr;
  // Ends this instance, so it has to stay the last step; no member may be touched after it.
  delete_();
}

void BattleMgr::update(float elapsed_time, float real_elapsed_time) {
  if (m_function) m_function->update(elapsed_time, real_elapsed_time);
}

void BattleMgr::battleStart() {
  if (m_function) m_function->battleStart();
}

void BattleMgr::notifyPreLoadEnd() {
  if (m_function) m_function->notifyPreLoadEnd();
}

void BattleMgr::battleEnd() {
  if (m_function) m_function->battleEnd();
}

void BattleMgr::retire() {
  const Mode mode = _battle_mode();
  // In these modes only the battle direction hears of the retire, and no scene change is requested
  // here.
  if (!m_function || mode == Mode::EXPLORE || mode == Mode::ALCHEMIST) {
    if (const auto direction = BattleDirectionMgr::getInstance()) direction->onExecRetire();
    return;
  }
  if (BattleDefs::isOnlineBattle()) {
    // The team room is told first, over the network only while connected, and is retired locally
    // either way. This does not finish the online case: the arena's room is still looked up next.
    if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
      if (rooms->IsConnected()) rooms->mp_battlesv_client->SendRetire();
      rooms->retire();
    }
    // The arena's room answers the retire, and the battle waits for it where it stands; a link
    // that has gone is noticed by the session, which offers the reconnect.
    if (const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance()) {
      arena_room->SendRetire();
      return;
    }
    // Without the arena's room nobody is left to answer: the player goes home.
    sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = true, .is_clear_stack = true});
    return;
  }
  if (mode == Mode::PVP) {
    // The result is the log's whatever is skipped; without the arena there is nothing to tell.
    if (PvPBattle::skipped) return PvPBattle::skipped();
  } else {
    // A story battle records nothing of its own: the request carries the blank facts, never a
    // clear.
    const Ref<ResultMgr> results = ResultMgr::Instance();
    // Initialized only when it holds nothing yet, so facts already collected are not reset.
    if (!results->has_temp_info()) results->initialize();
    results->TeamBattleSoloEndSend(false);
  }
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void BattleMgr::abandon() {
  // exchange() sets the flag and returns its old value, so the first call goes on and repeated
  // ones stop here. One session therefore opens one dialog; initialize() lowers the flag again.
  if (std::exchange(m_is_abandoned, true)) return;
  // The battle cannot be taken up again where it stood.
  if (ResumeSave::delete_all) ResumeSave::delete_all();
  // Copied out so that the dialog's callback does not need this manager, which may be gone when
  // the player answers.
  const SCENE_ID origin = m_setup.origin;
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::BATTLE, kUnreadableSub, kUnreadableText),
      [origin](Ref<SceneObject> dialog) {
        if (dialog) dialog->setActive(false);
        sceneMgr().setNextSceneID(origin);
      });
}

Ptr<MoviePlayer_forMovieKit> BattleMgr::playMovie(const std::string& cpk_name,
                                                  Callback<void(bool)> end_callback) {
  const Ref<CPKMgr> cpks = CPKMgr::getInstance();
  const Ptr<CpkFileCsvData> row = cpks ? cpks->getCsvData(cpk_name) : nullptr;
  // Each refusal goes through here, so the callback hears false before playMovie() has returned
  // its null.
  const auto not_played = [&] {
    end_callback(false);
    return nullptr;
  };
  if (!row || row->type != CPK_FILE_TYPE::SPHR_MOVIE) return not_played();
  // A skipped movie is still listed as played, so lowering the skip flag later does not bring it
  // back.
  if (m_is_movie_skip) {
    addMoviePlayedList(row);
    return not_played();
  }
  const Mode mode = _battle_mode();
  const bool is_solo = !m_function || mode == Mode::EXPLORE || mode == Mode::STORY ||
                       mode == Mode::ALCHEMIST || mode == Mode::STORY_ALCHEMIST;
  constexpr float kFastestPlayed = 5;
  // Solo battles at speed 5 or more pass over the movie but list it; at 4 it goes on to the checks
  // below. Other modes play it at any speed.
  if (is_solo && BattleDefs::getBattleGameSpeed() >= kFastestPlayed) {
    addMoviePlayedList(row);
    return not_played();
  }
  // Must come before the movie is added to the list, or it would find itself there and never play.
  if (isMoviePlayed(row)) return not_played();
  // An absent archive counts as a click: it raises the skip flag, and a room's host sends the skip
  // to the others too.
  if (!CPKMgr::isExistCpkFile(row->cpk_name)) {
    onClickMovie();
    addMoviePlayedList(row);
    return not_played();
  }
  addMoviePlayedList(row);
  // Cleared first, so that a handler which runs during play() cannot stop the previous movie
  // through skipMovie().
  m_movie = nullptr;
  m_movie = MovieMgr::Instance()->play(
      row, BattleDefs::getBattleGameSpeed(), [end_callback] { end_callback(true); },
      bind(this, &BattleMgr::onClickMovie), bind(this, &BattleMgr::onNotPlayedMovie));
  return m_movie;
}

void BattleMgr::skipMovie() {
  // The flag outlives the current movie: playMovie() refuses later ones until
  // set_is_movie_skip(false).
  m_is_movie_skip = true;
  if (m_movie) m_movie->stop();
}

void BattleMgr::onClickMovie() {
  if (!BattleDefs::isMultiBattle()) return skipMovie();
  // The host skips for everyone; the others watch on. Without a room, the player skips alone.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (rooms && !rooms->IsHostSelf()) return;
  skipMovie();
  if (rooms) rooms->SendChaliceSphrSkip();
}

// Movies are matched by archive name, so two rows that name the same archive count as one movie.
bool BattleMgr::isMoviePlayed(const Ptr<const CpkFileCsvData>& row) const {
  return row && !row->cpk_name.empty() && row->type == CPK_FILE_TYPE::SPHR_MOVIE &&
         std::ranges::count(m_movie_played_list, row->cpk_name) > 0;
}

void BattleMgr::addMoviePlayedList(const Ptr<const CpkFileCsvData>& row) {
  if (!row || row->cpk_name.empty() || row->type != CPK_FILE_TYPE::SPHR_MOVIE) return;
  if (!isMoviePlayed(row)) m_movie_played_list.push_back(row->cpk_name);
}

void BattleMgr::applyGameSpeed(float speed) {
  if (!m_is_can_change_gamespeed) return;
  // The app keeps the speed as an offset from normal, while the engine gets the whole factor:
  // speed 3 stores 2 and sets a scale of 3, and speed 1 stores 0.
  if (const Ref<App> app = App::getInstance()) app->battle_timescale_game = speed - 1;
  Time::set_scale(speed);
}

void BattleMgr::applyGameSpeed() { applyGameSpeed(BattleDefs::getBattleGameSpeed()); }

void BattleMgr::clearMemory() {
  const auto loader = ServiceLocator<FileLoader>::getInstance();
  if (!loader) return;
  // The cache is cleared first, so that what only the cache kept referenced can go in the same
  // pass.
  loader->clearCache(false);
  Resources::unloadUnused();
}

Ref<SceneObject> BattleMgr::workObject() {
  return ServiceLocator<BattleMgrWork>::Instance()->object();
}

void BattleMgr::deleteWork() {
  // getInstance() looks without creating, so a work service that was never used is not made just
  // to be deleted.
  if (ServiceLocator<BattleMgrWork>::getInstance()) ServiceLocator<BattleMgrWork>::delete_();
}

BATTLE5_MODE BattleMgr::_battle_mode() const {
  // EXPLORE is also the answer without a flow; a caller that must tell the two apart has to test
  // function().
  return m_function ? m_function->_battle_mode() : Mode::EXPLORE;
}

CONTINUE_MODE BattleMgr::_continue_mode() const {
  return m_function ? m_function->_continue_mode() : CONTINUE_MODE::NONE;
}

void BattleMgr::set_is_boss(bool is_boss) {
  if (m_function) m_function->set_is_boss(is_boss);
}

NEXTBATTLE_TYPE BattleMgr::_nextbattle_type() const {
  return m_function ? m_function->_nextbattle_type() : NEXTBATTLE_TYPE::NONE;
}

void BattleMgr::set_nextbattle_type(NEXTBATTLE_TYPE type) {
  if (m_function) m_function->set_nextbattle_type(type);
}

void BattleMgr::set_comeback_battle_idx(int32_t idx) {
  // Without a flow the index is dropped, and its getter goes on answering -1.
  if (m_function) m_function->_comeback_battle_idx = idx;
}

void BattleMgr::set_comeback_progress(int32_t progress) {
  if (m_function) m_function->_comeback_progress = progress;
}

DRAVEL_OPERATE_MODE BattleMgr::_dravel_operate_mode() const {
  return m_function ? m_function->_dravel_operate_mode() : DRAVEL_OPERATE_MODE::ALL_MANUAL;
}

void BattleMgr::set_dravel_operate_mode(DRAVEL_OPERATE_MODE mode) {
  if (!m_function) return;
  // The flow takes the mode before the button is told, so a button that reads it back gets the new
  // one.
  m_function->set_dravel_operate_mode(mode);
  if (const auto end = ui::battle::EndBtn::getInstance()) end->onChangeAction();
}

BATTLE_SPEED_MODE BattleMgr::_battle_speed_mode() const {
  return m_function ? m_function->_battle_speed_mode() : BATTLE_SPEED_MODE::SPEED_DEFAULT;
}

// Keeps the same order of flow first, then button. The time scale is not set here;
// applyGameSpeed() does that.
void BattleMgr::set_battle_speed_mode(BATTLE_SPEED_MODE mode) {
  if (!m_function) return;
  m_function->set_battle_speed_mode(mode);
  if (const auto speed = ui::battle::SpeedChangeBtn::getInstance()) speed->onChangeSpeedMode();
}

}  // namespace battle
