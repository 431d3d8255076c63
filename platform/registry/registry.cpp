/*
 * Gives handle-based access to the hives. HandleTable maps each handle to its hive store, a path
 * of key names and the rights it was opened with. Calls re-resolve that path inside the store's
 * Read or Modify, so a key deleted while a handle is open makes later calls return kFileNotFound.
 * The three root handles are never stored in the table.
 */
#include "platform/registry/registry.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/registry/hive_store.h"

namespace platform::registry {
namespace {

struct OpenKeyRecord {
  HiveStore* store;
  std::vector<std::string> path;  // below the hive's root
  uint32_t access;
};

class HandleTable {
 public:
  // The record is returned by copy, so it stays usable even if another thread closes the handle.
  std::optional<OpenKeyRecord> Find(Hkey key) {
    switch (key) {
      case kClassesRoot:
        return OpenKeyRecord{FindHiveStore("HKEY_CLASSES_ROOT"), {}, kKeyAllAccess};
      case kCurrentUser:
        return OpenKeyRecord{FindHiveStore("HKEY_CURRENT_USER"), {}, kKeyAllAccess};
      case kLocalMachine:
        return OpenKeyRecord{FindHiveStore("HKEY_LOCAL_MACHINE"), {}, kKeyAllAccess};
      default:
        break;
    }
    std::lock_guard lock(mutex_);
    const auto found = open_.find(key);
    if (found == open_.end())
      return std::nullopt;
    return found->second;
  }

  Hkey Add(OpenKeyRecord record) {
    std::lock_guard lock(mutex_);
    const Hkey key = next_;
    // Handles count upward in steps of 4 from 0x1000, so a closed handle's number is not given to
    // the next open.
    next_ += 4;
    open_.emplace(key, std::move(record));
    return key;
  }

  bool Remove(Hkey key) {
    std::lock_guard lock(mutex_);
    return open_.erase(key) > 0;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<Hkey, OpenKeyRecord> open_;
  Hkey next_ = 0x1000;
};

HandleTable& Handles() {
  // A function-local static is built on first use, and C++ makes that construction thread-safe.
  static HandleTable table;
  return table;
}

std::vector<std::string> Below(const OpenKeyRecord& parent, std::string_view subkey) {
  std::vector<std::string> path = parent.path;
  // An empty subkey adds no names, so the result is the parent's own path.
  for (std::string& name : SplitKeyPath(subkey))
    path.push_back(std::move(name));
  return path;
}

Status KeyExists(HiveStore& store, const std::vector<std::string>& path) {
  return store.Read([&](const KeyNode& root) {
    return root.Descendant(path) != nullptr ? kSuccess : kFileNotFound;
  });
}

}  // namespace

Status OpenKey(Hkey parent, std::string_view subkey, uint32_t access, Hkey* result) {
  if (result == nullptr)
    return kInvalidParameter;
  *result = 0;
  const auto record = Handles().Find(parent);
  if (!record)
    return kInvalidHandle;
  std::vector<std::string> path = Below(*record, subkey);
  const Status status = record->store->Read([&](const KeyNode& root) {
    return root.Descendant(path) != nullptr ? kSuccess : kFileNotFound;
  });
  if (status == kSuccess)
    *result = Handles().Add({record->store, std::move(path), access});
  return status;
}

Status CreateKey(Hkey parent, std::string_view subkey, uint32_t access, Hkey* result,
                 bool* created) {
  if (result == nullptr)
    return kInvalidParameter;
  *result = 0;
  const auto record = Handles().Find(parent);
  if (!record)
    return kInvalidHandle;
  if (CarriesLineBreak(subkey))
    return kInvalidParameter;
  std::vector<std::string> path = Below(*record, subkey);
  bool made = false;
  // Most opens find the key already there; only a missing key takes the writer's path.
  Status status = KeyExists(*record->store, path);
  if (status == kFileNotFound) {
    // The create right is needed only when something must actually be made.
    if ((record->access & kKeyCreateSubKey) == 0)
      return kAccessDenied;
    status = record->store->Modify([&](KeyNode& root, bool& changed) {
      KeyNode* key = &root;
      for (const std::string& name : path) {
        bool made_here = false;
        key = &key->ChildOrCreate(name, &made_here);
        changed = changed || made_here;
      }
      // A missing key on the path means every key after it is missing too, so changed is true
      // exactly when the final key was made.
      made = changed;
      return kSuccess;
    });
  }
  if (status != kSuccess)
    return status;
  if (created != nullptr)
    *created = made;
  *result = Handles().Add({record->store, std::move(path), access});
  return kSuccess;
}

Status QueryValue(Hkey key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* size) {
  const auto record = Handles().Find(key);
  if (!record)
    return kInvalidHandle;
  if ((record->access & kKeyQueryValue) == 0)
    return kAccessDenied;
  if (data != nullptr && size == nullptr)
    return kInvalidParameter;
  return record->store->Read([&](const KeyNode& root) {
    const KeyNode* node = root.Descendant(record->path);
    const RegistryValue* value = node != nullptr ? node->Value(name) : nullptr;
    if (value == nullptr)
      return kFileNotFound;
    if (type != nullptr)
      *type = value->type;
    const auto needed = static_cast<uint32_t>(value->data.size());
    Status status = kSuccess;
    if (data != nullptr) {
      // When the buffer is too small nothing is copied; *size still receives the needed size.
      if (*size < needed) {
        status = kMoreData;
      } else if (needed > 0) {
        std::memcpy(data, value->data.data(), needed);
      }
    }
    if (size != nullptr)
      *size = needed;
    return status;
  });
}

Status SetValue(Hkey key, std::string_view name, uint32_t type, const uint8_t* data,
                uint32_t size) {
  const auto record = Handles().Find(key);
  if (!record)
    return kInvalidHandle;
  if ((record->access & kKeySetValue) == 0)
    return kAccessDenied;
  if ((data == nullptr && size > 0) || CarriesLineBreak(name))
    return kInvalidParameter;
  // With null data and size 0 this makes an empty value.
  std::vector<uint8_t> bytes(data, data + size);
  return record->store->Modify([&](KeyNode& root, bool& changed) {
    KeyNode* node = root.Descendant(record->path);
    if (node == nullptr)
      return kFileNotFound;  // deleted while open
    const RegistryValue* old = node->Value(name);
    // Writing identical data leaves changed false.
    if (old != nullptr && old->type == type && old->data == bytes)
      return kSuccess;
    node->SetValue(name, type, std::move(bytes));
    changed = true;
    return kSuccess;
  });
}

Status DeleteValue(Hkey key, std::string_view name) {
  const auto record = Handles().Find(key);
  if (!record)
    return kInvalidHandle;
  if ((record->access & kKeySetValue) == 0)
    return kAccessDenied;
  return record->store->Modify([&](KeyNode& root, bool& changed) {
    KeyNode* node = root.Descendant(record->path);
    changed = node != nullptr && node->RemoveValue(name);
    return changed ? kSuccess : kFileNotFound;
  });
}

Status DeleteKey(Hkey parent, std::string_view subkey) {
  const auto record = Handles().Find(parent);
  if (!record)
    return kInvalidHandle;
  const std::vector<std::string> path = Below(*record, subkey);
  // An empty subkey gives the parent's own path, so a key cannot delete itself through its own
  // handle.
  if (path.size() <= record->path.size())
    return kInvalidParameter;  // not below the parent
  return record->store->Modify([&](KeyNode& root, bool& changed) {
    const std::span<const std::string> whole(path);
    KeyNode* owner = root.Descendant(whole.first(whole.size() - 1));
    // Removing the child drops its whole subtree with it.
    changed = owner != nullptr && owner->RemoveChild(whole.back());
    return changed ? kSuccess : kFileNotFound;
  });
}

Status CloseKey(Hkey key) {
  // Root handles are never in the table, so closing one always succeeds.
  if (key == kClassesRoot || key == kCurrentUser || key == kLocalMachine)
    return kSuccess;
  return Handles().Remove(key) ? kSuccess : kInvalidHandle;
}

}  // namespace platform::registry
