// The questions of the scripted commands: yes or no, a number in a range, and the game's own questions.
#include "script/ask.h"

#include <algorithm>
#include <string>

#include "console/line_editor.h"
#include "console/strings.h"

namespace zelt {
namespace {

Line ReadReply(Game& g) { return ReadLine(g.out, g.options.echoUpperCase, false); }

// Every run of spaces made one space, and one space added at each end.
std::string Framed(std::string_view answer) {
  std::string out = " ";
  for (char c : answer) {
    if (c == ' ' && out.back() == ' ' && out.size() > 1) continue;
    out += c;
  }
  out += ' ';
  return out;
}

}  // namespace

char AskYesOrNo(Game& g) {
  g.out.Write("Please answer Yes or No: ");
  const Line reply = ReadReply(g);
  return reply.empty() ? '\0' : UpperChar(reply[0]);
}

void AskNumber(Game& g, GameInt low, GameInt high) {
  // Bounds written the wrong way round would accept no reply at all; they are taken in order.
  if (low > high) std::swap(low, high);
  std::string question = "What number";
  question += low == high ? " ? " : " (from " + std::to_string(low) + " to " + std::to_string(high) + ") ? ";
  for (;;) {
    g.out.Write(question);
    const GameInt n = FirstNumber(ReadReply(g));
    if (low == high || (n >= low && n <= high)) {
      g.world.TypedNumber = n;
      return;
    }
  }
}

void AskQuestion(Game& g, int q) {
  g.world.AnswerMatched = false;
  World& w = g.world;
  // Entry 0 is never loaded: question numbers start at 1.
  if (q < 1 || q > kQuestionCount) return;
  const Line& question = w.Questions[static_cast<std::size_t>(q)];
  if (question == "NONE") return;
  const std::string expected = Framed(w.Answers[static_cast<std::size_t>(q)]);
  std::string_view shown = question.view();
  shown.remove_prefix(std::min(shown.find_first_not_of(' '), shown.size()));
  g.out.Write(shown);
  Line reply = " ";
  reply += ReadReply(g);
  reply += ' ';
  const std::string_view r = reply.view();
  const bool matched = (expected.size() <= r.size() && r.find(expected) != std::string_view::npos) ||
                       (r.size() <= expected.size() && expected.find(r) != std::string::npos);
  g.world.AnswerMatched = matched;
}

}  // namespace zelt
