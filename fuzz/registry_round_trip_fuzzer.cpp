// Runs a sequence of registry writes that the input spells (keys made and deleted, values set
// and deleted, names of any bytes) on a hive file in a scratch prefix, mirrors the writes that
// succeeded on a tree in memory, and then reads the hive file afresh: it must parse and hold
// exactly that tree.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "platform/registry/key_node.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"

namespace {

namespace reg = platform::registry;

// Names both the hive that the writes go to and the hive file, under the prefix's registry
// directory, that is read back.
constexpr char kHive[] = "HKEY_CURRENT_USER";
// Case 1 picks one of these known types half the time and an arbitrary 32-bit type otherwise.
constexpr uint32_t kTypes[] = {reg::kNone,  reg::kString,      reg::kExpandString, reg::kBinary,
                               reg::kDword, reg::kMultiString, reg::kQword};

// Keeps each handle with its path from the hive root, so that the matching node in the model can
// be found.
struct OpenKey {
  reg::Hkey handle;
  std::vector<std::string> path;
};

std::string HiveFileText() {
  // A missing hive file counts as a failure, because the CreateKey at the start of each input has
  // already written to this hive.
  FILE* file =
      std::fopen((platform::PrefixDirectory() + "/registry/" + kHive + ".reg").c_str(), "rb");
  if (file == nullptr)
    std::abort();
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}

// The hive as a new process would read it.
reg::KeyNode FreshRead() {
  const auto content = reg::ParseRegFile(HiveFileText());
  if (!content.ok())
    std::abort();  // the writer made a file that it cannot read back
  reg::KeyNode root(kHive);
  for (const auto& operation : content.operations)
    ApplyOperation(root, operation);
  return root;
}

std::vector<std::string> Below(const OpenKey& key, const std::string& subkey) {
  std::vector<std::string> path = key.path;
  // The subkey may span several levels. For example, "a\b" below Software\Fuzz gives Software,
  // Fuzz, a, b.
  for (std::string& name : reg::SplitKeyPath(subkey))
    path.push_back(std::move(name));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Runs once, before any input. It points PLATFORM_PREFIX at a fresh scratch directory, so the
  // hive file lives there, and removes that directory at exit.
  static char scratch[] = "/dev/shm/registry-fuzz-XXXXXX";
  if (mkdtemp(scratch) == nullptr)
    std::abort();
  platform::SetEnvironmentValue("PLATFORM_PREFIX", scratch);
  std::atexit([] { std::filesystem::remove_all(scratch); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Removes what earlier inputs left, so every run starts from the same tree under Software\Fuzz.
  reg::DeleteKey(reg::kCurrentUser, "Software\\Fuzz");
  std::vector<OpenKey> keys(1, OpenKey{0, {"Software", "Fuzz"}});
  if (reg::CreateKey(reg::kCurrentUser, "Software\\Fuzz", reg::kKeyAllAccess, &keys[0].handle) !=
      reg::kSuccess) {
    std::abort();
  }
  // The model starts from what the file already holds, so anything else in the hive appears on
  // both sides of the final comparison.
  reg::KeyNode model = FreshRead();
  for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
    // Any key opened so far can be chosen, including one already deleted. A write through such a
    // key changes the model only when it reports success and its path is still in the model.
    const OpenKey key = keys[input.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
    const std::string name = input.ConsumeRandomLengthString(64);
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        reg::Hkey made = 0;
        if (reg::CreateKey(key.handle, name, reg::kKeyAllAccess, &made) == reg::kSuccess) {
          reg::KeyNode* node = &model;
          for (const std::string& part : Below(key, name))
            node = &node->ChildOrCreate(part, nullptr);
          keys.push_back({made, Below(key, name)});
        }
        break;
      }
      case 1: {
        const uint32_t type = input.ConsumeBool() ? input.PickValueInArray(kTypes)
                                                  : input.ConsumeIntegral<uint32_t>();
        const std::vector<uint8_t> bytes =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 96));
        if (reg::SetValue(key.handle, name, type, bytes.data(),
                          static_cast<uint32_t>(bytes.size())) == reg::kSuccess) {
          if (reg::KeyNode* node = model.Descendant(key.path))
            node->SetValue(name, type, bytes);
        }
        break;
      }
      case 2:
        if (reg::DeleteValue(key.handle, name) == reg::kSuccess) {
          if (reg::KeyNode* node = model.Descendant(key.path))
            node->RemoveValue(name);
        }
        break;
      default: {
        // The path is taken before the delete. Its last part is the child to remove, and the parts
        // before it name the owning node.
        const std::vector<std::string> path = Below(key, name);
        if (reg::DeleteKey(key.handle, name) == reg::kSuccess) {
          const std::span<const std::string> whole(path);
          if (reg::KeyNode* owner = model.Descendant(whole.first(whole.size() - 1)))
            owner->RemoveChild(whole.back());
        }
        break;
      }
    }
  }
  // Every handle is closed before the file is read back, including handles to deleted keys.
  for (const OpenKey& key : keys)
    reg::CloseKey(key.handle);
  // Compares the formatted text of both trees rather than the trees themselves.
  if (reg::FormatRegFile(kHive, FreshRead()) != reg::FormatRegFile(kHive, model))
    std::abort();
  return 0;
}
