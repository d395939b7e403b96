#pragma once

#include "net/api/json_type.h"

// The one mapper between JSON and records with FIELDS. A field is an integer, enumeration, bool,
// float, text or record, or a `std::vector`, `std::optional`, `Ptr` or integer-keyed `std::map` of
// those.

// A text is no JSON object or does not fit its record; or a record lacks a `Ptr` that it must send.
class JsonError : public Error {
 public:
  using Error::Error;
};

enum class JsonStyle {
  // The wire: empty lists are left out; nested records and BY_NAME fields must be present.
  Named,
  // The same, but a list that is no array counts as empty instead of failing.
  Loose,
  // `Named`, with "0", "1", ... for keys at every depth.
  Positional,
  // For what is kept on disk, and may be older than the record: any member may be absent.
  Stored,
};

// How a reply writes what is not plainly typed. `Common`: blanks may stand around an enumeration's
// name, and names joined by commas stand for the union of their bits; a number sent as a text is
// digits after an optional minus. `Gacha`: only a member's exact name or a number names a member;
// a number sent as a text may have blanks around it and a leading sign. Either takes a number that
// no member has.
enum class JsonDialect { Common, Gacha };

std::string writeJson(const JsonType& type, const void* record, JsonStyle style);
// Reads the first value of the text. Fields whose member is absent or null are left as they are.
void readJson(std::string_view text, const JsonType& type, void* record, JsonStyle style,
              JsonDialect dialect = JsonDialect::Common);
// The same for a server, which takes only what its record's types say: a number is a JSON
// integer, a flag also true or false, a text a JSON string; and nothing but the value is in the
// text.
void readJsonExactly(std::string_view text, const JsonType& type, void* record, JsonStyle style);

// Compact, on one line, and all ASCII.
template <Record T>
std::string toJson(const T& record, JsonStyle style = JsonStyle::Named) {
  return writeJson(kJsonType<T>, &record, style);
}

template <Record T>
T fromJson(std::string_view text, JsonStyle style = JsonStyle::Named) {
  T record;
  readJson(text, kJsonType<T>, &record, style);
  return record;
}

// The text as a JSON string, quotes included.
std::string quoteJson(std::string_view text);
