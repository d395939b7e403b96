#pragma once

#include "shared/csv/csv.h"
#include "shared/types/lazy.h"

// Hands each line of a large table, with the number in its first field, to `on_line`. Leaves out
// blank lines and comments.
void forEachNumberedLine(std::string_view text,
                         const std::function<void(int32_t id, std::string_view line)>& on_line);

// Rows by id, each a lazy value that parses the lines of its id at the first lookup, since a battle
// uses few of them.
template <class Row>
class LazyRows {
 public:
  using Rows = std::map<int32_t, Ptr<const Row>>;
  // Reads one line, from its first field, into the row of its id. That is absent at the id's first
  // line, and stays so for a line that is refused.
  using Reader = std::function<void(CSV& line, Ptr<Row>& row)>;

  // The first line of an id is its row; later ones are ignored.
  explicit LazyRows(Row (*read)(CSV& line))
      : LazyRows(Reader([read](CSV& line, Ptr<Row>& row) {
          if (!row) row = makePtr<Row>(read(line));
        })) {}
  explicit LazyRows(Reader read) : m_read(makePtr<const Reader>(std::move(read))) {}

  // Lines of an id whose row has been made are ignored.
  void addFile(std::string_view text) {
    forEachNumberedLine(text, [this](int32_t id, std::string_view line) {
      auto [entry, is_new] = m_entries.try_emplace(id);
      if (is_new) entry->second = makeEntry();
      if (const auto lines = entry->second.lines.lock()) lines->emplace_back(line);
    });
  }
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
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) return nullptr;
    const Ptr<const Row>& row = found->second.row.Value();
    if (row) m_rows.try_emplace(id, row);
    return row;
  }

  const Rows& all() const {
    for (const auto& [id, entry] : m_entries) find(id);
    return m_rows;
  }

  void clear() {
    m_entries.clear();
    m_rows.clear();
  }

 private:
  using Lines = std::vector<std::string>;

  struct Entry {
    // Held by the factory, so they go when the row is made.
    std::weak_ptr<Lines> lines;
    System::Ex::Lazy<Ptr<const Row>> row;
  };

  Entry makeEntry() const {
    const auto lines = std::make_shared<Lines>();
    Entry entry{lines, {}};
    entry.row = System::Ex::Lazy<Ptr<const Row>>([read = m_read, lines]() -> Ptr<const Row> {
      Ptr<Row> row;
      CSV::parser(
          *lines, [&](CSV& line) { (*read)(line, row); }, ',');
      return row;
    });
    return entry;
  }

  Ptr<const Reader> m_read;
  std::unordered_map<int32_t, Entry> m_entries;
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
