#include "script/variables/variable.h"

#include "script/scriptor_base.h"

ScriptorVariableBase::OPERATOR ScriptorVariableBase::getOperator(std::string_view token) {
  // In the order of `OPERATOR`, from `MULTI` on.
  static constexpr std::string_view kTokens[] = {
      "*",  "/",  "%",  "+",  "-", "<<", ">>", "<",  ">",
      "<=", ">=", "==", "!=", "&", "^",  "|",  "&&", "||"};
  // Comparing the first characters first spares most calls to compare whole texts.
  const auto found = std::ranges::find_if(kTokens, [token](std::string_view candidate) {
    return !token.empty() && candidate[0] == token[0] && candidate == token;
  });
  if (found == std::end(kTokens)) return OPERATOR::UNKNOWN;
  return static_cast<OPERATOR>(toInt(OPERATOR::MULTI) + (found - std::begin(kTokens)));
}

Ptr<ScriptorVariableBase> ScriptorVariableBase::calcBool(bool& o, ScriptorBase& scriptor) const {
  o = false;
  const OPERATOR op = getOperator(scriptor.popToken());
  const Ptr<ScriptorVariableBase> right = scriptor.popScriptValue();
  if (!right) return nullptr;

  if (op == OPERATOR::LOGIC_AND) {
    o = getBool() && right->getBool();
  } else if (op == OPERATOR::LOGIC_OR) {
    o = getBool() || right->getBool();
  } else if (const std::optional<bool> result = compare(op, *right)) {
    o = *result;
  } else {
    return nullptr;
  }
  return makePtr<ScriptorVariableInt>(o);
}

std::optional<bool> ScriptorVariableBase::compareByOrder(
    OPERATOR op, std::optional<std::partial_ordering> order) {
  switch (op) {
    case OPERATOR::LESS: return order && std::is_lt(*order);
    case OPERATOR::GREATER: return order && std::is_gt(*order);
    case OPERATOR::LESS_EQUAL: return order && std::is_lteq(*order);
    case OPERATOR::GREATER_EQUAL: return order && std::is_gteq(*order);
    default: return compareByEquality(op, order ? std::optional(std::is_eq(*order)) : std::nullopt);
  }
}

std::optional<bool> ScriptorVariableBase::compareByEquality(OPERATOR op,
                                                            std::optional<bool> equal) {
  if (op != OPERATOR::EQUAL && op != OPERATOR::NOT_EQUAL) return std::nullopt;
  return equal == (op == OPERATOR::EQUAL);
}
