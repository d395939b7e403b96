#pragma once

#include "sandbox/rules/arbiter.h"

namespace rules {

// Result text, a command to a line, each written from the record that the client reads.
class Arbiter::Out {
 public:
  template <battle::cmd::CommandRecord R>
  void add(const R& record) {
    m_text += battle::cmd::encode(record);
    m_text += '\n';
  }
  std::string take() { return std::move(m_text); }
  // Lines that another `Out` wrote, with `record` after the first of them.
  template <battle::cmd::CommandRecord R>
  void addAfterFirst(std::string lines, const R& record) {
    const size_t first = lines.find('\n');
    if (first == std::string::npos) return add(record);
    m_text += lines.substr(0, first + 1);
    add(record);
    m_text += lines.substr(first + 1);
  }

 private:
  std::string m_text;
};

}  // namespace rules
