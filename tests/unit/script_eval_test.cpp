// The scripted-command interpreter: token lists with AND, NOT and OR, the scan, addressing, redirection and the trace.
#include <vector>

#include "script/scripted.h"
#include "unit/script_world.h"

namespace zelt::test {
namespace {

// P and Q stand for conditions, T true and F false; A for the action that prints message 1.
TEST(ScriptEvaluation, ConditionsCombineWithAndOrAndNot) {
  // Each case is one command in the pass-one index. Message 1 appears only when the tokens before
  // the action leave the command running.
  struct Case {
    const char* what;
    std::initializer_list<int> tokens;
    bool runs;
  } cases[] = {
      {"A alone", {kShow, 1}, true},
      {"T A", {kIsSet, kSet, kShow, 1}, true},
      {"F A", {kIsSet, kClear, kShow, 1}, false},
      {"T F A", {kIsSet, kSet, kIsSet, kClear, kShow, 1}, false},
      {"F OR T A", {kIsSet, kClear, kOr, kIsSet, kSet, kShow, 1}, true},
      {"T OR F A", {kIsSet, kSet, kOr, kIsSet, kClear, kShow, 1}, true},
      {"F OR F A", {kIsSet, kClear, kOr, kIsSet, kClear, kShow, 1}, false},
      {"T F OR F A", {kIsSet, kSet, kIsSet, kClear, kOr, kIsSet, kClear, kShow, 1}, false},
      {"T F OR T A", {kIsSet, kSet, kIsSet, kClear, kOr, kIsSet, kSet, kShow, 1}, true},
      {"F T OR T A: the first false ends before the group", {kIsSet, kClear, kIsSet, kSet, kOr, kIsSet, kSet, kShow, 1},
       false},
      {"F OR T F A: P or (Q and R)", {kIsSet, kClear, kOr, kIsSet, kSet, kIsSet, kClear, kShow, 1}, false},
      {"T OR T F A: P or (Q and R)", {kIsSet, kSet, kOr, kIsSet, kSet, kIsSet, kClear, kShow, 1}, true},
      {"F OR F OR T A", {kIsSet, kClear, kOr, kIsSet, kClear, kOr, kIsSet, kSet, kShow, 1}, true},
      {"F OR F OR F A", {kIsSet, kClear, kOr, kIsSet, kClear, kOr, kIsSet, kClear, kShow, 1}, false},
      {"NOT T A", {kNot, kIsSet, kSet, kShow, 1}, false},
      {"NOT F A", {kNot, kIsSet, kClear, kShow, 1}, true},
      {"NOT F OR F A", {kNot, kIsSet, kClear, kOr, kIsSet, kClear, kShow, 1}, true},
      {"F OR NOT T A", {kIsSet, kClear, kOr, kNot, kIsSet, kSet, kShow, 1}, false},
  };
  for (const Case& c : cases) {
    ScriptWorld sw;
    sw.Add("ANY", "ANY", "ANY", c.tokens);
    sw.Index(0, 1, 1);
    sw.Run();
    EXPECT_EQ(sw.Output(), c.runs ? Shown(1) : "") << c.what;
  }
}

// The false condition stops command 1 before message 3, but the scan still goes on to command 2.
TEST(ScriptEvaluation, ActionsRunInOrderUntilTheFirstFalseCondition) {
  ScriptWorld sw;
  sw.Add("ANY", "ANY", "ANY", {kShow, 1, kShow, 2, kIsSet, kClear, kShow, 3});
  sw.Add("ANY", "ANY", "ANY", {kShow, 4});
  sw.Index(0, 1, 2);
  sw.Run();
  EXPECT_EQ(sw.Output(), Shown(1) + Shown(2) + Shown(4));
}

// The second NOT is reported by its number, and nothing of the command runs after it.
TEST(ScriptEvaluation, NotTwiceIsAnIllegalTokenAndEndsTheCommand) {
  ScriptWorld sw;
  sw.Add("ANY", "ANY", "ANY", {kNot, kNot, kShow, 1});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(sw.Output(), "ERROR: Illegal Token # 90 in CMD # 1\n");
}

// The error quotes the full token word, 511, not only its low byte.
TEST(ScriptEvaluation, IllegalTokensAreReportedWithTheirWholeWordAndTheListGoesOn) {
  ScriptWorld sw;
  sw.Add("ANY", "ANY", "ANY", {kShow, 1});
  // An OR after an illegal token still joins; one where a token is expected is illegal itself.
  sw.Add("ANY", "ANY", "ANY", {0x1FF, kOr, 200, kShow, 2});
  sw.Add("ANY", "ANY", "ANY", {kOr, kShow, 3});
  sw.Index(0, 1, 3);
  sw.Run();
  // Command 2 goes on past both bad tokens and shows message 2. In command 3 the leading OR is
  // reported, and then message 3 is still shown.
  EXPECT_EQ(sw.Output(), Shown(1) + "ERROR: Illegal Token # 511 in CMD # 2\n" +
                             "ERROR: Illegal Token # 200 in CMD # 2\n" + Shown(2) +
                             "ERROR: Illegal Token # 91 in CMD # 3\n" + Shown(3));
}

// Adding multiples of 0x100 leaves the condition and the action working as they do without them.
TEST(ScriptEvaluation, TheHighByteOfATokenWordPlaysNoPart) {
  ScriptWorld sw;
  sw.Add("ANY", "ANY", "ANY", {0x300 + kIsSet, kSet, 0x100 + kShow, 1});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(sw.Output(), Shown(1));
}

// Command 2 ends inside its open OR group, and so does command 3 after its last word. Neither
// shows anything and neither runs into the next record. In command 4 the token 5 shows nothing,
// and the final kShow takes padding 0, so message 0 appears. Command 5 still runs.
TEST(ScriptEvaluation, AListNeverReadsBeyondItsThirtiethWord) {
  ScriptWorld sw;
  // Fifteen actions fill all thirty words.
  sw.Add("ANY", "ANY", "ANY", {kShow, 1, kShow, 2, kShow, 3, kShow, 4, kShow, 5, kShow, 6, kShow, 7, kShow, 8,
                               kShow, 9, kShow, 10, kShow, 11, kShow, 12, kShow, 13, kShow, 14, kShow, 15});
  // An OR group that no action closes, over the padding and then over a full record.
  sw.Add("ANY", "ANY", "ANY", {kIsSet, kClear, kOr});
  sw.Add("ANY", "ANY", "ANY", {kIsSet, kClear, kOr, kIsSet, kClear, kOr, kIsSet, kClear, kOr, kIsSet, kClear, kOr,
                               kIsSet, kClear, kOr, kIsSet, kClear, kOr, kIsSet, kClear, kOr, kIsSet, kClear, kOr,
                               kIsSet, kClear, kOr, kIsSet, kClear, kOr});
  // A token in the last word whose parameter would lie beyond the record reads it as the padding, 0.
  sw.Add("ANY", "ANY", "ANY", {kShow, 16, kShow, 17, kShow, 18, kShow, 19, kShow, 20, kShow, 21, kShow, 22,
                               kShow, 23, kShow, 24, kShow, 25, kShow, 26, kShow, 27, kShow, 28, kShow, 29, 5, kShow});
  sw.Add("ANY", "ANY", "ANY", {kShow, 99});
  sw.Index(0, 1, 5);
  sw.Run();
  std::string expected;
  for (int m = 1; m <= 15; ++m) expected += Shown(m);
  for (int m = 16; m <= 29; ++m) expected += Shown(m);
  expected += Shown(0);
  expected += Shown(99);
  EXPECT_EQ(sw.Output(), expected);
}

// Every command prints its own number, so the output shows which ones the scan tried.
void AddNumbered(ScriptWorld& sw, int count) {
  // Every numbered command is GET ANY ANY, so any GET sentence matches each one that the scan
  // reaches.
  for (int i = 1; i <= count; ++i) sw.Add("GET", "ANY", "ANY", {kShow, i});
}

TEST(ScriptScan, TriesTheIndexedCommandsInOrderAndStaysInsideTheTable) {
  struct Case {
    const char* what;
    int first, last;
    std::vector<int> tried;
  } cases[] = {
      {"a pair (5, 7)", 5, 7, {5, 6, 7}},
      {"a negative last", 5, -1, {}},
      {"the pair (0, 0) still examines command 1", 0, 0, {1}},
      {"a first below 1 starts at 1", -20, 2, {1, 2}},
      {"a last below the first examines the first", 6, 3, {6}},
      {"a last beyond the table stops after the last command", 7, 500, {7, 8}},
      {"a first beyond the table reads nothing", 30, 40, {}},
  };
  // All commands are filed under verb 33, GET, so the expected output lists exactly the commands
  // the range lets the scan examine.
  for (const Case& c : cases) {
    ScriptWorld sw;
    AddNumbered(sw, 8);
    sw.Index(33, c.first, c.last);
    sw.Run("GET", "LAMP", "");
    std::string expected;
    for (int m : c.tried) expected += Shown(m);
    EXPECT_EQ(sw.Output(), expected) << c.what;
  }
}

// The scan stops after the third record, which is the last one stored, even though the index
// reaches 250.
TEST(ScriptScan, AnIndexBeyondCommandCountReadsNoMissingRecord) {
  ScriptWorld sw;
  AddNumbered(sw, 3);
  sw.world().CommandCount = 250;  // the header claims more commands than the file holds
  sw.Index(33, 2, 250);
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(), Shown(2) + Shown(3));
}

// Words are compared case-sensitively, so "get" never matches. In the second run the empty noun
// fails LAMP but passes ANY, and BOX selects command 4.
TEST(ScriptScan, WordsMatchExactlyOrThroughAny) {
  ScriptWorld sw;
  sw.Add("GET", "LAMP", "ANY", {kShow, 1});
  sw.Add("GET", "LANTERN", "ANY", {kShow, 2});
  sw.Add("GET", "ANY", "ANY", {kShow, 3});
  sw.Add("GET", "ANY", "BOX", {kShow, 4});
  sw.Add("DROP", "ANY", "ANY", {kShow, 5});
  sw.Add("get", "ANY", "ANY", {kShow, 6});
  sw.Add("GET", "ANY", "ANY", {kShow, 7}, 2033);  // a redirection target never matches
  sw.Index(33, 1, 7);
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(), Shown(1) + Shown(3));
  sw.Run("GET", "", "BOX");
  EXPECT_EQ(sw.Output(), Shown(3) + Shown(4));
}

// In pass one only an all-ANY command can match, so command 1 is skipped even though the noun word
// is LAMP.
TEST(ScriptScan, PassOneMatchesOnlyCommandsOfAnyWords) {
  ScriptWorld sw;
  sw.Add("ANY", "LAMP", "ANY", {kShow, 1});
  sw.Add("ANY", "ANY", "ANY", {kShow, 2});
  sw.Index(0, 1, 2);
  sw.game().sentence.NounWord = "LAMP";
  sw.Run();
  EXPECT_EQ(sw.Output(), Shown(2));
}

// As the cases expect: 169 ends the command and lets the scan try command 3; 170 stops the scan;
// 171 also clears BuiltinPending; 111 stops it and sets PlayerDead. None of them shows message 2.
TEST(ScriptScan, EndingActionsSteerTheScanAndTheBuiltInVerb) {
  struct Case {
    int ending;
    std::string output;
    bool builtin;
    bool dead;
  } cases[] = {
      {169, Shown(1) + Shown(3), true, false},
      {170, Shown(1), true, false},
      {171, Shown(1), false, false},
      {111, Shown(1), false, true},
  };
  for (const Case& c : cases) {
    ScriptWorld sw;
    sw.Add("GET", "ANY", "ANY", {kShow, 1, c.ending, kShow, 2});
    sw.Add("GET", "ANY", "ANY", {kShow, 3});
    sw.Index(33, 1, 2);
    sw.game().line.BuiltinPending = true;
    sw.Run("GET", "LAMP", "");
    EXPECT_EQ(sw.Output(), c.output) << c.ending;
    EXPECT_EQ(sw.game().line.BuiltinPending, c.builtin) << c.ending;
    EXPECT_EQ(sw.world().PlayerDead, c.dead) << c.ending;
  }
}

// Command 1 ends at 169 without showing 1, and the scan goes on. Command 2 ends at 170 after NOT
// and stops the scan before command 3, so nothing at all is shown.
TEST(ScriptScan, EndingActionsEndTheCommandInsideAnOrGroupAndAfterNot) {
  ScriptWorld sw;
  sw.Add("GET", "ANY", "ANY", {kIsSet, kClear, kOr, 169, kShow, 1});
  sw.Add("GET", "ANY", "ANY", {kNot, 170, kShow, 2});
  sw.Add("GET", "ANY", "ANY", {kShow, 3});
  sw.Index(33, 1, 3);
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(), "");
}

// Pass 2 uses the index of kAnybody, yet the addressee condition with parameter 300 holds.
// Addressee is 300 again once the run returns.
TEST(ScriptScan, AnAddressedSentenceUsesTheAddresseesIndexAndSeesTheRealAddressee) {
  ScriptWorld sw;
  Sentence& s = sw.game().sentence;
  sw.Add("GET", "ANY", "ANY", {kShow, 1});                  // the verb's own command
  sw.Add("GET", "ANY", "ANY", {79, 300, kShow, 2});          // for anybody
  sw.Add("GET", "ANY", "ANY", {79, 300, kShow, 3});          // for the troll
  sw.Index(33, 1, 1);
  sw.Index(kAnybody, 2, 2);
  sw.Index(300, 3, 3);
  // Pass 2 as the turn loop runs it.
  s.SavedAddressee = 300;
  s.Addressee = kAnybody;
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(), Shown(2));
  EXPECT_EQ(s.Addressee, 300);
  // Pass 3 with the real addressee.
  s.SavedAddressee = 300;
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(), Shown(3));
  EXPECT_EQ(s.Addressee, 300);
}

// In pass one the addressee reads as 0 even though SavedAddressee holds 300.
TEST(ScriptScan, AddresseeIsHiddenInPassOne) {
  ScriptWorld sw;
  Sentence& s = sw.game().sentence;
  sw.Add("ANY", "ANY", "ANY", {79, 0, kShow, 1});
  sw.Index(0, 1, 1);
  s.SavedAddressee = 300;
  s.Addressee = 0;
  sw.Run();
  EXPECT_EQ(sw.Output(), Shown(1));
}

// The redirecting command shows 1 and stops before 2. The record after it names the target verb
// (2000 + verb number). In the target, VERB keeps GET, while NOUN and OBJECT take the current
// words, or the swapped ones when written OBJECT NOUN. The noun and object numbers swap along with
// the words.
TEST(ScriptRedirect, ReplaysTheSentenceWithTheSameOrSwappedWords) {
  struct Case {
    const char* noun;
    const char* object;
    const char* newNoun;
    const char* newObject;
    bool swapped;
  } cases[] = {
      {"NOUN", "OBJECT", "LAMP", "BOX", false},
      {"OBJECT", "NOUN", "BOX", "LAMP", true},
  };
  for (const Case& c : cases) {
    ScriptWorld sw;
    Sentence& s = sw.game().sentence;
    s.NounNumber = static_cast<GameInt>(sw.lamp);
    s.ObjectNumber = static_cast<GameInt>(sw.box);
    const int dummy = VerbNumber("DUMMY_VERB1");
    sw.Add("GET", "LAMP", "ANY", {kShow, 1, 127, kShow, 2});
    sw.Add("VERB", c.noun, c.object, {}, 2000 + dummy);
    sw.Add("GET", "LAMP", "BOX", {80, sw.lamp, 81, sw.box, kShow, 3});
    sw.Add("GET", "BOX", "LAMP", {80, sw.box, 81, sw.lamp, kShow, 4});
    sw.Index(33, 1, 2);
    sw.Index(dummy, 3, 4);
    sw.Run("GET", "LAMP", "BOX");
    EXPECT_EQ(sw.Output(), Shown(1) + Shown(c.swapped ? 4 : 3)) << c.noun;
    EXPECT_EQ(sw.verb, "GET");
    EXPECT_EQ(sw.noun, c.newNoun);
    EXPECT_EQ(sw.object, c.newObject);
    EXPECT_EQ(s.NounNumber, c.swapped ? sw.box : sw.lamp);
    EXPECT_EQ(s.ObjectNumber, c.swapped ? sw.lamp : sw.box);
  }
}

// NAME takes the addressee name without its leading space and in capitals, and OBJECT keeps SWORD.
TEST(ScriptRedirect, NameAndPlainWordsInTheTarget) {
  ScriptWorld sw;
  Sentence& s = sw.game().sentence;
  s.Addressee = 0;
  s.AddresseeName = " Troll";
  s.NounNumber = static_cast<GameInt>(sw.lamp);
  sw.Add("ASK", "ANY", "ANY", {127});
  sw.Add("DUMMY_VERB2", "NAME", "OBJECT", {}, 2000 + VerbNumber("DUMMY_VERB2"));
  sw.Index(VerbNumber("ASK"), 1, 1);
  sw.Run("ASK", "LAMP", "SWORD");
  // The target verb has no commands: the pass ends, the words stay rewritten.
  EXPECT_EQ(sw.verb, "DUMMY_VERB2");
  EXPECT_EQ(sw.noun, "TROLL");
  EXPECT_EQ(sw.object, "SWORD");
  EXPECT_EQ(s.NounNumber, 0);  // the addressee's number, and nobody is addressed
}

// Command 1 shows 1, and its target, GET, leads straight back to command 1. The output has 101
// copies of message 1, the first run plus a hundred redirections, and neither message 2 nor
// message 3.
TEST(ScriptRedirect, ARedirectionBackToItselfEndsThePassAfterAHundred) {
  ScriptWorld sw;
  sw.Add("GET", "ANY", "ANY", {kShow, 1, 127, kShow, 2});
  sw.Add("VERB", "NOUN", "OBJECT", {}, 2033);
  sw.Add("GET", "ANY", "ANY", {kShow, 3});
  sw.Index(33, 1, 3);
  sw.Run("GET", "LAMP", "");
  std::string expected;
  for (int i = 0; i <= 100; ++i) expected += Shown(1);
  EXPECT_EQ(sw.Output(), expected);
}

// Command 2 is the last record, so there is no following record to name a target. Nothing more is
// shown, and the noun stays LAMP.
TEST(ScriptRedirect, WithoutATargetRecordThePassEnds) {
  ScriptWorld sw;
  sw.Add("GET", "ANY", "ANY", {kShow, 1});
  sw.Add("GET", "ANY", "ANY", {127, kShow, 2});
  sw.Index(33, 1, 2);
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(), Shown(1));
  EXPECT_EQ(sw.noun, "LAMP");
}

// Targets outside 2000 plus a verb number show nothing and end the pass, yet the verb has already
// been rewritten to DROP.
TEST(ScriptRedirect, ATargetOutsideTheIndexEndsThePass) {
  for (int redirect : {0, 1999, 2400, -5}) {
    ScriptWorld sw;
    sw.Add("GET", "ANY", "ANY", {127, kShow, 1});
    sw.Add("DROP", "NOUN", "ANY", {}, redirect);
    sw.Add("GET", "ANY", "ANY", {kShow, 2});
    sw.Index(33, 1, 3);
    sw.Run("GET", "LAMP", "");
    EXPECT_EQ(sw.Output(), "") << redirect;
    EXPECT_EQ(sw.verb, "DROP") << redirect;
  }
}

// With flag 0 set, each token is traced with its number, its count of parameters and their values.
// OR gets a line of its own, and NOT prefixes the token it negates. The 170 at the end stops the
// scan after tracing.
TEST(ScriptTrace, TracesTheEntryACommandItsTokensAndAnOr) {
  ScriptWorld sw;
  World& w = sw.world();
  w.SetFlag(0, true);
  Sentence& s = sw.game().sentence;
  s.NounNumber = static_cast<GameInt>(sw.lamp);
  sw.Add("GET", "LAMP", "ANY", {kIsSet, kClear, kOr, kNot, kIsSet, kClear, 113, sw.lamp, sw.hall, 170});
  sw.Index(33, 1, 1);
  sw.Run("GET", "LAMP", "");
  EXPECT_EQ(sw.Output(),
            "For  Verb\"GET\"  Noun \"LAMP\"  Object \"\"\n"
            "For  Verb# or Name#=33  Noun#=200  Object#=0\n"
            "Verb#= 33  StartIndex= 1 EndIndex= 1\n"
            "\n"
            "Considering CMD #1 GET LAMP ANY\n"
            "Token #57 1 parameters 2  \n"
            "OR\n"
            "NOT Token #57 1 parameters 2  \n"
            "Token #113 2 parameters 200 2  \n"
            "Token #170 0 parameters  \n");
}

TEST(ScriptTrace, TracesTheHeaderEvenWithoutCommandsAndARedirection) {
  ScriptWorld sw;
  sw.world().SetFlag(0, true);
  // Without any index entry the range is 0 to -1, so only the three header lines appear.
  sw.Run("LOOK", "", "");
  EXPECT_EQ(sw.Output(),
            "For  Verb\"LOOK\"  Noun \"\"  Object \"\"\n"
            "For  Verb# or Name#=19  Noun#=0  Object#=0\n"
            "Verb#= 19  StartIndex= 0 EndIndex= -1\n");

  sw.Add("LOOK", "ANY", "ANY", {127});
  sw.Add("EXAMINE", "NOUN", "ANY", {}, 2020);
  sw.Index(19, 1, 1);
  // The redirection prints the target words and EXAMINE's range 5 to 4. No record 5 exists, so
  // nothing follows.
  sw.Index(20, 5, 4);
  sw.Run("LOOK", "", "");
  EXPECT_EQ(sw.Output(),
            "For  Verb\"LOOK\"  Noun \"\"  Object \"\"\n"
            "For  Verb# or Name#=19  Noun#=0  Object#=0\n"
            "Verb#= 19  StartIndex= 1 EndIndex= 1\n"
            "\n"
            "Considering CMD #1 LOOK ANY ANY\n"
            "Token #127 0 parameters  \n"
            "Re-Directing to EXAMINE  ANY\n"
            "Verb# = 20  Start = 5  End = 4\n");
}

}  // namespace
}  // namespace zelt::test
