// The built-in commands: waits, conditions, loops, jumps and declarations.

#include "script/script_declaration.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"

using RES = ScriptorBase::RES;

namespace {

// How many single-line bodies may in turn be conditions.
constexpr int32_t kMaxBodyDepth = 100;

// Pairs a keyword's factory with an optional test of which scripts may use it. The built-in types
// below leave the test null, so find() gives them to each script that asks.
struct Declaration {
  ScriptDeclaration::Make make;
  ScriptDeclaration::Accepts accepts = nullptr;
};

// The table is a function-local static, built on first use, so a ScriptDeclaration constructed
// during another source file's static initialisation can add to it whatever the initialisation
// order. Its keys are views, so a keyword's text must outlive the table.
std::unordered_map<std::string_view, Declaration>& declarations() {
  static std::unordered_map<std::string_view, Declaration> table = {
      {"Int", {&ScriptDeclaration::make<ScriptorVariableInt>}},
      {"Long", {&ScriptDeclaration::make<ScriptorVariableLong>}},
      {"Float", {&ScriptDeclaration::make<ScriptorVariableFloat>}},
      {"Double", {&ScriptDeclaration::make<ScriptorVariableDouble>}},
      {"String", {&ScriptDeclaration::make<ScriptorVariableString>}},
      {"Vector2", {&ScriptDeclaration::make<ScriptorVariableVector2>}},
      {"Vector", {&ScriptDeclaration::make<ScriptorVariableVector3>}},
      {"Vector3", {&ScriptDeclaration::make<ScriptorVariableVector3>}},
      {"Vector4", {&ScriptDeclaration::make<ScriptorVariableVector4>}},
  };
  return table;
}

}  // namespace

// Registering a keyword that is already there replaces its entry, built-in ones included.
ScriptDeclaration::ScriptDeclaration(std::string_view keyword, Make make, Accepts accepts) {
  declarations()[keyword] = {make, accepts};
}

// Null means either an unknown keyword or one whose test refuses this script; callers cannot tell
// the two apart.
ScriptDeclaration::Make ScriptDeclaration::find(std::string_view keyword,
                                                const ScriptorBase& scriptor) {
  const auto found = declarations().find(keyword);
  if (found == declarations().end()) return nullptr;
  const auto [make, accepts] = found->second;
  return !accepts || accepts(scriptor) ? make : nullptr;
}

// NONE from one stage passes the word on to the next: fixed commands, then type keywords, then
// variables. In `hp To 5 2` the first two stages do not know `hp`, so the variable `hp` is given
// `To` and reads 5 and 2 itself. A variable named like a command is not reached this way.
RES ScriptorBase::execCommand(std::string_view cmd) {
  if (const RES result = execFunctionCommand(cmd); result != RES::NONE) return result;
  if (const RES result = execValueCommand(cmd); result != RES::NONE) return result;
  const Variable val = findValue(cmd);
  return val ? resultOf(val->execCommand(*this, popToken())) : RES::NONE;
}

// The arguments of _if are the answer that the condition must give and whether the token is only
// tested for having a value. IFN therefore runs its body on false, and IFNEXIST when the token
// gives no value.
RES ScriptorBase::execFunctionCommand(std::string_view cmd) {
  if (cmd == "IF") return _if(true, false);
  if (cmd == "IFN") return _if(false, false);
  if (cmd == "IFEXIST") return _if(true, true);
  if (cmd == "IFNEXIST") return _if(false, true);
  if (cmd == "While") return _while();
  if (cmd == "Jump") return jump(popToken());
  if (cmd == "Wait") return _wait();
  if (cmd == "Log") return _log();
  if (cmd == "Del") return _del();
  if (cmd == "Signal") return _signal();
  if (cmd == "Insert") return _Insert();
  if (cmd == "InvalidSkip") return _invalidSkip();
  // Reached in order, these follow a branch that ran.
  if (cmd == "ELSE" || cmd == "ELSEIF" || cmd == "ELSEIFN") {
    skipBody();
    return RES::SUCCESS;
  }
  if (cmd == "Cache") {
    // While the flag is set, a repeated Cache succeeds without calling _cache again.
    if (!m_wait_cache) _cache();
    m_wait_cache = true;
    return RES::SUCCESS;
  }
  if (cmd == "End") {
    end();
    return RES::SUSPENSION;
  }
  return RES::NONE;
}

// The lookup here only separates a word that is no type, which gives NONE and goes on to the
// variables, from a declaration that goes wrong. createScriptValue finds the factory again for
// itself.
RES ScriptorBase::execValueCommand(std::string_view cmd) {
  if (!ScriptDeclaration::find(cmd, *this)) return RES::NONE;
  return resultOf(createScriptValue(cmd));
}

bool ScriptorBase::createScriptValue(std::string_view type) {
  if (m_script.isParamEnd()) return false;
  const ScriptDeclaration::Make make = ScriptDeclaration::find(type, *this);
  return make && storeScriptValue(make());
}

// The variable is stored before the rest of the line runs on it as a command. In `Int n = n + 1`
// the right-hand `n` is thus the new variable, not the one it replaced, and if the expression
// fails the new variable stays stored.
bool ScriptorBase::storeScriptValue(const Variable& val) {
  if (m_script.isParamEnd() || !setValue(popToken(), val)) return false;
  return m_script.isParamEnd() || val->execCommand(*this, popToken());
}

// The line is written only once each operand has been read, so a failing operand leaves no partial
// line.
RES ScriptorBase::_log() {
  std::string line =
      fmt::format("Log({}) real_time={:.3f} :", m_script.line_pos(), Time::realNow());
  while (!m_script.isParamEnd()) {
    const Variable val = popScriptValue();
    if (!val) return RES::FAILURE;
    line += " " + val->getString();
  }
  Dbg::LogScript(m_name, line, false);
  return RES::SUCCESS;
}

// A number, even one held in a variable, is taken as a time; another kind of value is itself put
// on the wait list, at most once.
RES ScriptorBase::_wait() {
  if (m_script.isParamEnd()) {
    m_wait_time = 0;
    return RES::SUSPENSION;
  }
  const Variable val = popScriptValue();
  if (!val) return RES::FAILURE;
  if (const ScriptorVariableNumber* seconds = val->asNumber()) {
    m_wait_time = seconds->getFloat();
  } else if (std::ranges::find(m_wait_list, val) == m_wait_list.end()) {
    m_wait_list.push_back(val);
  }
  return RES::SUSPENSION;
}

RES ScriptorBase::_del() {
  if (m_script.isParamEnd()) return RES::FAILURE;
  removeValue(popToken());
  return RES::SUCCESS;
}

// A number picks the signal function by index, a string by name. Any other operand is a failure.
RES ScriptorBase::_signal() {
  const Variable val = popScriptValue();
  const ScriptorVariableNumber* index = val ? val->asNumber() : nullptr;
  const auto name = val.as<ScriptorVariableString>();
  const bool called =
      index ? callSignalFunc(index->getInt()) : name && callSignalFunc(name->getString());
  return called ? RES::SUSPENSION : RES::FAILURE;
}

// The lock belongs to the manager and so affects the other scripts too. It stays as it is when the
// operand is not a number.
RES ScriptorBase::_invalidSkip() {
  const std::optional<bool> locked = popFlag();
  if (locked) ScriptorMgr::Instance()->setInvalidSkip(*locked);
  return resultOf(locked.has_value());
}

// Nothing when the condition cannot be evaluated. It runs from left to right, without precedence.
std::optional<bool> ScriptorBase::calcBool(bool exist_check) {
  Variable val = popScriptValue();
  // For an existence check a token without a value is an answer, false, and not an error.
  if (exist_check) return bool(val);
  if (val && m_script.isParamEnd()) return val->getBool();
  // Each step returns the value from which the next one goes on. Null stops the loop, and the
  // partial answer in `holds` is then dropped.
  bool holds = false;
  while (val && !m_script.isParamEnd()) val = val->calcBool(holds, *this);
  return val ? std::optional(holds) : std::nullopt;
}

// An empty result of calcBool is unequal to both true and false, so a condition that cannot be
// evaluated runs the body of neither IF nor IFN.
RES ScriptorBase::_if(bool true_val, bool exist_check) {
  while (calcBool(exist_check) != true_val) {
    skipBody();
    // A commented-out branch is a comment like any other, and ends the chain.
    const int32_t next = m_script.line_pos() + 1;
    const std::string_view branch = isIgnoredLine(next) ? "" : blockToken(next);
    // The next line has only been looked at so far. If it is no branch, the script stays on the
    // last line of the skipped body.
    if (branch != "ELSE" && branch != "ELSEIF" && branch != "ELSEIFN") return RES::SUCCESS;
    m_script.nextLine();
    enterLine();
    // ELSE goes straight to its body. ELSEIF wants true and ELSEIFN false, and neither inherits
    // the existence check of an IFEXIST that began the chain.
    if (branch == "ELSE") break;
    true_val = branch == "ELSEIF";
    exist_check = false;
  }
  return enterBody();
}

// Moves to the body on the next line: opens a block, or runs a single deeper line.
RES ScriptorBase::enterBody() {
  m_script.nextLine();
  if (m_script.isLineEnd() || isIgnoredLine(m_script.line_pos())) return RES::SUCCESS;
  const std::string_view token = enterLine();
  if (token == "{") ++m_indent_count;
  if (!token.empty() || m_script.isParamEmpty()) return RES::SUCCESS;
  // The command may be another condition that comes back here for its own body. The limit bounds
  // this recursion: counting from 0, the 100th body runs and the 101st fails.
  if (++m_body_depth > kMaxBodyDepth) return RES::FAILURE;
  return execCommand(std::string(popToken()));
}

// Moves to the last line of the body that begins on the next line.
void ScriptorBase::skipBody() {
  m_script.nextLine();
  // Without an opening brace this line is the whole body, and the script stays on it.
  if (blockToken(m_script.line_pos()) != "{") return;
  while (!m_script.isLineEnd() && blockToken(m_script.line_pos()) != "}") m_script.nextLine();
}

// A condition that cannot be evaluated skips the loop just as a false one does.
RES ScriptorBase::_while() {
  if (calcBool(false) != true) {
    skipBody();
    return RES::SUCCESS;
  }
  m_script.nextLine();
  // Counts each loop entered, braced or not, whereas the indent grows only for a brace. A
  // single-line body is not run from here, unlike in enterBody.
  ++m_lerp_count;
  if (blockToken(m_script.line_pos()) == "{") ++m_indent_count;
  return RES::SUCCESS;
}

// Scans from the first line, so the first of several equal labels wins. A label must be the first
// non-empty parameter of its line, and its column becomes the indent: `[a]` after two empty
// columns sets it to 2.
RES ScriptorBase::jump(std::string_view tgt) {
  for (int32_t line = 0; tgt.starts_with('[') && line < m_script.getLineCount(); ++line) {
    int32_t column = 0;
    while (column < m_script.getParamCount(line) && m_script.getParam(line, column).empty())
      ++column;
    if (m_script.getParam(line, column) != tgt || isIgnoredLine(line)) continue;
    m_script.setPos(line, column);
    m_indent_count = column;
    return RES::SUCCESS;
  }
  m_script.resetParamPos();
  return RES::FAILURE;
}

RES ScriptorBase::_Insert() {
  const std::optional<std::string> file_name = popText();
  if (!file_name) return RES::FAILURE;
  m_script.deleteLine(m_script.line_pos());
  m_is_on_next_line = true;
  // The name is added before the load is requested. If the callback ran inside loadText, adding it
  // afterwards would leave it in the list with the load already over.
  m_wait_async_load_list.push_back(*file_name);
  AssetSource::Instance()->loadText(
      *file_name, bind(&*m_requests, [this](std::optional<std::string_view> text) {
        // Cleared on failure too, so a file that cannot be loaded does not stay listed as pending.
        m_wait_async_load_list.clear();
        if (text) m_script.insertData(m_script.line_pos(), *text, SEPARATOR_CHAR, m_indent_count);
      }));
  return RES::SUSPENSION;
}
