#pragma once

#include "engine/core/fields.h"
#include "rules/result_cmd_enum.h"

// How a result command's record lies in its line of result text. A record lists its fields with
// `FIELDS`, in the order of their arguments: a number, a flag or an enumeration takes one argument,
// an array or a nested record as many as its elements. A record that names `kRequired` may end in
// arguments that older senders leave out; those keep their defaults.

namespace battle::cmd {

// The record of a command kind, and the kind of a record. `RESULT_COMMAND` declares both.
template <BATTLE5_RESULT_CMD Kind>
struct Layout;
template <class Record>
inline constexpr BATTLE5_RESULT_CMD kindOf = BATTLE5_RESULT_CMD::sizeof_BATTLE5_RESULT_CMD;

template <class Record>
concept CommandRecord = kindOf<Record>
!= BATTLE5_RESULT_CMD::sizeof_BATTLE5_RESULT_CMD;

#define RESULT_COMMAND(Kind)                                                   \
  struct Kind;                                                                 \
  template <>                                                                  \
  struct Layout<BATTLE5_RESULT_CMD::Kind> {                                    \
    using type = Kind;                                                         \
  };                                                                           \
  template <>                                                                  \
  inline constexpr BATTLE5_RESULT_CMD kindOf<Kind> = BATTLE5_RESULT_CMD::Kind; \
  struct Kind

namespace detail {

template <class T>
void read(T& field, std::span<const int64_t> args, size_t& at) {
  if constexpr (engine::IsStdArray<T>::value) {
    for (auto& element : field) read(element, args, at);
  } else if constexpr (Record<T>) {
    field.visitFields([&](auto&... fields) { (read(fields, args, at), ...); });
  } else {
    const int64_t value = at < args.size() ? args[at] : 0;
    ++at;
    if constexpr (std::is_same_v<T, bool>) {
      field = static_cast<int32_t>(value) != 0;  // the low 32 bits
    } else if constexpr (std::is_same_v<T, int64_t>) {
      field = value;
    } else if constexpr (std::is_enum_v<T>) {
      field = static_cast<T>(static_cast<int32_t>(value));
    } else {
      field = static_cast<T>(value);  // the low 32 bits
    }
  }
}

template <class T>
void write(const T& field, std::vector<int64_t>& args) {
  if constexpr (engine::IsStdArray<T>::value) {
    for (const auto& element : field) write(element, args);
  } else if constexpr (Record<T>) {
    field.visitFields([&](const auto&... fields) { (write(fields, args), ...); });
  } else if constexpr (std::is_enum_v<T>) {
    args.push_back(static_cast<int32_t>(field));
  } else {
    args.push_back(static_cast<int64_t>(field));
  }
}

template <class R>
concept NamesRequired = requires {
  { R::kRequired } -> std::convertible_to<size_t>;
};

}  // namespace detail

// How many arguments the record's kind has, and how many a command must carry at least.
template <CommandRecord R>
size_t arity() {
  static const size_t count = engine::flatWidth(R{});
  return count;
}
template <CommandRecord R>
size_t required() {
  if constexpr (detail::NamesRequired<R>) {
    return R::kRequired;
  } else {
    return arity<R>();
  }
}

// The record in these arguments; positions past their end keep the record's defaults.
template <CommandRecord R>
R read(std::span<const int64_t> args) {
  R record{};
  size_t at = 0;
  detail::read(record, args, at);
  return record;
}

template <CommandRecord R>
std::vector<int64_t> arguments(const R& record) {
  std::vector<int64_t> args;
  args.reserve(arity<R>());
  detail::write(record, args);
  return args;
}

// A line of result text: the kind's number, then each argument.
template <CommandRecord R>
std::string encode(const R& record) {
  std::string line = std::to_string(static_cast<int32_t>(kindOf<R>));
  for (const int64_t arg : arguments(record)) {
    line += ',';
    line += std::to_string(arg);
  }
  return line;
}

}  // namespace battle::cmd
