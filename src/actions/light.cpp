// Lighting and putting out light sources.
#include "actions/light.h"

#include "actions/dispatch.h"
#include "actions/thing_words.h"
#include "parser/parser.h"

namespace zelt {

// Upper-cases the typed word to resolve the noun, then lower-cases it for the reply. Anything that
// is not a light source is refused and keeps its state. Otherwise the reply depends on the old
// IsOn and on the verb: LIGHT on a lit lamp gives " already lit!", while TURN LAMP ON gives "
// already on!".
void SwitchLight(Game& g, std::string_view typed, bool on) {
  Word upper = typed;
  TrimUpper(upper);
  const GameInt n = ResolveNoun(g, upper);
  const Word word = Lowered(upper);
  NounRecord* noun = g.world.Noun(n);
  if (noun == nullptr || !noun->LightSource) {
    g.out.WriteLine(Cat({"Sorry, I don't know how to do that with the ", word}));
    return;
  }
  // LIGHT and EXTINGUISH speak of lit and extinguished; TURN of on and off.
  const bool ownVerb = g.sentence.VerbWord == (on ? "LIGHT" : "EXTINGUISH");
  std::string_view ending;
  if (on) {
    ending = noun->IsOn ? (ownVerb ? " already lit!" : " already on!") : (ownVerb ? " now lit!" : " now on!");
  } else {
    ending = noun->IsOn ? (ownVerb ? " now extinguished!" : " now off!") : (ownVerb ? " not even lit!" : " not even on!");
  }
  // This is set only after the ending is chosen, because the ending reads the state from before
  // the switch.
  noun->IsOn = on;
  g.out.WriteLine(Cat({"The ", word, " ", IsAre(g.world, n), ending}));
}

void LightThing(Game& g) { SwitchLight(g, g.sentence.NounWord, true); }
void ExtinguishThing(Game& g) { SwitchLight(g, g.sentence.NounWord, false); }

}  // namespace zelt
