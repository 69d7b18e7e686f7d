// Loading packed games: every field comes back as the source said, and the index and record files'
// edge cases load as the player must read them.
#include "world/loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/error.h"
#include "support/fixture.h"

namespace zelt {
namespace {

using nlohmann::json;
using test::LoadFixture;
using test::PackFixture;
using test::TestGame;

// A source in which every field differs from its default.
json FullSource() {
  // The packer resolves ids. As the tests below check, vault and yard become rooms 2 and 3 in list
  // order. The six nouns become 200 to 205 and the two creatures 300 and 301. The location
  // "player" becomes kPlayer, "worn" becomes kWorn, a creature id becomes that creature's number,
  // and "nowhere" becomes 0. Exit numbers are kept as given, and an exit of {"message": 1} becomes
  // 1001.
  return json::parse(R"({
    "start": "yard", "treasure": "vault", "resurrection": "vault", "max_lives": 3, "max_score": 77,
    "intro": ["Hello.", "Second line."],
    "questions": [{"question": "Who?", "answer": "ME"}, {"question": "Why?", "answer": "BECAUSE"}],
    "verb_synonyms": {"GET": ["GRAB", "SNATCH"], "DUMMY_VERB26": " ODD", "3": ["EASTWARD"]},
    "messages": {"1": ["One."], "250": ["Last.", "Really."]},
    "rooms": [
      {"id": "vault", "name": "The Vault", "description": ["A vault."], "help": ["Help me."],
       "special": ["Whoosh."], "exits": {"north": "yard", "south": 7, "east": {"message": 1},
       "west": "vault", "northeast": 2, "northwest": 3, "southeast": -1, "southwest": 1250, "up": 1001,
       "down": 999, "enter": "yard", "exit": 1000},
       "special_exit": "yard", "special_key": "key", "points": 12, "light_needed": "lamp",
       "locked_door": true, "visited": true, "ends_game": true, "wins_game": true, "kills_player": true,
       "room_verb": "MAGIC_WORD", "room_verb_words": ["XYZZY", "PLUGH"]},
      {"id": "yard", "name": "none", "points": -4, "light_needed": 1, "room_verb": 58,
       "room_verb_words": "RAW"}
    ],
    "nouns": [
      {"id": "lamp", "name": "LAMP", "short": "A lamp.", "adjective": "BRASS", "synonyms": ["LAMP", "LIGHT"],
       "location": "box", "plural": true, "position": "under the bed", "positioned_at": "key",
       "has_positioned": true, "weight": 5, "size": 6, "key": "key", "shots": 7, "points": 8,
       "pushable": true, "pullable": true, "turnable": true, "playable": true, "readable": true, "is_on": true,
       "closable": true, "is_open": true, "lockable": true, "locked": true, "edible": true, "wearable": true,
       "drinkable": true, "poisonous": true, "movable": true, "light_source": true, "can_shoot": true,
       "win_on_take": true, "description": ["Lamp."], "push": ["Push."], "pull": ["Pull."], "text": ["Text."],
       "turn": ["Turn."], "play": ["Play."]},
      {"id": "key", "name": "KEY", "location": "player"},
      {"id": "box", "name": "BOX", "location": "vault"},
      {"id": "hat", "name": "HAT", "location": "worn"},
      {"id": "gem", "name": "GEM", "location": "troll"},
      {"id": "dust", "location": "nowhere"}
    ],
    "creatures": [
      {"id": "troll", "name": "TROLL", "short": "A troll.", "adjective": "UGLY", "synonyms": ["TROLL", "OGRE"],
       "location": "yard", "follows": true, "weapon": "key", "hostile": true, "points": 9, "times_attacked": 1,
       "attack_threshold": 2, "patience": 3, "anger_turns": 4, "gender": 1, "description": ["Big."]},
      {"id": "ghost", "location": "nowhere", "gender": 2}
    ],
    "commands": [
      {"verb": "GET", "noun": "LAMP", "object": "BOX", "tokens": ["NounIsCarried", "NOT", "FlagIsSet", 5, "OR",
       "ThingIsLocatedAt", "lamp", "box", "ShowMessage", 1, "Redirect"]},
      {"redirect_target_for": "DROP"},
      {"verb": "ANY", "tokens": [3000, "EndScan"]},
      {"verb": "DUMMY_VERB1", "addressed_to": "troll", "tokens": ["AddresseeIs", "troll"]},
      {"verb": "GET", "addressed_to": "EVERYBODY", "tokens": ["AddresseeIs", "EVERYBODY", "EndSentence"]},
      {"verb": 33, "tokens": ["GiveThing", "hat", "GoToRoom", "yard"]},
      {"redirect_target_for": 41, "verb": "DROP", "noun": "OBJECT", "object": "NOUN"}
    ]
  })");
}

// Reads a file as lines and removes one trailing CR from each, so the index file's CRLF lines
// compare as plain text. A missing file gives an empty vector, because the stream fails at once.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Truncates the file and writes every line back ending in CRLF, the ending the index file uses, as
// IndexFileHasTheLayoutsLineCount checks.
void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
}

// Applies an edit to the lines of the index file.
template <class Edit>
void EditIndex(const std::string& game, Edit edit) {
  // The whole file is rewritten. An edit may therefore replace, insert or erase lines, and the
  // following lines move with it.
  std::vector<std::string> lines = ReadLines(game + ".DA1");
  edit(lines);
  WriteLines(game + ".DA1", lines);
}

// Reads ref.Lines consecutive description records from ref.First onwards. A ref with a Lines count
// of zero or less gives an empty vector.
std::vector<std::string> TextOf(TestGame& t, DescriptionRef ref) {
  std::vector<std::string> lines;
  for (int i = 0; i < ref.Lines; ++i) lines.push_back(t.game.descriptions.Read(ref.First + i).str());
  return lines;
}

// The counts are the highest numbers in use, not how many items were listed. NounCount 205 is the
// dust, CreatureCount 301 is the ghost, and RoomCount 3 covers two listed rooms numbered from 2.
// Questions and answers are indexed from 1, and unset ones read "NONE". Unset verb synonyms from 0
// to 105 read "none".
TEST(Loader, HeaderAndIndexFileSectionsRoundTrip) {
  TestGame t;
  LoadFixture(t, PackFixture(FullSource()));
  const World& w = t.world();
  EXPECT_EQ(w.StartRoom, 3);
  EXPECT_EQ(w.CurrentRoom, 3);
  EXPECT_EQ(w.TreasureRoom, 2);
  EXPECT_EQ(w.ResurrectionRoom, 2);
  EXPECT_EQ(w.MaxLives, 3);
  EXPECT_EQ(w.MaxScore, 77);
  EXPECT_EQ(w.RoomCount, 3);
  EXPECT_EQ(w.NounCount, 205);
  EXPECT_EQ(w.CreatureCount, 301);
  EXPECT_EQ(w.CommandCount, 7);
  EXPECT_EQ(w.CarriedCount, 1);
  EXPECT_EQ(w.WornCount, 1);
  EXPECT_TRUE(w.HasScriptedCommands);
  EXPECT_EQ(w.Questions[1], "Who?");
  EXPECT_EQ(w.Answers[1], "ME");
  EXPECT_EQ(w.Questions[2], "Why?");
  EXPECT_EQ(w.Answers[2], "BECAUSE");
  EXPECT_EQ(w.Questions[3], "NONE");
  EXPECT_EQ(w.Answers[25], "NONE");
  // A list is joined with a blank before and after each word, so ["GRAB", "SNATCH"] becomes " GRAB
  // SNATCH ". A plain string such as " ODD" is kept exactly.
  EXPECT_EQ(w.VerbSynonyms[33], " GRAB SNATCH ");
  EXPECT_EQ(w.VerbSynonyms[57], " ODD");
  EXPECT_EQ(w.VerbSynonyms[3], " EASTWARD ");
  EXPECT_EQ(w.VerbSynonyms[0], "none");
  EXPECT_EQ(w.VerbSynonyms[105], "none");
  EXPECT_EQ(TextOf(t, w.IntroRef), (std::vector<std::string>{"Hello.", "Second line."}));
  EXPECT_EQ(TextOf(t, w.Messages[1]), std::vector<std::string>{"One."});
  EXPECT_EQ(TextOf(t, w.Messages[250]), (std::vector<std::string>{"Last.", "Really."}));
  // A text that was never given has a First below 1. The same check marks a missing room, noun or
  // creature description below.
  EXPECT_LT(w.Messages[2].First, 1);
  const RoomTexts& vault = w.roomTexts[2];
  EXPECT_EQ(TextOf(t, vault.RoomDescr), std::vector<std::string>{"A vault."});
  EXPECT_EQ(TextOf(t, vault.Help), std::vector<std::string>{"Help me."});
  EXPECT_EQ(TextOf(t, vault.Special), std::vector<std::string>{"Whoosh."});
  EXPECT_LT(w.roomTexts[3].RoomDescr.First, 1);
  const NounTexts& lamp = w.nounTexts[0];
  EXPECT_EQ(TextOf(t, lamp.NounDescr), std::vector<std::string>{"Lamp."});
  EXPECT_EQ(TextOf(t, lamp.PushDescr), std::vector<std::string>{"Push."});
  EXPECT_EQ(TextOf(t, lamp.PullDescr), std::vector<std::string>{"Pull."});
  EXPECT_EQ(TextOf(t, lamp.TextDescr), std::vector<std::string>{"Text."});
  EXPECT_EQ(TextOf(t, lamp.TurnDescr), std::vector<std::string>{"Turn."});
  EXPECT_EQ(TextOf(t, lamp.PlayDescr), std::vector<std::string>{"Play."});
  EXPECT_LT(w.nounTexts[1].NounDescr.First, 1);
  EXPECT_EQ(TextOf(t, w.creatureTexts[0]), std::vector<std::string>{"Big."});
  EXPECT_LT(w.creatureTexts[1].First, 1);
}

// The exits come back in the order north, south, east, west, northeast, northwest, southeast,
// southwest, up, down, enter, exit. Named rooms become numbers, so west "vault" is 2. Ids in the
// other fields also resolve: the key becomes 201 and the lamp becomes 200. ThingCount counts only
// what lies directly in the room. The lamp inside the box is not counted.
TEST(Loader, RoomRecordsRoundTrip) {
  TestGame t;
  LoadFixture(t, PackFixture(FullSource()));
  const RoomRecord& v = *t.world().Room(2);
  EXPECT_EQ(v.Name, "The Vault");
  EXPECT_EQ(v.RoomVerb, "MAGIC_WORD");
  EXPECT_EQ(v.RoomVerbWords, " XYZZY PLUGH ");
  const std::array<GameInt, kExitCount> exits{3, 7, 1001, 2, 2, 3, -1, 1250, 1001, 999, 3, 1000};
  EXPECT_EQ(v.Exits, exits);
  EXPECT_EQ(v.SpecialExit, 3);
  EXPECT_EQ(v.SpecialKey, 201);
  EXPECT_EQ(v.Points, 12);
  EXPECT_EQ(v.LightNeeded, 200);
  EXPECT_TRUE(v.LockedDoor);
  EXPECT_TRUE(v.Visited);
  EXPECT_TRUE(v.EndsGame);
  EXPECT_TRUE(v.WinsGame);
  EXPECT_TRUE(v.KillsPlayer);
  EXPECT_EQ(v.ThingCount, 1);  // the box

  const RoomRecord& y = *t.world().Room(3);
  EXPECT_EQ(y.Name, "none");
  // A number in room_verb loads as a verb name. A plain string in room_verb_words is kept without
  // added blanks, unlike a list.
  EXPECT_EQ(y.RoomVerb, "DUMMY_VERB2");
  EXPECT_EQ(y.RoomVerbWords, "RAW");
  EXPECT_EQ(y.Points, -4);
  EXPECT_EQ(y.LightNeeded, 1);
  EXPECT_FALSE(y.Visited);
  EXPECT_EQ(y.Exits, (std::array<GameInt, kExitCount>{}));
  EXPECT_EQ(y.ThingCount, 0);
}

// The lamp's location 202 is the box, and PositionedAt and Key resolve to the key's 201. The
// second noun names nothing but its place, so it shows every default.
TEST(Loader, NounRecordsRoundTrip) {
  TestGame t;
  LoadFixture(t, PackFixture(FullSource()));
  const World& w = t.world();
  const NounRecord& l = *w.Noun(200);
  EXPECT_EQ(l.Name, "LAMP");
  EXPECT_EQ(l.ShortDescription, "A lamp.");
  EXPECT_EQ(l.Adjective, "BRASS");
  EXPECT_TRUE(l.Plural);
  EXPECT_EQ(l.Position, "under the bed");
  EXPECT_TRUE(l.HasPositioned);
  EXPECT_EQ(l.PositionedAt, 201);
  EXPECT_TRUE(l.HasSynonyms);
  EXPECT_EQ(l.Synonyms, " LAMP LIGHT ");
  EXPECT_EQ(l.Location, 202);
  EXPECT_EQ(l.Weight, 5);
  EXPECT_EQ(l.Size, 6);
  EXPECT_EQ(l.Key, 201);
  EXPECT_EQ(l.Shots, 7);
  EXPECT_EQ(l.Points, 8);
  for (bool flag : {l.Pushable, l.Pullable, l.Turnable, l.Playable, l.Readable, l.IsOn, l.Closable, l.IsOpen,
                    l.Lockable, l.Locked, l.Edible, l.Wearable, l.Drinkable, l.Poisonous, l.Movable, l.LightSource,
                    l.CanShoot, l.WinOnTake}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(l.ThingCount, 0);

  // The defaults of a noun that says nothing but its name.
  const NounRecord& k = *w.Noun(201);
  EXPECT_EQ(k.ShortDescription, "none");
  EXPECT_EQ(k.Adjective, "NO_ADJ");
  EXPECT_EQ(k.Position, "none");
  EXPECT_FALSE(k.HasSynonyms);
  EXPECT_EQ(k.Synonyms, "none");
  EXPECT_EQ(k.Location, kPlayer);
  for (bool flag : {k.Plural, k.HasPositioned, k.Pushable, k.Pullable, k.Turnable, k.Playable, k.Readable, k.IsOn,
                    k.Closable, k.IsOpen, k.Lockable, k.Locked, k.Edible, k.Wearable, k.Drinkable, k.Poisonous,
                    k.Movable, k.LightSource, k.CanShoot, k.WinOnTake}) {
    EXPECT_FALSE(flag);
  }
  // Adding the six numbers lets one check cover their defaults.
  EXPECT_EQ(k.Weight + k.Size + k.Key + k.Shots + k.Points + k.PositionedAt, 0);

  EXPECT_EQ(w.Noun(202)->ThingCount, 1);  // the box holds the lamp
  EXPECT_EQ(w.Noun(203)->Location, kWorn);
  // The gem lies with the troll, so its location is the creature number 300. The dust in "nowhere"
  // gets location 0 and the default name.
  EXPECT_EQ(w.Noun(204)->Location, 300);
  EXPECT_EQ(w.Noun(205)->Name, "none");
  EXPECT_EQ(w.Noun(205)->Location, 0);
}

// The troll's location 3 is the yard and its weapon 201 is the key. ThingCount 1 counts the gem,
// whose location is the troll.
TEST(Loader, CreatureRecordsRoundTrip) {
  TestGame t;
  LoadFixture(t, PackFixture(FullSource()));
  const CreatureRecord& c = *t.world().Creature(300);
  EXPECT_EQ(c.Name, "TROLL");
  EXPECT_EQ(c.ShortDescription, "A troll.");
  EXPECT_EQ(c.Adjective, "UGLY");
  EXPECT_TRUE(c.HasSynonyms);
  EXPECT_EQ(c.Synonyms, " TROLL OGRE ");
  EXPECT_TRUE(c.Follows);
  EXPECT_EQ(c.Location, 3);
  EXPECT_EQ(c.Weapon, 201);
  EXPECT_TRUE(c.Hostile);
  EXPECT_EQ(c.Points, 9);
  EXPECT_EQ(c.ThingCount, 1);  // the gem
  EXPECT_EQ(c.TimesAttacked, 1);
  EXPECT_EQ(c.AttackThreshold, 2);
  EXPECT_EQ(c.Patience, 3);
  EXPECT_EQ(c.AngerTurns, 4);
  EXPECT_EQ(c.Gender, 1);
  const CreatureRecord& g = *t.world().Creature(301);
  EXPECT_EQ(g.Name, "none");
  EXPECT_EQ(g.Adjective, "NO_ADJ");
  EXPECT_FALSE(g.HasSynonyms);
  EXPECT_FALSE(g.Follows || g.Hostile);
  EXPECT_EQ(g.Location, 0);
  EXPECT_EQ(g.Gender, 2);
}

// VerbCommandIndex[v] gives the range from First to Last of command numbers filed under index v. A
// redirect_target_for entry is filed with the command just before it in the source. That is why
// index 33 holds source commands 1, 2, 6 and 7. An index with no commands has Last at -1.
TEST(Loader, CommandsAreFiledByIndexNumberInSourceOrder) {
  TestGame t;
  LoadFixture(t, PackFixture(FullSource()));
  const World& w = t.world();
  // Index 0: the ANY command; 33 (GET): the first command with its target, then the third GET command with
  // its target; 300: the troll's; 107: EVERYBODY's.
  auto pair = [&](int v) { return std::pair<int, int>(w.VerbCommandIndex[v].First, w.VerbCommandIndex[v].Last); };
  EXPECT_EQ(pair(0), std::make_pair(1, 1));
  EXPECT_EQ(pair(33), std::make_pair(2, 5));
  EXPECT_EQ(pair(107), std::make_pair(6, 6));
  EXPECT_EQ(pair(300), std::make_pair(7, 7));
  EXPECT_EQ(w.VerbCommandIndex[41].Last, -1);
  EXPECT_EQ(w.VerbCommandIndex[106].Last, -1);
  EXPECT_EQ(w.VerbCommandIndex[399].Last, -1);

  // A command that gives only a verb matches "ANY" for its noun and object. Token numbers pass
  // through unchanged, EndScan becomes 170, and the unused words are 0.
  const CommandRecord& any = *w.Command(1);
  EXPECT_EQ(any.MatchVerb, "ANY");
  EXPECT_EQ(any.MatchNoun, "ANY");
  EXPECT_EQ(any.MatchObject, "ANY");
  EXPECT_EQ(any.Tokens[0], 3000);
  EXPECT_EQ(any.Tokens[1], 170);
  EXPECT_EQ(any.Tokens[2], 0);

  const CommandRecord& get = *w.Command(2);
  EXPECT_EQ(get.RedirectVerb, 0);
  EXPECT_EQ(get.MatchVerb, "GET");
  EXPECT_EQ(get.MatchNoun, "LAMP");
  EXPECT_EQ(get.MatchObject, "BOX");
  // Names become token numbers and ids become room, noun or creature numbers: lamp is 200, box is
  // 202. The plain number 5 stays 5. Every word after the last token is 0, up to kTokenWords.
  const std::array<GameInt, 11> tokens{34, 90, 57, 5, 91, 19, 200, 202, 148, 1, 127};
  for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(get.Tokens[i], tokens[i]) << "word " << i + 1;
  for (std::size_t i = tokens.size(); i < kTokenWords; ++i) EXPECT_EQ(get.Tokens[i], 0);

  const CommandRecord& target = *w.Command(3);
  // redirect_target_for given as "DROP" and given as 41 both load as 2041. A target's match fields
  // default to "VERB", "NOUN" and "OBJECT". Fields that are given are kept, even when swapped as
  // in command 5.
  EXPECT_EQ(target.RedirectVerb, 2041);
  EXPECT_EQ(target.MatchVerb, "VERB");
  EXPECT_EQ(target.MatchNoun, "NOUN");
  EXPECT_EQ(target.MatchObject, "OBJECT");

  const CommandRecord& byNumber = *w.Command(4);
  EXPECT_EQ(byNumber.MatchVerb, "GET");
  EXPECT_EQ(byNumber.Tokens[0], 101);
  EXPECT_EQ(byNumber.Tokens[1], 203);
  EXPECT_EQ(byNumber.Tokens[2], 92);
  EXPECT_EQ(byNumber.Tokens[3], 3);
  const CommandRecord& swap = *w.Command(5);
  EXPECT_EQ(swap.RedirectVerb, 2041);
  EXPECT_EQ(swap.MatchVerb, "DROP");
  EXPECT_EQ(swap.MatchNoun, "OBJECT");
  EXPECT_EQ(swap.MatchObject, "NOUN");

  // "EVERYBODY" as an AddresseeIs argument loads as kEverybody, and the troll id loads as 300.
  EXPECT_EQ(w.Command(6)->Tokens[1], kEverybody);
  EXPECT_EQ(w.Command(6)->Tokens[2], 171);
  EXPECT_EQ(w.Command(7)->MatchVerb, "DUMMY_VERB1");
  EXPECT_EQ(w.Command(7)->Tokens[1], 300);
}

// Record 0 is left unused as zeros. The five message lines fill records 1 to 5.
TEST(Loader, DescriptionLinesComeBackUnscrambled) {
  std::string eighty(80, 'x');
  eighty[0] = '!';
  eighty[79] = '~';
  json src = {{"rooms", {{{"name", "Hall"}}}},
              {"messages", {{"1", {"A A", "AAA", eighty, "", "\xc3\xa9t\xc3\xa9 \xe2\x96\x88"}}}}};
  std::string game = PackFixture(src);

  // The stored bytes are raised by their position; spaces stay spaces.
  std::ifstream in(game + ".D$$", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Records sit 81 bytes apart here: a length byte followed by the text. Each character is raised
  // by its position and blanks stay blanks. So "A A" is stored as length 3 and "B D", "AAA" as
  // "BCD", and the 80-character line gets length byte 80.
  ASSERT_EQ(bytes.size(), 6 * kDescriptionRecordSize);  // record 0 is unused
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes.substr(81, 4), std::string("\x03" "B D", 4));
  EXPECT_EQ(bytes.substr(162, 4), std::string("\x03" "BCD", 4));
  EXPECT_EQ(static_cast<unsigned char>(bytes[243]), 80);

  TestGame t;
  LoadFixture(t, game);
  EXPECT_EQ(t.world().Messages[1].First, 1);
  EXPECT_EQ(t.world().Messages[1].Lines, 5);
  EXPECT_EQ(t.game.descriptions.Read(1), "A A");
  EXPECT_EQ(t.game.descriptions.Read(2), "AAA");
  EXPECT_EQ(t.game.descriptions.Read(3), eighty);
  EXPECT_EQ(t.game.descriptions.Read(4), "");
  // UTF-8 in the source becomes PC character set bytes: e acute is 130, the full block 219.
  EXPECT_EQ(t.game.descriptions.Read(5), "\x82t\x82 \xdb");
}

TEST(Loader, ScriptedCommandsLineMustBeExactlyTrue) {
  for (std::string line : {"true", "TRUE ", "FALSE", " TRUE"}) {
    SCOPED_TRACE(line);
    json src = {{"rooms", {{{"name", "Hall"}}}}, {"verb_synonyms", {{"ANY", "first synonym line"}}},
                {"commands", {{{"verb", "GET"}, {"tokens", {"EndSentence"}}}}}};
    std::string game = PackFixture(src);
    // Without the verb index the line after the scripted-commands line is entry 0 of the verb synonyms.
    EditIndex(game, [&](std::vector<std::string>& lines) {
      ASSERT_EQ(lines[63], "TRUE");
      lines[63] = line;
      lines.erase(lines.begin() + 64, lines.begin() + 64 + 800);
    });
    TestGame t;
    LoadFixture(t, game);  // the command file is there but is not read
    EXPECT_FALSE(t.world().HasScriptedCommands);
    EXPECT_EQ(t.world().CommandCount, 0);
    EXPECT_EQ(t.world().Command(1), nullptr);
    EXPECT_EQ(t.world().VerbSynonyms[0], "first synonym line");
    EXPECT_EQ(t.world().VerbCommandIndex[33].Last, -1);
  }
}

TEST(Loader, NoCommandFileIsNeededWithoutScriptedCommands) {
  std::string game = PackFixture({{"rooms", {{{"name", "Hall"}}}}});
  EXPECT_FALSE(std::filesystem::exists(game + ".DA5"));
  EXPECT_EQ(ReadLines(game + ".DA1")[63], "FALSE");
  TestGame t;
  LoadFixture(t, game);
  EXPECT_FALSE(t.world().HasScriptedCommands);
}

TEST(Loader, CreatureFileIsOpenedOnlyForACreatureCountAboveZero) {
  std::string game = PackFixture({{"rooms", {{{"name", "Hall"}}}}});
  EXPECT_FALSE(std::filesystem::exists(game + ".DA4"));
  {
    TestGame t;
    LoadFixture(t, game);
    EXPECT_EQ(t.world().CreatureCount, 0);
    EXPECT_EQ(t.world().LastCreature(), kFirstCreature - 1);
  }
  // A count of 1..299 names no creature but still opens the file.
  EditIndex(game, [](std::vector<std::string>& lines) { lines[7] = "5"; });
  {
    TestGame t;
    EXPECT_THROW(LoadFixture(t, game), GameFileError);
  }
  std::ofstream(game + ".DA4", std::ios::binary).close();
  TestGame t;
  LoadFixture(t, game);
  EXPECT_EQ(t.world().CreatureCount, 5);
  EXPECT_FALSE(t.world().IsCreature(300));
}

TEST(Loader, NumberLinesReadTheLeadingNumberOnly) {
  std::string game = PackFixture({{"rooms", {{{"name", "Hall"}}}}});
  EditIndex(game, [](std::vector<std::string>& lines) {
    lines[3] = "12 words follow";
    lines[4] = "   -7";
    lines[12] = "+3 lines";
  });
  TestGame t;
  LoadFixture(t, game);
  EXPECT_EQ(t.world().MaxLives, 12);
  EXPECT_EQ(t.world().MaxScore, -7);
  EXPECT_EQ(t.world().IntroRef.Lines, 3);
}

TEST(Loader, TextLinesAreCutAtTheirLength) {
  std::string game = PackFixture({{"rooms", {{{"name", "Hall"}}}}});
  std::string long_line(100, 'Q');
  EditIndex(game, [&](std::vector<std::string>& lines) {
    lines[13] = long_line;
    lines[64] = long_line;  // entry 0 of the verb synonyms
  });
  TestGame t;
  LoadFixture(t, game);
  EXPECT_EQ(t.world().Questions[1], std::string(80, 'Q'));
  EXPECT_EQ(t.world().VerbSynonyms[0], std::string(80, 'Q'));
}

// Records past the counts are never read, so 1000 bytes appended to each record file change
// nothing. Room 4 stays no room.
TEST(Loader, RecordFilesMayHoldMoreRecordsThanNeeded) {
  json src = FullSource();
  std::string game = PackFixture(src);
  for (const char* ext : {".DA2", ".DA3", ".DA4", ".DA5"}) {
    std::ofstream out(game + ext, std::ios::binary | std::ios::app);
    out << std::string(1000, '\x7f');
  }
  TestGame t;
  LoadFixture(t, game);
  EXPECT_EQ(t.world().Room(3)->Name, "none");
  EXPECT_EQ(t.world().Noun(205)->Name, "none");
  EXPECT_EQ(t.world().Creature(301)->Name, "none");
  EXPECT_EQ(t.world().Command(7)->MatchVerb, "DUMMY_VERB1");
  EXPECT_FALSE(t.world().IsRoom(4));
}

// With no nouns, .DA3 is empty and NounCount is 199, one below the first noun number. The visited
// room's 4 points count in both the current score and the possible score.
TEST(Loader, AGameWithoutNounsOrCreaturesHasEmptyTables) {
  std::string game = PackFixture({{"rooms", {{{"name", "Hall"}, {"points", 4}, {"visited", true}}}}});
  EXPECT_EQ(std::filesystem::file_size(game + ".DA3"), 0u);
  TestGame t;
  LoadFixture(t, game);
  EXPECT_EQ(t.world().NounCount, 199);
  EXPECT_EQ(t.world().LastNoun(), 199);
  EXPECT_EQ(t.world().CurrentScore(), 4);
  EXPECT_EQ(t.world().PossibleScore(), 4);
}

// For FullSource, R is 3, N is 205 and C is 301, so the per-item sections add 12 + 72 + 4 lines.
// The loop asserts that at is above 0 before reading text[at - 1], so a leading newline fails
// cleanly.
TEST(Loader, IndexFileHasTheLayoutsLineCount) {
  // 13 + 50 + 1 + 800 + 106 + 500 + 6 (R - 1) + 12 (N - 199) + 2 (C - 299), every line ending in CRLF.
  std::string game = PackFixture(FullSource());
  std::ifstream in(game + ".DA1", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at, ++lines) {
    ASSERT_GT(at, 0u);
    ASSERT_EQ(text[at - 1], '\r') << "line " << lines + 1;
  }
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(lines, 13u + 50 + 1 + 800 + 106 + 500 + 6 * 2 + 12 * 6 + 2 * 2);
  // Nothing is read after the last section: extra lines change nothing.
  std::ofstream(game + ".DA1", std::ios::binary | std::ios::app) << "garbage\r\n";
  TestGame t;
  LoadFixture(t, game);
  // The ghost's text reference still reads 0 with a garbage line appended. This shows the loader
  // stops after the creature section.
  EXPECT_EQ(t.world().creatureTexts[1].First, 0);
}

TEST(Loader, StartAndResurrectionRoomsMustBeRooms) {
  for (int line : {0, 2}) {
    std::string game = PackFixture({{"rooms", {{{"name", "Hall"}}}}, {"max_lives", 1}});
    EditIndex(game, [&](std::vector<std::string>& lines) { lines[static_cast<std::size_t>(line)] = "200"; });
    TestGame t;
    try {
      LoadFixture(t, game);
      ADD_FAILURE() << "line " << line + 1 << " was accepted";
    } catch (const GameFileError& e) {
      EXPECT_EQ(e.file, game + ".DA1");
    }
  }
}

}  // namespace
}  // namespace zelt
