/*
 * Replaces each expression in braces by a parameter's text or by the result of a sum over
 * parameters. A recursive descent parser works the sum out while it reads, and NaN stands for
 * failure: it spreads through the arithmetic, so only the end result is tested. What has no value
 * stays in the text, braces included.
 */
#include "engine/templates/parameters.h"

#include <charconv>

namespace engine {
namespace {

// + - * / and parentheses, over numbers and parameters. NaN when the text is anything else.
class Arithmetic {
 public:
  Arithmetic(std::string_view text, const Parameters& parameters)
      : m_rest(text), m_parameters(parameters) {}

  double evaluate() {
    const double value = sum();
    // Text left over means a syntax error. A sum without a parameter is refused too, so "{2*3}"
    // stays as it is.
    return m_rest.empty() && m_usesParameter ? value : NAN;
  }

 private:
  // Drops leading spaces even when the symbol does not match; `operand` relies on that to find its
  // word at the front, and `evaluate` to find nothing after the last one.
  bool accept(char symbol) {
    while (m_rest.starts_with(' ')) m_rest.remove_prefix(1);
    if (!m_rest.starts_with(symbol)) return false;
    m_rest.remove_prefix(1);
    return true;
  }

  double sum() {
    for (double value = product();;) {
      if (accept('+')) {
        value += product();
      } else if (accept('-')) {
        value -= product();
      } else {
        return value;
      }
    }
  }

  double product() {
    for (double value = operand();;) {
      if (accept('*')) {
        value *= operand();
      } else if (accept('/')) {
        value /= operand();
      } else {
        return value;
      }
    }
  }

  double operand() {
    // Subtracting from 0 keeps a negated zero from being printed as "-0".
    if (accept('-')) return 0 - operand();
    if (accept('(')) {
      const double value = sum();
      return accept(')') ? value : NAN;
    }
    std::string_view word = m_rest.substr(0, m_rest.find_first_of(" +-*/()"));
    m_rest.remove_prefix(word.size());
    if (const auto found = m_parameters.find(word); found != m_parameters.end()) {
      word = found->second;
      m_usesParameter = true;
    }
    // Stays NaN when no number is read, as for an empty word, where the end pointer alone would
    // look like success. A value such as "12px" stops short of the end and fails.
    double value = NAN;
    const char* end = word.data() + word.size();
    return std::from_chars(word.data(), end, value).ptr == end ? value : NAN;
  }

  std::string_view m_rest;
  const Parameters& m_parameters;
  bool m_usesParameter = false;
};

std::string valueOf(std::string_view expression, const Parameters& parameters) {
  // Limits how deep nested parentheses and minus signs can recurse.
  constexpr size_t kLongestSum = 200;
  // The whole text is tried as a name first, so a value need not be a number and a name may
  // contain a minus sign.
  if (const auto found = parameters.find(expression); found != parameters.end()) {
    return found->second;
  }
  const double number =
      expression.size() <= kLongestSum ? Arithmetic(expression, parameters).evaluate() : NAN;
  return std::isnan(number) ? fmt::format("{{{}}}", expression) : fmt::format("{}", number);
}

}  // namespace

std::string substitute(std::string_view text, const Parameters& parameters) {
  std::string result;
  while (true) {
    const size_t open = text.find('{');
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) return result.append(text);
    result.append(text.substr(0, open));
    result.append(valueOf(text.substr(open + 1, close - open - 1), parameters));
    // Goes on after the closing brace, so braces inside an inserted value are not expanded again.
    text.remove_prefix(close + 1);
  }
}

}  // namespace engine
