/*
 * Connects REGEDIT4 files to the hive stores. ImportRegFile reads and parses the whole file, then
 * changes each hive through its store's Modify, one hive after another. ExportRegKey reads one key
 * through Read and formats it. StatusMessage turns a store's failure status into text for a
 * person.
 */
#include "platform/registry/reg_import.h"

#include <fstream>
#include <sstream>

#include "platform/base/paths.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/reg_file.h"

namespace platform::registry {
namespace {

std::string StatusMessage(const HiveStore& store, Status status) {
  if (status == kBadDatabase)
    return store.FilePath() + " is damaged; nothing was changed in it";
  return "cannot write " + store.FilePath() + " (error " + std::to_string(status) + ")";
}

}  // namespace

RegFileResult ImportRegFile(std::string_view path) {
  const auto native = ToNativePath(path);
  // When the path cannot be converted, opening "" fails, so both cases give the same "cannot open"
  // result.
  std::ifstream file(native.value_or(""), std::ios::binary);
  if (!native || !file)
    return {false, "cannot open " + std::string(path)};
  std::ostringstream text;
  text << file.rdbuf();
  const RegFileContent content = ParseRegFile(text.str());
  if (!content.ok()) {
    return {false, std::string(path) + ", line " + std::to_string(content.error_line) + ": " +
                       content.error + "; nothing was imported"};
  }
  // Hives are changed in this fixed order; when one fails, the call returns before changing the
  // hives after it.
  for (const char* hive : {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"}) {
    HiveStore& store = *FindHiveStore(hive);
    const Status status = store.Modify([&](KeyNode& root, bool& changed) {
      for (const RegOperation& operation : content.operations) {
        if (operation.hive != hive)
          continue;
        ApplyOperation(root, operation);
        // Any operation for this hive marks it changed, even one that has no effect.
        changed = true;
      }
      return kSuccess;
    });
    if (status != kSuccess)
      return {false, StatusMessage(store, status)};
  }
  return {true, {}};
}

RegFileResult ExportRegKey(std::string_view key_name, std::string* text) {
  std::vector<std::string> path = SplitKeyPath(key_name);
  const auto hive = path.empty() ? std::nullopt : CanonicalHiveName(path.front());
  if (!hive)
    return {false, "unknown registry root in " + std::string(key_name)};
  path.erase(path.begin());
  HiveStore& store = *FindHiveStore(*hive);
  std::string full_name = *hive;
  const Status status = store.Read([&](const KeyNode& root) {
    const KeyNode* key = root.Descendant(path);
    if (key == nullptr)
      return kFileNotFound;
    // Spell the path as the keys spell themselves, not as the caller typed it.
    const KeyNode* step = &root;
    // Descendant already found every name on this path, so Child cannot return null here.
    for (const std::string& name : path) {
      step = step->Child(name);
      full_name += "\\" + step->name();
    }
    *text = FormatRegFile(full_name, *key);
    return kSuccess;
  });
  if (status == kFileNotFound)
    return {false, std::string(key_name) + " does not exist"};
  if (status != kSuccess)
    return {false, StatusMessage(store, status)};
  return {true, {}};
}

}  // namespace platform::registry
