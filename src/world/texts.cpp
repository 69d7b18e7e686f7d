// Printing game texts with paging, fallbacks and substitution; contents listings.
#include "world/texts.h"

#include "console/strings.h"
#include "world/queries.h"

namespace zelt {

// A kind is matched only against the entity kind that World::KindOf gives for n, so "NOUN_DESCR"
// with a room number yields none. Messages are indexed by their own number, with slot 0 unused.
// Room texts are indexed by room number, while noun and creature texts are offset from their first
// number (noun 205 reads nounTexts[5]).
std::optional<DescriptionRef> FindText(const World& w, std::string_view kind, int n) {
  if (kind == "INTRO") return w.IntroRef;
  if (kind == "MESSAGE") {
    if (n < 1 || n > kMessageCount) return std::nullopt;
    return w.Messages[static_cast<std::size_t>(n)];
  }
  if (w.IsRoom(n)) {
    const RoomTexts& t = w.roomTexts[static_cast<std::size_t>(n)];
    if (kind == "ROOM_DESCR") return t.RoomDescr;
    if (kind == "HELP") return t.Help;
    if (kind == "SPECIAL") return t.Special;
    return std::nullopt;
  }
  if (w.IsNoun(n)) {
    const NounTexts& t = w.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
    if (kind == "NOUN_DESCR") return t.NounDescr;
    if (kind == "PUSH_DESCR") return t.PushDescr;
    if (kind == "PULL_DESCR") return t.PullDescr;
    if (kind == "TEXT") return t.TextDescr;
    if (kind == "TURN_DESCR") return t.TurnDescr;
    if (kind == "PLAY_DESCR") return t.PlayDescr;
    return std::nullopt;
  }
  if (w.IsCreature(n) && kind == "CREATURE_DESCR") return w.creatureTexts[static_cast<std::size_t>(n - kFirstCreature)];
  return std::nullopt;
}

void ShowText(Game& g, std::string_view kind, int n) {
  World& w = g.world;
  std::optional<DescriptionRef> ref = FindText(w, kind, n);
  // A reference whose First is below 1 counts as absent, just like no reference. Messages then
  // report themselves missing, things print their short description, and anything else gets the
  // apology.
  if (!ref || ref->First < 1) {
    if (kind == "MESSAGE") {
      g.out.WriteLine("MESSAGE " + std::to_string(n) + " is missing from .MSG file!");
    } else if (w.IsThing(n)) {
      g.out.WriteLine(w.ThingShortDescription(n));
    } else {
      g.out.WriteLine("Sorry, I can't describe that.");
    }
  } else {
    // Line i is read from record First + i. A page break is offered before each line, and the
    // optional substitution hook may rewrite the line before it is written. Each line is counted
    // towards the next pause.
    for (int i = 0; i < ref->Lines; ++i) {
      g.out.PageBreakIfFull();
      Line line = g.descriptions.Read(static_cast<long>(ref->First) + i);
      if (g.substitute != nullptr) g.substitute(g, line);
      g.out.WriteLine(line);
      ++g.out.LinesSincePause;
    }
  }
  // Runs whether or not the description was found, so an open noun lists its contents even under
  // the fallback text.
  if (kind == "NOUN_DESCR" && w.IsNoun(n) && w.Noun(n)->IsOpen) ListContents(g, n, 2);
}

namespace {
// A chain of open containers deeper than the number of nouns can only be a cycle.
constexpr int kMaxListingLevel = kMaxNoun - kFirstNoun + 2;
}  // namespace

void ListContents(Game& g, int place, int level) {
  World& w = g.world;
  // Returns when ThingCountOf reports nothing at the place, or when the nesting passes the cycle
  // limit.
  if (ThingCountOf(w, place) < 1 || level > kMaxListingLevel) return;
  // Nouns come in number order. An open one recurses right after its own line, so nested contents
  // appear directly below their container.
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& noun = *w.Noun(n);
    if (noun.Location != place) continue;
    g.out.PageBreakIfFull();
    // Only the first word of the short description, trimmed and upper-cased, decides invisibility.
    // Skipping a noun also skips its contents.
    Word first = FirstWord(noun.ShortDescription);
    TrimUpper(first);
    if (first == "INVISIBLE") continue;
    // Two spaces per level: level 1 indents 2 and level 2 indents 4.
    std::string line(static_cast<std::size_t>(2 * level), ' ');
    line += noun.ShortDescription.view();
    // Top-level lines may show a position; nested lines instead name their container, for example
    // "    key (in the box) ".
    if (level == 1 && noun.Position != "none") {
      line += " (";
      line += noun.Position.view();
      line += ")";
    }
    if (level >= 2) {
      line += " (in the ";
      line += NameText(w, place).view();
      line += ")";
    }
    line += ' ';
    g.out.WriteLine(line);
    ++g.out.LinesSincePause;
    if (noun.IsOpen) ListContents(g, n, level + 1);
  }
}

// Creatures are listed one level deep, indented two spaces, with no position or contents.
void ListCreatures(Game& g, int place) {
  World& w = g.world;
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    const CreatureRecord& cr = *w.Creature(c);
    if (cr.Location != place) continue;
    g.out.PageBreakIfFull();
    // Unlike ListContents, this tests the first 22 bytes as a whole (substr clamps shorter
    // descriptions) rather than the first word.
    Line head(cr.ShortDescription.view().substr(0, 22));
    TrimUpper(head);
    if (head == "INVISIBLE") continue;
    std::string line = "  ";
    line += cr.ShortDescription.view();
    g.out.WriteLine(line);
    ++g.out.LinesSincePause;
  }
}

}  // namespace zelt
