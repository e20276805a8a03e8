// Splits, wraps, expands and justifies header texts.
#include "host/report/pages/headers.h"

#include <algorithm>
#include <ranges>

#include "host/report/pages/text.h"
#include "host/report/state.h"
#include "hostif/display_text.h"

namespace vyx::report {
namespace {

/// One thing above a column: a tier's own headers, or the value of an ACROSS tier.
struct Caption {
  // Points into the tiers of the column's series, so a caption is good no longer than the table
  // that it was made from.
  const Tier* tier;
  std::optional<ClassPick> value;

  bool operator==(const Caption& other) const {
    // Definitions are compared, not addresses, so that two series which each hold a tier of the
    // same definition share its header. A tier's header and its value stay apart, since an empty
    // `value` equals no value that is set.
    return tier->definition == other.tier->definition && value == other.value;
  }
};

std::vector<Caption> captions_of(const Column& column) {
  std::vector<Caption> captions;
  // The picks are taken in step with the tiers, so `column.across` must hold one for each ACROSS
  // tier, in the same order.
  auto pick = column.across.begin();
  for (const Tier& tier : column.series->tiers) {
    captions.push_back({&tier});
    if (tier.across != kNone) captions.push_back({&tier, *pick++});
  }
  return captions;
}

std::string stretched(const HeaderLine& line, std::string_view text, int width) {
  // The text must be no wider than `width`, since a negative count would become a huge string
  // length. An odd column goes to the closing side: a width of 10 and a text of 5 leave 5, so 2
  // before it and 3 after.
  const int spare = width - display_width(text);
  return std::string(spare / 2, line.opening) + std::string{text} +
         std::string(spare - spare / 2, line.closing);
}

class HeaderSetter {
 public:
  HeaderSetter(Segment& segment, const Table& table) : segment_(segment), table_(table) {
    for (const Place& place : segment.places) {
      captions_.push_back(captions_of(table.columns[place.column]));
    }
  }

  /// Sets what stands at `depth` and below over the places from `first` up to `end`.
  int set(std::size_t first, std::size_t end, std::size_t depth) {
    int height = 0;
    for (std::size_t next = first; first < end; first = next) {
      next = first + 1;
      // A column with fewer captions adds no height here, and it also ends a run of equal
      // captions.
      if (depth >= captions_[first].size()) continue;
      const Caption& caption = captions_[first][depth];
      while (next < end && depth < captions_[next].size() && captions_[next][depth] == caption) {
        ++next;
      }
      // What is below goes first, because its height decides where this caption rests. The call
      // stays within the places under this caption, so equal headers under two different captions
      // are not joined.
      const int below = set(first, next, depth + 1);
      // With columns of 1 and 2 lines under a shared header of one line, `below` is 2, the shared
      // header stands on row 3, and 3 is answered.
      height = std::max(height, below + set_caption(caption, first, next - 1, below));
    }
    return height;
  }

 private:
  Justify justify_of(const Caption& caption, std::size_t first, std::size_t last) const {
    const Tier& tier = *caption.tier;
    if (tier.usage == Usage::across && tier.justify != Justify::not_given) return tier.justify;
    if (first != last || tier.usage == Usage::bracket) return Justify::center;
    return table_.columns[segment_.places[first].column].series->look.justify;
  }

  int set_caption(const Caption& caption, std::size_t first, std::size_t last, int below) {
    const int start = segment_.places[first].start;
    // The spacing between the first and the last column belongs to the width.
    std::vector<HeaderPiece> pieces = pieces_of(caption, segment_.places[last].end() - start);

    // On paper a blank header takes no line; in the windows it is there to be typed over.
    const auto is_blank = [](const HeaderPiece& piece) { return trimmed(piece.text).empty(); };
    // A header without any lines counts as blank too. Nothing has reached the segment yet, so the
    // headers above simply rest lower. A blank ACROSS value keeps its line.
    if (!caption.value && !state().windows_open && std::ranges::all_of(pieces, is_blank)) return 0;

    // The pieces come from the top while rows count upwards: two pieces above one line get rows 3
    // and 2.
    int row = below + static_cast<int>(pieces.size());
    for (HeaderPiece& piece : pieces) {
      piece.row = row--;
      piece.start = start;
      piece.indent =
          indent_for(justify_of(caption, first, last), display_width(piece.text), piece.width);
      piece.tier = caption.tier;
      segment_.header.push_back(std::move(piece));
    }
    return static_cast<int>(pieces.size());
  }

  std::vector<HeaderPiece> pieces_of(const Caption& caption, int width) const {
    std::vector<HeaderPiece> pieces;
    const auto add = [&](const HeaderLine& line, int header) {
      const std::string text = printable(line.text);
      if (line.stretches() && display_width(text) <= width) {
        pieces.push_back({.width = width,
                          .text = stretched(line, text, width),
                          .expanded = true,
                          .header = header});
        return;
      }
      // The pieces hold copies, because `text` ends with this call.
      for (const auto& [wrapped, join] : wrap(text, width)) {
        pieces.push_back(
            {.width = width, .text = std::string{wrapped}, .join = join, .header = header});
      }
    };
    if (caption.value) {
      add({std::string{table_.label(*caption.value)}}, kNone);
      return pieces;
    }
    int header = 0;
    for (const std::vector<HeaderLine>& lines : caption.tier->header_lines) {
      for (const HeaderLine& line : lines) {
        add(line, header);
        // Marks the end of a line that a split character closed, over whatever `wrap` gave there.
        // Addresses are compared, so that a line with the same text as the last one is not taken
        // for it.
        if (&line != &lines.back()) pieces.back().join = Join::split_character;
      }
      ++header;
    }
    return pieces;
  }

  Segment& segment_;
  const Table& table_;
  std::vector<std::vector<Caption>> captions_;  // by place
};

}  // namespace

int set_headers(Segment& segment, const Table& table) {
  const int lines = HeaderSetter{segment, table}.set(0, segment.places.size(), 0);
  // The pieces were added from the bottom up, one group after another. This puts the top row
  // first, and each row in order from left to right.
  std::ranges::sort(segment.header, {}, [](const HeaderPiece& piece) {
    return std::pair{-piece.row, piece.start};
  });
  return lines;
}

std::string label_of(const Column& column, const Table& table, char split) {
  std::string label;
  const auto add = [&](std::string_view word) {
    word = stripped(word);
    // Empty words are dropped, so that "Net**Sales" split at '*' gives "Net Sales" with one blank.
    if (!word.empty()) (label += label.empty() ? "" : " ") += word;
  };
  for (const Caption& caption : captions_of(column)) {
    if (caption.value) {
      add(table.label(*caption.value));
      continue;
    }
    for (const std::string& text : caption.tier->headers) {
      for (const auto part : std::views::split(text, split)) add({part.begin(), part.end()});
    }
  }
  return printable(label.empty() ? column.series->name : label);
}

std::size_t shared_tiers(const Column& one, const Column& other) {
  const std::vector<Caption> captions = captions_of(one), others = captions_of(other);
  // Only the common beginning counts. Where two columns differ just in an ACROSS value, that tier
  // is still counted, because its own header comes before the value and is equal.
  const auto end = std::ranges::mismatch(captions, others).in1;
  return std::count_if(captions.begin(), end, [](const Caption& each) { return !each.value; });
}

}  // namespace vyx::report
