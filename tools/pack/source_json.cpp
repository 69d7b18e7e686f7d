// Reading a source's JSON text: a first pass finds where it is malformed and says so plainly.
#include "source_json.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "packer.h"

namespace zelt::pack {
namespace {

using nlohmann::json;

// Accepts every event and keeps the first error, so the position of a fault is known.
class FaultFinder : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) override {
    found = true;
    at = position;
    token = lastToken;
    id = e.id;
    what = e.what();
    return false;
  }

  bool found = false;
  std::size_t at = 0;
  std::string token;
  int id = 0;
  std::string what;
};

bool Has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The token as the author typed it, short and without control characters.
std::string Shown(std::string_view token) {
  std::string out;
  for (char c : token.substr(0, 24)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      out += b == '\n' ? "\\n" : b == '\t' ? "\\t" : b == '\r' ? "\\r" : "?";
    } else {
      out += c;
    }
  }
  if (token.size() > 24) out += "...";
  return "'" + out + "'";
}

// The word the author wrote where a value was expected: the parser's last read ends with it.
std::string LastWord(const std::string& token) {
  std::size_t end = token.size();
  while (end > 0 && (token[end - 1] == '}' || token[end - 1] == ']')) --end;
  std::size_t start = end;
  while (start > 0 && std::string_view(" \t\r\n:,[{\"").find(token[start - 1]) == std::string_view::npos) --start;
  return token.substr(start, end - start);
}

std::string Explain(const FaultFinder& f) {
  const std::string& w = f.what;
  const char last = f.token.empty() ? '\0' : f.token.back();
  if (f.id == 406) return "the number " + Shown(f.token) + " is too large (game numbers are -32768..32767)";
  if (Has(w, "unexpected end of input") || Has(w, "<end of input>")) {
    return "the text ends before the source is complete (is a closing } or ] missing?)";
  }
  if (Has(w, "control character")) return "a text cannot hold a line break or a tab: write a list of lines";
  if (Has(w, "missing closing quote")) return "a text is not closed by a double quote";
  if (Has(w, "forbidden character after backslash")) {
    return "a backslash in a text must be followed by \", \\, /, b, f, n, r, t or u";
  }
  if (Has(w, "\\u") || Has(w, "surrogate")) return "a \\u escape in a text is malformed";
  if (Has(w, "ill-formed UTF-8")) return "the text is not UTF-8";
  if (Has(w, "expected end of input")) return "the source goes on after its closing }";
  if (Has(w, "object key")) {
    if (last == '}') return "a comma stands before the }: remove it";
    return "a key in double quotes was expected, found " + Shown(LastWord(f.token));
  }
  if (Has(w, "object separator")) {
    return "a colon : was expected after the key, found " + Shown(f.token.empty() ? f.token : f.token.substr(f.token.size() - 1));
  }
  if (Has(w, "invalid number")) return Shown(LastWord(f.token)) + " is not a number";
  if (Has(w, "invalid literal")) {
    return Shown(LastWord(f.token)) +
           " is no value: texts are written in double quotes, and true, false and null in small letters";
  }
  if (Has(w, "parsing object -")) {
    return "a comma or } was expected, found " + Shown(f.token) + " (is a comma missing before it?)";
  }
  if (Has(w, "parsing array -")) {
    return "a comma or ] was expected, found " + Shown(f.token) + " (is a comma missing before it?)";
  }
  if (last == ']' || last == '}') return "a value was expected before the " + std::string(1, last) + ": remove the comma before it";
  return "the JSON is malformed at " + Shown(f.token);
}

// "LINE:COLUMN" of the character at a byte offset, counting characters rather than bytes.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((b & 0xC0) != 0x80) {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

nlohmann::json ParseSourceText(std::string_view text, const std::string& name) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) throw PackError(name + ":1:1: the source is empty");
  json parsed = json::parse(text.begin(), text.end(), nullptr, false);
  if (!parsed.is_discarded()) return parsed;
  // A second reading finds where it went wrong and why.
  FaultFinder finder;
  json::sax_parse(text.begin(), text.end(), &finder);
  // The position is that of the last character read; a whole token out of place is named by its start.
  std::size_t offset = finder.at == 0 ? 0 : finder.at - 1;
  const bool wholeToken = finder.id == 406 || Has(finder.what, "unexpected string literal") ||
                          Has(finder.what, "unexpected number literal");
  if (wholeToken && offset + 1 >= finder.token.size()) offset = offset + 1 - finder.token.size();
  throw PackError(name + ":" + LineAndColumn(text, offset) + ": " + Explain(finder));
}

nlohmann::json ReadSourceFile(const std::string& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError("cannot open " + path + ": " + std::strerror(errno));
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    in.setstate(std::ios::badbit);  // a directory, or a device that fails, ends the reading here
  }
  if (in.bad()) throw PackError("cannot read " + path + ": " + std::strerror(errno == 0 ? EIO : errno));
  return ParseSourceText(text, path);
}

}  // namespace zelt::pack
