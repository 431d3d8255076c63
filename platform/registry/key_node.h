// The in-memory tree of one registry hive: keys with case-insensitive names, each holding
// named values of any registry type as raw bytes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

struct RegistryValue {
  std::string name;  // "" is the key's default value
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

class KeyNode {
 public:
  explicit KeyNode(std::string name) : name_(std::move(name)) {}
  KeyNode(const KeyNode& other);
  KeyNode& operator=(const KeyNode& other);

  const std::string& name() const { return name_; }

  KeyNode* Child(std::string_view name);
  const KeyNode* Child(std::string_view name) const;
  // The child of that name, made when missing; 'created' says which happened.
  KeyNode& ChildOrCreate(std::string_view name, bool* created);
  bool RemoveChild(std::string_view name);
  // Children in case-insensitive name order.
  std::vector<const KeyNode*> Children() const;

  // The key at a path of names below this one, or nullptr.
  KeyNode* Descendant(std::span<const std::string> path);
  const KeyNode* Descendant(std::span<const std::string> path) const;

  const RegistryValue* Value(std::string_view name) const;
  // Values in the order they were first set.
  const std::vector<RegistryValue>& Values() const { return values_; }
  void SetValue(std::string_view name, uint32_t type, std::vector<uint8_t> data);
  bool RemoveValue(std::string_view name);

 private:
  std::string name_;
  std::map<std::string, std::unique_ptr<KeyNode>> children_;  // keyed by folded name
  std::vector<RegistryValue> values_;
  std::map<std::string, size_t> value_index_;  // folded name to position in values_
};

// Registry names compare without regard to ASCII case.
std::string FoldName(std::string_view name);

// Splits a key path at backslashes; empty components (doubled or trailing separators) vanish.
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace platform::registry
