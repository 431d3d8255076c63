/*
 * Keeps credits per account and a purchase row per credential in one SQLite connection shared by
 * every thread. Open builds the file path, opens the connection, switches to WAL and creates both
 * tables; each public method then takes mutex_ before touching the connection. Purchase runs its
 * duplicate check, balance check, debit and record inside one IMMEDIATE transaction and ends every
 * path in either COMMIT or ROLLBACK. ReadCredits takes no lock, so only callers already holding
 * mutex_ may use it.
 */
#include "outside/services/premium_store.h"

#include <sqlite3.h>

namespace services {
namespace {

// Lets Statement finalize its statement on every return path, including the early exits in
// Purchase.
struct StatementFree {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

// sqlite3_prepare_v2 leaves the statement null on failure, so callers test the returned Statement
// rather than a result code.
Statement Prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at bind time, so the string_view need not outlive
  // the statement.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Because credential is the purchases key, a second insert for the same credential fails instead
// of recording a second debit.
constexpr char kSchema[] =
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, credits REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS purchases (credential TEXT PRIMARY KEY, account TEXT NOT NULL,"
    " price REAL NOT NULL);";
// Several service threads may write at once; each waits for the others this long.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

std::unique_ptr<PremiumStore> PremiumStore::Open(const std::string& data_directory) {
  std::string path = data_directory;
  // "data" becomes "data/premium.sqlite", "data/" is kept as it is, and an empty directory gives
  // "premium.sqlite" relative to the working directory.
  if (!path.empty() && path.back() != '/')
    path += '/';
  path += kPremiumStoreFile;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(path.c_str(), &database,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed.
    sqlite3_close(database);
    return nullptr;
  }
  std::unique_ptr<PremiumStore> store(new PremiumStore(database));
  sqlite3_busy_timeout(database, kBusyTimeoutMs);
  if (!store->Execute("PRAGMA journal_mode=WAL;") || !store->Execute(kSchema))
    return nullptr;
  return store;
}

PremiumStore::~PremiumStore() {
  sqlite3_close(database_);
}

bool PremiumStore::Execute(const char* sql) {
  return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PremiumStore::SetCredits(std::string_view account, double credits) {
  const std::lock_guard lock(mutex_);
  const Statement statement = Prepare(database_,
                                      "INSERT INTO accounts (id, credits) VALUES (?1, ?2) "
                                      "ON CONFLICT(id) DO UPDATE SET credits = excluded.credits;");
  if (!statement)
    return false;
  BindText(statement.get(), 1, account);
  sqlite3_bind_double(statement.get(), 2, credits);
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

std::optional<double> PremiumStore::Credits(std::string_view account) {
  const std::lock_guard lock(mutex_);
  return ReadCredits(account);
}

std::optional<double> PremiumStore::ReadCredits(std::string_view account) {
  const Statement statement = Prepare(database_, "SELECT credits FROM accounts WHERE id = ?1;");
  if (!statement)
    return std::nullopt;
  BindText(statement.get(), 1, account);
  if (sqlite3_step(statement.get()) != SQLITE_ROW)
    return std::nullopt;
  return sqlite3_column_double(statement.get(), 0);
}

PurchaseOutcome PremiumStore::Purchase(std::string_view account, std::string_view credential,
                                       double price) {
  const std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at once, so the check and the debit see the same state.
  if (!Execute("BEGIN IMMEDIATE;"))
    return PurchaseOutcome::kFailed;
  // Every early exit from Purchase goes through this, so no failed or refused purchase leaves its
  // transaction open.
  const auto finish = [this](PurchaseOutcome outcome) {
    Execute("ROLLBACK;");
    return outcome;
  };
  {
    // The credential is looked up first, so a repeated purchase reports kAlreadyPaid even if the
    // account has since run short or been removed.
    const Statement paid = Prepare(database_, "SELECT 1 FROM purchases WHERE credential = ?1;");
    if (!paid)
      return finish(PurchaseOutcome::kFailed);
    BindText(paid.get(), 1, credential);
    if (sqlite3_step(paid.get()) == SQLITE_ROW)
      return finish(PurchaseOutcome::kAlreadyPaid);
  }
  const auto credits = ReadCredits(account);
  if (!credits)
    return finish(PurchaseOutcome::kUnknownAccount);
  // A balance equal to the price is enough: 10 credits and a price of 10 leave 0.
  if (*credits < price)
    return finish(PurchaseOutcome::kNotEnoughCredits);
  const Statement debit =
      Prepare(database_, "UPDATE accounts SET credits = credits - ?2 WHERE id = ?1;");
  const Statement record =
      Prepare(database_, "INSERT INTO purchases (credential, account, price) VALUES (?1, ?2, ?3);");
  if (!debit || !record)
    return finish(PurchaseOutcome::kFailed);
  BindText(debit.get(), 1, account);
  sqlite3_bind_double(debit.get(), 2, price);
  BindText(record.get(), 1, credential);
  BindText(record.get(), 2, account);
  sqlite3_bind_double(record.get(), 3, price);
  if (sqlite3_step(debit.get()) != SQLITE_DONE || sqlite3_step(record.get()) != SQLITE_DONE)
    return finish(PurchaseOutcome::kFailed);
  // A failed COMMIT leaves the transaction open, and the rollback here ends it.
  if (!Execute("COMMIT;")) {
    Execute("ROLLBACK;");
    return PurchaseOutcome::kFailed;
  }
  return PurchaseOutcome::kDebited;
}

}  // namespace services
