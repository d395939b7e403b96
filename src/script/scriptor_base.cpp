// Loading, starting and stepping a script.

#include "script/scriptor_base.h"

#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"
#include "ui/factory/ui_mgr.h"

namespace {

// A loop that polls without waiting, as every loop does under skip, goes on in the next frame.
constexpr int32_t kMaxLinesPerStep = 50'000;
// Less than any frame: what is left of a timed wait after float rounding.
constexpr float kWaitTolerance = 1e-4f;

// Gives a variable a value for as long as it lives.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : m_variable(variable), m_old(std::exchange(variable, value)) {}
  ~ScopedValue() { m_variable = m_old; }

 private:
  T& m_variable;
  T m_old;
};

}  // namespace

void ScriptorBase::clear() {
  // Tells a step that is under way, when one of its commands clears the script, not to touch the
  // new state.
  ++m_run;
  m_name.clear();
  m_script.clear();
  clearValueList();
  m_signal_list.clear();
  m_load_end_func = nullptr;
  m_end_func = nullptr;
  m_is_play = m_is_pause = m_is_skip = m_is_auto_destroy = m_is_end = m_is_destroy = false;
  dropWaits();
  m_wait_cache = false;
  m_wait_async_load_list.clear();
  m_wait_async_count = 0;
  // Otherwise a late answer to an old load could lower the wait count of the next run.
  m_requests.emplace();
}

bool ScriptorBase::setScript(std::string_view text) {
  return !text.empty() && m_script.setData(text, SEPARATOR_CHAR);
}

bool ScriptorBase::addScript(std::string_view text) {
  return !text.empty() && m_script.addData(text, SEPARATOR_CHAR, 0);
}

bool ScriptorBase::loadCSV(const std::string& file_name, LoadEndFunc func) {
  // An empty name gives an empty list, which the overload below reports as a failed load.
  return loadCSV(std::vector(file_name.empty() ? 0 : 1, file_name), std::move(func));
}

bool ScriptorBase::loadCSV(std::vector<std::string> file_names, LoadEndFunc func) {
  // One load at a time: a second request fails at once and leaves the first one running.
  if (file_names.empty() || isWaitAsyncLoad()) {
    func(*this, false);
    return false;
  }
  m_load_end_func = std::move(func);
  m_wait_async_load_list = std::move(file_names);
  loadFirstCandidate();
  return true;
}

void ScriptorBase::loadFirstCandidate() {
  const std::string file_name = m_wait_async_load_list.front();
  AssetSource::Instance()->loadText(
      file_name, bind(&*m_requests, [this](std::optional<std::string_view> text) {
        // A file that cannot be read counts as empty text, which setScript refuses, so the next
        // candidate gets its turn.
        onLoadCSVDirect(text.value_or(""));
      }));
}

void ScriptorBase::onLoadCSVDirect(std::string_view data) {
  if (setScript(data)) return finishLoad(true);
  // With two candidates, an empty first one is erased and the second is loaded; if that is empty
  // too, one entry is left and the load fails.
  if (m_wait_async_load_list.size() <= 1) return finishLoad(false);
  m_wait_async_load_list.erase(m_wait_async_load_list.begin());
  loadFirstCandidate();
}

void ScriptorBase::finishLoad(bool loaded) {
  // Cleared before the callback, which could otherwise neither load another file nor step the
  // script.
  m_wait_async_load_list.clear();
  m_load_end_func.take()(*this, loaded);
}

void ScriptorBase::create2DObject(std::string_view asset_name, Ref<SceneObject> parent,
                                  CreateCallback on_create_func) {
  addWaitAsync();
  const auto onCreateObject = [this, on_create_func](Ref<SceneObject> obj) {
    // Counts down for a failed template as well, or the script would be held for good.
    subWaitAsync();
    if (obj) on_create_func(obj);
  };
  UIMgr::create2DAsync(asset_name, parent, bind(&*m_requests, onCreateObject), &*m_requests);
}

bool ScriptorBase::start(bool is_immediate, EndFunc end_func) {
  m_end_func = std::move(end_func);
  if (m_is_play) return true;
  m_is_end = false;
  m_is_play = true;
  dropWaits();
  if (is_immediate) update(0);
  return true;
}

void ScriptorBase::end() {
  if (m_is_end) return;
  ++m_run;
  m_is_end = true;
  m_is_play = false;
  dropWaits();
  m_script.resetPos();
  // Comes last, when the script is already stopped and rewound, so that the callback can start it
  // again.
  m_end_func(*this);
}

void ScriptorBase::dropWaits() {
  m_wait_list.clear();
  m_wait_time = 0;
  m_indent_count = 0;
}

void ScriptorBase::skip(bool b) {
  if (!b || (isValid() && m_is_play && !m_is_pause)) m_is_skip = b;
}

bool ScriptorBase::isWait() {
  // Skipping lifts these three waits. Pending loads are not among them: canStep checks those
  // separately.
  return !m_is_skip && (!m_wait_list.empty() || m_wait_time > 0 || m_wait_cache);
}

bool ScriptorBase::isWaitAsync() const {
  return m_wait_async_count > 0 || std::ranges::any_of(m_value_list, [](const auto& item) {
           return item.val->isWaitAsync();
         });
}

bool ScriptorBase::canStep() const {
  // Comparing the runs refuses a nested update within the same run, but lets a script that a
  // callback has cleared and restarted step at once.
  return isValid() && m_is_play && !m_is_pause && !m_is_destroy && m_stepping_run != m_run &&
         !isWaitAsyncLoad() && !isWaitAsync();
}

void ScriptorBase::update(float time) {
  if (!canStep()) return;
  // If a command in run 3 clears and restarts the script, the nested step marks run 4 and then
  // restores 3. The outer step finds that m_run is now 4 and stops.
  const ScopedValue stepping(m_stepping_run, std::optional(m_run));
  updateValues(time);
  updateWaits(time);
  if (!isWait()) runLines();
}

void ScriptorBase::updateValues(float time) {
  for (size_t i = 0; i < m_value_list.size();) {
    // The copy keeps the variable alive through its update or release, and the index stands up to
    // a list that grows meanwhile.
    const Variable val = m_value_list[i].val;
    if (val->isValid()) {
      val->update(time);
      ++i;
    } else {
      // A variable that holds nothing when a step begins is dropped. One that is still loading is
      // spared, since canStep holds the whole script until then.
      m_value_list.erase(m_value_list.begin() + i);
      val->release();
    }
  }
}

void ScriptorBase::updateWaits(float time) {
  // An invalid variable ends its wait only once it is gone; one that was never filled is still
  // waited for.
  std::erase_if(m_wait_list, [](const Variable& val) {
    return val->isValid() ? !val->isWait() : val->isGone();
  });
  // A wait of whole frames ends on its last frame, not on the next one for what rounding leaves.
  if (m_wait_time > 0) m_wait_time -= time;
  // Overshoot is dropped too: 0.02 left minus a frame of 0.033 gives -0.013, which becomes 0 and
  // does not shorten the next wait.
  if (m_wait_time < kWaitTolerance) m_wait_time = 0;
  if (m_wait_cache) m_wait_cache = AssetSource::Instance()->isLoading();
}

void ScriptorBase::runLines() {
  for (int32_t count = 0; !m_script.isLineEnd(); ++count) {
    if (count == kMaxLinesPerStep) return;
    // An ignored line reads as empty, so a brace on it neither opens nor closes a block.
    const std::string_view token = isIgnoredLine(m_script.line_pos()) ? "" : enterLine();
    if (token == "}") {
      closeBlock();
    } else if (token.empty() || token == "{" || token.starts_with('[')) {
      if (token == "{") ++m_indent_count;
      m_script.nextLine();
    } else if (!runCommand(token)) {
      return;
    }
  }
  end();
}

// False when the step is over.
bool ScriptorBase::runCommand(std::string_view token) {
  // The command may drop the text that the token points into.
  const std::string cmd(token);
  const uint32_t run = m_run;
  m_body_depth = 0;
  RES result = execCommand(cmd);
  // The command has ended or cleared the script, so the cursor and the flags now belong to another
  // run.
  if (run != m_run) return false;

  // A command that began a load suspends the script, so that the following lines find the result.
  if (result == RES::SUCCESS && isWaitAsync()) result = RES::SUSPENSION;
  // A failed or unknown command is only logged; the script goes on with the next line.
  if (result != RES::SUCCESS && result != RES::SUSPENSION) reportFailure(result, cmd);
  if (!std::exchange(m_is_on_next_line, false)) m_script.nextLine();
  return result != RES::SUSPENSION || (m_is_skip && !holdsWhileSkipping());
}

// At a "}": goes back to the "While" that owns the block, or else on.
void ScriptorBase::closeBlock() {
  // A "}" without an open block is passed over, which keeps the column from going negative.
  if (m_indent_count == 0) return m_script.nextLine();
  --m_indent_count;
  if (m_lerp_count > 0) {
    int32_t open = m_script.line_pos();
    while (open > 0 && blockToken(open) != "{") --open;
    if (open > 0 && blockToken(open - 1) == "While") {
      --m_lerp_count;
      return m_script.setPos(open - 1, 0);
    }
  }
  m_script.nextLine();
}

void ScriptorBase::reportFailure(RES result, std::string_view cmd) const {
  Dbg::LogScript(
      m_name,
      fmt::format("Scriptor::update : error! code={} line={} cmd={} param={} indent_count={}",
                  toInt(result), m_script.line_pos(), cmd, m_script.param_pos() - 1,
                  m_indent_count),
      true);
}

bool ScriptorBase::isIgnoredLine(int32_t line) const {
  // A token that starts with '#' in any column disables the whole line, not just what follows it.
  for (int32_t column = m_script.getParamCount(line); column-- > 0;) {
    if (m_script.getParam(line, column).starts_with('#')) return true;
  }
  return false;
}

// The token at the block's column, or the last one of a shorter line.
std::string_view ScriptorBase::blockToken(int32_t line) const {
  // In a block at column 2, a line of five tokens gives token 2 and a line of one token gives
  // token 0.
  return m_script.getParam(line, clampTo(m_script.getParamCount(line) - 1, 0, m_indent_count));
}

// Takes the current line's block token, so that its arguments come next.
std::string_view ScriptorBase::enterLine() {
  m_script.setParamPos(m_indent_count);
  return popToken();
}

void ScriptorBase::AddSignalFunc(std::string name, SignalFunc func) {
  // Adding a name again moves it to the end, and removing one shifts those after it, which changes
  // what a call by index reaches.
  removeSignalFunc(name);
  m_signal_list.push_back({std::move(name), std::move(func)});
}

void ScriptorBase::removeSignalFunc(std::string_view name) {
  std::erase_if(m_signal_list, [&](const SignalItem& item) { return item.name == name; });
}

bool ScriptorBase::callSignalFunc(int32_t idx) {
  if (idx < 0 || idx >= std::ssize(m_signal_list)) return false;
  m_signal_list[idx].func(*this);
  return true;
}

bool ScriptorBase::callSignalFunc(std::string_view name) {
  const auto found = std::ranges::find(m_signal_list, name, &SignalItem::name);
  // The script's own callback hides one of the same name in the global script.
  if (found != m_signal_list.end()) return callSignalFunc(found - m_signal_list.begin());
  const Ref<ScriptorBase> global = otherGlobalScript();
  return global && global->callSignalFunc(name);
}
