/*
 * Keeps accounts, device links and JSON records in one SQLite database. `transact` wraps the
 * caller's work: `load` hands out one live record per account and name, the work changes it in
 * place, and `saveChanges` writes back those whose JSON has changed, just before the commit.
 * Statements go through `run`, which turns a failed one into an exception, and an exception is
 * what makes `transact` roll back.
 */
#include "sandbox/server/store.h"

#include <sqlite3.h>

#include "engine/io/digest.h"

namespace sandbox {
namespace {

// Run in this order at every opening, so each statement must also succeed on a database that
// already has its tables.
constexpr std::string_view kSchema[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = NORMAL",
    "CREATE TABLE IF NOT EXISTS accounts (userid INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS devices (digest TEXT PRIMARY KEY, userid INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS state (userid INTEGER, name TEXT, json TEXT NOT NULL,"
    " PRIMARY KEY (userid, name))",
};
constexpr int kBusyMilliseconds = 5000;

}  // namespace

std::string digestOf(std::string_view secret) { return toHex(sha1Of(secret)); }

Store::Store(const std::string& path) : m_database(nullptr, &sqlite3_close) {
  sqlite3* database = nullptr;
  const int result = sqlite3_open(path.empty() ? ":memory:" : path.c_str(), &database);
  // SQLite can hand back a handle even when opening fails, and it must still be closed, so it is
  // owned before the result is checked.
  m_database.reset(database);
  if (result != SQLITE_OK) fail("Cannot open {}: {}", path, sqlite3_errstr(result));
  sqlite3_busy_timeout(database, kBusyMilliseconds);
  for (const std::string_view statement : kSchema) run(statement);
}

Store::~Store() = default;

std::vector<std::string> Store::run(std::string_view sql,
                                    std::initializer_list<Argument> arguments) {
  sqlite3_stmt* statement = nullptr;
  // A statement that cannot be prepared leaves `result` at its error, which skips the binding and
  // stepping and is reported below.
  int result = sqlite3_prepare_v2(m_database.get(), sql.data(), sql.size(), &statement, nullptr);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, &sqlite3_finalize);

  std::vector<std::string> rows;
  if (result == SQLITE_OK) {
    int index = 0;
    for (const Argument& argument : arguments) {
      if (const auto* text = std::get_if<std::string_view>(&argument)) {
        // SQLITE_STATIC makes no copy, so the text must outlive the statement. A temporary such as
        // `digestOf(uuid)` in the caller's argument list does: it lives until the call has
        // returned.
        sqlite3_bind_text(statement, ++index, text->data(), text->size(), SQLITE_STATIC);
      } else {
        sqlite3_bind_int(statement, ++index, std::get<int32_t>(argument));
      }
    }
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      rows.emplace_back(text ? text : "");
    }
  }
  if (result != SQLITE_DONE) fail("Database error: {}", sqlite3_errmsg(m_database.get()));
  return rows;
}

void Store::transact(const std::function<void()>& work) {
  // Takes the write lock at once, so that work which reads first cannot fail later on turning into
  // a writer.
  run("BEGIN IMMEDIATE");
  try {
    work();
    saveChanges();
    run("COMMIT");
  } catch (...) {
    // These records may hold changes that are being undone; the next transaction must read them
    // afresh.
    m_loaded.clear();
    // SQLite ends the transaction by itself after some errors. A ROLLBACK would then fail, and its
    // exception would replace the real one.
    if (!sqlite3_get_autocommit(m_database.get())) run("ROLLBACK");
    throw;
  }
}

int32_t Store::createAccount() {
  // AUTOINCREMENT counts from 1, so no account gets the id 0 of `kServerWide`.
  return std::stoi(run("INSERT INTO accounts DEFAULT VALUES RETURNING userid").at(0));
}

std::vector<int32_t> Store::accounts() {
  std::vector<int32_t> userids;
  for (const std::string& row : run("SELECT userid FROM accounts ORDER BY userid")) {
    userids.push_back(std::stoi(row));
  }
  return userids;
}

std::optional<int32_t> Store::accountOfDevice(std::string_view uuid) {
  const auto rows = run("SELECT userid FROM devices WHERE digest = ?", {digestOf(uuid)});
  return rows.empty() ? std::nullopt : std::optional(std::stoi(rows[0]));
}

void Store::linkDevice(std::string_view uuid, int32_t userid) {
  // The digest is the primary key, so linking a known device again moves it to the new account.
  run("REPLACE INTO devices VALUES (?, ?)", {digestOf(uuid), userid});
}

int32_t Store::deviceCount(int32_t userid) {
  return std::stoi(run("SELECT count(*) FROM devices WHERE userid = ?", {userid}).at(0));
}

void* Store::load(int32_t userid, const std::string& name, const JsonType& type,
                  std::shared_ptr<void> (*make)()) {
  if (const auto found = m_loaded.find({userid, name}); found != m_loaded.end()) {
    // `state` casts the record to its own type unchecked; this comparison keeps that cast right
    // when two types share a short name.
    if (found->second.type != &type) fail("Two kinds of state are named {}", name);
    return found->second.record.get();
  }
  const std::shared_ptr<void> record = make();
  const auto rows = run("SELECT json FROM state WHERE userid = ? AND name = ?", {userid, name});
  if (!rows.empty()) readJson(rows[0], type, record.get(), JsonStyle::Stored);
  // A blank record is remembered by its own JSON, so merely reading it adds no row.
  m_loaded[{userid, name}] = {
      &type, record, rows.empty() ? writeJson(type, record.get(), JsonStyle::Stored) : rows[0]};
  return record.get();
}

void Store::saveChanges() {
  // The map is emptied first, but the records live until the loop ends. References from `state`
  // are dead after that.
  for (const auto& [key, loaded] : std::exchange(m_loaded, {})) {
    const std::string json = writeJson(*loaded.type, loaded.record.get(), JsonStyle::Stored);
    if (json == loaded.stored_json) continue;
    run("REPLACE INTO state VALUES (?, ?, ?)", {key.first, key.second, json});
  }
}

}  // namespace sandbox
