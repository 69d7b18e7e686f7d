// OPEN, CLOSE, LOCK and UNLOCK: keys, the door replies and the ALL forms.
#include "actions/doors.h"

#include "things_world.h"

namespace zelt::test {
namespace {

// The chest starts closable, lockable and locked. Its Key field holds the key noun's number, and
// the tests compare the tool against that number.
struct DoorsTest : ThingsWorld {
  int chest = Thing("CHEST", hall, "OAK", 10, 50);
  int key = Thing("KEY", hall, "IRON");
  DoorsTest() {
    N(chest).Closable = N(chest).Lockable = N(chest).Locked = true;
    N(chest).Key = static_cast<GameInt>(key);
  }
};

// OPEN accepts a key that is only lying in the room, not carried. Only the preposition WITH names
// a tool: USING gets the generic reply. A wrong tool is refused by name while it is present. Once
// it is in the yard, the refusal changes to saying it is not here.
TEST_F(DoorsTest, LockedChestOpensWithTheKeyLyingOnTheFloor) {
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST"), "You need to unlock it first!\n");
  int pick = Thing("PICK", hall);
  // The pick is present but is not the chest's key, so the chest stays locked.
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST", "WITH", "PICK"), "You can't open the chest with the pick!\n");
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST", "USING", "KEY"), "I'm not sure what you mean by that.\n");
  EXPECT_TRUE(N(chest).Locked);
  MoveThing(w, pick, yard);
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST", "WITH", "PICK"), "There is no pick here.\n");
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST", "WITH", "KEY"), "You have opened the oak chest with the key.\n");
  EXPECT_FALSE(N(chest).Locked);
  EXPECT_TRUE(N(chest).IsOpen);
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST"), "The oak chest is already open!\n");
}

// When the chest's Key is 0 and the tool word is empty, the chest is still refused and stays
// locked and shut. The reply repeats the tool word as typed.
TEST_F(DoorsTest, AKeylessLockIsNotOpenedByNamingNoTool) {
  N(chest).Key = 0;
  EXPECT_EQ(Do(OpenThing, "OPEN", "CHEST", "WITH", ""), "You can't open the chest with the !\n");
  EXPECT_TRUE(N(chest).Locked);
  EXPECT_FALSE(N(chest).IsOpen);
}

// UNLOCK asks for more than OPEN does. A key lying in the hall and a worn key are both refused. A
// key inside an open purse that the player carries counts as carried.
TEST_F(DoorsTest, UnlockNeedsTheKeyCarried) {
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST", "WITH", "KEY"), "You aren't carrying the key!\n");
  MoveThing(w, key, kWorn);
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST", "WITH", "KEY"), "You aren't carrying the key!\n");
  int purse = Thing("PURSE", kPlayer, " ", 1, 5);
  N(purse).IsOpen = true;
  MoveThing(w, key, purse);
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST", "WITH", "KEY"), "You have now unlocked the oak chest, using the key.\n");
  EXPECT_FALSE(N(chest).Locked);
  EXPECT_FALSE(N(chest).IsOpen);  // unlocking does not open
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST", "WITH", "KEY"), "The chest isn't locked!\n");
}

// The checks run in a fixed order. An open lid is refused before the tool is looked at. A wrong
// tool leaves the lock as it was. Locking twice gets its own reply. A chest that is open and
// locked is refused for UNLOCK. Non-lockable nouns get different wording for LOCK and UNLOCK. A
// chest in another room gets the not-here reply.
TEST_F(DoorsTest, LockingNeedsTheRightKeyAndAClosedLid) {
  MoveThing(w, key, kPlayer);
  Thing("BONE", kPlayer);
  N(chest).Locked = false;
  N(chest).IsOpen = true;
  EXPECT_EQ(Do(LockThing, "LOCK", "CHEST", "WITH", "KEY"),
            "The oak chest has to be closed before you can lock it!\n");
  EXPECT_EQ(Do(CloseThing, "SHUT", "CHEST"), "The oak chest is now closed.\n");
  EXPECT_EQ(Do(LockThing, "LOCK", "CHEST", "WITH", "BONE"), "You can't seem to lock the chest with the bone.\n");
  EXPECT_FALSE(N(chest).Locked);
  EXPECT_EQ(Do(LockThing, "LOCK", "CHEST", "WITH", "KEY"), "You have now locked the oak chest securely with the key.\n");
  EXPECT_TRUE(N(chest).Locked);
  EXPECT_EQ(Do(LockThing, "LOCK", "CHEST", "WITH", "KEY"), "The chest is already locked!\n");
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST", "WITH", "BONE"), "You can't seem to unlock the chest with the bone.\n");
  N(chest).IsOpen = true;  // open and locked, as a game may set it
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST", "WITH", "KEY"), "The chest is open. Why unlock it?\n");
  // The bone has no Lockable flag, so both verbs refuse it before looking at the key.
  EXPECT_EQ(Do(LockThing, "LOCK", "BONE", "WITH", "KEY"), "The bone can't be locked!\n");
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "BONE", "WITH", "KEY"), "The bone can't be locked or unlocked!\n");
  MoveThing(w, chest, yard);
  EXPECT_EQ(Do(LockThing, "LOCK", "CHEST", "WITH", "KEY"), "The oak chest is not here.\n");
}

// A missing tool, or a preposition other than WITH, makes the reply suggest a tool and sets
// ParseFailed, which drops the rest of the line.
TEST_F(DoorsTest, LockWithoutAToolDropsTheRestOfTheLine) {
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "CHEST"),
            "What a strange request!  I really can't figure out what you mean by that.\n"
            "Perhaps, you need to specify a tool to unlock the chest with.\n");
  EXPECT_TRUE(g.sentence.ParseFailed);
  EXPECT_EQ(Do(LockThing, "LOCK", "CHEST", "ON", "KEY"),
            "What a strange request!  I really can't figure out what you mean by that.\n"
            "Perhaps, you need to specify a tool to lock the chest with.\n");
  EXPECT_TRUE(g.sentence.ParseFailed);
}

// A Plural noun switches "it" to "them" in these replies, and switches the verb in some of them.
// The exact strings are pinned as they stand, word for word.
TEST_F(DoorsTest, PluralNounsAreThem) {
  int gates = Thing("GATES", hall, "TWIN");
  N(gates).Plural = N(gates).Closable = N(gates).Lockable = N(gates).Locked = true;
  N(gates).Key = static_cast<GameInt>(key);
  MoveThing(w, key, kPlayer);
  EXPECT_EQ(Do(OpenThing, "OPEN", "GATES"), "You need to unlock them first!\n");
  // The gates must be unlocked before OPEN can succeed, because they start locked.
  Do(UnlockThing, "UNLOCK", "GATES", "WITH", "KEY");
  EXPECT_EQ(Do(OpenThing, "OPEN", "GATES"), "The twin gates are now open.\n");
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "GATES", "WITH", "KEY"), "The gates isn't locked!\n");
  N(gates).Locked = true;
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "GATES", "WITH", "KEY"), "The gates are open. Why unlock them?\n");
  N(gates).Locked = false;
  EXPECT_EQ(Do(LockThing, "LOCK", "GATES", "WITH", "KEY"),
            "The twin gates has to be closed before you can lock them!\n");
  EXPECT_EQ(Do(CloseThing, "CLOSE", "GATES"), "The twin gates are now closed.\n");
  Do(LockThing, "LOCK", "GATES", "WITH", "KEY");
  EXPECT_EQ(Do(LockThing, "LOCK", "GATES", "WITH", "KEY"), "The gates are already locked!\n");
  // Once the gates are in the yard, OPEN and CLOSE give differently worded not-here replies.
  MoveThing(w, gates, yard);
  EXPECT_EQ(Do(OpenThing, "OPEN", "GATES"), "There are no twin gates here.\n");
  EXPECT_EQ(Do(CloseThing, "CLOSE", "GATES"), "The twin gates are not here!\n");
}

// Things without the Closable flag, and creatures, are refused for both OPEN and CLOSE. The
// creature stays where it is.
TEST_F(DoorsTest, ClosingReplies) {
  int rock = Thing("ROCK", hall);
  EXPECT_EQ(Do(CloseThing, "CLOSE", "ROCK"), "The rock can't be closed!\n");
  // The chest is closable but already shut, so CLOSE gets the not-open reply.
  EXPECT_EQ(Do(CloseThing, "CLOSE", "CHEST"), "The chest isn't open!\n");
  EXPECT_EQ(Do(OpenThing, "OPEN", "ROCK"), "There doesn't seem to be any way to open the rock.\n");
  int troll = AddCreature(w, "TROLL", hall);
  EXPECT_EQ(Do(OpenThing, "OPEN", "TROLL"), "There doesn't seem to be any way to open the troll.\n");
  EXPECT_EQ(Do(CloseThing, "CLOSE", "TROLL"), "The troll can't be closed!\n");
  EXPECT_EQ(C(troll).Location, hall);
  EXPECT_FALSE(N(rock).IsOpen);
}

// When DOOR or DOORS names no noun at hand, the reply depends only on the room's LockedDoor flag.
// Each verb is tried once with the flag off and once with it on.
TEST_F(DoorsTest, DoorRepliesByTheRoomsLockedDoor) {
  struct Case {
    void (*verb)(Game&);
    std::string_view word, prep, object;
    std::string open, locked;
  };
  const Case cases[] = {
      {OpenThing, "DOOR", "", "", "Open what door? There isn't any closed door here!\n",
       "You try your best, but the door won't open!\n"},
      {CloseThing, "DOORS", "", "", "None of the doors here seem to be closable!\n", "The door is already closed!\n"},
      {UnlockThing, "DOOR", "WITH", "KEY", "All the doors here are already open!\n",
       "Nice try, but you can't seem to unlock the door.\n"},
      {LockThing, "DOOR", "", "", "You can't lock these doors!\n", "The door is already locked!\n"},
  };
  for (const Case& c : cases) {
    // The flag is reset at the start of each case, so every verb sees both states regardless of
    // the case before it.
    w.Room(hall)->LockedDoor = false;
    EXPECT_EQ(Do(c.verb, "VERB", c.word, c.prep, c.object), c.open);
    w.Room(hall)->LockedDoor = true;
    EXPECT_EQ(Do(c.verb, "VERB", c.word, c.prep, c.object), c.locked);
  }
  // This holds even though the LOCK case names no tool.
  EXPECT_FALSE(g.sentence.ParseFailed);  // the door replies come before the tool test
}

// A noun actually called DOOR in the room is handled like any other closable noun, not through the
// room's door replies.
TEST_F(DoorsTest, ADoorNounHereIsANoun) {
  int door = Thing("DOOR", hall, "GREEN");
  N(door).Closable = true;
  EXPECT_EQ(Do(OpenThing, "OPEN", "DOOR"), "The green door is now open.\n");
  MoveThing(w, door, kPlayer);  // carried, so not in the room: the door reply wins
  // CLOSE still reaches the carried door. Only the OPEN that follows gives way to the door reply.
  EXPECT_EQ(Do(CloseThing, "CLOSE", "DOOR"), "The green door is now closed.\n");
  EXPECT_EQ(Do(OpenThing, "OPEN", "DOOR"), "Open what door? There isn't any closed door here!\n");
}

// ALL works through the qualifying nouns at hand in noun-number order, mixing room and carried
// nouns. It skips nouns elsewhere, and it leaves NounWord as ALL.
TEST_F(DoorsTest, OpenAllInNumberOrder) {
  N(chest).Closable = false;
  // With the chest no longer closable, nothing at hand qualifies for OPEN ALL or CLOSE ALL.
  EXPECT_EQ(Do(OpenThing, "OPEN", "ALL"), "There's nothing here to open!\n");
  EXPECT_EQ(Do(CloseThing, "CLOSE", "ALL"), "There's nothing here to close!\n");
  // The chest is still lockable, so LOCK ALL picks it up and then fails for want of a tool, naming
  // it.
  EXPECT_EQ(Do(LockThing, "LOCK", "ALL"),
            "What a strange request!  I really can't figure out what you mean by that.\n"
            "Perhaps, you need to specify a tool to lock the chest with.\n");
  N(chest).Lockable = false;
  EXPECT_EQ(Do(UnlockThing, "UNLOCK", "ALL", "WITH", "KEY"), "There's nothing here to unlock!\n");
  EXPECT_EQ(Do(LockThing, "LOCK", "ALL", "WITH", "KEY"), "There's nothing here to lock!\n");

  int red = Thing("BOX", hall, "RED");
  int blue = Thing("BOX", kPlayer, "BLUE");
  int green = Thing("BOX", hall, "GREEN");
  int far = Thing("CRATE", yard);
  int door = Thing("DOOR", hall);
  for (int n : {red, blue, green, far, door}) N(n).Closable = true;
  N(blue).IsOpen = true;
  // The carried blue box sits between the two room boxes, because the order follows creation
  // order, not place. The door, made without an adjective, prints with a double space. The crate
  // in the yard is not touched.
  EXPECT_EQ(Do(OpenThing, "OPEN", "ALL"),
            "The red box is now open.\n"
            "The blue box is already open!\n"
            "The green box is now open.\n"
            "The  door is now open.\n");
  EXPECT_FALSE(N(far).IsOpen);
  EXPECT_EQ(g.sentence.NounWord, "ALL");
  EXPECT_EQ(Do(CloseThing, "CLOSE", "ALL"),
            "The red box is now closed.\n"
            "The blue box is now closed.\n"
            "The green box is now closed.\n"
            "The  door is now closed.\n");
}

// The gem inside the closed chest is not at hand until OPEN runs, so opening is what exposes the
// contents.
TEST_F(DoorsTest, OpeningShowsWhatIsInside) {
  N(chest).Locked = false;
  int gem = Thing("GEM", chest);
  EXPECT_FALSE(IsAtHand(w, gem));
  Do(OpenThing, "OPEN", "CHEST");
  EXPECT_TRUE(IsAtHand(w, gem));
}

}  // namespace
}  // namespace zelt::test
