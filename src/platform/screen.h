// The screen a game is shown on. Contract for every back end:
//  - Write shows game text: every byte is a glyph of the PC character set (code page 437), control
//    bytes included; NewLine ends the line. A line that reaches column 80 continues on the next
//    line, and the text window (rows 2 to 25 once the status line exists, the whole screen before)
//    scrolls when text passes its bottom.
//  - EraseLastChar is the line editor's backspace: the cursor goes one place left and that place
//    is blanked (a back end that cannot move back may do nothing).
//  - WriteDirect is the same but is never part of the game's transcript (status texts, screen
//    handling); a back end may treat it exactly like Write.
//  - DrawStatusLine redraws row 1 in the status colours and leaves the cursor where it was in the
//    text window and the colour set as it was; the first call establishes the status line for the
//    rest of the run (text on row 1 before it is covered).
//  - ClearTextWindow clears the text window only; ClearScreen clears everything but the status line.
//    ClearWholeScreen (the title screens) clears the status line too.
//  - UseColours chooses the colour set for text that follows; SetCursor the cursor shape.
//  - Close gives the terminal back in its normal state; it is safe to call more than once.
//  - Any call that finds the output can no longer be written (a closed pipe, a terminal that is
//    gone, a full disk) throws ScreenLost: the game ends at once and the program exits with an error.
// The turn loop calls, per prompt: DrawStatusLine, UseColours(Normal), the prompt through the
// output writer, UseColours(Highlight) and SetCursor(Input) while the line is typed, then
// SetCursor(Hidden) and UseColours(Normal).
#pragma once

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelt {

struct ScreenLost : std::runtime_error {
  explicit ScreenLost(int err) : std::runtime_error(std::strerror(err)), error(err) {}
  int error;  // the system's error number
};

enum class ColourSet { Normal, Highlight, Status };
enum class CursorShape { Hidden, Input, Normal };

// The five colour values of the screen (0..15 foregrounds, 0..7 backgrounds).
struct Colours {
  int Text = 3;
  int Highlight = 14;
  int Background = 0;
  int StatusText = 4;
  int StatusBackground = 7;
  friend bool operator==(const Colours&, const Colours&) = default;
};
inline constexpr Colours kDefaultColours{3, 14, 0, 4, 7};
inline constexpr Colours kMonochromeColours{7, 15, 0, 0, 7};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void Write(std::string_view cp437) = 0;
  virtual void NewLine() = 0;
  virtual void WriteDirect(std::string_view cp437) { Write(cp437); }
  virtual void EraseLastChar() {}
  // The line editor's redraw of the line being typed: the cursor stands shownCursor places into
  // the shownLength places typed so far; they are replaced by text (blanking what is left over)
  // and the cursor is put cursor places into it. A back end that cannot move the cursor within
  // the line erases and rewrites, leaving the cursor at the end, as this default does.
  virtual void RedrawTypedLine(int shownLength, int shownCursor, std::string_view text, int cursor) {
    (void)shownCursor;
    (void)cursor;
    for (int i = 0; i < shownLength; ++i) EraseLastChar();
    Write(text);
  }
  virtual void DrawStatusLine(std::string_view roomName, int score, int turns) = 0;
  virtual void ClearTextWindow() = 0;
  virtual void ClearScreen() = 0;
  virtual void ClearWholeScreen() { ClearScreen(); }
  virtual void SetColours(const Colours& c) = 0;  // values taken when a set is next chosen
  virtual void UseColours(ColourSet set) = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  // A display that cannot show colours; the colour command then always gives the monochrome set.
  virtual bool IsMonochrome() const = 0;
  // Whether the screen is a real terminal (timed waits and sounds only happen on one).
  // Whether the screen shows a status line at all (so the score need not be worked out for it).
  virtual bool HasStatusLine() const { return true; }
  virtual bool IsInteractive() const = 0;
  // Opens a read-back view of the lines that scrolled by and returns, the screen as it was, when
  // the player leaves it; false when the back end keeps no scrollback.
  virtual bool ShowScrollback() { return false; }
  // Rows of the 25 that this screen cannot show (one on a terminal of 24 rows): the pager pauses
  // that many lines sooner, so that no line scrolls away unread.
  virtual int MissingRows() const { return 0; }
  // For a front end that keeps a game going across visits (the page). AtTurnStart comes at the
  // start of every turn, before the status line, with the text of a save file of the game as it
  // stands (made only when asked for). ResumeFrom, asked once at start-up, names a save file to go
  // on from, without the title or the introduction; empty to start as usual.
  virtual void AtTurnStart(const std::function<std::string()>& saveText) { (void)saveText; }
  virtual std::string ResumeFrom() { return {}; }
  virtual void Beep() {}
  virtual void Flush() {}
  virtual void Close() {}
};

}  // namespace zelt
