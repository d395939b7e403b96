#pragma once

#include "shared/csv/csv.h"

// The lines of a large table by the number in their first field, kept as text until asked for.
class UnparsedLines {
 public:
  // Leaves out blank lines and comments.
  void addFile(std::string_view text);
  // Hands over the lines of an id in file order, each at its first field, and forgets them.
  void take(int32_t id, const CSV::LineCallback& on_line);
  std::vector<int32_t> ids() const;
  void clear() { m_lines.clear(); }

 private:
  std::unordered_map<int32_t, std::vector<std::string>> m_lines;
};

// Rows by id that are parsed at their first lookup, since a battle uses few of them.
template <class Row>
class LazyRows {
 public:
  using Rows = std::map<int32_t, Ptr<const Row>>;
  // Reads one line, from its first field, into the row of its id. That is absent at the id's first
  // line, and stays so for a line that is refused.
  using Reader = std::function<void(CSV& line, Ptr<Row>& row)>;

  // The first line of an id is its row; later ones are ignored.
  explicit LazyRows(Row (*read)(CSV& line))
      : m_read([read](CSV& line, Ptr<Row>& row) {
          if (!row) row = makePtr<Row>(read(line));
        }) {}
  explicit LazyRows(Reader read) : m_read(std::move(read)) {}

  void addFile(std::string_view text) { m_unparsed.addFile(text); }
  // For `addWholeFile` of the table that owns these rows.
  Callback<bool(std::string_view)> fileReader(Object* table) {
    return bind(table, [this](std::string_view text) {
      addFile(text);
      return true;
    });
  }
  // Drops every row and parses those of the text at once.
  void replace(std::string_view text) {
    clear();
    addFile(text);
    all();
  }

  Ptr<const Row> find(int32_t id) const {
    Ptr<Row> row;
    m_unparsed.take(id, [&](CSV& line) { m_read(line, row); });
    if (row) m_rows[id] = row;
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
  }

  const Rows& all() const {
    for (const int32_t id : m_unparsed.ids()) find(id);
    return m_rows;
  }

  void clear() {
    m_unparsed.clear();
    m_rows.clear();
  }

 private:
  Reader m_read;
  mutable UnparsedLines m_unparsed;
  mutable Rows m_rows;
};

// Reads a parameter whose meaning depends on another column: a number, or a member's name. An
// empty or unreadable cell is 0.
using CellReader = int64_t (*)(std::string_view cell);

int64_t numberCell(std::string_view cell);

template <NamedEnum E>
int64_t nameCell(std::string_view cell) {
  return Global::parseEnum2Int<E>(cell, 0);
}

// How a run of such parameters is written: a reader for each of the first, and one for the rest.
struct CellReaders {
  std::vector<CellReader> first;
  CellReader rest = numberCell;

  void read(CSV& line, std::span<int64_t> params) const;
};

// The bounds of a range, which is open where its cell is empty.
int64_t lowerBoundCell(std::string_view cell);
int64_t upperBoundCell(std::string_view cell);
// For a column that is not in use.
int64_t unusedCell(std::string_view cell);

// The bit of a member in a set of them. Double attributes wrap around.
constexpr int32_t bitOf(int64_t value) { return 1 << (value % 32); }

// A name that becomes part of an asset's path; empty when it would lead out of its folder. Rows
// also come from the server.
std::string popAssetName(CSV& line);
