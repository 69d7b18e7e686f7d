// Text substitution in game lines: values of variables and counters, and words of the sentence.
#include "script/substitute.h"
#include "unit/script_world.h"

namespace zelt::test {
namespace {

// Sets values that the cases below read back: variables 3, 7 and 25, counters 12 and 0, and every
// word of the sentence.
struct SubstituteWorld : ScriptWorld {
  SubstituteWorld() {
    World& w = world();
    w.Variables[3] = 12;
    w.Variables[7] = -3;
    w.Variables[25] = 25;
    w.Counters[12] = 40;
    w.Counters[0] = 9;
    Sentence& s = game().sentence;
    s.TypedVerb = "pick up";
    s.VerbWord = "GET";
    s.NounWord = "LAMP";
    s.PrepWord = "WITH";
    s.ObjectWord = "";
    s.AddresseeName = "Guard";
    // The game's substitution hook is set to the function under test.
    game().substitute = SubstituteLine;
  }
  // Runs SubstituteLine on a copy of the text and returns the result, so the cases do not affect
  // each other.
  std::string Substituted(std::string_view text) {
    Line line = text;
    SubstituteLine(game(), line);
    return line.str();
  }
};

TEST(ScriptSubstitute, ValuesOfVariablesAndCounters) {
  SubstituteWorld sw;
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"You have #VAR3# coins.", "You have 12 coins."},
      {"#VAR7#", "-3"},
      {"#CTR12# and #CTR0#", "40 and 9"},
      {"#VAR3##VAR3# #VAR25#", "1212 25"},
      {"#VAR03#", "12"},
      // Numbers outside the table show 0.
      {"#VAR99# #VAR-1# #CTR26#", "0 0 0"},
      // Markers not followed by a number and a closing "#" stay as written; later ones still count.
      {"#VARx# #VAR #VAR5 #VAR123# #VAR3#", "#VARx# #VAR #VAR5 #VAR123# 12"},
      {"#VAR## ends #VAR", "#VAR## ends #VAR"},
      {"#CTR", "#CTR"},
  };
  // #VAR03# accepts a leading zero. #VAR123# stays as written, and so do markers without digits or
  // without the closing "#".
  for (const Case& c : cases) EXPECT_EQ(sw.Substituted(c.line), c.shown) << c.line;
}

// Lowercase, Capitalised and upper-case markers give the word in that form. Any marker whose first
// letter is small, like $prepOSITION$, gives lowercase. $verb$ shows the typed verb, "pick up",
// not the VerbWord. An unknown noun gives an empty adjective, and $FOO$ or a lone $ stays.
TEST(ScriptSubstitute, WordsOfTheSentenceInTheCaseTheyAreWritten) {
  SubstituteWorld sw;
  int brass = AddNoun(sw.world(), "KEY", kPlayer);
  sw.world().Noun(brass)->Adjective = "BRASS";
  struct Case {
    const char* noun;
    const char* line;
    const char* shown;
  } cases[] = {
      {"LAMP", "You $verb$ the $noun$.", "You pick up the lamp."},
      {"LAMP", "The $Noun$ glows.", "The Lamp glows."},
      {"LAMP", "$NOUN$!", "LAMP!"},
      {"LAMP", "$NOUN$ and $noun$ and $Noun$", "LAMP and lamp and Lamp"},
      {"LAMP", "Price: $5. Take the $noun$.", "Price: $5. Take the $noun$."},
      {"LAMP", "$name$, $NAME$ $Preposition$ $prepOSITION$", "guard, GUARD With with"},
      {"LAMP", "Put it on the $object$.", "Put it on the ."},
      {"LAMP", "$adjective$ $noun$", "no_adj lamp"},
      {"LAMP", "$ADJECTIVE$ $NOUN$", "NO_ADJ LAMP"},
      {"KEY", "the $adjective$ $noun$", "the brass key"},
      {"STONE", "[$Adjective$]", "[]"},
      {"LAMP", "$FOO$ $noun$", "$FOO$ $noun$"},
      {"LAMP", "Cost: $", "Cost: $"},
      {"LAMP", "$NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$ $NOUN$",
       "LAMP LAMP LAMP LAMP LAMP LAMP LAMP LAMP LAMP LAMP LAMP"},
  };
  // The case with eleven repeats of $NOUN$ shows that one word replaces every copy of itself.
  for (const Case& c : cases) {
    sw.game().sentence.NounWord = c.noun;
    EXPECT_EQ(sw.Substituted(c.line), c.shown) << c.line;
  }
}

// The ten-word limit is on different marker texts, and unknown ones like $a$ use it up too. In the
// last line $nOUN$ and $nAME$ count as the ninth and tenth, so $vERB$ stays.
TEST(ScriptSubstitute, OnlyTenWordsAreLookedAt) {
  SubstituteWorld sw;
  sw.game().sentence.ObjectWord = "BOX";
  // Ten different words, then an eleventh that is never reached.
  EXPECT_EQ(sw.Substituted("$verb$$noun$$Noun$$NOUN$$object$$Object$$OBJECT$$name$$Name$$NAME$$verb$"),
            "pick uplampLampLAMPboxBoxBOXguardGuardGUARDpick up");
  EXPECT_EQ(sw.Substituted("$a$ $b$ $c$ $d$ $e$ $f$ $g$ $h$ $i$ $j$ $noun$"), "$a$ $b$ $c$ $d$ $e$ $f$ $g$ $h$ $i$ $j$ $noun$");
  EXPECT_EQ(sw.Substituted("$noun$$Noun$$name$$Name$$verb$$Verb$$object$$Object$$nOUN$$nAME$$vERB$"),
            "lampLampguardGuardpick upPick upboxBoxlampguard$vERB$");
}

// Inserted text is not searched again. "$NOUN$" comes in as "$noun$" and stays, and "#VAR3#" comes
// in as "#var3#" and is not read as a variable.
TEST(ScriptSubstitute, AReplacementThatHoldsItsOwnWordCannotLoop) {
  SubstituteWorld sw;
  sw.game().sentence.NounWord = "$NOUN$";
  EXPECT_EQ(sw.Substituted("The $noun$ is here."), "The $noun$ is here.");
  sw.game().sentence.NounWord = "#VAR3#";
  EXPECT_EQ(sw.Substituted("Take $noun$"), "Take #var3#");
}

// 70 dots leave room for the first ten letters of the noun. The rest of the noun and the closing
// "!" are dropped, so the line ends at exactly 80 characters.
TEST(ScriptSubstitute, EveryInsertionIsCutAtEightyCharacters) {
  SubstituteWorld sw;
  sw.game().sentence.NounWord = "ABCDEFGHIJKLMNOPQRSTUV";
  const std::string line = std::string(70, '.') + "$NOUN$!";
  EXPECT_EQ(sw.Substituted(line), std::string(70, '.') + "ABCDEFGHIJ");
}

}  // namespace
}  // namespace zelt::test
