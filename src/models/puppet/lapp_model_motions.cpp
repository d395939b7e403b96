/*
 * Plays motions together with their comments, voices, scripts and expressions. A request passes
 * admit(), reserves its priority in mainMotionManager and loads its file; onMotionLoaded() then
 * ends the old speech, starts the new one and sets the expression. Random motions take the same
 * path through a routine that also plays a follow-up. The reservation is held while the file
 * loads, so it has to end in a start or be cleared.
 */
#include "assets/file_manager.h"
#include "engine/core/text.h"
#include "engine/media/audio_player.h"
#include "models/model_host.h"
#include "models/puppet/lapp_model.h"
#include "models/puppet/model_setting.h"
#include "script/scriptor_mgr.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/sound/sound.h"
#include "ui/messages/message_window_base.h"

namespace {

constexpr char kScriptName[] = "navi_extra_direction";
constexpr char kScriptFolder[] = "script/navi/";

void debugLog(std::string_view line) {
  if (LAppDefine::DEBUG_LOG) Dbg::Log(line);
}

}  // namespace

// Whether a request may go on now. One that comes too early is held.
bool LAppModel::admit(const PlayData& request) {
  if (m_is_stop) return false;
  if (!is_complete()) {
    if (!m_wait_play_data) m_wait_play_data = request;
    return false;
  }
  return m_model_setting && !ModelHost::is_changing_scene();
}

// Sends a held request back through the method it came from. The motion-only flag is tested first,
// and kRandomMotion in place of a number marks a random request.
void LAppModel::replay(const PlayData& request) {
  if (request.is_motion_only) {
    startMotionOnly(request.motion_name, request.number, request.priority);
  } else if (request.number == kRandomMotion) {
    startRandomMotion(request.motion_name, request.priority);
  } else {
    startMotion(request.motion_name, request.number, request.priority);
  }
}

void LAppModel::startMotion(const std::string& group, int32_t no, int32_t priority) {
  const PlayData request{group, no, priority, false};
  if (!admit(request)) return;
  if (no < 0 || no >= m_model_setting->getMotionNum(group)) return;
  const std::string path = m_model_setting->getMotionFile(group, no);
  if (path.empty()) return debugLog("Motion name is invalid");
  // A comment that is still being spoken or read is not cut short.
  if (isSpeaking()) return;
  loadMotion(request, path);
}

// Unlike startMotion() this does not wait for speech to end. Once loaded, the motion still cuts
// the speech off through onMotionLoaded(), but brings no comment of its own. A number out of range
// shows as an empty path.
void LAppModel::startMotionOnly(const std::string& group, int32_t no, int32_t priority) {
  const PlayData request{group, no, priority, true};
  if (!admit(request)) return;
  const std::string path = m_model_setting->getMotionFile(group, no);
  if (path.empty()) return debugLog("Motion name is invalid");
  loadMotion(request, path);
}

void LAppModel::startRandomMotion(const std::string& group, int32_t priority) {
  // Held with kRandomMotion and not with a pick, so the choice is made when the request is
  // replayed.
  if (!admit({group, kRandomMotion, priority, false}) || isSpeaking()) return;
  const int32_t count = m_model_setting->getMotionNum(group);
  int32_t pick = randomIndex(count);
  if (group == m_before_mot_name) {
    // With 3 motions and a noted number of 2, a pick of 2 becomes (2 + 1) % 3 = 0. A group of one
    // repeats its motion, and the test for 0 keeps an empty group from dividing by zero.
    if (count != 0 && pick == m_before_mot_no) pick = (pick + 1) % count;
    m_before_mot_no = pick;
  }
  m_before_mot_name = group;
  // An earlier routine goes on; its request only ends at once while it runs.
  m_join_motion_enumerator = startRoutine(joinMotion(group, pick, priority));
}

int32_t LAppModel::randomIndex(int32_t count) {
  const double r = std::uniform_real_distribution<double>(0, 1)(m_rand);
  // With a count of 4, r = 0.8 gives 3.2 and so index 3. A count of 0 gives 0, so the caller has
  // to check for an empty list itself.
  return std::clamp(static_cast<int32_t>(count * r), 0, std::max(count - 1, 0));
}

bool LAppModel::isPlayableMotion(std::string_view group, int32_t index) const {
  return m_model_setting && !m_model_setting->getMotionFile(group, index).empty();
}

bool LAppModel::isSpeaking() const { return !Sound::isEnd(m_sound2d) || !isMsgWindowDispEnd(); }

// A closed window counts as finished. An open one counts once its text is fully shown and, if an
// end time was noted, MSG_WINDOW_DISP_END_WAIT has passed since.
bool LAppModel::isMsgWindowDispEnd() const {
  if (!m_message_window || !m_message_window->is_open()) return true;
  if (!m_message_window->isMsgDispEnd()) return false;
  return m_msg_disp_end_time <= 0 ||
         Time::realNow() - m_msg_disp_end_time >= MSG_WINDOW_DISP_END_WAIT;
}

void LAppModel::loadMotion(const PlayData& request, const std::string& path) {
  if (!mainMotionManager.reserve(request.priority)) {
    return debugLog("Do not play because book already playing, or playing a motion already");
  }
  debugLog("load motion : " + path);
  FileManager::loadAssetsMotionAsync(
      path, untilRelease([this, request, path](Ptr<PuppetMotion> motion) {
        if (motion) return onMotionLoaded(request, motion);
        // Without this the failed motion would keep its priority reserved.
        mainMotionManager.clearReservation();
        debugLog(formatText("Failed to read the motion : {0}", path));
      }));
}

void LAppModel::onMotionLoaded(const PlayData& request, const Ptr<PuppetMotion>& motion) {
  const ModelSetting& setting = *m_model_setting;
  const auto& [group, no, priority, is_motion_only] = request;
  motion->fadeInMilliseconds = setting.getMotionFadeIn(group, no);
  motion->fadeOutMilliseconds = setting.getMotionFadeOut(group, no);
  // Must come before speak(), because it closes the message window that speak() opens.
  endSpeech();

  // A msg_id of 12 reads as "12" and gives 12; an absent one reads as an empty text and gives 0,
  // which means no comment. A voice id of 0 or less starts the motion without sound.
  const int32_t msg_id =
      is_motion_only ? 0 : Global::parseInt(setting.getMotionMessage(group, no), 0);
  const int32_t voice_id = msg_id > 0 && m_navi_id >= 0 ? speak(msg_id) : 0;
  if (voice_id > 0) {
    startVoiceMotion(motion, voice_id, priority);
  } else {
    mainMotionManager.start(motion, priority);
  }
  setExpression(setting.getMotionExpression(group, no));
}

// Shows a comment and runs its script. Returns its voice.
int32_t LAppModel::speak(int32_t msg_id) {
  const Ref<NaviCommentDataContainer> comments = NaviCommentDataContainer::Instance();
  setMessage(msg_id);
  const std::string script = comments->getScriptName(m_navi_id, msg_id);
  if (!script.empty()) startScript(script);
  return comments->getCommentVoiceID(m_navi_id, msg_id);
}

// Without a text or a window nothing opens. Otherwise the noted end time is cleared, since it
// belongs to the previous message.
void LAppModel::setMessage(int32_t msg_id) {
  if (m_navi_id < 0) return;
  std::string text = NaviCommentDataContainer::Instance()->getCommentText(m_navi_id, msg_id);
  if (text.empty() || !m_message_window) return;
  m_message_window->open();
  m_message_window->setMsg(std::move(text));
  m_msg_disp_end_time = kNotNoted;
}

void LAppModel::endSpeech() {
  // A voice cut off closes the mouth, which would otherwise stay as it was until the next one.
  if (m_sound2d) lipSyncValue = 0;
  Sound::release(std::exchange(m_sound2d, nullptr));
  if (m_message_window) m_message_window->close();
}

void LAppModel::startScript(const std::string& name) {
  stopScript();
  m_scriptor = ScriptorMgr::Instance()->createScriptor(kScriptName);
  m_scriptor->loadCSV(kScriptFolder + name);
  m_scriptor->start();
}

// The script is released even when there is no manager left to remove it from. Calling this
// without a script does nothing, so startScript() and Release() need not check.
void LAppModel::stopScript() {
  if (!m_scriptor) return;
  m_scriptor->release();
  if (const auto scripts = ScriptorMgr::getInstance()) scripts->removeScriptor(m_scriptor);
  m_scriptor = nullptr;
}

void LAppModel::startVoiceMotion(Ptr<PuppetMotion> motion, int32_t voice_id, int32_t priority) {
  mainMotionManager.start(motion, priority);
  m_sound2d = Sound::onShotVoice(voice_id);
}

// The clip plays through m_as_voice and not m_sound2d, so isSpeaking() does not count it as
// speech.
void LAppModel::startVoiceMotion(Ptr<PuppetMotion> motion, const Ptr<SoundClip>& clip,
                                 int32_t priority) {
  mainMotionManager.start(motion, priority);
  // Initialize() with only a callback does not create the source, so it may still be missing here.
  if (!m_as_voice) m_as_voice = object()->getOrAddComponent<AudioSource>();
  m_as_voice->set_spatial(false);
  m_as_voice->player().start(clip);
  m_as_voice->player().setLoops(false);
}

// An empty or unknown name keeps the current expression.
void LAppModel::setExpression(std::string_view name) {
  if (name.empty()) return;
  const auto found = expressions.find(name);
  if (found == expressions.end()) return;
  debugLog("Setting expression : " + found->first);
  expressionManager.start(found->second);
}

void LAppModel::setRandomExpression() {
  // randomIndex() gives 0 even for an empty map, where there is no first entry to read.
  if (expressions.empty()) return;
  const int32_t pick = randomIndex(static_cast<int32_t>(expressions.size()));
  setExpression(std::next(expressions.begin(), pick)->first);
}

// Plays a motion and then its follow-up. One runs at a time.
Routine LAppModel::joinMotion(std::string group, int32_t no, int32_t priority) {
  // The group is taken by value because the routine outlives the call that started it.
  if (std::exchange(m_is_play_motion, true)) co_return;
  co_await startWhenFree(group, no, priority);
  const std::optional<int32_t> joint = findJoint(m_model_setting->getMotionJoint(group, no));
  if (joint) {
    group = LAppDefine::MOTION_GROUP_JOINT;
    co_await startWhenFree(group, *joint, priority);
  }
  // An idle motion does not count as still playing, so the next random request need not wait for
  // it.
  co_await until([&] {
    return mainMotionManager.isFinished() ||
           mainMotionManager.currentPriority() <= LAppDefine::PRIORITY_IDLE;
  });
  m_is_play_motion = false;
}

Routine LAppModel::startWhenFree(std::string group, int32_t no, int32_t priority) {
  while (!mainMotionManager.reserve(priority)) co_await nextFrame();
  // The reservation was only a test. It is given back because loadMotion(), reached through
  // startMotion(), makes its own and would be refused by this one.
  mainMotionManager.clearReservation();
  startMotion(group, no, priority);
}

std::optional<int32_t> LAppModel::findJoint(std::string_view joint) const {
  const std::string_view group = LAppDefine::MOTION_GROUP_JOINT;
  for (int32_t n = 0; n < m_model_setting->getMotionNum(group); ++n) {
    const std::string name = m_model_setting->getMotionName(group, n);
    // Returns the first match in list order. Empty names are skipped, since an empty text is
    // contained in every text.
    if (!name.empty() && containsText(joint, name)) return n;
  }
  return std::nullopt;
}
