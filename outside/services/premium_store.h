// The premium service's accounts and purchases in an SQLite database under its data directory:
// credits per account, and every purchase under its credential, so that a purchase sent again
// (the client tries the next endpoint after a lost answer) is delivered again but debited once.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace services {

inline constexpr char kPremiumStoreFile[] = "premium.sqlite";

enum class PurchaseOutcome {
  kDebited,      // the price was taken from the account
  kAlreadyPaid,  // this credential was paid before; nothing taken
  kUnknownAccount,
  kNotEnoughCredits,
  kFailed,  // the database could not be read or written
};

class PremiumStore {
 public:
  // Opens (creating when missing) <data_directory>/premium.sqlite; nothing when it cannot.
  static std::unique_ptr<PremiumStore> Open(const std::string& data_directory);
  ~PremiumStore();
  PremiumStore(const PremiumStore&) = delete;
  PremiumStore& operator=(const PremiumStore&) = delete;

  // Creates the account or sets its credits; false when the database fails.
  bool SetCredits(std::string_view account, double credits);
  // The account's credits, or nothing for an unknown account.
  std::optional<double> Credits(std::string_view account);
  // Takes `price` from the account for the purchase named by `credential`, in one transaction.
  PurchaseOutcome Purchase(std::string_view account, std::string_view credential, double price);

 private:
  explicit PremiumStore(sqlite3* database) : database_(database) {}
  bool Execute(const char* sql);
  std::optional<double> ReadCredits(std::string_view account);

  // One connection serves every thread; a transaction must not interleave with another's.
  std::mutex mutex_;
  sqlite3* database_;
};

}  // namespace services
