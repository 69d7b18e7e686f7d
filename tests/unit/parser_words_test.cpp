// Splitting a sentence into words and normalising its verb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/sentence_parser.h"
#include "parser_fixture.h"

namespace zelt {
namespace {

std::vector<std::string> Words(const WordList& l) {
  std::vector<std::string> out;
  for (int k = 1; k <= l.count; ++k) out.push_back(l[k].str());
  return out;
}

TEST(SplitWords, SeparatorsAndWordCharacters) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"GET THE BALL.", {"GET", "BALL"}},
      {"  'HELLO' -X", {"HELLO'", "X"}},
      {"DOG'S-BALL", {"DOG'S-BALL"}},
      {"X?B_C@[`", {"X?B_C@[`"}},
      {"X{Y|Z~W", {"X", "Y", "Z", "W"}},
      {"x y", {"x", "y"}},
      {"\xE9T\xE9", {"T"}},
      {"!!!...", {}},
      {"THE A AN PLEASE NOW ITS MY", {}},
      {"GET 123 -5", {"GET", "123", "5"}},
  };
  for (const auto& c : cases) {
    test::ParserWorld tg;
    WordList l;
    SplitWords(tg.game, c.text, l);
    EXPECT_EQ(Words(l), c.words) << c.text;
    EXPECT_FALSE(tg.s().ParseFailed) << c.text;
    EXPECT_EQ(tg.Output(), "") << c.text;
  }
}

TEST(SplitWords, CutsLongWordsAndDropsTheirRest) {
  test::ParserWorld tg;
  WordList l;
  SplitWords(tg.game, "GET ABCDEFGHIJKLMNOPQRSTUVWXYZ IN", l);
  EXPECT_EQ(Words(l), (std::vector<std::string>{"GET", "ABCDEFGHIJKLMNOPQRSTUV", "IN"}));
}

TEST(SplitWords, TwelveWordsAtMostAndNoiseWordsCount) {
  test::ParserWorld tg;
  WordList l;
  SplitWords(tg.game, "W1 W2 W3 W4 W5 W6 W7 W8 W9 W10 W11 W12 ...", l);
  EXPECT_EQ(l.count, 12);
  EXPECT_FALSE(tg.s().ParseFailed);
  EXPECT_EQ(tg.Output(), "");

  SplitWords(tg.game, "GET THE THE THE THE THE THE THE THE THE THE THE BALL", l);
  EXPECT_TRUE(tg.s().ParseFailed);
  EXPECT_EQ(tg.Output(), "Too many words in sentence\n");
  EXPECT_EQ(Words(l), (std::vector<std::string>{"GET"}));
}

TEST(NormaliseVerb, AbbreviationsAndBuiltInForms) {
  struct Case {
    const char* text;
    const char* verb;
    const char* second;
    const char* typed;
  } cases[] = {
      {"E", "EAST", "", "east"},
      {"S", "SOUTH", "", "south"},
      {"N", "NORTH", "", "north"},
      {"W", "WEST", "", "west"},
      {"U", "UP", "", "up"},
      {"D", "DOWN", "", "down"},
      {"L", "LOOK", "", "look"},
      {"I", "INVENTORY", "", "inventory"},
      {"H", "HELP", "", "help"},
      {"Q", "QUIT", "", "quit"},
      {"EX BALL", "EXAMINE", "BALL", "examine"},
      {"NE", "NORTHEAST", "", "northeast"},
      {"SE", "SOUTHEAST", "", "southeast"},
      {"NW", "NORTHWEST", "", "northwest"},
      {"SW", "SOUTHWEST", "", "southwest"},
      {"EXT LAMP", "EXTINGUISH", "LAMP", "extinguish"},
      {"LEAVE", "EXIT", "", "exit"},
      {"PICK UP BALL", "GET", "BALL", "pick up"},
      {"TAKE OFF HAT", "REMOVE", "HAT", "take off"},
      {"TAKE BALL", "GET", "BALL", "take"},
      {"GET BALL", "GET", "BALL", "get"},
      {"DUMP BALL", "THROW", "BALL", "dump"},
      {"CAST BALL", "THROW", "BALL", "cast"},
      {"THROW BALL", "THROW", "BALL", "throw"},
      {"SHOUT", "YELL", "", "shout"},
      {"SCREAM", "YELL", "", "scream"},
      {"CHECK BED", "EXAMINE", "BED", "check"},
      {"INSPECT BED", "EXAMINE", "BED", "inspect"},
      {"FIGHT DOG", "ATTACK", "DOG", "fight"},
      {"HIT DOG", "ATTACK", "DOG", "hit"},
      {"KILL DOG", "ATTACK", "DOG", "kill"},
      {"TOUCH BED", "PUSH", "BED", "touch"},
      {"SHOOT DOG", "FIRE", "DOG", "shoot"},
      {"SHUT CHEST", "CLOSE", "CHEST", "shut"},
      {"LOOK IN CHEST", "EXAMINE", "CHEST", "look at"},
      {"LOOK AT CHEST", "EXAMINE", "CHEST", "look at"},
      {"L AT CHEST", "EXAMINE", "CHEST", "look at"},
      {"LOOK UNDER BED", "LOOK", "UNDER", "look"},
      {"GO INTO HUT", "ENTER", "HUT", "go into"},
      {"GO IN HUT", "ENTER", "HUT", "go into"},
      {"TALK TO DOG", "TELL", "DOG", "talk to"},
      {"TALK WITH DOG", "TELL", "DOG", "talk with"},
      {"PUT DOWN BALL", "DROP", "BALL", "put down"},
      {"PUT ON HAT", "WEAR", "HAT", "put on"},
      {"PUT OUT LAMP", "EXTINGUISH", "LAMP", "put out"},
      {"PLACE BALL", "PUT", "BALL", "place"},
      {"PUT BALL", "PUT", "BALL", "put"},
      {"CHANGE_LOCATION", "CHANGE_LOCATIONS", "", "change_locations"},
      {"VERB", "VERB", "", "verb"},
      {"PICK BALL", "PICK", "BALL", "get"},  // not a verb: the previous sentence's verb is quoted
      {"GO NORTH", "GO", "NORTH", "get"},
      {"EA", "EA", "", "get"},
  };
  for (const auto& c : cases) {
    test::ParserWorld tg;
    tg.game.line.PreviousVerb = "GET";
    WordList l;
    SplitWords(tg.game, c.text, l);
    NormaliseVerb(tg.game, l);
    EXPECT_EQ(l[1], c.verb) << c.text;
    EXPECT_EQ(l[2], c.second) << c.text;
    EXPECT_EQ(tg.s().TypedVerb, c.typed) << c.text;
  }
}

TEST(NormaliseVerb, GameSynonymsAndRoomVerbWords) {
  test::ParserWorld tg;
  World& w = tg.world();
  w.VerbSynonyms.Set(33, " GRAB SNATCH ");
  w.VerbSynonyms.Set(0, " ZAP ");
  w.VerbSynonyms.Set(56, " FROB ");
  w.VerbSynonyms.Set(70, " FROB ");
  w.VerbSynonyms.Set(19, "GAZE STARE");  // unframed words never match

  auto normalise = [&](std::string_view text) {
    WordList l;
    tg.game.line.PreviousVerb = " ";
    SplitWords(tg.game, text, l);
    NormaliseVerb(tg.game, l);
    return std::make_pair(l[1].str(), tg.s().TypedVerb.str());
  };
  EXPECT_EQ(normalise("GRAB BALL"), std::make_pair(std::string("GET"), std::string("grab")));
  EXPECT_EQ(normalise("FROB"), std::make_pair(std::string(VerbName(70)), std::string("frob")));
  EXPECT_EQ(normalise("ZAP"), std::make_pair(std::string("ZAP"), std::string(" ")));
  EXPECT_EQ(normalise("GAZE"), std::make_pair(std::string("GAZE"), std::string(" ")));
  EXPECT_EQ(normalise("STARE"), std::make_pair(std::string("STARE"), std::string(" ")));

  // The room's own verb words win over the game's lists, and only in that room.
  w.Room(tg.hall)->RoomVerbWords = " FROB PLUGH ";
  w.Room(tg.hall)->RoomVerb = "DUMMY_VERB9";
  EXPECT_EQ(normalise("FROB"), std::make_pair(std::string("DUMMY_VERB9"), std::string("frob")));
  EXPECT_EQ(normalise("PLUGH"), std::make_pair(std::string("DUMMY_VERB9"), std::string("plugh")));
  w.CurrentRoom = static_cast<GameInt>(tg.cellar);
  EXPECT_EQ(normalise("PLUGH"), std::make_pair(std::string("PLUGH"), std::string(" ")));
  // A current room that is no room has no verb words.
  w.CurrentRoom = 250;
  EXPECT_EQ(normalise("GRAB"), std::make_pair(std::string("GET"), std::string("grab")));
}

TEST(NormaliseVerb, AnEmptyWordIsNeverAListedSynonym) {
  test::ParserWorld tg;
  tg.world().VerbSynonyms.Set(40, " GO  WALK ");
  tg.world().Room(tg.hall)->RoomVerbWords = "  ";
  tg.world().Room(tg.hall)->RoomVerb = "LOOK";
  tg.Parse("...");
  EXPECT_EQ(tg.Output(), "\nI don't understand  as a verb.\n");
}

}  // namespace
}  // namespace zelt
