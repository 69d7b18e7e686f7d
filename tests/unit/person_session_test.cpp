// What only a person at a keyboard is offered: the hint at the player's commands, the pointers after
// UNDO, OOPS and RESTART, and another go at the end; a script sees exactly the game's text.
#include <gtest/gtest.h>

#include "control/program.h"
#include "support/fixture.h"

namespace zelt::test {
namespace {

const std::string kHint = "(Type /help for undo, history and the player's other commands.)\n";
const std::string kOffer = "/undo takes back the last move, /restart plays again; Return leaves ";

struct Played {
  std::string shown;
  int exit = -1;
  std::size_t unread = 0;  // keys left unread
};

Played Play(const std::string& input, bool person) {
  static const std::string game = PackFixtureFile("tests/fixtures/small.json");
  TestGame tg;
  if (person) tg.PersonPlays();
  tg.game.options.game = game;
  tg.keys.input = "\n" + input;  // the first Return ends the introduction's pause
  Played p;
  p.exit = RunProgram(tg.game);
  p.shown = tg.Output();
  p.unread = tg.keys.input.size() - tg.keys.pos;
  return p;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PersonSession, TheFirstPromptIsPrecededByTheHintForAPersonOnly) {
  Played person = Play("QUIT\nY\n\n", true);
  EXPECT_EQ(Count(person.shown, kHint + "\nWhat Now? "), 1u) << person.shown;
  EXPECT_EQ(Count(person.shown, "/help"), 1u);
  Played script = Play("QUIT\nY\n", false);
  EXPECT_EQ(script.shown.find("/help"), std::string::npos) << script.shown;
  EXPECT_NE(script.shown.find("A brass lamp. \n\nWhat Now? "), std::string::npos) << script.shown;
}

TEST(PersonSession, UndoOopsAndRestartTheGameDoesNotKnowPointToThePlayersCommand) {
  const struct {
    std::string typed, reply, pointer;
  } cases[] = {
      {"UNDO", "I don't understand UNDO as a verb.\n", "(To take back a move, type /undo.)\n"},
      {"oops", "I don't understand OOPS as a verb.\n", "(To take back a move, type /undo.)\n"},
      {"RESTART", "I don't understand RESTART as a verb.\n", "(To play again from the beginning, type /restart.)\n"},
  };
  for (const auto& c : cases) {
    Played person = Play(c.typed + "\nQUIT\nY\n\n", true);
    EXPECT_NE(person.shown.find(c.reply + c.pointer), std::string::npos) << person.shown;
    Played script = Play(c.typed + "\nQUIT\nY\n", false);
    EXPECT_NE(script.shown.find(c.reply + "\nWhat Now? "), std::string::npos) << script.shown;
    EXPECT_EQ(script.shown.find(c.pointer), std::string::npos);
  }
  // A word the game knows, or another failure, gets no pointer.
  Played known = Play("GET UNDO\nQUIT\nY\n\n", true);
  EXPECT_EQ(known.shown.find("(To take back"), std::string::npos) << known.shown;
}

TEST(PersonSession, TheEndOffersUndoAndRestartAndReturnLeaves) {
  // /undo takes the QUIT back: play goes on where it was, a player's command included.
  Played undo = Play("NORTH\nQUIT\nY\n/undo\n/history\nSOUTH\nQUIT\nY\n\n", true);
  EXPECT_EQ(undo.exit, kExitPlayed);
  EXPECT_EQ(Count(undo.shown, kOffer), 2u) << undo.shown;
  EXPECT_NE(undo.shown.find("Undone: QUIT\n\nA cold kitchen"), std::string::npos) << undo.shown;
  EXPECT_NE(undo.shown.find("You have seen 2 locations (out of 4), in 3 turns."), std::string::npos) << undo.shown;
  EXPECT_EQ(undo.unread, 0u);

  // /restart plays again from the start, asking nothing more.
  Played restart = Play("NORTH\nQUIT\nY\n/restart\n/status\nQUIT\nY\n\n", true);
  EXPECT_EQ(Count(restart.shown, kOffer), 2u) << restart.shown;
  EXPECT_NE(restart.shown.find("You have seen 1 locations (out of 4), in 1 turns."), std::string::npos) << restart.shown;
  EXPECT_EQ(restart.shown.find("(y/n)? /RESTART"), std::string::npos);

  // Anything else is answered and asked again; the end of input leaves as Return does.
  Played other = Play("QUIT\nY\nLOOK\n", true);
  EXPECT_EQ(other.exit, kExitPlayed);
  EXPECT_NE(other.shown.find(kOffer + "LOOK\n\nThe game is over: /undo, /restart, or Return to leave.\n\n" + kOffer),
            std::string::npos)
      << other.shown;
}

TEST(PersonSession, AScriptEndsAtTheSummaryAsItAlwaysDid) {
  Played script = Play("QUIT\nY\n/undo\nLOOK\n", false);
  EXPECT_EQ(script.exit, kExitPlayed);
  const std::string end = "(This game was saved 0 times and restored 0 times.)\n";
  ASSERT_GE(script.shown.size(), end.size());
  EXPECT_EQ(script.shown.substr(script.shown.size() - end.size()), end) << script.shown;
  EXPECT_EQ(script.unread, std::string("/undo\nLOOK\n").size());
}

}  // namespace
}  // namespace zelt::test
