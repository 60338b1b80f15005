// What an import or export left out, counted by kind in the order the kinds were first met, and
// the lines ("kind: n") the user is told them in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class Kind>
void count_kind_(std::vector<std::pair<Kind, int64_t>>& counts, std::string_view kind) {
  for (auto& [k, n] : counts)
    if (k == kind) return void(++n);
  counts.emplace_back(Kind(kind), 1);
}

// A line for each kind, named by name(kind).
template <class Kind, class Name>
std::string kind_counts_text_(const std::vector<std::pair<Kind, int64_t>>& counts, Name&& name) {
  std::string text;
  for (const auto& [kind, count] : counts)
    text.append(text.empty() ? "" : "\r\n").append(name(kind)).append(": ").append(std::to_string(count));
  return text;
}
