// The token table: names, codes and parameter counts.
#include "script/tokens.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

// Each code's parameter count is checked against the table. Codes past the table and negative
// codes count no parameters, so an unknown code skips only itself.
TEST(Tokens, ParamCountsFollowTheTable) {
  struct Case {
    int code, count;
  } cases[] = {
      {0, 1},   {2, 1},   {3, 0},   {7, 0},   {8, 1},   {9, 0},   {10, 1},  {19, 2},  {20, 2},  {21, 1},
      {31, 1},  {32, 0},  {37, 0},  {38, 1},  {39, 0},  {48, 0},  {49, 1},  {54, 1},  {55, 0},  {56, 0},
      {57, 1},  {64, 1},  {65, 0},  {66, 0},  {67, 1},  {69, 1},  {70, 2},  {77, 2},  {78, 0},  {79, 1},
      {83, 1},  {84, 0},  {90, 0},  {91, 0},  {92, 1},  {93, 2},  {97, 1},  {98, 2},  {99, 1},  {104, 1},
      {105, 0}, {111, 0}, {112, 1}, {113, 2}, {114, 0}, {115, 1}, {116, 1}, {117, 2}, {118, 2}, {119, 1},
      {120, 0}, {121, 2}, {122, 2}, {123, 1}, {126, 1}, {127, 0}, {128, 2}, {129, 1}, {133, 1}, {134, 0},
      {138, 0}, {139, 1}, {140, 1}, {141, 0}, {143, 0}, {144, 1}, {145, 0}, {146, 1}, {147, 0}, {148, 1},
      {149, 0}, {150, 2}, {151, 2}, {152, 1}, {153, 2}, {154, 1}, {158, 1}, {159, 2}, {164, 2}, {165, 1},
      {166, 1}, {167, 0}, {171, 0},
      // Codes without a meaning skip only themselves.
      {172, 0}, {255, 0}, {256, 0}, {-1, 0},
  };
  // The failing code is printed so its row in the table can be found.
  for (const Case& c : cases) EXPECT_EQ(ParamCount(c.code), c.count) << "code " << c.code;
}

TEST(Tokens, EveryCodeHasOneNameThatMapsBack) {
  // Every code from 0 to kLastToken has a name, and TokenCode of that name gives the same code
  // back, so no two codes share a name.
  for (int code = 0; code <= kLastToken; ++code) {
    std::string_view name = TokenName(code);
    ASSERT_FALSE(name.empty()) << "code " << code;
    EXPECT_EQ(TokenCode(name), code) << name;
  }
  EXPECT_EQ(TokenName(0), "InRoom");
  EXPECT_EQ(TokenName(89), "ObjectIsAtHand");
  EXPECT_EQ(TokenName(90), "NOT");
  EXPECT_EQ(TokenName(91), "OR");
  EXPECT_EQ(TokenName(92), "GoToRoom");
  EXPECT_EQ(TokenName(127), "Redirect");
  EXPECT_EQ(TokenName(148), "ShowMessage");
  EXPECT_EQ(TokenName(171), "EndSentence");
  // Codes outside the table have the empty name. Lookup by name is case-sensitive, so "inroom" is
  // not found, and neither is the empty name.
  EXPECT_EQ(TokenName(172), "");
  EXPECT_EQ(TokenName(-5), "");
  EXPECT_EQ(TokenCode("inroom"), std::nullopt);
  EXPECT_EQ(TokenCode(""), std::nullopt);
}

}  // namespace
}  // namespace zelt
