/*
 * Finds the node a path names in a tree of any node type, reached only through the access object
 * given. The opening characters choose the search: "./" and "../" walk from the starting node, "="
 * looks through the whole tree for a name, and anything else starts at a root. A path that leads
 * nowhere gives null.
 */
#pragma once
// How a reference path in a scene names an object, written once for the blueprints
// (checked before loading) and for the live objects (set while building).
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

// Node access: name(n), parent(n), childCount(n), child(n, i) -> Node*; roots -> vector of Node*.
template <class Node, class Access>
const Node* ResolveObjectPath(std::string_view path, const Node* from, const std::vector<const Node*>& roots, const Access& a) {
  // A name wins over a position, and the first of several equal names is taken. Only when no child
  // is called "2" does "2" mean the third child.
  auto childNamed = [&](const Node* n, std::string_view part) -> const Node* {
    const size_t count = a.childCount(n);
    for (size_t i = 0; i < count; ++i)
      if (a.name(a.child(n, i)) == part) return a.child(n, i);
    int index = -1;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
    // The whole part must be digits: "2a" is not read as 2.
    if (ec == std::errc() && ptr == part.data() + part.size() && index >= 0 && index < static_cast<int>(count))
      return a.child(n, index);
    return nullptr;
  };
  auto walk = [&](const Node* n, std::string_view rest) -> const Node* {
    while (n && !rest.empty()) {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      // Empty parts are skipped like ".", so "A//B" and "A/B/" work as "A/B".
      if (part == "." || part.empty()) continue;
      // Going above a root gives a null parent, which ends the loop and the search.
      n = part == ".." ? a.parent(n) : childNamed(n, part);
    }
    return n;
  };
  if (path.empty()) return nullptr;
  if (path == "." ) return from;
  if (path.starts_with("./") || path.starts_with("../")) return walk(from, path);
  if (path.starts_with("=")) {
    std::string_view name = path.substr(1);
    // Roots and children are pushed in reverse so that they are popped in order: each node, then
    // its children, then its next sibling. The first match in that order wins.
    std::vector<const Node*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
      const Node* n = stack.back();
      stack.pop_back();
      if (a.name(n) == name) return n;
      for (size_t i = a.childCount(n); i > 0; --i) stack.push_back(a.child(n, i - 1));
    }
    return nullptr;
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // Only the first root with this name is tried, even when the rest of the path fails under it.
  // Roots have no lookup by position.
  for (const Node* r : roots)
    if (a.name(r) == first) return slash == std::string_view::npos ? r : walk(r, path.substr(slash + 1));
  return nullptr;
}

inline bool IsPersistentPath(std::string_view path) { return path.starts_with("DontDestroyOnLoad/"); }
