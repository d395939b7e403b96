#include <simdjson.h>

#include <bitset>
#include <charconv>

#include "engine/core/text.h"
#include "net/api/json.h"
#include "net/api/json_value.h"

namespace {

using Kind = JsonType::Kind;
using ValueType = simdjson::dom::element_type;

// A value on the parser's tape, the parse's own result, whose layout the library documents: a word
// for each value, whose top byte is its kind and whose low bits point at its string or past its
// closing bracket; a number's value is the word after it. Read directly, a member costs a few
// loads, where the library's wrapper would be reloaded after every store into a record.
class Value {
 public:
  Value(const uint64_t* tape, const uint8_t* strings, size_t index)
      : m_tape(tape), m_strings(strings), m_index(index) {}

  ValueType type() const {
    const char kind = tag();
    return kind == 'f' ? ValueType::BOOL : static_cast<ValueType>(kind);
  }
  bool is_null() const { return tag() == 'n'; }
  bool isInt64() const { return tag() == 'l'; }
  bool isObject() const { return tag() == '{'; }
  bool isArray() const { return tag() == '['; }
  bool isString() const { return tag() == '"'; }
  bool isBool() const { return tag() == 't' || tag() == 'f'; }
  bool isNumber() const { return tag() == 'l' || tag() == 'u' || tag() == 'd'; }

  // Each only for a value of its kind.
  int64_t int64() const { return payload<int64_t>(); }
  uint64_t uint64() const { return payload<uint64_t>(); }
  bool flag() const { return tag() == 't'; }
  std::string_view text() const {
    const size_t offset = word() & kValueMask;
    uint32_t length = 0;
    std::memcpy(&length, m_strings + offset, sizeof(length));
    return {reinterpret_cast<const char*>(m_strings + offset + sizeof(length)), length};
  }
  // Any number, as the library converts it.
  double number() const {
    switch (tag()) {
      case 'l': return static_cast<double>(int64());
      case 'u': return static_cast<double>(uint64());
      default: return payload<double>();
    }
  }

  // For an array or an object: its elements, or its keys and values one after another.
  size_t count() const { return (word() >> 32) & kCountMask; }
  size_t first() const { return m_index + 1; }
  size_t last() const { return static_cast<uint32_t>(word()) - 1; }
  Value at(size_t index) const { return {m_tape, m_strings, index}; }
  // The index of what follows this value.
  size_t next() const {
    switch (tag()) {
      case '[':
      case '{': return static_cast<uint32_t>(word());
      case 'l':
      case 'u':
      case 'd': return m_index + 2;
      default: return m_index + 1;
    }
  }

 private:
  static constexpr uint64_t kValueMask = 0x00FF'FFFF'FFFF'FFFF;
  static constexpr uint64_t kCountMask = 0xFF'FFFF;

  uint64_t word() const { return m_tape[m_index]; }
  char tag() const { return static_cast<char>(word() >> 56); }
  template <class T>
  T payload() const {
    T value;
    std::memcpy(&value, &m_tape[m_index + 1], sizeof(T));
    return value;
  }

  const uint64_t* m_tape;
  const uint8_t* m_strings;
  size_t m_index;
};

// A few bytes of text can ask for a large record, so both are bounded.
constexpr size_t kMaxTextSize = 16 << 20;
constexpr size_t kMaxElements = 1'000'000;

// Messages name the field but never the value, which may be a secret.
[[noreturn]] void refuse(std::string_view why) { throw JsonError(std::string(why)); }

void* offsetBy(void* place, size_t bytes) { return static_cast<std::byte*>(place) + bytes; }

template <class T>
void store(void* place, T value) {
  std::memcpy(place, &value, sizeof(T));
}

template <class Signed>
void storeAs(bool is_signed, int64_t number, void* place) {
  using Unsigned = std::make_unsigned_t<Signed>;
  const bool fits = is_signed ? std::in_range<Signed>(number) : std::in_range<Unsigned>(number);
  if (!fits) refuse("is out of range");
  store(place, static_cast<Signed>(number));
}

inline void storeInteger(const JsonType& type, int64_t number, void* place) {
  switch (type.size) {
    case 4: return storeAs<int32_t>(type.is_signed, number, place);
    case 1: return storeAs<int8_t>(type.is_signed, number, place);
    case 2: return storeAs<int16_t>(type.is_signed, number, place);
    default: return storeAs<int64_t>(type.is_signed, number, place);
  }
}

int64_t parseDecimal(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) refuse("is not an integer");
  return number;
}

// A number sent as a text: digits, after a minus sign for a negative one, and nothing else.
int64_t integerOfText(std::string_view text) {
  const bool is_negative = text.starts_with('-');
  const std::string_view digits = text.substr(is_negative ? 1 : 0);
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    refuse("is not an integer");
  int64_t number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
    refuse("is out of range");
  return number;
}

int64_t roundHalfToEven(double number) {
  const double rounded = std::nearbyint(number);
  if (!(rounded >= -0x1p63 && rounded < 0x1p63)) refuse("is out of range");
  return static_cast<int64_t>(rounded);
}

// A JSON integer, in a text that must hold exactly the record's types.
int64_t exactIntegerOf(Value value) {
  if (value.type() == ValueType::UINT64) refuse("is out of range");
  if (value.type() != ValueType::INT64) refuse("is not an integer");
  return value.int64();
}

bool exactFlagOf(Value value) { return value.isBool() ? value.flag() : exactIntegerOf(value) != 0; }

int64_t integerOf(Value value, JsonDialect dialect = JsonDialect::Common) {
  switch (value.type()) {
    case ValueType::INT64: return value.int64();
    case ValueType::UINT64: refuse("is out of range");
    case ValueType::DOUBLE: return roundHalfToEven(value.number());
    case ValueType::STRING:
      return dialect == JsonDialect::Gacha ? parseDecimal(value.text())
                                           : integerOfText(value.text());
    case ValueType::BOOL: return value.flag();
    default: refuse("is not a number");
  }
}

// Member names joined by commas stand for the union of their bits.
int64_t unionOf(const EnumTable& names, std::string_view text) {
  int64_t bits = 0;
  for (const std::string& part : split(text, ',')) {
    const auto member = names.valueOf(trim(part));
    if (!member) refuse("names no member");
    bits |= *member;
  }
  return bits;
}

// A member's exact name, a union of names, or a number, which stands even for a value that no
// member has. Blanks around the text do not count, unless the names must be exact.
int64_t memberOf(const EnumTable& names, Value value, JsonDialect dialect) {
  if (!value.isString()) {
    if (!value.isNumber() || value.number() != std::trunc(value.number()))
      refuse("is no member's number");
    return integerOf(value);
  }
  const bool is_exact = dialect == JsonDialect::Gacha;
  const std::string_view text = is_exact ? value.text() : trim(value.text());
  if (text.empty()) refuse("names no member");
  if (const auto member = names.valueOf(text)) return *member;
  if (is_exact) {
    if (text != trim(text)) refuse("names no member");
  } else if (text.find(',') != std::string_view::npos) {
    return unionOf(names, text);
  }
  return parseDecimal(text);
}

void readInteger(const JsonType& type, Value value, void* place, JsonDialect dialect) {
  if (value.type() == ValueType::UINT64 && type.size == sizeof(uint64_t) && !type.is_signed) {
    return store(place, value.uint64());
  }
  storeInteger(type, integerOf(value, dialect), place);
}

void readFloat(const JsonType& type, Value value, void* place) {
  if (!value.isNumber()) refuse("is not a number");
  const double number = value.number();
  if (type.size == sizeof(double)) return store(place, number);
  if (std::abs(number) > std::numeric_limits<float>::max()) refuse("is out of range");
  store(place, static_cast<float>(number));
}

void readText(Value value, void* place) {
  if (!value.isString()) refuse("is not a text");
  static_cast<std::string*>(place)->assign(value.text());
}

Value objectOf(Value value) {
  if (!value.isObject()) refuse("is not an object");
  return value;
}

// Most values of a reply are plain integers, which are stored at once, without the general walk.
bool isStoredAsInteger(const JsonType& type, Value value, void* place) {
  if (type.kind != Kind::Integer || !value.isInt64()) return false;
  storeInteger(type, value.int64(), place);
  return true;
}

template <class Integer>
bool storeIfInRange(int64_t number, void* place) {
  if (!std::in_range<Integer>(number)) return false;
  store(place, static_cast<Integer>(number));
  return true;
}

// Most members of a reply are plain integers, which are stored at once. Any other value, or one
// out of range, is left to the general walk, which also refuses it.
inline bool isStoredAsPlain(JsonInteger integer, Value value, void* place) {
  if (integer == JsonInteger::None || !value.isInt64()) return false;
  const int64_t number = value.int64();
  // The commonest width is tested before the others.
  if (integer == JsonInteger::Int32) return storeIfInRange<int32_t>(number, place);
  switch (integer) {
    case JsonInteger::Int32: return storeIfInRange<int32_t>(number, place);
    case JsonInteger::Int64: return storeIfInRange<int64_t>(number, place);
    case JsonInteger::Int8: return storeIfInRange<int8_t>(number, place);
    case JsonInteger::Int16: return storeIfInRange<int16_t>(number, place);
    case JsonInteger::UInt8: return storeIfInRange<uint8_t>(number, place);
    case JsonInteger::UInt16: return storeIfInRange<uint16_t>(number, place);
    case JsonInteger::UInt32: return storeIfInRange<uint32_t>(number, place);
    case JsonInteger::UInt64: return storeIfInRange<uint64_t>(number, place);
    case JsonInteger::None: return false;
  }
  return false;
}

// Keys are short, and most are told apart by their length or first letter: a call of memcmp for
// each would cost more than the comparison.
inline bool isSameKey(std::string_view key, std::string_view name) {
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (key[i] != name[i]) return false;
  }
  return true;
}

class Reader {
 public:
  Reader(JsonStyle style, bool is_exact, JsonDialect dialect)
      : m_style(style), m_is_exact(is_exact), m_dialect(dialect) {}

  // The field at which reading stopped.
  std::string_view lastField() const { return m_last_field ? m_last_field->name : "the text"; }

  void readRecord(const JsonType& type, Value value, void* record) {
    if (m_style == JsonStyle::Positional) return readMembers<true>(type, value, record);
    readMembers<false>(type, value, record);
  }

 private:
  template <bool is_positional>
  void readMembers(const JsonType& type, Value value, void* record) {
    const std::span<const JsonField> fields = type.fields();
    // Fields before `unbroken` have been passed: seen, or skipped and marked when they must be
    // present. Members mostly come in order, so a skip is rare.
    std::bitset<JsonType::kMaxFields> missing;
    size_t expected = 0;
    size_t unbroken = 0;
    const Value object = objectOf(value);
    for (size_t at = object.first(), end = object.last(); at < end;) {
      const std::string_view key = object.at(at).text();
      const size_t value_at = at + 1;
      const Value member = object.at(value_at);
      const size_t index = find(fields, key, expected, is_positional);
      if (index >= fields.size()) {
        at = member.next();
        continue;
      }
      const JsonField& field = fields[index];
      void* const place = offsetBy(record, field.offset);
      // The general walk is kept out of this loop, whose state then stays in registers.
      if (isStoredAsPlain(field.integer, member, place)) {
        at += 3;
      } else {
        at = member.next();
        readMember(field, object, value_at, place);
      }
      if (index != unbroken) passOutOfOrder(fields, index, unbroken, missing);
      unbroken = std::max(unbroken, index + 1);
      expected = index + 1;
    }
    if (missing.any()) {
      m_last_field = &fields[firstOf(missing)];
      refuse("is missing");
    }
    for (size_t index = unbroken; index < fields.size(); ++index) {
      if (!isRequired(fields[index])) continue;
      m_last_field = &fields[index];
      refuse("is missing");
    }
  }

  // Members mostly come in the order of the fields, so the search starts where the last one ended.
  // The expected field is tried first by comparing its key, a guess that lets the reading of its
  // value begin before the key has been looked at.
  // The style is passed in: a member stored through `record` could be this reader, as far as the
  // compiler knows, so it would read the style again for every member.
  static size_t find(std::span<const JsonField> fields, std::string_view key, size_t expected,
                     bool is_positional) {
    if (expected < fields.size() &&
        (is_positional ? isPosition(key, expected) : isSameKey(key, fields[expected].name))) {
      return expected;
    }
    return search(fields, key, expected, is_positional);
  }

  [[gnu::noinline]] static size_t search(std::span<const JsonField> fields, std::string_view key,
                                         size_t expected, bool is_positional) {
    if (is_positional) return positionOf(key);
    for (size_t index = expected + 1; index < fields.size(); ++index) {
      if (isSameKey(key, fields[index].name)) return index;
    }
    for (size_t index = 0; index < expected; ++index) {
      if (isSameKey(key, fields[index].name)) return index;
    }
    return JsonType::kMaxFields;
  }

  // Whether the key is the position written in decimal, as the writer does: a test made without
  // looking at the field table, which the walk would otherwise wait for.
  static bool isPosition(std::string_view key, size_t position) {
    if (position < 10) return key.size() == 1 && key[0] == static_cast<char>('0' + position);
    if (position >= 100) return positionOf(key) == position;
    static constexpr auto kTwoDigits = [] {
      std::array<std::array<char, 2>, 100> digits{};
      for (size_t i = 0; i < digits.size(); ++i) {
        digits[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
      }
      return digits;
    }();
    return key.size() == 2 && std::memcmp(key.data(), kTwoDigits[position].data(), 2) == 0;
  }

  static size_t positionOf(std::string_view key) {
    const bool is_padded = key.size() > 1 && key[0] == '0';
    if (key.empty() || key.size() > 3 || is_padded) return JsonType::kMaxFields;
    size_t position = 0;
    for (const char digit : key) {
      if (digit < '0' || digit > '9') return JsonType::kMaxFields;
      position = position * 10 + (digit - '0');
    }
    return position;
  }

  void acceptAbsent(const JsonType& type, bool is_by_name = false) const {
    const bool is_required = type.kind == Kind::Record || type.kind == Kind::Shared || is_by_name;
    if (is_required && m_style != JsonStyle::Stored) refuse("is missing");
  }

  // The member is passed by its place in the object, which stays where it is: a value passed
  // itself would be copied out of the loop's registers for every member.
  [[gnu::noinline]] void readMember(const JsonField& field, const Value& object, size_t value_at,
                                    void* place) {
    m_last_field = &field;
    readField(field, object.at(value_at), place);
  }

  // A member that is not the next field: the fields it skips are marked when they must be
  // present, and one that comes back late is no longer missing.
  [[gnu::noinline]] void passOutOfOrder(std::span<const JsonField> fields, size_t index,
                                        size_t unbroken,
                                        std::bitset<JsonType::kMaxFields>& missing) const {
    if (index < unbroken) {
      missing[index] = false;
      return;
    }
    for (size_t skipped = unbroken; skipped < index; ++skipped) {
      if (isRequired(fields[skipped])) missing[skipped] = true;
    }
  }

  static size_t firstOf(const std::bitset<JsonType::kMaxFields>& marks) {
    size_t index = 0;
    while (!marks[index]) ++index;
    return index;
  }

  bool isRequired(const JsonField& field) const {
    if (m_style == JsonStyle::Stored) return false;
    const Kind kind = field.type->kind;
    return field.is_by_name || kind == Kind::Record || kind == Kind::Shared;
  }

  void readField(const JsonField& field, Value value, void* place) {
    if (!field.is_by_name) return read(*field.type, value, place);
    if (value.is_null()) return acceptAbsent(*field.type, true);
    if (m_is_exact && value.type() != ValueType::STRING) exactIntegerOf(value);
    storeInteger(*field.type, memberOf(field.type->names(), value, m_dialect), place);
  }

  void read(const JsonType& type, Value value, void* place) {
    const ValueType value_type = value.type();
    if (value_type == ValueType::NULL_VALUE) return acceptAbsent(type);
    switch (type.kind) {
      case Kind::Integer:
        if (m_is_exact && value_type != ValueType::UINT64) exactIntegerOf(value);
        return readInteger(type, value, place, m_dialect);
      case Kind::Bool:
        return store(place, m_is_exact ? exactFlagOf(value) : integerOf(value, m_dialect) != 0);
      case Kind::Float: return readFloat(type, value, place);
      case Kind::Text: return readText(value, place);
      case Kind::Record: return readRecord(type, value, place);
      case Kind::List: return readList(type, value, place);
      case Kind::Optional:
        if (leavesListAbsent(*type.element, value)) return;
        return read(*type.element, value, type.refill(place, 1));
      case Kind::Shared: return read(*type.element, value, type.refill(place, 1));
      case Kind::Map: return readMap(type, value, place);
    }
  }

  // On the wire an empty list is no list: an optional one stays absent.
  bool leavesListAbsent(const JsonType& type, Value value) const {
    if (type.kind != Kind::List || m_style == JsonStyle::Stored) return false;
    return value.isArray() ? value.count() == 0 : m_style == JsonStyle::Loose;
  }

  void readList(const JsonType& type, Value value, void* list) {
    if (!value.isArray()) {
      if (m_style != JsonStyle::Loose) refuse("is not a list");
      return;
    }
    const Value array = value;
    spend(array.count());
    void* place = type.refill(list, array.count());
    const JsonType& element_type = *type.element;
    if (element_type.kind == Kind::Shared) return readSharedList(element_type, array, place);
    if (element_type.kind == Kind::Record) return readRecordList(element_type, array, place);
    for (size_t at = array.first(), end = array.last(); at < end;) {
      const Value element = array.at(at);
      at = element.next();
      if (!isStoredAsInteger(element_type, element, place)) read(element_type, element, place);
      place = offsetBy(place, element_type.size);
    }
  }

  void readRecordList(const JsonType& type, Value array, void* place) {
    for (size_t at = array.first(), end = array.last(); at < end;) {
      const Value element = array.at(at);
      at = element.next();
      if (element.is_null()) {
        acceptAbsent(type);
      } else {
        readRecord(type, element, place);
      }
      place = offsetBy(place, type.size);
    }
  }

  // The records are made together and then read in place.
  void readSharedList(const JsonType& type, Value array, void* place) {
    type.share(place, array.count());
    for (size_t at = array.first(), end = array.last(); at < end;) {
      const Value element = array.at(at);
      at = element.next();
      if (element.is_null()) {
        type.clear(place);
        acceptAbsent(type);
      } else {
        read(*type.element, element, const_cast<void*>(type.view(place).first));
      }
      place = offsetBy(place, type.size);
    }
  }

  void readMap(const JsonType& type, Value value, void* map) {
    const Value object = objectOf(value);
    for (size_t at = object.first(), end = object.last(); at < end;) {
      const std::string_view key = object.at(at).text();
      const Value member = object.at(at + 1);
      at = member.next();
      spend(1);
      read(*type.element, member, type.insert(map, parseDecimal(key)));
    }
  }

  void spend(size_t elements) {
    m_elements += elements;
    if (m_elements > kMaxElements) refuse("holds too many elements");
  }

  JsonStyle m_style;
  bool m_is_exact;
  JsonDialect m_dialect;
  size_t m_elements = 0;
  const JsonField* m_last_field = nullptr;
};

// Up to the brace that closes the first object.
std::string_view firstObject(std::string_view text) {
  int32_t depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      in_string = !in_string;
    } else if (in_string) {
      if (text[i] == '\\') ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return text.substr(0, i + 1);
    }
  }
  return text;
}

// The value lasts until this thread parses again. Unless `is_whole`, what follows the first
// object is left unread.
Value parseFirstValue(std::string_view text, bool is_whole) {
  if (text.empty()) refuse("Malformed JSON: the text is empty");
  thread_local simdjson::dom::parser parser(kMaxTextSize);
  simdjson::dom::element root;
  simdjson::error_code error = parser.parse(text.data(), text.size()).get(root);
  if (error && !is_whole) {
    const std::string_view first = firstObject(text);
    if (first.size() < text.size()) error = parser.parse(first.data(), first.size()).get(root);
  }
  if (error) refuse(fmt::format("Malformed JSON: {}", simdjson::error_message(error)));
  // The root is the tape's second word, after the word that spans the whole document.
  return {parser.doc.tape.get(), parser.doc.string_buf.get(), 1};
}

}  // namespace

namespace {

void readRoot(std::string_view text, const JsonType& type, void* record, JsonStyle style,
              bool is_exact, JsonDialect dialect) {
  const Value root = parseFirstValue(text, is_exact);
  Reader reader(style, is_exact, dialect);
  try {
    reader.readRecord(type, root, record);
  } catch (const JsonError& error) {
    refuse(fmt::format("Unexpected JSON: {} {}", reader.lastField(), error.what()));
  }
}

}  // namespace

void readJson(std::string_view text, const JsonType& type, void* record, JsonStyle style,
              JsonDialect dialect) {
  readRoot(text, type, record, style, false, dialect);
}

void readJsonExactly(std::string_view text, const JsonType& type, void* record, JsonStyle style) {
  readRoot(text, type, record, style, true, JsonDialect::Common);
}

static JsonValue copyOf(simdjson::dom::element value) {
  switch (value.type()) {
    case ValueType::BOOL: return {value.get_bool().value_unsafe()};
    case ValueType::INT64: return {value.get_int64().value_unsafe()};
    case ValueType::UINT64:
    case ValueType::DOUBLE: return {value.get_double().value_unsafe()};
    case ValueType::STRING: return {std::string(value.get_string().value_unsafe())};
    case ValueType::ARRAY: {
      JsonValue::List list;
      const simdjson::dom::array array = value.get_array().value_unsafe();
      for (const simdjson::dom::element element : array) list.push_back(copyOf(element));
      return {std::move(list)};
    }
    case ValueType::OBJECT: {
      JsonValue::Members members;
      const simdjson::dom::object object = value.get_object().value_unsafe();
      for (const auto [key, member] : object) members.emplace_back(key, copyOf(member));
      return {std::move(members)};
    }
    default: return {};
  }
}

JsonValue JsonValue::parse(std::string_view text) {
  simdjson::dom::parser parser(kMaxTextSize);
  simdjson::dom::element root;
  if (text.empty() || parser.parse(text.data(), text.size()).get(root))
    refuse("The text is no JSON");
  return copyOf(root);
}
