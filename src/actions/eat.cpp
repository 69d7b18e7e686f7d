// Eating and drinking, and the poison that kills at the end of the turn.
#include "actions/eat.h"

#include "actions/dispatch.h"
#include "actions/thing_words.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {
namespace {

// flag points at the NounRecord member a verb requires, Edible or Drinkable, so one path serves
// both verbs; eating only picks the wording.
struct Meal {
  bool eating;
  bool NounRecord::*flag;
  std::string_view nothing;
};
constexpr Meal kEat{true, &NounRecord::Edible, "There's nothing here to eat!"};
constexpr Meal kDrink{false, &NounRecord::Drinkable, "There's nothing here to drink!"};

// Only a movable thing leaves play: the count for its place drops by one and its Location becomes
// 0. A fixed thing is swallowed in words but stays put. Poison only sets PlayerDead; the death
// messages are printed here at once.
void Consume(Game& g, const Word& word, int n) {
  World& w = g.world;
  g.out.WriteLine(Cat({"The ", word, " slides down your throat, and your stomach quickly is full."}));
  NounRecord& noun = *w.Noun(n);
  if (noun.Movable) {
    // Gone from play; positions stay as they were.
    AdjustThingCount(w, noun.Location, -1);
    noun.Location = 0;
  }
  if (noun.Poisonous) {
    g.out.WriteLine("After only a moment, you begin to sense a bitter taste,");
    g.out.WriteLine("and your vision blurs. In only seconds, you slip to your");
    g.out.WriteLine("knees and your throat closes. You gasp unsuccessfully");
    g.out.WriteLine("for air.");
    w.PlayerDead = true;
  }
}

void ConsumeOne(Game& g, const Meal& meal, std::string_view typed, int n) {
  const World& w = g.world;
  const Word word = Lowered(typed);
  const bool eating = meal.eating;
  const NounRecord* noun = w.Noun(n);
  // Absence is refused before the flag is tested. A noun number without a record is refused as not
  // edible or drinkable.
  if (!IsAtHand(w, n)) {
    g.out.WriteLine(eating ? Cat({"The ", word, " ", IsAre(w, n), " not here to eat!"})
                           : Cat({"The ", word, " is not here to drink."}));
  } else if (noun != nullptr && noun->*meal.flag) {
    Consume(g, word, n);
  } else {
    g.out.WriteLine(eating ? Cat({"Eat the ", word, "?  You must be kidding!"})
                           : Cat({"You must be joking about drinking the ", word, "!"}));
  }
}

// The ALL form acts on each noun it selected, so that nouns sharing a name are each consumed.
void ConsumeNamed(Game& g, const Meal& meal) {
  const Sentence& s = g.sentence;
  // With ALL, each qualifying noun at hand is consumed under its own name. The "nothing here"
  // reply comes only when none qualifies.
  if (s.NounWord != "ALL") return ConsumeOne(g, meal, s.NounWord, ResolveNoun(g, s.NounWord));
  bool any = false;
  for (int n = kFirstNoun; n <= g.world.LastNoun(); ++n) {
    const NounRecord& noun = *g.world.Noun(n);
    if (!IsAtHand(g.world, n) || !(noun.*meal.flag)) continue;
    any = true;
    ConsumeOne(g, meal, noun.Name, n);
  }
  if (!any) g.out.WriteLine(meal.nothing);
}

}  // namespace

void EatThing(Game& g) { ConsumeNamed(g, kEat); }
void DrinkThing(Game& g) { ConsumeNamed(g, kDrink); }

}  // namespace zelt
