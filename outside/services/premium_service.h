// The premium imagery service stand-in: the five SOAP 1.1 operations of the premium service
// over real HTTP on loopback, with payloads sealed by the encryption library, accounts with
// credits in an SQLite store under its data directory, JPEG images with extents and capture
// dates, a record of every request and switchable faults. Tests run it in their own process;
// the premium-service program runs it alone.
//
//   POST /wsaerolithpiws/PremiumImageryService.asmx  (any path ending in .asmx is served)
//
// Requests in absolute form ("POST http://host/path") are served too, so the service can
// stand in for a proxy that records what reaches it.
#pragma once

#include <memory>
#include <string>

#include "outside/services/premium_faults.h"
#include "outside/services/request_log.h"

namespace services {

// Credits per pixel: an image of width x height costs width * height / 552500 credits.
inline constexpr double kPixelsPerCredit = 552500.0;
// The largest image delivered, in pixels per side and in all.
inline constexpr int kMaxPremiumImageSide = 4000;
inline constexpr long kMaxPremiumImagePixels = 4'000'000;
// The resolution the service offers everywhere, in metres per pixel, unless pinned.
inline constexpr double kBestPremiumResolution = 0.15;

class PremiumService {
 public:
  // Keeps its store in <data_directory>/premium.sqlite.
  explicit PremiumService(std::string data_directory);
  ~PremiumService();  // stops the service
  PremiumService(const PremiumService&) = delete;
  PremiumService& operator=(const PremiumService&) = delete;

  // Opens the store and starts listening on the address and port (0 picks a free one). False
  // when the store cannot be opened or the port cannot be bound.
  bool Start(const std::string& address = "127.0.0.1", int port = 0);
  int port() const;
  void Stop();

  // Creates an account or sets its credits; false when the store fails (or is not open).
  bool SetCredits(const std::string& account, double credits);
  // The account's credits; -1 for an unknown account.
  double Credits(const std::string& account) const;

  // Applies faults; refusing connections closes the listening socket, and clearing it listens
  // again on the same port.
  void SetFaults(const PremiumFaults& faults);

  const RequestLog& requests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace services
