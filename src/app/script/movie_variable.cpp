/*
 * Backs a script's movie object. `execPlay` starts a movie and keeps its player in `m_movie`, the
 * other commands steer that player, and `isWait` tells the script whether it is still running.
 * While no player is held, Stop, Pause and SetSpeed fall through to the base class, and a wait
 * ends at once.
 */
#include "app/script/movie_variable.h"

#include "app/input/input_mgr.h"
#include "app/movie/movie_mgr.h"
#include "engine/core/text.h"
#include "script/scriptor_base.h"

void ScriptorVariableMovie::release() {
  if (m_movie) std::exchange(m_movie, nullptr)->release();
  ScriptorVariableSceneObject::release();
}

bool ScriptorVariableMovie::isWait() {
  if (!m_movie) return false;
  // The touch that stops the movie also uses up the flag, so skipping another movie takes a new
  // "Skip" command.
  if (m_is_skip && InputMgr::Instance()->isPress()) {
    m_movie->stop();
    m_is_skip = false;
  }
  return !m_movie->isEnd();
}

bool ScriptorVariableMovie::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Play") return execPlay(scriptor);
  if (cmd == "Skip") {
    const std::optional<std::string> state = scriptor.popText();
    if (state) m_is_skip = equalsIgnoreCase(*state, "on");
    return state.has_value();
  }
  if (m_movie && cmd == "Stop") {
    m_movie->stop();
    return true;
  }
  if (m_movie && cmd == "Pause") {
    const std::optional<int32_t> flag = scriptor.popStrictInt();
    if (flag) m_movie->pause(*flag != 0);
    return flag.has_value();
  }
  if (m_movie && cmd == "SetSpeed") {
    const auto speed = scriptor.popScriptValue<ScriptorVariableFloat>();
    if (speed) m_movie->setSpeed(speed->getFloat());
    return bool(speed);
  }
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

bool ScriptorVariableMovie::execPlay(ScriptorBase& scriptor) {
  const std::optional<std::string> name = scriptor.popText();
  if (!name) return false;
  // Without a second argument this is a plain play. A battle play that gets no answer leaves
  // `m_movie` as it was and still succeeds.
  if (scriptor.popEnum(PLAY_TYPE::DEFAULT) == PLAY_TYPE::DEFAULT) {
    m_movie = MovieMgr::Instance()->play(*name, 1, {});
  } else if (auto movie = play_in_battle(*name)) {
    m_movie = std::move(*movie);
  }
  return true;
}
