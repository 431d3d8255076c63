/*
 * Keeps one registry hive in memory as a KeyNode tree cached from its .reg file in the prefix, and
 * writes changes back to that file. Refresh compares the file's device, inode, size and
 * modification time with the cached identity and re-parses only when they differ; a missing file
 * yields a fresh hive. Read refreshes under the store's mutex and passes the tree to a callback.
 * Modify also creates the directory, takes an exclusive flock on a sibling .lock file and
 * refreshes, then runs the change. When the change reports something new, Modify rewrites the file
 * atomically and records the file's new identity. FindHiveStore hands out one process-wide store
 * per known hive.
 */
#include "platform/registry/hive_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <iostream>

#include "platform/base/files.h"
#include "platform/base/prefix.h"
#include "platform/registry/reg_file.h"

namespace platform::registry {
namespace {

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Holds an exclusive lock on the hive's lock file while alive.
class HiveLock {
 public:
  explicit HiveLock(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    // An interrupted flock is retried; any other error closes the descriptor, so held() reports
    // false, as it does when open fails. The call blocks until other holders release the lock.
    while (fd_.valid() && flock(fd_.get(), LOCK_EX) != 0) {
      if (errno != EINTR)
        fd_.Reset();
    }
  }
  bool held() const { return fd_.valid(); }

 private:
  UniqueFd fd_;  // closing the descriptor releases the lock
};

}  // namespace

std::string HiveStore::FilePath() const {
  // With a prefix directory of /p, HKEY_CURRENT_USER maps to /p/registry/HKEY_CURRENT_USER.reg.
  return PrefixDirectory() + "/registry/" + hive_ + ".reg";
}

KeyNode HiveStore::FreshHive() const {
  // A new machine's hives already have their software branch, as the original's do.
  KeyNode root(hive_);
  // Only these two hives start with a child; HKEY_CLASSES_ROOT starts empty.
  if (hive_ == "HKEY_CURRENT_USER")
    root.ChildOrCreate("Software", nullptr);
  if (hive_ == "HKEY_LOCAL_MACHINE")
    root.ChildOrCreate("SOFTWARE", nullptr);
  return root;
}

bool HiveStore::CachedIdentityMatches(const struct stat& info) const {
  // An empty identity_ (file absent) never matches, so a file that appears later is read.
  return tree_ && identity_ && identity_->device == info.st_dev &&
         identity_->inode == info.st_ino && identity_->size == info.st_size &&
         SameTime(identity_->modified, info.st_mtim);
}

Status HiveStore::Refresh(const std::string& path) {
  // A new path, such as after a prefix change, discards the whole cache.
  if (path != cached_path_) {
    tree_.reset();
    identity_.reset();
    pinned_.Reset();
    cached_path_ = path;
  }
  // The common case, an unchanged file, costs one stat.
  struct stat info {};
  // The file may be replaced between this stat and the open below, so the identity is checked
  // again on the opened descriptor.
  if (stat(path.c_str(), &info) == 0 && CachedIdentityMatches(info))
    return kSuccess;
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    // Any failure other than absence becomes kAccessDenied, and the cached tree is left alone.
    if (errno != ENOENT)
      return kAccessDenied;
    // A fresh hive already cached for a missing file is kept across calls; one is built only when
    // nothing is cached or the cached tree came from a file that has since vanished.
    if (!tree_ || identity_) {
      tree_ = FreshHive();
      identity_.reset();
      pinned_.Reset();
    }
    return kSuccess;
  }
  if (fstat(fd.get(), &info) != 0)
    return kAccessDenied;
  if (CachedIdentityMatches(info))
    return kSuccess;
  // The cache is cleared before parsing so that a failure below leaves no tree, and the next call
  // parses the file again.
  tree_.reset();
  identity_.reset();
  pinned_.Reset();
  const auto text = ReadToEnd(fd.get());
  if (!text)
    return kAccessDenied;
  const RegFileContent content = ParseRegFile(*text);
  std::string damage;
  // The operations are still applied after a parse error, but any damage makes the whole file
  // refused below.
  if (!content.ok()) {
    damage = "line " + std::to_string(content.error_line) + ": " + content.error;
  }
  KeyNode root(hive_);
  for (const RegOperation& operation : content.operations) {
    // A file that names another hive's keys counts as damage and replaces any parse message.
    if (operation.hive != hive_) {
      damage = "it holds keys of " + operation.hive;
      break;
    }
    ApplyOperation(root, operation);
  }
  if (!damage.empty()) {
    // Each distinct damage text is printed once; repeated reads of the same damaged file stay
    // quiet until it parses again.
    if (damage != damage_) {
      std::cerr << "registry: " << path << " is damaged (" << damage
                << "); it is left as it is, and the hive cannot be used until it is repaired\n";
      damage_ = damage;
    }
    return kBadDatabase;
  }
  damage_.clear();
  tree_ = std::move(root);
  identity_ = FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  pinned_ = std::move(fd);
  return kSuccess;
}

Status HiveStore::Read(const std::function<Status(const KeyNode&)>& reader) {
  std::lock_guard lock(mutex_);
  // tree_ is set on every success path of Refresh, so the dereference holds; on failure the reader
  // never runs.
  if (const Status status = Refresh(FilePath()); status != kSuccess)
    return status;
  return reader(*tree_);
}

Status HiveStore::Modify(const std::function<Status(KeyNode&, bool& changed)>& change) {
  std::lock_guard lock(mutex_);
  const std::string path = FilePath();
  std::error_code error;
  // A failure here surfaces as the lock file failing to open, which gives kWriteFault.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // The lock spans refresh, change and write, so another process's writer cannot commit between
  // this read and this write, and Refresh picks up its earlier commits.
  const HiveLock hive_lock(path + ".lock");
  if (!hive_lock.held())
    return kWriteFault;
  if (const Status status = Refresh(path); status != kSuccess)
    return status;
  bool changed = false;
  const Status status = change(*tree_, changed);
  // Nothing is written when the change fails or reports no change.
  if (status != kSuccess || !changed)
    return status;
  if (!WriteFileAtomically(path, FormatRegFile(hive_, *tree_))) {
    // The tree now holds a change that the file does not: forget it.
    cached_path_.clear();
    tree_.reset();
    return kWriteFault;
  }
  // Records the identity of the file just written so that the next Read does not parse it again;
  // if that fails, the cache is dropped and the file is reread.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (fd.valid() && fstat(fd.get(), &info) == 0) {
    identity_ = FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    pinned_ = std::move(fd);
  } else {
    cached_path_.clear();
    tree_.reset();
  }
  return kSuccess;
}

HiveStore* FindHiveStore(const std::string& hive) {
  // A function-local static is built once, with initialisation safe across threads, and the
  // returned pointers stay valid for the life of the process.
  static std::array<HiveStore, 3> stores{HiveStore("HKEY_CLASSES_ROOT"),
                                         HiveStore("HKEY_CURRENT_USER"),
                                         HiveStore("HKEY_LOCAL_MACHINE")};
  for (HiveStore& store : stores) {
    if (store.hive() == hive)
      return &store;
  }
  // Any other name, such as "HKEY_USERS", gets nullptr.
  return nullptr;
}

}  // namespace platform::registry
