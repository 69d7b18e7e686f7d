// Typed bytes to PC keys: UTF-8, bytes that are not UTF-8, and the terminals' key sequences.
#include "platform/key_decoder.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelt {
namespace {

// Ch makes a plain character key that carries its PC character set code. Ext makes an extended key
// that carries a scan code. The fields go in the order extended, then code, which is the order
// Show reads them.
DecodedKey Ch(int cp437) { return {false, cp437}; }
DecodedKey Ext(int scanCode) { return {true, scanCode}; }

// Renders the keys as text such as "ch:103 ext:72 ". EXPECT_EQ can then compare whole sequences
// and print both sides readably on failure, without DecodedKey needing an equality operator.
std::string Show(const std::vector<DecodedKey>& keys) {
  std::string s;
  for (const DecodedKey& k : keys) s += (k.extended ? "ext:" : "ch:") + std::to_string(k.code) + " ";
  return s;
}

// One input and the keys it must give. escapes goes straight to the KeyDecoder constructor. With
// true, ESC may start a terminal key sequence. With false, ESC is an ordinary byte, as
// StreamsSendEscAsIs shows.
struct DecodeCase {
  const char* name;
  std::string bytes;  // pushed one by one, then the input pauses
  bool escapes;
  std::vector<DecodedKey> keys;
};

// A failure names the case rather than dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

// Each byte is cast to unsigned char so that bytes above 127 do not arrive negative. Settle stands
// for a pause in the input: a lone ESC, a stray byte or an unfinished sequence must be resolved or
// dropped by then, so Pending is false after every case.
TEST_P(KeyDecoding, GivesTheKeys) {
  const DecodeCase& c = GetParam();
  KeyDecoder decoder(c.escapes);
  std::vector<DecodedKey> keys;
  for (char b : c.bytes) decoder.Push(static_cast<unsigned char>(b), keys);
  decoder.Settle(keys);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(Show(keys), Show(c.keys));
}

// The lambda names each generated test after its case. Case names must therefore stay unique
// within the suite and be made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Text, KeyDecoding,
    ::testing::Values(
        DecodeCase{"AsciiAsTyped", "go n", true, {Ch('g'), Ch('o'), Ch(' '), Ch('n')}},
        DecodeCase{"AccentedLettersBecomePcCharacters", "\xc3\x89t\xc3\xa9", true, {Ch(0x90), Ch('t'), Ch(0x82)}},
        DecodeCase{"ThreeByteCharacter", "\xe2\x96\x88\xe2\x94\x80", true, {Ch(0xDB), Ch(0xC4)}},
        DecodeCase{"CharactersThePcSetLacksAreDropped", "\xe2\x82\xac" "a\xf0\x9f\x98\x80" "b", true, {Ch('a'), Ch('b')}},
        // A Latin-1 terminal's e acute: read as Latin-1, and the next key is not lost.
        DecodeCase{"StrayByteIsItsLatin1Character", "\xe9x", true, {Ch(0x82), Ch('x')}},
        DecodeCase{"StrayByteAtAPause", "\xe9", true, {Ch(0x82)}},
        DecodeCase{"StrayByteWithoutPcCharacterIsDropped", "\x80\xc0" "a", true, {Ch('a')}},
        DecodeCase{"StrayContinuationByte", "\xa3", true, {Ch(0x9C)}},
        DecodeCase{"CutSequenceIsTakenByteByByte", "\xe2\x82" "A", true, {Ch(0x83), Ch('A')}},
        DecodeCase{"OverlongFormIsNoCharacter", "\xe0\x80\xaf" "A", true, {Ch(0x85), Ch('A')}},
        DecodeCase{"SurrogateIsNoCharacter", "\xed\xa0\x80", true, {Ch(0xA1), Ch(0xFF)}},
        DecodeCase{"AboveUnicodeIsNoCharacter", "\xf4\x90\x80\x80\xff", true, {Ch(0x93), Ch(0x98)}},
        // From a stream, ESC is a byte like any other: scripts send ESC and the scan code.
        DecodeCase{"StreamsSendEscAsIs", "\x1b[A\x1b;", false, {Ch(27), Ch('['), Ch('A'), Ch(27), Ch(';')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Scan codes come out as the numbers the line editor's KeyCommand table takes. For example, ESC [
// A gives Ext(72), and KeyCommand(72) is "NORTH".
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoding,
    ::testing::Values(
        DecodeCase{"Arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", true, {Ext(72), Ext(80), Ext(77), Ext(75)}},
        DecodeCase{"ArrowsInApplicationMode", "\x1bOA\x1bOB\x1bOC\x1bOD", true, {Ext(72), Ext(80), Ext(77), Ext(75)}},
        DecodeCase{"F1ToF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", true, {Ext(59), Ext(60), Ext(61), Ext(62)}},
        DecodeCase{"F1ToF4OfVt220", "\x1b[11~\x1b[14~", true, {Ext(59), Ext(62)}},
        DecodeCase{"F5ToF10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", true,
                   {Ext(63), Ext(64), Ext(65), Ext(66), Ext(67), Ext(68)}},
        DecodeCase{"LinuxConsoleF1ToF5", "\x1b[[A\x1b[[E", true, {Ext(59), Ext(63)}},
        DecodeCase{"HomeEndInsDelPages", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[H\x1b[F\x1bOH\x1b[7~", true,
                   {Ext(71), Ext(79), Ext(82), Ext(83), Ext(73), Ext(81), Ext(71), Ext(79), Ext(71), Ext(71)}},
        DecodeCase{"UnknownSequencesAreDroppedWhole", "\x1b[1;5Ax\x1b[200~y\x1b[99~\x1bOZ", true, {Ch('x'), Ch('y')}},
        DecodeCase{"EndlessParametersAreDropped", "\x1b[" + std::string(40, '1') + "~z", true, {Ch('z')}},
        DecodeCase{"ControlByteEndsASequence", "\x1b[1\r", true, {Ch('\r')}},
        DecodeCase{"UnfinishedSequenceAtAPauseIsDropped", "\x1b[1", true, {}},
        // The Esc key is a key of its own: the letter after it is typed, never read as a scan code.
        DecodeCase{"LoneEscAtAPause", "\x1b", true, {Ext(kScanEsc)}},
        DecodeCase{"EscThenAKeyThatStartsNoSequence", "\x1bHELP", true, {Ext(kScanEsc), Ch('H'), Ch('E'), Ch('L'), Ch('P')}},
        DecodeCase{"EscThenASequence", "\x1b\x1b[A", true, {Ext(kScanEsc), Ext(72)}},
        DecodeCase{"TextAroundKeys", "a\x1b[Bb\xc3\xa9", true, {Ch('a'), Ext(80), Ch('b'), Ch(0x82)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pending is checked after each byte without any Settle. It is true only while a prefix waits for
// more: after ESC, and after the lead byte 0xc3. A completed "[A" or a completed two-byte
// character emits its key at once and clears it.
TEST(KeyDecoderPending, HoldsBackOnlyWhatIsUnfinished) {
  KeyDecoder decoder(true);
  std::vector<DecodedKey> keys;
  decoder.Push(0x1b, keys);
  EXPECT_TRUE(decoder.Pending());
  decoder.Push('[', keys);
  decoder.Push('A', keys);
  EXPECT_FALSE(decoder.Pending());
  decoder.Push(0xc3, keys);
  EXPECT_TRUE(decoder.Pending());
  decoder.Push(0x89, keys);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(Show(keys), Show({Ext(72), Ch(0x90)}));
}

}  // namespace
}  // namespace zelt
