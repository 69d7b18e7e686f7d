// Reading the JSON source: typed fields that name themselves in every error.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "world/number.h"

namespace zelt::pack {

// Game texts are PC character set bytes; the source writes them in UTF-8.
// Throws PackError naming `where` for a character the PC character set does not have.
std::string ToGameBytes(std::string_view utf8, const std::string& where);

// " (did you mean \"kitchen\"?)" for the candidate nearest to a misspelt word, or "" when none is near.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

// A value of the source (possibly absent) and the path that names it, e.g. rooms[2].exits.north.
// With a list of faults, unknown keys are added to it instead of stopping the reading; the fields
// reached from this one share the list.
class Field {
 public:
  Field(const nlohmann::json* value, std::string path, std::vector<std::string>* faults = nullptr)
      : value_(value), path_(std::move(path)), faults_(faults) {}

  bool Present() const { return value_ != nullptr; }
  const nlohmann::json& Json() const { return *value_; }
  const std::string& Path() const { return path_; }
  std::vector<std::string>* Faults() const { return faults_; }
  [[noreturn]] void Fail(const std::string& what) const;

  // Members and elements; an absent member is a Field that is not Present.
  Field operator[](std::string_view key) const;
  Field At(std::size_t i) const;
  // Checks the value is an object whose keys are all among `allowed`.
  void ExpectObject(std::initializer_list<std::string_view> allowed) const;
  // Number of elements; the value must be an array (an absent one has none).
  std::size_t Size() const;

  bool Bool(bool fallback) const;
  GameInt Int(GameInt fallback) const;
  // A string of at most `max` game bytes, without line breaks.
  std::string Str(std::size_t max, std::string_view fallback) const;
  // A list of words framed by spaces (" A B "), or a string taken as it is.
  std::string WordList(std::size_t max, std::string_view fallback) const;
  // Str for a line of a file of lines: no line feed, no carriage return at its end.
  std::string LineOfFile(std::size_t max, std::string_view fallback) const;
  // Any game bytes, line breaks included.
  std::string AnyText() const;
  // Bytes written as pairs of hexadecimal digits (blanks between them are allowed).
  std::string Hex() const;
  // A text: a list of lines of at most 80 game bytes each.
  std::vector<std::string> Lines() const;

 private:
  const nlohmann::json* value_;
  std::string path_;
  std::vector<std::string>* faults_;
};

}  // namespace zelt::pack
