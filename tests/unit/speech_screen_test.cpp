// The screen for speech: lines of block art are left out, every other line passes whole.
#include <gtest/gtest.h>

#include "platform/speech_screen.h"
#include "support/test_game.h"

namespace zelt::test {
namespace {

TEST(SpeechScreen, LinesDrawnOnlyOfBlocksAreLeftOut) {
  const struct {
    std::vector<std::string> pieces;  // "\n" is a line end
    std::string shown;
  } cases[] = {
      {{"   \xDB\xDB\xDB   ", "\n"}, ""},
      {{"\xC9\xCD\xCD\xBB", "\n", "\xB0\xB1\xB2\xFE", "\n"}, ""},
      {{"  \xDB\xDB", " THE BEACON ", "\xDB\xDB", "\n"}, "  \xDB\xDB THE BEACON \xDB\xDB\n"},
      {{" ", "\n", "\n"}, " \n\n"},  // blank lines are text's own spacing
      {{"\xDB", "\n", "What Now? "}, "What Now? "},
      {{"   ", "Hello", "\n"}, "   Hello\n"},
  };
  for (const auto& c : cases) {
    auto below = std::make_unique<RecordingScreen>();
    RecordingScreen& shown = *below;
    SpeechScreen speech(std::move(below));
    for (const std::string& p : c.pieces) {
      if (p == "\n") speech.NewLine();
      else speech.Write(p);
    }
    EXPECT_EQ(shown.text, c.shown);
  }
}

TEST(SpeechScreen, TypingBackOverHeldBlanksAndWritingDirectKeepTheirPlaces) {
  auto below = std::make_unique<RecordingScreen>();
  RecordingScreen& shown = *below;
  SpeechScreen speech(std::move(below));
  speech.Write("What Now? ");
  speech.Write("X");
  speech.EraseLastChar();
  speech.NewLine();
  speech.Write("  ");
  speech.EraseLastChar();
  speech.WriteDirect("Status: Hall.");
  speech.NewLine();
  EXPECT_EQ(shown.text, "What Now? X\b\n Status: Hall.\n");
}

}  // namespace
}  // namespace zelt::test
