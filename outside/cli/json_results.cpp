/*
 * Prints the document indented by two spaces, replacing invalid UTF-8 instead of throwing.
 */
#include "outside/cli/json_results.h"

namespace cli {

void JsonResults::Print(std::ostream& out) const {
  out << document_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace cli
