// Talking to and asking creatures and things.
#include <gtest/gtest.h>

#include "creatures/talk.h"
#include "unit/combat_world.h"

namespace zelt::test {
namespace {

// Each row runs in a fresh world whose troll starts with two anger turns, so the checks after the
// call show that neither telling nor asking attacks the troll or changes its anger.
TEST(Talk, Answers) {
  struct Case {
    const char* verb;
    const char* noun;
    // An empty object leaves both the preposition and the object blank, which is how ASK GUARD
    // with no subject reaches the "ABOUT something" reply.
    const char* object;
    const char* reply;
  } cases[] = {
      {"TELL", "ALL", "", "You can only talk with one person at a time about one subject at a time!"},
      {"ASK", "GUARD", "ALL", "You can only talk with one person at a time about one subject at a time!"},
      {"TELL", "LAMP", "",
       "Talking with the lamp is kind of silly, since the \n"
       "lamp can't talk back!"},
      {"ASK", "LAMP", "GOLD",
       "Asking the lamp questions is kind of silly, since the \n"
       "lamp can't answer back!"},
      {"TELL", "DOG", "BONE", "The dog just listens to you, but remains strangely silent."},
      {"ASK", "DOG", "BONE", "The dog just listens to you, but remains strangely silent."},
      {"TELL", "GUARD", "",
       "You spend a few minutes in pleasant conversation with the guard.\n"
       "However, you don't learn anything that you didn't already know."},
      {"TELL", "GUARD", "GOLD",
       "You spend a few minutes in pleasant conversation with the guard\n"
       "chatting about the gold.\n"
       "However, you don't learn anything that you didn't already know."},
      {"ASK", "GUARD", "", "You must ask the guard ABOUT something!"},
      {"ASK", "TROLL", "GOLD",
       "The troll tells you all about the gold, but the troll\n"
       "isn't exactly a fountain of knowledge and you don't learn\n"
       "anything that you didn't already know."},
  };
  for (const auto& c : cases) {
    CombatWorld cw;
    cw.Creature(cw.troll).AngerTurns = 2;
    // Only a non-empty object adds ABOUT, so TELL rows with a subject read as TELL GUARD ABOUT
    // GOLD.
    cw.Sentence(c.verb, c.noun, c.object[0] ? "ABOUT" : "", c.object);
    (std::string_view(c.verb) == "TELL" ? TellCreature : AskCreature)(cw.tg.game);
    // The reply gains one trailing newline, and the streamed words name the failing row.
    EXPECT_EQ(cw.tg.Output(), std::string(c.reply) + "\n") << c.verb << " " << c.noun << " " << c.object;
    EXPECT_EQ(cw.Creature(cw.troll).TimesAttacked, 0);
    EXPECT_EQ(cw.Creature(cw.troll).AngerTurns, 2);
  }
}

// The world sets the troll to gender 2 and the guard to 1; gender 9 matches neither, yet the dog
// still gets the person wording ("tells you all about") rather than the silent-listener line it
// gets by default. Only the first 40 characters are compared, so no pronoun is pinned.
TEST(Talk, AGenderOutsideTheTablesIsAPerson) {
  CombatWorld cw;
  cw.Creature(cw.dog).Gender = 9;
  cw.Sentence("ASK", "DOG", "ABOUT", "BONE");
  AskCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output().substr(0, 40), "The dog tells you all about the bone, bu");
}

}  // namespace
}  // namespace zelt::test
