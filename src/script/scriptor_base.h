#pragma once

#include "script/variables/string_variable.h"
#include "script/variables/vector_variable.h"
#include "shared/csv/csv.h"

// The interpreter of one script: its lines, variables, waits and signals. `ScriptorMgr` steps it.
// docs/scripts.md describes the language.
class ScriptorBase : public Object {
 public:
  static constexpr char SEPARATOR_CHAR = ' ';

  // `NONE`: not this handler's command. `SUSPENSION`: done, and no more lines in this frame.
  enum class RES { FAILURE = -1, NONE, SUCCESS, SUSPENSION };

  using Variable = Ptr<ScriptorVariableBase>;
  using LoadEndFunc = Callback<void(ScriptorBase&, bool loaded)>;
  using EndFunc = Callback<void(ScriptorBase&)>;
  using SignalFunc = Callback<void(ScriptorBase&)>;

  struct ValueItem {
    std::string name;
    Variable val;
  };

  // Back to an empty script. No callback is called.
  virtual void clear();
  void release() { clear(); }

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  // The text.
  CSV& script() { return m_script; }
  bool isValid() const { return m_script.isValid(); }
  bool setScript(std::string_view text);
  bool addScript(std::string_view text);
  bool loadCSV(const std::string& file_name, LoadEndFunc func = {});
  // The first of the files that has text becomes the script.
  bool loadCSV(std::vector<std::string> file_names, LoadEndFunc func = {});
  void onLoadCSVDirect(std::string_view data);
  void setLoadEndFunc(LoadEndFunc func) { m_load_end_func = std::move(func); }
  bool isWaitAsyncLoad() const { return !m_wait_async_load_list.empty(); }

  // Playing. While it plays, `start` only replaces the end callback.
  bool start(bool is_immediate = false, EndFunc end_func = {});
  void end();
  void setEndFunc(EndFunc func) { m_end_func = std::move(func); }
  bool isEnd() const { return m_is_end; }
  bool isPlay() const { return m_is_play; }
  void pause(bool b) { m_is_pause = b; }
  bool isPause() const { return m_is_pause; }
  // Has the manager drop it once it has ended.
  void autoDestroy(bool b) { m_is_auto_destroy = b; }
  bool isAutoDestroy() const { return m_is_auto_destroy; }
  // Only a playing script starts to skip.
  void skip(bool b);
  bool isSkip() const { return m_is_skip; }
  // Has the manager end and drop it.
  void destroy(bool b) { m_is_destroy = b; }
  bool isDestroy() const { return m_is_destroy; }

  // Runs lines until one suspends the script or the text ends.
  virtual void update(float time);
  virtual bool isWait();
  bool isWaitAsync() const;
  void addWaitAsync() { ++m_wait_async_count; }
  void subWaitAsync() { m_wait_async_count = std::max(m_wait_async_count - 1, 0); }
  RES jump(std::string_view tgt);

  // Variables. A name may hold %other% references, and in `getValue` a dotted member path.
  const std::vector<ValueItem>& value_list() const { return m_value_list; }
  bool setValue(std::string_view val_name, Variable val);
  // A value that the script must have: a debug build tells of one that is not there.
  // `findValue` resolves the name alike, for one that the script may leave out.
  Variable getValue(std::string_view val_name);
  Variable findValue(std::string_view val_name);
  template <class T>
  Ptr<T> getValue(std::string_view val_name) {
    return getValue(val_name).as<T>();
  }
  template <class T>
  Ptr<T> findValue(std::string_view val_name) {
    return findValue(val_name).as<T>();
  }
  // Counts only the variables of that class.
  template <class T = ScriptorVariableBase>
  Ptr<T> getValue(int32_t idx) const {
    const std::vector<Ptr<T>> all = getValues<T>("");
    return idx >= 0 && idx < std::ssize(all) ? all[idx] : nullptr;
  }
  // Those whose name contains the text.
  template <class T = ScriptorVariableBase>
  std::vector<Ptr<T>> getValues(std::string_view val_name_fmt) const {
    std::vector<Ptr<T>> found;
    for (const auto& [name, val] : m_value_list) {
      const Ptr<T> typed = val.template as<T>();
      if (typed && name.find(val_name_fmt) != std::string::npos) found.push_back(typed);
    }
    return found;
  }
  bool isValidValue(std::string_view val_name) const { return bool(findStored(val_name)); }
  void removeValue(std::string_view val_name);
  void clearValueList();
  std::string convValueName(std::string_view val_name);
  static bool isValidValueName(std::string_view val_name);

  // A command's arguments. Each uses up a token of the current line, and gives nothing when that is
  // missing or of another kind.
  std::string_view popToken() { return m_script.popParam(); }
  Variable popScriptValue();
  template <class T>
  Ptr<T> popScriptValue() {
    return popScriptValue().as<T>();
  }
  // These five take any kind of number.
  Ptr<const ScriptorVariableNumber> popNumber();
  std::optional<int32_t> popInt();
  std::optional<float> popFloat();
  std::optional<double> popDouble();
  std::optional<bool> popFlag();
  // Only an "Int", or a literal that reads as one.
  std::optional<int32_t> popStrictInt();
  std::optional<std::string> popText();
  template <int Size>
  std::optional<glm::vec<Size, float>> popVector() {
    const auto vector = popScriptValue<TScriptorVariableVector<Size>>();
    return vector ? std::optional(vector->getVector()) : std::nullopt;
  }
  template <NamedEnum E>
  E popEnum(E fallback) {
    return enumFromName<E>(popText().value_or("")).value_or(fallback);
  }

  // Callbacks that the command "Signal" calls. A name is also looked for in the global script.
  void AddSignalFunc(std::string name, SignalFunc func);
  void removeSignalFunc(std::string_view name);
  bool callSignalFunc(int32_t idx);
  bool callSignalFunc(std::string_view name);

 protected:
  static RES resultOf(bool succeeded) { return succeeded ? RES::SUCCESS : RES::FAILURE; }

  // A subclass adds to these three, asking its base first.
  virtual Variable getProgramValue(std::string_view val_name);
  virtual RES execFunctionCommand(std::string_view cmd);
  virtual RES execValueCommand(std::string_view cmd);
  virtual RES execCommand(std::string_view cmd);
  // The command "Cache": a subclass starts to load what its script will need.
  virtual RES _cache() { return RES::SUSPENSION; }
  // A wait that skipping does not lift is in force.
  virtual bool holdsWhileSkipping() const { return isWaitAsyncLoad() || isWaitAsync(); }

  void endTimedWait() { m_wait_time = 0; }

  // Declares a variable of the type that a keyword names: false when the line ends, the type is
  // none that this script makes, or storing it or its command fails. A subclass that declares
  // types of its own adds them, asking its base first.
  virtual bool createScriptValue(std::string_view type);
  // Stores the variable under the line's next token, and has it run what follows as a command.
  bool storeScriptValue(const Variable& val);
  // Holds the script until the template has been made or has failed; calls back only in the former
  // case.
  void create2DObject(std::string_view asset_name, Ref<SceneObject> parent,
                      Callback<void(Ref<SceneObject>)> on_create_func);

 private:
  struct SignalItem {
    std::string name;
    SignalFunc func;
  };

  void loadFirstCandidate();
  void finishLoad(bool loaded);
  void dropWaits();

  bool canStep() const;
  void updateValues(float time);
  void updateWaits(float time);
  void runLines();
  bool runCommand(std::string_view token);
  void closeBlock();
  void reportFailure(RES result, std::string_view cmd) const;
  bool isIgnoredLine(int32_t line) const;
  std::string_view blockToken(int32_t line) const;
  std::string_view enterLine();

  RES _log();
  RES _wait();
  RES _del();
  RES _signal();
  RES _if(bool true_val, bool exist_check);
  RES _while();
  RES _Insert();
  RES _invalidSkip();
  std::optional<bool> calcBool(bool exist_check);
  RES enterBody();
  void skipBody();

  Variable findStored(std::string_view val_name) const;
  Variable findOwn(std::string_view val_name);
  Variable readNumber(std::string_view token) const;
  Variable readVector(std::string_view token);
  Ref<ScriptorBase> otherGlobalScript() const;

  std::string m_name;
  CSV m_script;
  std::vector<ValueItem> m_value_list;
  std::vector<SignalItem> m_signal_list;
  LoadEndFunc m_load_end_func;
  EndFunc m_end_func;

  bool m_is_play = false;
  bool m_is_pause = false;
  bool m_is_skip = false;
  bool m_is_auto_destroy = false;
  bool m_is_end = false;
  bool m_is_destroy = false;

  std::vector<Variable> m_wait_list;
  float m_wait_time = 0;
  bool m_wait_cache = false;
  std::vector<std::string> m_wait_async_load_list;
  int32_t m_wait_async_count = 0;

  // The column of the current block, and the "While" loops that are open.
  int32_t m_indent_count = 0;
  int32_t m_lerp_count = 0;
  // The command has put the cursor on the line that is to run next.
  bool m_is_on_next_line = false;
  int32_t m_body_depth = 0;
  // A callback may end, clear, restart or step the script from inside a step. Ending or clearing
  // begins a new run, and a step stops when it finds that its own is over.
  uint32_t m_run = 0;
  std::optional<uint32_t> m_stepping_run;
  // Owns the callbacks of pending loads, which end when it is replaced.
  std::optional<Object> m_requests{std::in_place};
};
