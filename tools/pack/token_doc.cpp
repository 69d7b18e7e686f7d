// Writing the token and verb tables as Markdown, so the documentation cannot drift from the program.
#include "token_doc.h"

#include "script/tokens.h"
#include "verbs.h"

namespace zelt::pack {

// One row per code from 0 through kLastToken; the bound is inclusive, so kLastToken itself gets a
// row.
std::string TokenTableMarkdown() {
  std::string s = "| Code | Token | Parameters | Meaning |\n|---|---|---|---|\n";
  for (int code = 0; code <= kLastToken; ++code) {
    const TokenInfo* t = TokenAt(code);
    std::string params;
    for (ParamKind k : t->params) {
      // None kinds are skipped wherever they stand, so a token whose kinds are all None shows
      // "none" rather than an empty cell.
      if (k == ParamKind::None) continue;
      if (!params.empty()) params += ", ";
      params += ParamKindName(k);
    }
    if (params.empty()) params = "none";
    s += "| " + std::to_string(code) + " | `" + std::string(t->name) + "` | " + params + " | " +
         std::string(t->meaning) + " |\n";
  }
  return s;
}

std::string VerbTableMarkdown() {
  std::string s = "| Number | Verb |\n|---|---|\n";
  // Rows run 0..kPackVerbCount - 1, the range for which PackVerbName gives a table entry.
  for (int v = 0; v < kPackVerbCount; ++v) {
    s += "| " + std::to_string(v) + " | `" + std::string(PackVerbName(v)) + "` |\n";
  }
  return s;
}

}  // namespace zelt::pack
