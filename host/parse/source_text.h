// A text that is being tokenized, and the way an error in it is shown.
#pragma once

#include <map>
#include <string>

#include "hostif/services/tokenizer.h"

namespace vyx {

struct SourceText {
  std::string name;  // empty for lines that come from no file
  std::string text;

  /// The texts of the quoted tokens that run over several lines, without the line ends.
  mutable std::map<std::size_t, std::string> joined_tokens;
  /// The text with its passwords struck out, once an error has needed it.
  mutable std::string shown;

  /// The place last asked for. Places are mostly asked for in the order of the text, and so are
  /// found from there, not from the start, which would take time in the square of the length.
  struct Place {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
  };
  mutable Place last_place;
};

namespace host {

/// FILE:LINE:COLUMN, where columns count characters.
std::string place_of(const Token& token);

/// A token as a message may quote it: shortened, and never a password.
std::string shown_text(const Token& token);

void write_error_at(const Token& token, Msg message, Inserts values);

}  // namespace host
}  // namespace vyx
