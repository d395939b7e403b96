// A script's variables, and the reading of tokens as values.

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "ui/effects/screen_effect_mgr.h"

using Variable = ScriptorBase::Variable;

namespace {

// Turns a null variable into an empty optional, so the pop functions below need no null test of
// their own.
template <class T, class Read>
auto readWith(const Ptr<T>& variable, Read read) {
  return variable ? std::optional(std::invoke(read, *variable)) : std::nullopt;
}

}  // namespace

// These characters have a meaning when tokens are read: a dot separates members, percent signs
// enclose a name to expand, a comma makes a vector, a quote a string, and a bracket begins a jump
// label.
bool ScriptorBase::isValidValueName(std::string_view val_name) {
  return val_name.find_first_of("\".,%[]") == std::string_view::npos;
}

// The name is expanded before it is checked: with i = 3, `slot%i%` is stored as `slot3`. A percent
// sign that could not be expanded remains in the name and makes the call fail.
bool ScriptorBase::setValue(std::string_view val_name, Variable val) {
  std::string name = convValueName(val_name);
  if (!val || !isValidValueName(name)) return false;
  // Removing the earlier holder keeps names unique in the list, which the lookups rely on as they
  // take the first match.
  removeValue(name);
  m_value_list.push_back({std::move(name), std::move(val)});
  return true;
}

void ScriptorBase::removeValue(std::string_view val_name) {
  const auto found = std::ranges::find(m_value_list, val_name, &ValueItem::name);
  if (found == m_value_list.end()) return;
  // The variable leaves the list before it is released, so a release that changes the list cannot
  // upset `found`. This copy keeps the variable alive until then.
  const Variable val = found->val;
  m_value_list.erase(found);
  val->release();
}

void ScriptorBase::clearValueList() {
  // The member is emptied first, so a release that adds or removes variables does not disturb the
  // list being walked.
  for (const ValueItem& item : std::exchange(m_value_list, {})) item.val->release();
}

Variable ScriptorBase::findStored(std::string_view val_name) const {
  const auto found = std::ranges::find(m_value_list, val_name, &ValueItem::name);
  return found == m_value_list.end() ? nullptr : found->val;
}

// The part before the first dot names a stored variable, and each later part is asked of the value
// before it. With hp = -16, `hp.abs.sqrt` gives 16 and then 4. Percent signs are expanded in the
// first part only, and a part that gives null ends the walk.
Variable ScriptorBase::findOwn(std::string_view val_name) {
  size_t dot = val_name.find('.');
  const std::string_view first = val_name.substr(0, dot);
  Variable val = first.find('%') != std::string_view::npos ? findStored(convValueName(first))
                                                           : findStored(first);
  while (val && dot != std::string_view::npos) {
    val_name.remove_prefix(dot + 1);
    dot = val_name.find('.');
    val = val->getValue(val_name.substr(0, dot));
  }
  return val;
}

Variable ScriptorBase::getValue(std::string_view val_name) {
  Variable found = findValue(val_name);
  if (!found) logMissingName("no value \"{}\" in the script \"{}\"", val_name, m_name);
  return found;
}

// A script's own variable hides a global one of the same name. The global script gets null from
// otherGlobalScript, which ends the recursion.
Variable ScriptorBase::findValue(std::string_view val_name) {
  if (Variable own = findOwn(val_name)) return own;
  if (const Ref<ScriptorBase> global = otherGlobalScript()) {
    if (Variable shared = global->findValue(val_name)) return shared;
  }
  return getProgramValue(val_name);
}

// The value is made anew for each lookup, so one that is held keeps the state of that moment.
Variable ScriptorBase::getProgramValue(std::string_view val_name) {
  if (val_name != "IsExistFade") return nullptr;
  return makePtr<ScriptorVariableInt>(ScreenEffectMgr::Instance()->isExistFade());
}

// Null for the global script itself, and also when there is no manager or no global script yet.
Ref<ScriptorBase> ScriptorBase::otherGlobalScript() const {
  const Ref<ScriptorMgr> manager = ScriptorMgr::getInstance();
  return manager && manager->g_scriptor().get() != this ? manager->g_scriptor().get() : nullptr;
}

std::string ScriptorBase::convValueName(std::string_view val_name) {
  std::string expanded;
  for (size_t open; (open = val_name.find('%')) != std::string_view::npos;) {
    const size_t close = val_name.find('%', open + 1);
    if (close == std::string_view::npos) break;
    // The text between two neighbouring percent signs holds none itself, so this lookup does not
    // lead back into convValueName for this script.
    const Variable val = findValue(val_name.substr(open + 1, close - open - 1));
    // Nothing of this pair has been appended yet, so the rest is kept as written: without an `x`,
    // `a%x%b` stays `a%x%b`.
    if (!val) break;
    expanded.append(val_name.substr(0, open)).append(val->getString());
    val_name.remove_prefix(close + 1);
  }
  return expanded.append(val_name);
}

// Names are tried before literals, so a variable called `5` hides the number 5. The quote test
// precedes the comma test because `"a,b"` is a string and not a vector.
Variable ScriptorBase::popScriptValue() {
  const std::string_view token = popToken();
  if (token.empty()) return nullptr;
  if (Variable named = findValue(token)) return named;
  // The length test stops a lone quote mark from serving as both the opening and the closing one.
  if (token.size() >= 2 && token.starts_with('"') && token.ends_with('"')) {
    return makePtr<ScriptorVariableString>(std::string(token.substr(1, token.size() - 2)));
  }
  return token.find(',') != std::string_view::npos ? readVector(token) : readNumber(token);
}

// Takes the first type that parses, so `5` becomes an Int and `1.5` a Float. A literal becomes a
// Double only when it does not parse as a float.
Variable ScriptorBase::readNumber(std::string_view token) const {
  if (const auto value = Global::tryParse<int32_t>(token))
    return makePtr<ScriptorVariableInt>(*value);
  if (const auto value = Global::tryParse<int64_t>(token))
    return makePtr<ScriptorVariableLong>(*value);
  if (const auto value = Global::tryParse<float>(token))
    return makePtr<ScriptorVariableFloat>(*value);
  if (const auto value = Global::tryParse<double>(token))
    return makePtr<ScriptorVariableDouble>(*value);
  Dbg::LogScript(
      m_name, fmt::format("popScriptValue : error! un support Variable val_name={}", token), true);
  return nullptr;
}

Variable ScriptorBase::readVector(std::string_view token) {
  const std::vector<std::string> parts = split(token, ',');
  // Tested before the loop, which would otherwise write past the four components of `vector`.
  if (parts.size() > 4) {
    Dbg::LogScript(m_name, "popScriptValue : error! un support Vector", true);
    return nullptr;
  }
  Vec4 vector;
  for (size_t i = 0; i < parts.size(); ++i) {
    // A component is tried as a literal first and then as the name of a number variable: `1,x`
    // with x = 2 gives the Vector2 (1, 2).
    std::optional<float> component = Global::tryParse<float>(parts[i]);
    if (!component) {
      component =
          readWith(findValue<ScriptorVariableNumber>(parts[i]), &ScriptorVariableNumber::getFloat);
    }
    if (!component) {
      Dbg::LogScript(
          m_name, fmt::format("popScriptValue : error! parse Vector ({},{})", i, parts[i]), true);
      return nullptr;
    }
    vector[i] = *component;
  }
  if (parts.size() == 2) return makePtr<ScriptorVariableVector2>(Vec2(vector));
  if (parts.size() == 3) return makePtr<ScriptorVariableVector3>(Vec3(vector));
  return makePtr<ScriptorVariableVector4>(vector);
}

Ptr<const ScriptorVariableNumber> ScriptorBase::popNumber() {
  const Variable val = popScriptValue();
  const ScriptorVariableNumber* number = val ? val->asNumber() : nullptr;
  if (!number) return nullptr;
  // Points at the number but shares ownership of the whole variable, so a temporary made from a
  // literal lives as long as the result.
  return std::shared_ptr<const ScriptorVariableNumber>(val.shared(), number);
}

// Takes a number of whatever type and cuts off its fraction: 2.9 gives 2.
std::optional<int32_t> ScriptorBase::popInt() {
  return readWith(popNumber(), &ScriptorVariableNumber::getInt);
}

std::optional<float> ScriptorBase::popFloat() {
  return readWith(popNumber(), &ScriptorVariableNumber::getFloat);
}

std::optional<double> ScriptorBase::popDouble() {
  return readWith(popNumber(), &ScriptorVariableNumber::getDouble);
}

std::optional<bool> ScriptorBase::popFlag() {
  return readWith(popNumber(), &ScriptorVariableNumber::getBool);
}

// Unlike popInt, this converts nothing: `5` is accepted, `1.5` is not.
std::optional<int32_t> ScriptorBase::popStrictInt() {
  return readWith(popScriptValue<ScriptorVariableInt>(), &ScriptorVariableInt::getInt);
}

std::optional<std::string> ScriptorBase::popText() {
  return readWith(popScriptValue<ScriptorVariableString>(), &ScriptorVariableString::getString);
}
