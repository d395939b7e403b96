#include "script/variables/variable.h"

#include "script/scriptor_base.h"

ScriptorVariableBase::OPERATOR ScriptorVariableBase::getOperator(std::string_view token) {
  // Every token after an operand comes here, so it is told apart by its characters, not searched.
  using enum OPERATOR;
  if (token.empty() || token.size() > 2) return UNKNOWN;
  const bool single = token.size() == 1;
  const auto pairedWith = [&](char second) { return !single && token[1] == second; };
  const auto alone = [single](OPERATOR op) { return single ? op : UNKNOWN; };
  switch (token[0]) {
    case '*': return alone(MULTI);
    case '/': return alone(DIV);
    case '%': return alone(SURPLUS);
    case '+': return alone(PLUS);
    case '-': return alone(MINUS);
    case '^': return alone(NOR);
    case '&': return pairedWith('&') ? LOGIC_AND : alone(AND);
    case '|': return pairedWith('|') ? LOGIC_OR : alone(OR);
    case '=': return pairedWith('=') ? EQUAL : UNKNOWN;
    case '!': return pairedWith('=') ? NOT_EQUAL : UNKNOWN;
    case '<':
      if (pairedWith('<')) return L_SHIFT;
      return pairedWith('=') ? LESS_EQUAL : alone(LESS);
    case '>':
      if (pairedWith('>')) return R_SHIFT;
      return pairedWith('=') ? GREATER_EQUAL : alone(GREATER);
    default: return UNKNOWN;
  }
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
