// Ends, copies and joins lines.
#include "host/report/pages/lines.h"

#include "hostif/display_text.h"

namespace vyx::report {

// Keeps lines in one string, with the end of each in `ends_`, so that a range of lines can be
// copied in one go. A line is written with `put` and closed by `end_line`; colours are kept apart,
// by line and column. The views handed out point into that string and last until it changes.
std::vector<std::string_view> Lines::views() const {
  std::vector<std::string_view> all;
  for (int line = 0; line < size(); ++line) all.push_back((*this)[line]);
  return all;
}

// The line feed of the line before stops the trimming, so a blank line shrinks to its line feed
// alone.
void Lines::end_line() {
  while (!text_.empty() && text_.back() == ' ') text_.pop_back();
  text_ += '\n';
  ends_.push_back(text_.size());
  column_ = 0;
}

void Lines::append(const Lines& other, int first, int count) {
  for (ColourRun run : other.colours_) {
    if (run.line < first || run.line >= first + count) continue;
    run.line += size() - first;
    colours_.push_back(run);
  }
  const int end = first + count;
  // A line begun here takes the first one. Every line that is ended has lost its trailing blanks
  // already, so that the others go over together.
  if (first < end && !text_.empty() && text_.back() != '\n') {
    text_ += other[first++];
    end_line();
  }
  if (first >= end) return;
  const std::size_t from = other.start(first);
  // May wrap below zero; adding it to an end wraps back to the right offset.
  const std::size_t shift = text_.size() - from;
  text_.append(other.text_, from, other.ends_[end - 1] - from);
  for (int line = first; line < end; ++line) ends_.push_back(other.ends_[line] + shift);
}

void Lines::set_beside(const Lines& right) {
  Lines joined;
  for (int line = 0; line < std::max(size(), right.size()); ++line) {
    const std::string_view left = line < size() ? (*this)[line] : "";
    const std::string_view rest = line < right.size() ? right[line] : "";
    (joined.text_ += left) += rest.substr(std::min<std::size_t>(display_width(left), rest.size()));
    joined.end_line();
  }
  joined.colours_ = std::move(colours_);
  joined.colours_.insert(joined.colours_.end(), right.colours_.begin(), right.colours_.end());
  *this = std::move(joined);
}

void Lines::clear() {
  text_.clear();
  ends_.clear();
  colours_.clear();
}

}  // namespace vyx::report
