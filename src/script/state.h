// What the scripted questions leave for the conditions of later commands: the typed number and the answer's verdict.
#pragma once

#include "game/game.h"

namespace zelt {

namespace detail {
// The world is the natural home of these two; until it carries them they sit in message slot 0,
// which no text ever uses (messages are numbered from 1).
template <class W>
decltype(auto) TypedNumberIn(W& w) {
  if constexpr (requires { w.TypedNumber; }) {
    return (w.TypedNumber);
  } else {
    return (w.Messages[0].First);
  }
}
template <class W>
bool AnswerMatchedIn(const W& w) {
  if constexpr (requires { w.AnswerMatched; }) {
    return w.AnswerMatched;
  } else {
    return w.Messages[0].Lines != 0;
  }
}
template <class W>
void SetAnswerMatchedIn(W& w, bool v) {
  if constexpr (requires { w.AnswerMatched; }) {
    w.AnswerMatched = v;
  } else {
    w.Messages[0].Lines = v ? 1 : 0;
  }
}
}  // namespace detail

inline GameInt TypedNumber(const Game& g) { return detail::TypedNumberIn(g.world); }
inline void SetTypedNumber(Game& g, GameInt n) { detail::TypedNumberIn(g.world) = n; }
inline bool AnswerMatched(const Game& g) { return detail::AnswerMatchedIn(g.world); }
inline void SetAnswerMatched(Game& g, bool v) { detail::SetAnswerMatchedIn(g.world, v); }

}  // namespace zelt
