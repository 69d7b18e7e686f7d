// Talking to and asking creatures: the polite answers when the game scripts no conversation.
#include "creatures/talk.h"

#include <string>

#include "creatures/creature_words.h"
#include "parser/parser.h"

namespace zelt {

using creatures::Lower;

namespace {

enum class Talk { Tell, Ask };

// Both verbs share the same checks, in this order. First, "all" in either word is refused. Next, a
// NounNumber with no creature record gets the "silly" answer. Then a creature of Gender 0 stays
// silent. Only after that do Tell and Ask part ways.
void Converse(Game& g, Talk kind) {
  Sentence& s = g.sentence;
  // Resolved only for the effect on Ambiguous; the parser's NounNumber decides.
  ResolveNoun(g, s.NounWord);
  ResolveNoun(g, s.ObjectWord);
  // The lower-cased words are used twice: in the "all" test and in every reply, so the player sees
  // the words as typed but in lower case.
  const std::string noun = Lower(s.NounWord), subject = Lower(s.ObjectWord);
  if (subject == "all" || noun == "all") {
    g.out.WriteLine("You can only talk with one person at a time about one subject at a time!");
    return;
  }
  // The creature comes from s.NounNumber, not from either ResolveNoun result. A number that names
  // no creature gives null, and that is taken to mean an object rather than a person.
  const CreatureRecord* c = g.world.Creature(s.NounNumber);
  if (c == nullptr) {
    if (kind == Talk::Tell) {
      g.out.WriteLine("Talking with the " + noun + " is kind of silly, since the ");
      g.out.WriteLine(noun + " can't talk back!");
    } else {
      g.out.WriteLine("Asking the " + noun + " questions is kind of silly, since the ");
      g.out.WriteLine(noun + " can't answer back!");
    }
    return;
  }
  // A Gender of 0 means the creature gets no conversation from either verb, with or without a
  // subject.
  if (c->Gender == 0) {
    g.out.WriteLine("The " + noun + " just listens to you, but remains strangely silent.");
    return;
  }
  if (kind == Talk::Tell) {
    if (subject.empty()) {
      g.out.WriteLine("You spend a few minutes in pleasant conversation with the " + noun + ".");
    } else {
      g.out.WriteLine("You spend a few minutes in pleasant conversation with the " + noun);
      g.out.WriteLine("chatting about the " + subject + ".");
    }
    g.out.WriteLine("However, you don't learn anything that you didn't already know.");
    return;
  }
  // Tell works without a subject, but Ask needs one (e.g. ASK GUARD ABOUT KEY). A bare ASK GUARD
  // stops here.
  if (subject.empty()) {
    g.out.WriteLine("You must ask the " + noun + " ABOUT something!");
    return;
  }
  g.out.WriteLine("The " + noun + " tells you all about the " + subject + ", but the " + noun);
  g.out.WriteLine("isn't exactly a fountain of knowledge and you don't learn");
  g.out.WriteLine("anything that you didn't already know.");
}

}  // namespace

void TellCreature(Game& g) { Converse(g, Talk::Tell); }
void AskCreature(Game& g) { Converse(g, Talk::Ask); }

}  // namespace zelt
