/*
 * Joins the non-empty parts in order: street "1 Main St" with postal code "98101" and the rest
 * empty gives "1 Main St, 98101".
 */
#include "routewell/geocoding/address_line.h"

namespace routewell {

std::string AddressLine(const AddressFields& address) {
  std::string line;
  for (const std::string* part :
       {&address.street, &address.city, &address.state, &address.postal_code}) {
    if (part->empty())
      continue;
    if (!line.empty())
      line += ", ";
    line += *part;
  }
  return line;
}

}  // namespace routewell
