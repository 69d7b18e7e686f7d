// Showing variables, counters and the sentence's words inside the lines of game texts.
#include "script/substitute.h"

#include <array>
#include <string>

#include "console/strings.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {
namespace {

// "#VAR5#" and "#VAR12#" become the value of entry 5 or 12. A marker that is not closed by "#"
// after one or two characters, or whose number does not convert, stays as written and the search
// goes on after it, so a malformed marker can neither loop nor swallow text.
void SubstituteValues(Line& line, std::string_view marker, const std::array<GameInt, 26>& values) {
  const std::string closed = std::string(marker) + "#";
  std::size_t from = 0;
  for (;;) {
    const std::string_view text = line.view();
    const std::size_t p = text.find(marker, from);
    if (p == std::string_view::npos) return;
    const std::size_t digits = p + marker.size();
    std::size_t length = 0;
    if (digits + 1 < text.size() && text[digits + 1] == '#') length = 1;
    else if (digits + 2 < text.size() && text[digits + 2] == '#') length = 2;
    const auto number = length == 0 ? std::nullopt : TextToInteger(text.substr(digits, length));
    if (!number) {
      from = p + 1;
      continue;
    }
    Line shortened = text.substr(0, digits);
    shortened += text.substr(digits + length);
    line = shortened;
    // Numbers outside the table show 0.
    const GameInt value = *number >= 0 && *number < 26 ? values[static_cast<std::size_t>(*number)] : GameInt{0};
    ReplaceAll(closed, std::to_string(value), line, false);
    from = 0;
  }
}

// At most this many "$" words are looked at in one line.
constexpr int kMaxWords = 10;

}  // namespace

void SubstituteLine(Game& g, Line& line) {
  World& w = g.world;
  const Sentence& s = g.sentence;
  SubstituteValues(line, "#VAR", w.Variables);
  SubstituteValues(line, "#CTR", w.Counters);

  for (int i = 0; i < kMaxWords; ++i) {
    const std::string_view text = line.view();
    const std::size_t e = text.find('$');
    if (e == std::string_view::npos) return;
    const std::size_t end = text.find('$', e + 1);
    // Every look starts again at the first "$": one that begins no known word ends the search.
    if (end == std::string_view::npos) return;
    const Word word = text.substr(e, end - e + 1);
    Word upper = word;
    UpperCase(upper);
    Word replacement;
    if (upper == "$VERB$") replacement = s.TypedVerb;
    else if (upper == "$NOUN$") replacement = s.NounWord;
    else if (upper == "$OBJECT$") replacement = s.ObjectWord;
    else if (upper == "$PREPOSITION$") replacement = s.PrepWord;
    else if (upper == "$ADJECTIVE$") replacement = AdjectiveText(w, ResolveNoun(g, s.NounWord));
    else if (upper == "$NAME$") replacement = s.AddresseeName;
    else return;
    ReplaceAll(word, replacement, line, false);
  }
}

}  // namespace zelt
