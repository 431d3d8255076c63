// Feeds arbitrary bytes, cut into the four files of a MapInfo table, to the table reader of the
// tools: a table or a reason, never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "tools/overview_map/mapinfo_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  mapinfo::TableFiles files;
  files.tab = input.ConsumeRandomLengthString(1024);
  files.dat = input.ConsumeRandomLengthString(16384);
  files.id = input.ConsumeRandomLengthString(1024);
  files.map = input.ConsumeRemainingBytesAsString();
  const auto result = mapinfo::ParseTable(files);
  if (result.table.has_value() == !result.error.empty())
    std::abort();
  return 0;
}
