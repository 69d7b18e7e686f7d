// The verb synonym lists of a game, with an index from a listed word to its verb.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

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
    auto it = index_.find(word);
    return it == index_.end() ? 0 : it->second;
  }

 private:
  // The word sits in the list with a space on each side.
  static bool Frames(std::string_view list, std::string_view word) {
    for (std::size_t p = list.find(word); p != std::string_view::npos; p = list.find(word, p + 1)) {
      if (p > 0 && list[p - 1] == ' ' && p + word.size() < list.size() && list[p + word.size()] == ' ') return true;
    }
    return false;
  }
  int Scan(std::string_view word) const {
    int found = 0;
    for (std::size_t v = 1; v < Count; ++v) {
      if (Frames(lists_[v], word)) found = static_cast<int>(v);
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
        if (end > start + 1) index_[std::string(list.substr(start + 1, end - start - 1))] = static_cast<int>(v);
        start = end;
      }
    }
    indexed_ = true;
  }

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::array<Line, Count> lists_;
  mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
  mutable bool indexed_ = false;
};

}  // namespace zelt
