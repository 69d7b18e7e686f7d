// Builds the largest legal game source and a session that walks all of it.
#include "largest_game.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zelt::bench {
namespace {

using nlohmann::json;

// kHeight is 198 / 18 = 11 rows with no remainder, so every room sits in a full row of the grid.
constexpr int kRooms = 198;
constexpr int kNouns = 100;
constexpr int kCreatures = 100;
constexpr int kWidth = 18;  // rooms form an 18 by 11 grid
constexpr int kHeight = kRooms / kWidth;
constexpr int kCarried = 5;  // nouns 0..4 start in the player's hands

// Noun i takes word i % 20 and adjective i / 20, so the 100 nouns are the 20 words times the 5
// adjectives with no pair repeated; each word names five nouns, as FLUTE does for nouns 19, 39,
// 59, 79 and 99.
constexpr std::array<std::string_view, 20> kNounWords = {
    "LAMP", "KEY",  "BOOK", "COIN",  "ROPE",  "BOX",   "JAR",   "SWORD", "SHIELD", "CUP",
    "BOTTLE", "MAP", "SCROLL", "RING", "HAT", "CLOAK", "STAFF", "BELL",  "DRUM",   "FLUTE"};
constexpr std::array<std::string_view, 5> kNounAdjectives = {"RED", "GREEN", "BLUE", "BRASS", "SILVER"};
// Creatures pair words and adjectives the same way: creature 37 takes word 17 and adjective 1,
// YOUNG SNAKE.
constexpr std::array<std::string_view, 20> kCreatureWords = {
    "GOBLIN", "TROLL", "DWARF", "ELF",  "GUARD", "WIZARD", "CRAB", "RAT",    "BAT",    "OWL",
    "FOX",    "WOLF",  "BEAR",  "CAT",  "HOUND", "CROW",   "TOAD", "SNAKE",  "HERMIT", "SAILOR"};
constexpr std::array<std::string_view, 5> kCreatureAdjectives = {"OLD", "YOUNG", "TALL", "SMALL", "GREY"};
// Entry k becomes the single synonym of DUMMY_VERB(k+1), so RUB plays DUMMY_VERB1;
// SessionSentences draws from this same list, so its verbs are ones the scripted commands know.
constexpr std::array<std::string_view, 50> kScriptVerbs = {
    "RUB",   "WAVE",  "KICK",   "KNOCK", "DIG",    "POLISH", "SHAKE", "SNIFF",  "TASTE", "TICKLE",
    "SQUEEZE", "BEND", "BREAK", "FOLD",  "HUG",    "KISS",   "LICK",  "PAT",    "POKE",  "PRAY",
    "WRING", "SING",  "SWIM",   "CLIMB", "JUMP",   "DANCE",  "CHANT", "BLOW",   "CLAP",  "COUNT",
    "FEED",  "FLIP",  "HUM",    "JUGGLE", "KNEEL", "MEASURE", "MELT", "MIX",    "NUDGE", "PLANT",
    "POUR",  "ROLL",  "SCRUB",  "SEARCH", "SHINE", "SPIN",   "STIR",  "TAP",    "TIE",   "WIND"};
// Only the size of this list, 32, enters the arithmetic in Prose.
constexpr std::array<std::string_view, 32> kProse = {
    "the",   "old",    "stone",  "walls",  "are",    "damp",   "and",   "cold",  "a",      "faint",  "light",
    "comes", "from",   "above",  "where",  "roots",  "hang",   "down",  "like",  "ropes",  "dust",  "lies",
    "thick", "on",     "every",  "ledge",  "water",  "drips",  "slowly", "into", "pools",  "here"};

// A small deterministic generator, local to one build of the source.
struct Lcg {
  // Unsigned arithmetic wraps modulo 2^32 at each step; Next drops the low 8 bits, which repeat
  // with short periods in a generator of this form.
  std::uint32_t state;
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

// Each line is the tag and a colon, then random words while the next still fits the drawn width,
// then a full stop, so a line is at most 79 characters; a tag too long for even one word gives
// just the tag, colon and stop. Each line draws one number for its width and one per word tried,
// the rejected last one included.
std::vector<std::string> Prose(Lcg& rng, int lines, std::string_view tag) {
  std::vector<std::string> out;
  for (int i = 0; i < lines; ++i) {
    std::string line = std::string(tag) + ":";
    std::size_t width = 50 + rng.Next() % 29;  // 50..78 characters
    for (;;) {
      std::string_view word = kProse[rng.Next() % kProse.size()];
      if (line.size() + 1 + word.size() > width) break;
      line += ' ';
      line += word;
    }
    out.push_back(line + ".");
  }
  return out;
}

std::string RoomId(int i) { return "r" + std::to_string(i); }
std::string NounId(int i) { return "n" + std::to_string(i); }
std::string CreatureId(int i) { return "c" + std::to_string(i); }
// Noun 37 is named BELL with adjective GREEN.
std::string NounName(int i) { return std::string(kNounWords[static_cast<std::size_t>(i % 20)]); }
// Valid only for i in 0..99, where i / 20 stays below the five adjectives.
std::string NounAdjective(int i) { return std::string(kNounAdjectives[static_cast<std::size_t>(i / 20)]); }
std::string CreatureName(int i) { return std::string(kCreatureWords[static_cast<std::size_t>(i % 20)]); }
std::string CreatureAdjective(int i) { return std::string(kCreatureAdjectives[static_cast<std::size_t>(i / 20)]); }

// Room of a noun that does not start carried, and of a creature: spread over the whole map.
int NounRoom(int i) { return (i * 37) % kRooms; }
// Creature 0 starts in room 11 and creature 1 in room 64; noun 5, the first not carried, starts in
// room 185.
int CreatureRoom(int i) { return (i * 53 + 11) % kRooms; }

// Message numbers: 1..150 short texts that play shows, 151..250 long ones that fill the file.
constexpr int kShortMessages = 150;

json Rooms(Lcg& rng) {
  json rooms = json::array();
  for (int i = 0; i < kRooms; ++i) {
    // Room 19 (x 1, y 1) gets north r1, south r37, east r20, west r18 and, as 19 % 5 is 1, down to
    // r169; rooms on an edge lose the exit that would leave the grid.
    int x = i % kWidth, y = i / kWidth;
    json exits = json::object();
    if (y > 0) exits["north"] = RoomId(i - kWidth);
    if (y < kHeight - 1) exits["south"] = RoomId(i + kWidth);
    if (x < kWidth - 1) exits["east"] = RoomId(i + 1);
    if (x > 0) exits["west"] = RoomId(i - 1);
    // The northeast exit of every room shows a short message instead of moving: 1 + i % 150, so
    // room 150 points at message 1.
    exits["northeast"] = json{{"message", 1 + i % kShortMessages}};
    if (i % 5 == 0) exits["up"] = RoomId((i + 40) % kRooms);
    if (i % 5 == 1) exits["down"] = RoomId((i + 150) % kRooms);
    // Each room adds 6 description, 20 help and 12 special lines to the description file.
    json room = {
        {"id", RoomId(i)},
        {"name", "Chamber " + std::to_string(i)},
        {"points", i % 7 == 0 ? 1 : 0},
        {"description", Prose(rng, 6, "Room " + std::to_string(i))},
        {"help", Prose(rng, 20, "Help " + std::to_string(i))},
        {"special", Prose(rng, 12, "Special " + std::to_string(i))},
        {"exits", exits},
        {"special_exit", RoomId((i + 99) % kRooms)},
        {"special_key", NounId(i % kNouns)},
    };
    rooms.push_back(room);
  }
  return rooms;
}

json Nouns(Lcg& rng) {
  json nouns = json::array();
  for (int i = 0; i < kNouns; ++i) {
    std::string tag = NounAdjective(i) + " " + NounName(i);
    json noun = {
        {"id", NounId(i)},
        {"name", NounName(i)},
        {"adjective", NounAdjective(i)},
        {"short", "A " + tag + " lies here."},
        {"location", i < kCarried ? std::string("player") : RoomId(NounRoom(i))},
        {"weight", 1},
        {"size", 1},
        {"movable", true},
        {"points", i % 10 == 0 ? 2 : 0},
        {"pushable", true},
        {"pullable", true},
        {"turnable", true},
        {"playable", true},
        {"readable", true},
        {"description", Prose(rng, 14, tag)},
        {"push", Prose(rng, 14, "Push " + tag)},
        {"pull", Prose(rng, 14, "Pull " + tag)},
        {"text", Prose(rng, 14, "Text " + tag)},
        {"turn", Prose(rng, 14, "Turn " + tag)},
        {"play", Prose(rng, 14, "Play " + tag)},
    };
    // Every third noun also answers to its own name and to one of THING0 to THING3.
    if (i % 3 == 0) noun["synonyms"] = json::array({NounName(i), "THING" + std::to_string(i % 4)});
    nouns.push_back(noun);
  }
  return nouns;
}

json Creatures(Lcg& rng) {
  json creatures = json::array();
  for (int i = 0; i < kCreatures; ++i) {
    std::string tag = CreatureAdjective(i) + " " + CreatureName(i);
    creatures.push_back({
        {"id", CreatureId(i)},
        {"name", CreatureName(i)},
        {"adjective", CreatureAdjective(i)},
        {"short", "A " + tag + " watches you."},
        {"location", RoomId(CreatureRoom(i))},
        {"hostile", false},
        {"attack_threshold", 3},
        {"patience", 5},
        {"gender", i % 3},
        {"description", Prose(rng, 14, tag)},
    });
  }
  return creatures;
}

json Messages(Lcg& rng) {
  json messages = json::object();
  for (int m = 1; m <= 250; ++m) {
    // Messages 1..150 get 1 + m % 3 lines (message 3 has one, message 4 two); 151..250 get 130
    // lines each, 13,000 in all.
    int lines = m <= kShortMessages ? 1 + m % 3 : 130;
    messages[std::to_string(m)] = Prose(rng, lines, "Message " + std::to_string(m));
  }
  return messages;
}

std::string DummyVerb(int k) { return "DUMMY_VERB" + std::to_string(k + 1); }
// n counts commands added so far, so message numbers run in order through the commands: command 0
// shows message 1, and command 150 message 1 again.
int ShortMessage(int n) { return 1 + n % kShortMessages; }
// The long messages are shown only under flags that play never sets, so play never pages.
int LongMessage(int n) { return kShortMessages + 1 + n % (250 - kShortMessages); }

// The blocks total 20 + 50 × 5 + 30 + 70 + 10 + 20 = 400 commands; their order fixes n and with it
// each command's message number.
json Commands() {
  json commands = json::array();
  int n = 0;
  auto add = [&](json c) {
    commands.push_back(std::move(c));
    ++n;
  };
  // Every sentence: checks that almost always fail, as a game's background events do.
  for (int i = 0; i < 20; ++i) {
    // Rooms step by 9, from r0 to r171; each command tests and then sets its own flag 20 + i.
    add({{"tokens", {"InRoom", RoomId(i * 9), "FlagIsClear", 20 + i, "ShowMessage", ShortMessage(n), "SetFlag",
                     20 + i}}});
  }
  // The game's own verbs: four nouns each, then a fallback for any noun.
  for (int k = 0; k < 50; ++k) {
    for (int j = 0; j < 4; ++j) {
      // The first two are things the player carries, so the session's own verbs often succeed.
      int noun = j < 2 ? (k + j) % kCarried : (k * 4 + j) % kNouns;
      add({{"verb", DummyVerb(k)},
           {"noun", NounName(noun)},
           {"tokens", {"NounIsAtHand", "FlagIsClear", 60 + j, "ShowMessage", ShortMessage(n), "EndSentence"}}});
    }
    // With no noun key this is the verb's fallback; its long message sits behind flags 100..149.
    add({{"verb", DummyVerb(k)},
         {"tokens", {"FlagIsSet", 100 + k % 50, "ShowMessage", LongMessage(n), "EndSentence", "ShowMessage",
                     ShortMessage(n)}}});
  }
  // Built-in verbs with special cases that rarely apply; the built-in verb then runs.
  for (int i = 0; i < 30; ++i) {
    // i % 20 repeats the first ten names, so LAMP to CUP get two EXAMINE commands each.
    add({{"verb", "EXAMINE"},
         {"noun", NounName(i % 20)},
         {"tokens", {"NounIsCarried", "FlagIsSet", 150 + i, "ShowMessage", LongMessage(n), "EndSentence"}}});
  }
  for (std::string_view verb : {"GET", "DROP", "LOOK", "OPEN"}) {
    int count = verb == "OPEN" ? 10 : 20;
    for (int i = 0; i < count; ++i) {
      add({{"verb", std::string(verb)},
           {"tokens", {"InRoom", RoomId((i * 11 + 3) % kRooms), "NOT", "FlagIsClear", 200 + i % 50, "ShowMessage",
                       LongMessage(n), "EndCommand"}}});
    }
  }
  // PUSH of some nouns turns into PULL, through a redirection and its target.
  for (int i = 0; i < 5; ++i) {
    // Nouns 10..14 by name, BOTTLE to HAT; each PUSH entry is followed by its own PULL target, ten
    // entries in all.
    add({{"verb", "PUSH"}, {"noun", NounName(i + 10)}, {"tokens", {"FlagIsSet", 250 + i, "Redirect"}}});
    add({{"redirect_target_for", "PULL"}, {"verb", "PULL"}, {"tokens", json::array()}});
  }
  // Sentences addressed to creatures.
  for (int i = 0; i < 20; ++i) {
    // Every fifth creature, c0 to c95.
    add({{"addressed_to", CreatureId(i * 5)},
         {"tokens", {"AddresseeIsAtHand", "ShowMessage", ShortMessage(n), "EndSentence"}}});
  }
  return commands;
}

}  // namespace

nlohmann::json LargestGame() {
  // A fixed seed, and a braced list is evaluated left to right, so intro, messages, rooms, nouns
  // and creatures draw from rng in that order; reordering them or changing any Prose line count
  // changes every later text.
  Lcg rng{20261212};
  json verbs = json::object();
  verbs["GET"] = json::array({"TAKE", "GRAB"});
  verbs["EXAMINE"] = json::array({"X", "INSPECT"});
  for (int k = 0; k < 50; ++k) verbs[DummyVerb(k)] = json::array({std::string(kScriptVerbs[static_cast<std::size_t>(k)])});
  json questions = json::array();
  for (int q = 0; q < 25; ++q) {
    questions.push_back({{"question", "What is the riddle number " + std::to_string(q) + "? "},
                         {"answer", "ANSWER" + std::to_string(q)}});
  }
  json game = {
      {"start", RoomId(0)},
      {"treasure", RoomId(kRooms - 1)},
      {"resurrection", RoomId(0)},
      {"max_lives", 3},
      {"intro", Prose(rng, 12, "Intro")},
      {"title", {"COLOR WHITE YELLOW BLUE", "", "THE LARGEST GAME", "", "END OF FILE"}},
      {"instructions", {"Walk about and look at things.", "END OF FILE"}},
      {"questions", questions},
      {"verb_synonyms", verbs},
      {"messages", Messages(rng)},
      {"rooms", Rooms(rng)},
      {"nouns", Nouns(rng)},
      {"creatures", Creatures(rng)},
      {"commands", Commands()},
  };
  return game;
}

std::string StartupAnswers() { return "\nn\n"; }

std::vector<std::string> SessionSentences(int count) {
  // A tour: east along row 0, west along row 1, ... then back to the start along column 0.
  std::vector<std::string> tour;
  // Even rows run 17 moves east and odd rows 17 west, with SOUTH between rows; with 11 rows the
  // last row is even and ends at the east edge, so 17 WEST and 10 NORTH bring the player back to
  // room 0, 224 moves in all.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth - 1; ++x) tour.push_back(y % 2 == 0 ? "EAST" : "WEST");
    if (y < kHeight - 1) tour.push_back("SOUTH");
  }
  if (kHeight % 2 == 1) {
    for (int x = 0; x < kWidth - 1; ++x) tour.push_back("WEST");
  }
  for (int y = 0; y < kHeight - 1; ++y) tour.push_back("NORTH");

  auto carried = [](int i) { return NounAdjective(i) + " " + NounName(i); };
  std::vector<std::string> out;
  std::size_t step = 0;
  // Each round adds one move and one sentence, two in case 1, so eight rounds give 17 sentences;
  // the last round can overshoot count by up to two, which resize trims.
  for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
    out.push_back(tour[step++ % tour.size()]);
    // thing is 0..4, always a noun that starts carried, and its adjective is RED because 0..4 / 20
    // is 0.
    int thing = i % kCarried;
    switch (i % 8) {
      case 0: out.push_back("LOOK"); break;
      case 1:
        // Dropping and then getting the same thing keeps all five carried for later rounds.
        out.push_back("DROP " + carried(thing));
        out.push_back("GET " + carried(thing));
        break;
      case 2: out.push_back("EXAMINE " + carried(thing)); break;
      // Always with the adjective: a bare LAMP would ask which one when another lamp lies here.
      case 3: out.push_back(std::string(kScriptVerbs[static_cast<std::size_t>(i % 50)]) + " " + carried(thing)); break;
      case 4: out.push_back("FROB THE WIDGET"); break;
      case 5: out.push_back("INVENTORY"); break;
      // Round 6 picks verb (6 × 7) % 50 = 42, SCRUB, and thing 1, giving SCRUB RED KEY; round 3 in
      // case 3 gives KNOCK RED COIN.
      case 6: out.push_back(std::string(kScriptVerbs[static_cast<std::size_t>((i * 7) % 50)]) + " " + carried(thing)); break;
      default: out.push_back("GET THE UNICORN"); break;
    }
  }
  out.resize(static_cast<std::size_t>(count));
  return out;
}

}  // namespace zelt::bench
