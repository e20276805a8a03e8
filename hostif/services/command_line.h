// The command line (vector 53). A key's definition and a menu item arrive through it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostif/commands.h"
#include "hostif/screen.h"
#include "hostif/service.h"

namespace vyx {

struct CommandLists;

template <int kSlot, class Signature>
using CommandService = Service<Vector::command_line, kSlot, Signature>;

struct CommandToken {
  enum Kind { end = 1, word = 2, number = 4, quoted = 12, sign = 22 };

  /// Whether it is this word, given in upper case, or this sign.
  bool is(std::string_view what) const { return (kind == word || kind == sign) && text == what; }

  Kind kind = end;
  std::string text;        // a word in upper case; a quoted text without its quotes, or its N
  std::int64_t value = 0;  // of a number, which is whole and may have a sign
};

/// The command that is being carried out. It has no word when the last event was not a command.
struct CommandText {
  /// The tokens after the word, from 0; an `end` token beyond the last.
  const CommandToken& argument(std::size_t index = 0) const {
    return index < arguments.size() ? arguments[index] : after_last;
  }

  CommandToken word;
  int position = -1;  // of the word in the window's command list
  std::vector<CommandToken> arguments;
  std::string rest;  // everything after the word, as it was typed
  CommandToken after_last;
};

/// The current command. The reference stays good, and shows each command in its turn.
inline constexpr CommandService<1, const CommandText&()> xncgtok;

/// Steps past the first argument.
inline constexpr CommandService<2, void()> xncnxcm;

/// Drops what is left of the current command.
inline constexpr CommandService<3, void()> xncdrcm;

/// Marks the command as in error: those that follow it on its line are dropped.
inline constexpr CommandService<4, void()> xncelcm;

/// Pushes text, and ends it as a line of commands that is taken before any further input.
inline constexpr CommandService<5, void(std::string_view)> xncpcmd;
inline constexpr CommandService<6, void()> xncptrm;

/// Registers the command lists of a command set, and releases them.
inline constexpr CommandService<7, Result<CommandLists*>(Task*, int command_set)> xncrlls;
inline constexpr CommandService<8, void(CommandLists*)> xncrfls;

/// Gives a window the words of a command set, beside the host's own.
inline constexpr CommandService<9, Status(HostWindow*, int command_set)> xuldcmd;

/// The position of a word, in any case, in a window's command list; -1 when it is not there.
inline constexpr CommandService<10, int(HostWindow*, std::string_view word)> xuinlst;

enum class ScrollWord : std::int32_t { unknown = 0, page = 2, half = 3, max = 4 };

/// Looks a word up among the amounts of a scrolling command.
inline constexpr CommandService<11, ScrollWord(std::string_view word)> xncfils;

}  // namespace vyx
