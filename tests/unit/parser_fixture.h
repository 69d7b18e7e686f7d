// A small world for the parser's tests, and the turn loop's way of feeding a line sentence by sentence.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "support/test_game.h"

namespace zelt::test {

struct ParserWorld : TestGame {
  // The fields hold the numbers the constructor gets back for each room, noun and creature, and
  // stay zero until it runs.
  int hall = 0, cellar = 0;
  int redBall = 0, blueBall = 0, bed = 0, brassKey = 0, ironKey = 0, chest = 0, lamp = 0, knife = 0;
  int guard = 0, dog = 0;

  ParserWorld() {
    World& w = world();
    hall = AddRoom(w, "Hall");
    cellar = AddRoom(w, "Cellar");
    // Two BALLs and two KEYs share a name and differ by adjective and place; the brass key starts
    // with the player.
    redBall = Noun("BALL", "RED", hall);
    blueBall = Noun("BALL", "BLUE", cellar);
    bed = Noun("BED", "NO_ADJ", hall);
    brassKey = Noun("KEY", "BRASS", kPlayer);
    ironKey = Noun("KEY", "IRON", hall);
    chest = Noun("CHEST", "WOODEN", hall);
    lamp = Noun("LAMP", "OLD", hall);
    w.Noun(lamp)->HasSynonyms = true;
    // The synonyms are one text with a space at each end.
    w.Noun(lamp)->Synonyms = " LANTERN LAMP ";
    knife = Noun("KNIFE", "NO_ADJ", hall);
    guard = AddCreature(w, "GUARD", cellar);
    w.Creature(guard)->Adjective = "BURLY";
    dog = AddCreature(w, "DOG", hall);
    // The player starts in the hall, while the guard is in the cellar.
    w.CurrentRoom = static_cast<GameInt>(hall);
    // This call comes after every noun and creature has its place.
    RecountPlaces(w);
  }

  int Noun(std::string_view name, std::string_view adjective, int place) {
    int n = AddNoun(world(), name, place);
    world().Noun(n)->Adjective = adjective;
    return n;
  }

  Sentence& s() { return game.sentence; }

  // One sentence typed alone on a line.
  Sentence& Parse(std::string_view sentence) {
    // Resets the line state to that of a line holding one sentence, with no verb before it.
    game.line.PreviousVerb = " ";
    game.line.MoreSentences = game.line.SeveralSentences = false;
    game.line.InputLine = sentence;
    ParseSentence(game, sentence);
    return game.sentence;
  }

  // A whole line split at THEN and AND as the turn loop does; one copy of the sentence per parse.
  std::vector<Sentence> PlayLine(std::string_view typed) {
    LineState& l = game.line;
    l.PreviousVerb = " ";
    l.MoreSentences = l.SeveralSentences = false;
    l.InputLine = typed;
    std::vector<Sentence> played;
    for (;;) {
      const std::string in(l.InputLine.view());
      std::size_t p = in.find(" THEN ");
      std::size_t q = in.find(" AND ");
      Line sentence;
      if (p == std::string_view::npos && q == std::string_view::npos) {
        sentence = in;
        l.MoreSentences = false;
      } else {
        l.MoreSentences = l.SeveralSentences = true;
        // min picks the nearer separator, since npos is the largest value. " AND " is 5
        // characters, so "TAKE LAMP AND DROP SWORD" splits at 9 and carries "DROP SWORD" on.
        std::size_t k = std::min(p, q);
        sentence = in.substr(0, k);
        l.InputLine = in.substr(k + 5);
      }
      ParseSentence(game, sentence);
      // The verb is handed on so the next sentence is parsed with it.
      l.PreviousVerb = game.sentence.VerbWord;
      // game.sentence is overwritten by the next parse, so it is copied here.
      played.push_back(game.sentence);
      // Stops at the first failed sentence or after the last one.
      if (game.sentence.ParseFailed || !l.MoreSentences) return played;
    }
  }
};

}  // namespace zelt::test
