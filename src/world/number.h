// Game numbers are signed 16-bit; all game arithmetic wraps through here.
#pragma once

#include <cstdint>

namespace zelt {

using GameInt = std::int16_t;

constexpr GameInt Wrap16(long long v) {
  return static_cast<GameInt>(static_cast<std::uint16_t>(static_cast<unsigned long long>(v) & 0xFFFFu));
}

}  // namespace zelt
