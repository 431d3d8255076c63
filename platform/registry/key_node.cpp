/*
 * Holds one registry key as a node that owns its subkeys and values, matching names through
 * FoldName while each node keeps the spelling it was first given. Children sit in a map keyed by
 * folded name, which sets their sorted order. Values sit in a vector in first-set order, and
 * value_index_ maps each folded name to its place there, so the two must always change together.
 */
#include "platform/registry/key_node.h"

#include <algorithm>

namespace platform::registry {

std::string FoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    // The last component has no backslash after it, so find returns npos; clamping to size ends it
    // there, and start = size + 1 ends the loop.
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end > start)
      parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Children are owned through unique_ptr, so each is copied recursively rather than shared.
KeyNode::KeyNode(const KeyNode& other)
    : name_(other.name_), values_(other.values_), value_index_(other.value_index_) {
  for (const auto& [folded, child] : other.children_) {
    children_.emplace(folded, std::make_unique<KeyNode>(*child));
  }
}

KeyNode& KeyNode::operator=(const KeyNode& other) {
  if (this != &other) {
    KeyNode copy(other);
    name_ = std::move(copy.name_);
    children_ = std::move(copy.children_);
    values_ = std::move(copy.values_);
    value_index_ = std::move(copy.value_index_);
  }
  return *this;
}

KeyNode* KeyNode::Child(std::string_view name) {
  const auto found = children_.find(FoldName(name));
  return found == children_.end() ? nullptr : found->second.get();
}

const KeyNode* KeyNode::Child(std::string_view name) const {
  return const_cast<KeyNode*>(this)->Child(name);
}

KeyNode& KeyNode::ChildOrCreate(std::string_view name, bool* created) {
  // The slot is inserted with a null pointer and filled only when new, so an existing child keeps
  // its first spelling whatever case the caller uses.
  auto [place, inserted] = children_.try_emplace(FoldName(name));
  if (inserted)
    place->second = std::make_unique<KeyNode>(std::string(name));
  if (created != nullptr)
    *created = inserted;
  return *place->second;
}

bool KeyNode::RemoveChild(std::string_view name) {
  return children_.erase(FoldName(name)) > 0;
}

std::vector<const KeyNode*> KeyNode::Children() const {
  std::vector<const KeyNode*> children;
  children.reserve(children_.size());
  for (const auto& entry : children_)
    children.push_back(entry.second.get());
  return children;
}

KeyNode* KeyNode::Descendant(std::span<const std::string> path) {
  KeyNode* node = this;
  for (const std::string& name : path) {
    node = node->Child(name);
    if (node == nullptr)
      return nullptr;
  }
  return node;
}

const KeyNode* KeyNode::Descendant(std::span<const std::string> path) const {
  return const_cast<KeyNode*>(this)->Descendant(path);
}

const RegistryValue* KeyNode::Value(std::string_view name) const {
  const auto found = value_index_.find(FoldName(name));
  return found == value_index_.end() ? nullptr : &values_[found->second];
}

void KeyNode::SetValue(std::string_view name, uint32_t type, std::vector<uint8_t> data) {
  // A new value's index is the current size, which is its position once pushed; an existing value
  // keeps its spelling and position.
  const auto [place, inserted] = value_index_.try_emplace(FoldName(name), values_.size());
  if (inserted) {
    values_.push_back(RegistryValue{std::string(name), type, std::move(data)});
  } else {
    values_[place->second].type = type;
    values_[place->second].data = std::move(data);
  }
}

bool KeyNode::RemoveValue(std::string_view name) {
  const auto found = value_index_.find(FoldName(name));
  if (found == value_index_.end())
    return false;
  const size_t position = found->second;
  // Later values shift down one place, so their stored positions drop by one: with a, b, c at 0,
  // 1, 2, removing b moves c to 1.
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
  value_index_.erase(found);
  for (auto& entry : value_index_) {
    if (entry.second > position)
      --entry.second;
  }
  return true;
}

}  // namespace platform::registry
