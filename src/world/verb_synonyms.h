// The verb synonym lists of a game, with an index from a listed word to its verb.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/strings.h"
#include "world/text.h"

namespace zelt {

// Each list holds words framed by spaces (" GRAB SNATCH "); a word counts only with a space on
// each side. The lists are set, never edited in place, so the index cannot go stale.
template <std::size_t Count>
class VerbSynonymTable {
 public:
  void Set(std::size_t verb, std::string_view words) {
    lists_[verb] = words;
    indexed_ = false;
  }
  const Line& operator[](std::size_t verb) const { return lists_[verb]; }
  auto begin() const { return lists_.begin(); }
  auto end() const { return lists_.end(); }
  static constexpr std::size_t size() { return Count; }

  // The highest verb whose list holds the word, 0 when none does. Verb 0's list is kept for the
  // file's sake but names no verb.
  int HighestListing(std::string_view word) const {
    if (word.empty()) return 0;
    if (word.find(' ') != std::string_view::npos) return Scan(word);  // no single listed word
    if (!indexed_) Index();
    auto it = std::lower_bound(index_.begin(), index_.end(), word,
                               [](const auto& entry, std::string_view w) { return entry.first < w; });
    return it != index_.end() && it->first == word ? it->second : 0;
  }

 private:
  int Scan(std::string_view word) const {
    int found = 0;
    for (std::size_t v = 1; v < Count; ++v) {
      if (InSpacedList(lists_[v], word)) found = static_cast<int>(v);
    }
    return found;
  }
  void Index() const {
    index_.clear();
    for (std::size_t v = 1; v < Count; ++v) {
      std::string_view list = lists_[v];
      // A word framed by spaces: everything between two spaces but the list's first and last piece.
      std::size_t start = list.find(' ');
      while (start != std::string_view::npos) {
        std::size_t end = list.find(' ', start + 1);
        if (end == std::string_view::npos) break;
        if (end > start + 1) index_.emplace_back(list.substr(start + 1, end - start - 1), static_cast<int>(v));
        start = end;
      }
    }
    // By word, and for each word only its highest verb.
    std::stable_sort(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto last = std::unique(index_.rbegin(), index_.rend(), [](const auto& a, const auto& b) { return a.first == b.first; });
    index_.erase(index_.begin(), last.base());
    indexed_ = true;
  }

  std::array<Line, Count> lists_;
  mutable std::vector<std::pair<std::string, int>> index_;  // sorted by word
  mutable bool indexed_ = false;
};

}  // namespace zelt
