#pragma once

#include "rules/result_cmd.h"

namespace battle {

// A table from command kind to the member function of `Owner` that stages a command of that kind.
// A stager takes the command as its kind's record, `stageDamage(const cmd::DMG&, Staging&)`, and
// the table reads the record for it. A virtual stager is the one that a presentation overrides.
template <class Owner, class Staging, class Result>
class StagerTable {
 public:
  using Row = Result (*)(Owner& owner, const ResultCmd& command, Staging& staging);

  // The table of these stagers, each under its record's kind.
  template <auto... Stagers>
  static StagerTable of() {
    StagerTable table;
    (table.add<Stagers>(), ...);
    return table;
  }

  // The stager of its record's kind.
  template <auto Stager>
  StagerTable& add() {
    using Record = typename RecordOf<decltype(Stager)>::type;
    m_rows[index(cmd::kindOf<Record>)] = [](Owner& owner, const ResultCmd& command,
                                            Staging& staging) -> Result {
      return (owner.*Stager)(command.as<Record>(), staging);
    };
    return *this;
  }

  // The row of the kind; none for a kind that nothing stages.
  Row find(BATTLE5_RESULT_CMD kind) const {
    const size_t at = index(kind);
    return at < m_rows.size() ? m_rows[at] : nullptr;
  }

 private:
  template <class F>
  struct RecordOf;
  template <class C, class R, class S>
  struct RecordOf<Result (C::*)(const R&, S&)> {
    using type = R;
  };

  static size_t index(BATTLE5_RESULT_CMD kind) {
    return static_cast<size_t>(static_cast<uint32_t>(toInt(kind)));
  }

  std::array<Row, toInt(BATTLE5_RESULT_CMD::sizeof_BATTLE5_RESULT_CMD)> m_rows{};
};

}  // namespace battle
