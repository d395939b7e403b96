/*
 * Implements the numeric script variables: a template holds the value as one of four types, and
 * its base reads the commands that animate it. The `=` command evaluates the rest of the line in
 * the variable's own type, converting each operand before it is used. A lerp or curve overwrites
 * the value as time passes, while a shake is kept apart and added only on reading. Assigning a
 * value ends a lerp or curve but lets a shake go on.
 */
#include "script/variables/number_variable.h"

#include "engine/core/text.h"
#include "script/variables/expression.h"

namespace {

using enum ScriptorVariableBase::OPERATOR;

// The upper bound is -kLowest because the largest int64_t has no exact double, while 2^63 has.
// Truncating first lets -2147483648.5 pass for int32_t, as it becomes the lowest value. NaN fails
// the comparisons and so does not fit.
template <std::integral T>
bool fitsIn(double value) {
  constexpr double kLowest = std::numeric_limits<T>::min();
  return std::trunc(value) >= kLowest && value < -kLowest;
}

// A real becomes an integer towards zero, or the lowest one when it does not fit.
template <class To, class From>
To convert(From value) {
  // Tested before the cast, since casting a real that the integer type cannot hold is undefined.
  // Between integers there is no test and the value wraps: 4294967297 becomes 1 as an int32_t.
  if constexpr (std::integral<To> && std::floating_point<From>) {
    if (!fitsIn<To>(value)) return std::numeric_limits<To>::min();
  }
  return static_cast<To>(value);
}

template <std::integral T>
std::optional<T> applyOperator(ScriptorVariableBase::OPERATOR op, T left, T right) {
  if (op == DIV || op == SURPLUS) {
    // The lowest value divided by -1 has no answer in T: for int32_t it would be 2147483648. An
    // empty result here makes the whole expression fail.
    const bool overflows = left == std::numeric_limits<T>::min() && right == -1;
    if (right == 0 || overflows) return std::nullopt;
  }
  // Keeps the shift count below the width of T, beyond which a shift is undefined. For int32_t the
  // mask is 31, so a count of 33 shifts by 1.
  const T shift = right & std::numeric_limits<T>::digits;
  if (op == SURPLUS) return left % right;
  if (op == L_SHIFT) return left << shift;
  if (op == R_SHIFT) return left >> shift;
  if (op == AND) return left & right;
  // NOR stands for exclusive or here.
  if (op == NOR) return left ^ right;
  if (op == OR) return left | right;
  return applyRealOperator(op, left, right);
}

// Reals have only the four arithmetic operators; the others give nothing and so fail the line.
template <std::floating_point T>
std::optional<T> applyOperator(ScriptorVariableBase::OPERATOR op, T left, T right) {
  return applyRealOperator(op, left, right);
}

// Angles are in radians, and `inv` negates rather than giving the reciprocal.
std::optional<double> applyFunction(std::string_view name, double value) {
  if (name == "sqrt") return std::sqrt(value);
  if (name == "sin") return std::sin(value);
  if (name == "cos") return std::cos(value);
  if (name == "tan") return std::tan(value);
  if (name == "inv") return -value;
  if (name == "abs") return std::abs(value);
  return std::nullopt;
}

}  // namespace

// Lets a script write `x.abs`. The result is a separate Double that does not follow later changes
// of `x`.
Ptr<ScriptorVariableBase> ScriptorVariableNumber::getValue(std::string_view name) {
  const std::optional<double> result = applyFunction(name, getDouble());
  return result ? makePtr<ScriptorVariableDouble>(*result) : nullptr;
}

bool ScriptorVariableNumber::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "To") return execTo(scriptor, 0);
  if (cmd == "ToAdd") return execTo(scriptor, getDouble());
  if (cmd == "Curve") return execCurve(scriptor);
  if (cmd == "Shake") return execShake(scriptor);
  return false;
}

// `To` passes 0 and `ToAdd` the current value, so with the variable at 10, `ToAdd 5 2` heads for
// 15 over a time of 2.
bool ScriptorVariableNumber::execTo(ScriptorBase& scriptor, double origin) {
  const std::optional<double> target = scriptor.popDouble();
  // Checked before anything changes; otherwise a target too large for an integer would end up as
  // the lowest one in convert().
  if (!target || !canHold(origin + *target)) return false;
  const float time = scriptor.popFloat().value_or(0);
  to(origin + *target, time, scriptor.popEnum(Lerp::MODE::ONCE));
  return true;
}

bool ScriptorVariableNumber::execCurve(ScriptorBase& scriptor) {
  const std::optional<float> p1 = scriptor.popFloat();
  const std::optional<float> p2 = scriptor.popFloat();
  const std::optional<double> target = scriptor.popDouble();
  if (!p1 || !p2 || !target || !canHold(*target)) return false;
  const float time = scriptor.popFloat().value_or(0);
  curve(*p1, *p2, *target, time, scriptor.popEnum(Bezier::MODE::ONCE));
  return true;
}

bool ScriptorVariableNumber::execShake(ScriptorBase& scriptor) {
  const std::optional<float> amplitude = scriptor.popFloat();
  const std::optional<float> frequency = scriptor.popFloat();
  const std::optional<float> duration = scriptor.popFloat();
  if (!amplitude || !frequency || !duration) return false;
  m_shake.init(*amplitude, *frequency, *duration, 0, scriptor.popEnum(Shake::MODE::ONCE));
  return true;
}

// Without a time the value is set at once, which also cancels a running lerp or curve. Otherwise
// the motion starts from the value as read now, a shake's offset included.
void ScriptorVariableNumber::to(double tgt, float time, Lerp::MODE mode) {
  time > 0 ? m_lerp.init(getDouble(), tgt, time, 0, mode) : setDouble(tgt);
}

void ScriptorVariableNumber::curve(float p1, float p2, double tgt, float time, Bezier::MODE mode) {
  time > 0 ? m_bezier.init(getDouble(), p1, p2, tgt, time, 0, mode) : setDouble(tgt);
}

bool ScriptorVariableNumber::isAnim() const {
  return !m_lerp.isEnd() || (m_shake.isValid() && !m_shake.isEnd()) || !m_bezier.isEnd();
}

bool ScriptorVariableNumber::isWait() {
  // A looping motion has no end to wait for. Beside a finite lerp, a looping shake still gives
  // true until the lerp ends.
  const auto holds = [](const auto& motion) { return !motion.isLoop() && !motion.isEnd(); };
  return isAnim() && (holds(m_lerp) || holds(m_shake) || holds(m_bezier));
}

std::optional<bool> ScriptorVariableNumber::compare(OPERATOR op,
                                                    const ScriptorVariableBase& right) const {
  const ScriptorVariableNumber* number = right.asNumber();
  if (op == AND || op == NOR || op == OR) {
    // Both sides are compared as 64-bit integers, and a non-zero result holds: 6 AND 3 is 2, so
    // true. A real loses its fraction first, so 0.5 OR 0 is false.
    return number && applyOperator(op, getLong(), number->getLong()) != 0;
  }
  if (!number) return compareByOrder(op, std::nullopt);
  return compareByOrder(op, getDouble() <=> number->getDouble());
}

template <class T>
void TScriptorVariableNumber<T>::update(float time) {
  const auto follow = [&](auto& motion) {
    if (motion.isEnd()) return;
    motion.update(time);
    m_val = convert<T>(motion.getValue());
  };
  follow(m_lerp);
  // Does not touch m_val, which keeps the undisturbed value. The curve comes after the lerp, so
  // its value stands when both run.
  m_shake.isEnd() ? m_shake.reset() : m_shake.update(time);
  follow(m_bezier);
}

template <class T>
ScriptorVariableBase::TYPE TScriptorVariableNumber<T>::getType() const {
  constexpr bool kIsWide = sizeof(T) == sizeof(int64_t);
  if (std::integral<T>) return kIsWide ? TYPE::LONG : TYPE::INT;
  return kIsWide ? TYPE::DOUBLE : TYPE::FLOAT;
}

template <class T>
std::string TScriptorVariableNumber<T>::getString() const {
  return FormatArg(get()).text();
}

template <class T>
bool TScriptorVariableNumber<T>::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd != "=") return ScriptorVariableNumber::execCommand(scriptor, cmd);
  // The variable changes only after the whole line has been evaluated, so the expression can read
  // its old value and a failure leaves it as it was.
  const std::optional<T> result = calcValue<T>(
      scriptor, [&] { return getParam(scriptor); }, &applyOperator<T>);
  if (result) set(*result);
  return result.has_value();
}

// Conversion comes before the arithmetic: in an Int, 1.5 times 2 is 1 times 2, which gives 2.
template <class T>
std::optional<T> TScriptorVariableNumber<T>::getParam(ScriptorBase& scriptor) const {
  // Every operand of a line passes here; it is held, not shared again.
  const Ptr<ScriptorVariableBase> operand = scriptor.popScriptValue();
  const ScriptorVariableNumber* number = operand ? operand->asNumber() : nullptr;
  if (!number) return std::nullopt;
  // Integers avoid the detour through double, which cannot hold each int64_t exactly. The test
  // relies on TYPE listing the integer types up to LONG.
  if (number->getType() <= TYPE::LONG) return convert<T>(number->getLong());
  if (!canHold(number->getDouble())) return std::nullopt;
  return convert<T>(number->getDouble());
}

template <class T>
bool TScriptorVariableNumber<T>::canHold([[maybe_unused]] double value) const {
  if constexpr (std::integral<T>) return fitsIn<T>(value);
  return true;
}

// The offset is converted on its own, so a shake of 0.7 does not move an Int.
template <class T>
T TScriptorVariableNumber<T>::get() const {
  return m_shake.isValid() ? m_val + convert<T>(m_shake.getValue()) : m_val;
}

// Without these resets the next update would overwrite the value just set.
template <class T>
void TScriptorVariableNumber<T>::set(T value) {
  m_val = value;
  m_lerp.reset();
  m_bezier.reset();
}

template <class T>
int32_t TScriptorVariableNumber<T>::getInt() const {
  return convert<int32_t>(get());
}

template <class T>
int64_t TScriptorVariableNumber<T>::getLong() const {
  return convert<int64_t>(get());
}

template <class T>
float TScriptorVariableNumber<T>::getFloat() const {
  return convert<float>(get());
}

template <class T>
double TScriptorVariableNumber<T>::getDouble() const {
  return convert<double>(get());
}

template <class T>
void TScriptorVariableNumber<T>::setLong(int64_t value) {
  set(convert<T>(value));
}

template <class T>
void TScriptorVariableNumber<T>::setDouble(double value) {
  set(convert<T>(value));
}

// The members are defined in this source file, so each type used elsewhere has to be instantiated
// here.
template class TScriptorVariableNumber<int32_t>;
template class TScriptorVariableNumber<int64_t>;
template class TScriptorVariableNumber<float>;
template class TScriptorVariableNumber<double>;
