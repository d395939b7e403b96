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

 private:
  std::string m_text;
};

}  // namespace rules
