#pragma once

#include "engine/prelude.h"
#include "shared/csv/csv.h"

// How a room message's record lies in the body of its frame. A record lists its fields with
// `FIELDS` in the order of their pieces: a number, a flag, an enumeration or a text takes one
// piece, an array or a nested record as many as its elements. Pieces end with a comma or a line
// feed; a field past the last piece keeps its default. Nothing is escaped, so a text that holds a
// comma or a line feed is never written.
//
// A record may also say:
//   kName        the message that carries it;
//   kTakesRest   its last field is all that follows the comma before it, line feeds included;
//   kExact       more pieces than fields are a malformed message;
//   kStrict      its numbers are read strictly: one that is no whole number, or does not fit
//                its field, is malformed, as is a message that ends before its last number (a
//                text after that number may be missing, and is then empty). Without it such a
//                number reads as 0; an enumeration's number that names none of its members is
//                malformed either way;
//   kLeastPieces a body that holds any piece holds at least this many;
//   kHoldsToken  it carries a token: its body is never logged;
//   kNotesSend   it is noted in the diagnostics when sent, in its `redacted()` form if it has one;
//   check()      a rule across fields: empty when the record is sound, else what is wrong.

namespace room {

// A flag that only the number 1 sets: any other number reads as not set. It is written as 1 or 0.
struct FlagOfOne {
  bool is_set = false;
  constexpr FlagOfOne(bool set = false) : is_set(set) {}
  constexpr operator bool() const { return is_set; }
};

// Text that may span lines: the last field of a `kTakesRest` record, written as it is.
struct Lines : std::string {
  using std::string::string;
  Lines(std::string text) : std::string(std::move(text)) {}
};

template <class T>
concept Message = Record<T> && requires {
  { T::kName } -> std::convertible_to<std::string_view>;
};

// A message that carries a room's or a server's token, which no log line may show.
template <class T>
concept HoldsToken = requires {
  requires T::kHoldsToken;
};

// A message that the diagnostics note when it is sent.
template <class T>
concept NotesSend = requires {
  requires T::kNotesSend;
}
|| requires(const T& message) { message.redacted(); };

namespace wire {

template <class T>
using IsArray = IsStdArray<T>;

// The pieces of a body and where the reading stands. Records read from it field by field, by
// the position of each piece. The pieces are those of the message split: each ends with a comma
// or a line feed, and what follows the last of them is no piece.
class Reader : public SimpleCsvParser {
 public:
  // With `fixed`, only that many pieces are cut, at commas alone, and the rest is one piece; such
  // a body is not split the common way. A lenient reader takes a piece that is no whole number of
  // its field's width as 0.
  explicit Reader(std::string_view body, std::optional<size_t> fixed = std::nullopt,
                  bool is_lenient = false)
      : m_body(body), m_fixed(fixed.value_or(kUnfixed)), m_is_lenient(is_lenient) {
    if (!isFixed()) CsvParse(body);
  }

  bool isLenient() const { return m_is_lenient; }

  // Whether another piece follows.
  bool atEnd() const;
  // Whether this many pieces lie ahead.
  bool holds(size_t count) const;
  // The next piece, or none past the last. Every field of every message passes here.
  std::optional<std::string_view> next() {
    if (!isFixed()) {
      if (m_taken >= m_str_list.size()) return std::nullopt;
      return m_str_list[m_taken++];
    }
    if (m_taken == m_fixed) return rest();
    if (m_at >= m_body.size()) return std::nullopt;
    const size_t end = m_body.find(',', m_at);
    if (end == m_body.npos) return std::nullopt;
    const std::string_view piece(m_body.data() + m_at, end - m_at);
    m_at = end + 1;
    ++m_taken;
    return piece;
  }
  // The record has been read: its pieces are let go.
  void finish() { m_str_list.clear(); }
  // Keeps the first complaint only: what was read before it is already wrong.
  void refuse(std::string complaint);
  const std::string& error() const { return m_error; }

 private:
  static constexpr size_t kUnfixed = SIZE_MAX;

  std::optional<std::string_view> rest();
  bool isFixed() const { return m_fixed != kUnfixed; }

  std::string_view m_body;
  size_t m_fixed;
  bool m_is_lenient;
  size_t m_at = 0;
  size_t m_taken = 0;
  std::string m_error;
};

// Strict decimal readings; none for anything else, a sign and digits only.
std::optional<int64_t> parseLongInteger(std::string_view digits, bool is_negative);
inline std::optional<int64_t> parseInteger(std::string_view piece) {
  const bool is_negative = piece.starts_with('-');
  if (is_negative) piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  // So few digits add up without overflowing; more are counted with a check.
  if (piece.size() > std::numeric_limits<int64_t>::digits10) {
    return parseLongInteger(piece, is_negative);
  }
  int64_t value = 0;
  for (const char c : piece) {
    const auto digit = static_cast<unsigned char>(c - '0');
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  return is_negative ? -value : value;
}
std::optional<double> parseReal(std::string_view piece);
bool isSafeText(std::string_view text);
// Lines hold no line that would end their frame.
bool isSafeLines(std::string_view text);

// The values of an enumeration's members, but for its `sizeof_` count.
template <class E>
bool isMember(int64_t value) {
  static const std::vector<int64_t> values = [] {
    std::vector<int64_t> members;
    for (const auto& member : enumTable<E>().members()) {
      if (!member.name.starts_with("sizeof_")) members.push_back(member.value);
    }
    std::ranges::sort(members);
    return members;
  }();
  return std::ranges::binary_search(values, value);
}

template <class T>
void readField(Reader& in, std::string_view name, T& field);

template <class T>
void readRecord(Reader& in, T& record) {
  forEachField(record, [&](std::string_view name, auto& field) { readField(in, name, field); });
}

template <class T>
void readField(Reader& in, std::string_view name, T& field) {
  if constexpr (IsArray<T>::value) {
    for (auto& element : field) readField(in, name, element);
  } else if constexpr (Record<T>) {
    readRecord(in, field);
  } else {
    const std::optional<std::string_view> piece = in.next();
    if (!piece) return;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Lines>) {
      field.assign(piece->data(), piece->size());
    } else if constexpr (std::is_floating_point_v<T>) {
      const auto value = parseReal(*piece);
      if (!value) return in.refuse(fmt::format("{} is not a number: \"{}\"", name, *piece));
      field = static_cast<T>(*value);
    } else {
      std::optional<int64_t> value = parseInteger(*piece);
      if constexpr (!std::is_enum_v<T> && !std::is_same_v<T, bool> &&
                    !std::is_same_v<T, FlagOfOne>) {
        if (value && !std::in_range<T>(*value) && in.isLenient()) value.reset();
      }
      if (!value && in.isLenient()) value = 0;
      if (!value) return in.refuse(fmt::format("{} is not a whole number: \"{}\"", name, *piece));
      if constexpr (std::is_same_v<T, FlagOfOne>) {
        field = *value == 1;
      } else if constexpr (std::is_same_v<T, bool>) {
        field = *value != 0;
      } else if constexpr (std::is_enum_v<T>) {
        if (!isMember<T>(*value))
          return in.refuse(fmt::format("{} is out of range: {}", name, *value));
        field = static_cast<T>(*value);
      } else {
        if (!std::in_range<T>(*value)) {
          return in.refuse(fmt::format("{} is out of range: {}", name, *value));
        }
        field = static_cast<T>(*value);
      }
    }
  }
}

template <class T>
bool writeField(std::string& out, const T& field) {
  if constexpr (IsArray<T>::value) {
    return std::ranges::all_of(field,
                               [&](const auto& element) { return writeField(out, element); });
  } else if constexpr (Record<T>) {
    bool sound = true;
    field.visitFields([&](const auto&... fields) { sound = (writeField(out, fields) && ...); });
    return sound;
  } else {
    if constexpr (std::is_same_v<T, Lines>) {
      if (!isSafeLines(field)) return false;
      out += field;
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!isSafeText(field)) return false;
      out += field;
    } else if constexpr (std::is_floating_point_v<T>) {
      out += fmt::format("{}", field);
    } else if constexpr (std::is_enum_v<T>) {
      out += std::to_string(static_cast<int64_t>(field));
    } else if constexpr (std::is_same_v<T, FlagOfOne>) {
      out += field ? '1' : '0';
    } else {
      out += std::to_string(static_cast<int64_t>(field));
    }
    out += ',';
    return true;
  }
}

// The pieces up to and including the last number of a record: what a strict one must hold.
template <class T>
void countToLastNumber(const T& field, size_t& at, size_t& needed) {
  if constexpr (IsArray<T>::value) {
    for (const auto& element : field) countToLastNumber(element, at, needed);
  } else if constexpr (Record<T>) {
    field.visitFields([&](const auto&... fields) { (countToLastNumber(fields, at, needed), ...); });
  } else {
    ++at;
    if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, Lines>) needed = at;
  }
}
template <class T>
size_t strictWidth(const T& record) {
  size_t at = 0;
  size_t needed = 0;
  countToLastNumber(record, at, needed);
  return needed;
}

template <class T>
concept TakesRest = requires {
  requires T::kTakesRest;
};
template <class T>
concept Exact = requires {
  requires T::kExact;
};
template <class T>
concept Strict = requires {
  requires T::kStrict;
};
template <class T>
concept LeastPieces = requires {
  { T::kLeastPieces } -> std::convertible_to<size_t>;
};

}  // namespace wire

// Reads a body into a record. Empty when it is sound; otherwise what is wrong, and the record is
// not to be used.
template <Message T>
std::string decode(std::string_view body, T& record) {
  record = T{};
  const size_t fields = flatWidth(record);
  wire::Reader in(body, wire::TakesRest<T> ? std::optional(fields - 1) : std::nullopt,
                  !wire::Strict<T>);
  if constexpr (wire::TakesRest<T>) {
    if (!in.holds(fields)) return fmt::format("{} needs {} fields", T::kName, fields);
  } else if constexpr (wire::Strict<T>) {
    const size_t needed = wire::strictWidth(record);
    if (!in.holds(needed)) return fmt::format("{} needs {} fields", T::kName, needed);
  }
  if constexpr (wire::LeastPieces<T>) {
    if (!in.atEnd() && !in.holds(T::kLeastPieces)) {
      return fmt::format("{} needs {} fields", T::kName, T::kLeastPieces);
    }
  }
  wire::readRecord(in, record);
  if (in.error().empty() && wire::Exact<T> && !in.atEnd()) {
    in.refuse(fmt::format("{} holds more than {} fields", T::kName, fields));
  }
  in.finish();
  if constexpr (requires { record.check(); }) {
    if (in.error().empty()) in.refuse(record.check());
  }
  return in.error();
}

// The body of a record's frame: its fields joined by commas. None when a text holds a comma or a
// line feed, which would shift every field after it, or lines hold one that would end the frame.
template <Message T>
std::optional<std::string> encode(const T& record) {
  std::string body;
  if (!wire::writeField(body, record)) return std::nullopt;
  if (body.ends_with(',')) body.pop_back();
  return body;
}

}  // namespace room
