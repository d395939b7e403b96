#pragma once

#include "net/api/json.h"

struct sqlite3;

namespace sandbox {

// All that lasts: accounts, the devices that may use them, and their state. An account's state is
// any number of records with FIELDS, each kept as JSON under the name of its type, so a feature
// declares a record of its own and may add fields to it at any time.
class Store {
 public:
  // An empty path keeps it in memory.
  explicit Store(const std::string& path);
  ~Store();

  // Everything below is called inside `work`. When that throws, nothing has changed.
  void transact(const std::function<void()>& work);

  // The state kept under no account: the server's own.
  static constexpr int32_t kServerWide = 0;

  int32_t createAccount();
  std::vector<int32_t> accounts();
  std::optional<int32_t> accountOfDevice(std::string_view uuid);
  void linkDevice(std::string_view uuid, int32_t userid);
  int32_t deviceCount(int32_t userid);

  // Blank until it is first changed. The reference lasts for the transaction, which saves it.
  template <Record T>
  T& state(int32_t userid) {
    const auto make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    return *static_cast<T*>(load(userid, shortTypeName(typeid(T)), kJsonType<T>, make));
  }

 private:
  struct Loaded {
    const JsonType* type;
    std::shared_ptr<void> record;
    std::string stored_json;
  };
  using Argument = std::variant<int32_t, std::string_view>;

  void* load(int32_t userid, const std::string& name, const JsonType& type,
             std::shared_ptr<void> (*make)());
  void saveChanges();
  // The first column of each row.
  std::vector<std::string> run(std::string_view sql,
                               std::initializer_list<Argument> arguments = {});

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
  std::map<std::pair<int32_t, std::string>, Loaded> m_loaded;
};

// What is kept in place of a device id or a share code.
std::string digestOf(std::string_view secret);

}  // namespace sandbox
