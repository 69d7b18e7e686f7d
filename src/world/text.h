// Bounded texts: a string of at most N bytes that cuts silently on every store.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelt {

// Holds up to N bytes in a fixed array with a one-byte length. Each assignment or append keeps
// what fits and drops the rest without error, so assigning a 30-byte string to a Word (N = 22)
// keeps its first 22 bytes.
template <std::size_t N>
class Text {
  // len_ is a std::uint8_t, so N must stay below 256 for the length casts in Assign and operator+=
  // to keep their value.
  static_assert(N < 256, "counted strings hold a length byte");

 public:
  Text() = default;
  Text(std::string_view s) { Assign(s); }  // NOLINT: implicit by design
  Text(const char* s) : Text(std::string_view(s)) {}

  // Copying between capacities goes through Assign, so a longer Text<M> put into a shorter Text is
  // cut to N bytes.
  template <std::size_t M>
  Text(const Text<M>& other) {
    Assign(other.view());
  }

  Text& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  Text& operator=(const char* s) { return *this = std::string_view(s); }
  template <std::size_t M>
  Text& operator=(const Text<M>& other) {
    Assign(other.view());
    return *this;
  }

  void Assign(std::string_view s) {
    len_ = static_cast<std::uint8_t>(s.size() < N ? s.size() : N);
    // s may be a later part of this very text: copying towards the front is allowed.
    std::copy(s.data(), s.data() + len_, buf_.data());
  }

  Text& operator+=(std::string_view s) {
    // len_ never exceeds N, so room cannot wrap below zero. For example, a Line holding 78 bytes
    // that is given "abcd" takes 2 bytes and ends at 80.
    std::size_t room = N - len_;
    std::size_t take = s.size() < room ? s.size() : room;
    std::copy(s.data(), s.data() + take, buf_.data() + len_);
    len_ = static_cast<std::uint8_t>(len_ + take);
    return *this;
  }
  Text& operator+=(char c) { return *this += std::string_view(&c, 1); }
  template <std::size_t M>
  Text& operator+=(const Text<M>& other) {
    return *this += other.view();
  }

  // Only the first len_ bytes are seen. No terminating zero is written, so use view() or str()
  // rather than the buffer as a C string.
  std::string_view view() const { return {buf_.data(), len_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  static constexpr std::size_t capacity() { return N; }
  char operator[](std::size_t i) const { return buf_[i]; }
  // Writing through this overload changes a byte in place and leaves size() unchanged.
  char& operator[](std::size_t i) { return buf_[i]; }
  // Only ever shortens: an n at or above the current size leaves the text as it is.
  void Truncate(std::size_t n) {
    if (n < len_) len_ = static_cast<std::uint8_t>(n);
  }

  // Compares contents only, never capacity or bytes left past len_.
  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const char* b) { return a.view() == std::string_view(b); }

 private:
  std::array<char, N> buf_{};
  std::uint8_t len_ = 0;
};

using Word = Text<22>;
using Line = Text<80>;

}  // namespace zelt
