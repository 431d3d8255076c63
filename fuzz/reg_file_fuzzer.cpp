// Feeds arbitrary text to the REGEDIT4 reader: it must parse whole or fail with nothing, and
// what it parsed, written out again, must read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/registry/reg_file.h"

namespace {

using platform::registry::KeyNode;

std::map<std::string, KeyNode> Apply(const platform::registry::RegFileContent& content) {
  std::map<std::string, KeyNode> hives;
  for (const auto& operation : content.operations) {
    auto& root = hives.try_emplace(operation.hive, KeyNode(operation.hive)).first->second;
    ApplyOperation(root, operation);
  }
  return hives;
}

// A hive that the text leaves empty is still a hive, written as the header alone.
std::string Written(const std::map<std::string, KeyNode>& hives, const std::string& hive) {
  const auto found = hives.find(hive);
  return platform::registry::FormatRegFile(hive,
                                           found != hives.end() ? found->second : KeyNode(hive));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto content = platform::registry::ParseRegFile(text);
  if (!content.ok() && !content.operations.empty())
    std::abort();  // a failure leaves nothing half-parsed
  if (!content.ok())
    return 0;
  const auto hives = Apply(content);
  for (const auto& [hive, root] : hives) {
    const std::string once = platform::registry::FormatRegFile(hive, root);
    const auto again = platform::registry::ParseRegFile(once);
    if (!again.ok())
      std::abort();
    if (Written(Apply(again), hive) != once)
      std::abort();
  }
  return 0;
}
