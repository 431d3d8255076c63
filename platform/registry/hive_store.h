// One hive persisted as a REGEDIT4 file in the prefix. Readers see the last committed file;
// writers take a file lock, re-read, change and replace the file atomically, so neither a crash
// nor a writer in another process loses a committed value.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/unique_fd.h"
#include "platform/registry/key_node.h"
#include "platform/registry/registry_types.h"

namespace platform::registry {

class HiveStore {
 public:
  // 'hive' is the full root name, "HKEY_CURRENT_USER".
  explicit HiveStore(std::string hive) : hive_(std::move(hive)) {}

  const std::string& hive() const { return hive_; }
  // The hive's file: "<prefix>/registry/<hive>.reg".
  std::string FilePath() const;

  // Runs 'reader' on the current tree; kBadDatabase when the file is damaged.
  Status Read(const std::function<Status(const KeyNode&)>& reader);

  // Runs 'change' on the current tree under the hive's lock and commits the result when it
  // succeeded and set 'changed'. kWriteFault when the file cannot be written.
  Status Modify(const std::function<Status(KeyNode&, bool& changed)>& change);

 private:
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
  };

  bool CachedIdentityMatches(const struct stat& info) const;
  // Brings tree_ up to the file on disk. Caller holds mutex_.
  Status Refresh(const std::string& path);
  KeyNode FreshHive() const;

  const std::string hive_;
  std::mutex mutex_;
  std::string cached_path_;
  std::optional<KeyNode> tree_;
  std::optional<FileIdentity> identity_;  // nothing: the file did not exist
  // The cached file stays open so that its inode cannot be reused by a newer file, which makes
  // the identity check exact.
  UniqueFd pinned_;
  std::string damage_;  // the last parse failure, reported once per damaged file
};

// The store of a hive by its full root name; nullptr for an unknown name.
HiveStore* FindHiveStore(const std::string& hive);

}  // namespace platform::registry
