// Whatever is typed, and however odd the game's words, the parser ends with a sound sentence.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "parser_fixture.h"

namespace zelt {
namespace {

TEST(ParserRobustness, RandomLinesOverOddWords) {
  test::ParserWorld tg;
  World& w = tg.world();
  // Names and lists a careless or hostile game file could hold.
  tg.Noun("", "", tg.hall);
  int listed = tg.Noun("X", "", kPlayer);
  w.Noun(listed)->HasSynonyms = true;
  w.Noun(listed)->Synonyms = "    ";
  tg.Noun("$NOUN$", "$", tg.hall);
  w.VerbSynonyms.Set(105, "  ,  AND  ");
  w.Room(tg.hall)->RoomVerbWords = " THE ";
  w.Room(tg.hall)->RoomVerb = "";

  std::mt19937 rng(7);
  const std::string alphabet = " ,;.'-?THEANDKEYBALLREDGUARDPUTINWITH0123456789\xE9\x80$";
  for (int round = 0; round < 3000; ++round) {
    std::string typed;
    int length = static_cast<int>(rng() % 90);
    for (int i = 0; i < length; ++i) typed += alphabet[rng() % alphabet.size()];
    tg.keys.input = "RED BRASS\n";
    tg.keys.pos = 0;

    Line line{typed};
    NormaliseSeparators(line);
    FindAddressee(tg.game, line);
    const Sentence& s = tg.s();
    EXPECT_TRUE(s.Addressee == 0 || s.Addressee == kAnybody || s.Addressee == kEverybody ||
                w.IsCreature(s.Addressee))
        << typed;

    for (const Sentence& played : tg.PlayLine(line)) {
      if (played.ParseFailed) continue;
      EXPECT_TRUE(played.NounNumber == 0 || w.IsThing(played.NounNumber)) << typed;
      EXPECT_TRUE(played.ObjectNumber == 0 || w.IsThing(played.ObjectNumber)) << typed;
      EXPECT_FALSE(played.Ambiguous) << typed;
    }
    std::string out = tg.Output();
    EXPECT_TRUE(out.empty() || out.back() == '\n') << typed;
  }
}

}  // namespace
}  // namespace zelt
