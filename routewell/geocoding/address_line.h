// The one-line form of an address that the match dialog shows, for the caller's address and for
// each of the engine's candidates.
#pragma once

#include <string>

namespace routewell {

struct AddressFields {
  std::string street;
  std::string city;
  std::string state;  // or province
  std::string postal_code;
};

// Street, city, state and postal code joined with ", ", leaving out the empty ones with their
// separators; empty when all are.
std::string AddressLine(const AddressFields& address);

}  // namespace routewell
