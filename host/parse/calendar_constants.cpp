// Reads the texts of date, time and datetime constants.
#include "host/parse/calendar_constants.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "host/data/values.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

/// Takes fields off the front of a text, and remembers when one was not as it should be.
class Fields {
 public:
  explicit Fields(std::string_view text) : rest_(text) {}

  double date() {
    using namespace std::chrono;
    year_month_day date;
    // The fifth character tells the forms apart: it is a dash in 2024-01-31 but N in 31JAN2024.
    // The length is tested first, as the text may be shorter.
    if (rest_.size() > 4 && rest_[4] == '-') {
      const year y(digits(4, 4));
      require(take("-"));
      const month m(digits(1, 2));
      require(take("-"));
      date = y / m / day(digits(1, 2));
    } else {
      // Day, month and year are taken in separate steps because each one shortens the text; the
      // order of the calls is the order in the text.
      const day d(digits(1, 2));
      const month m(month_name());
      date = year(digits(4, 4)) / m / d;
    }
    // Refuses 30FEB2024 as well as the month 13 that stands for an unknown name.
    require(date.ok());
    return good_ ? sys_days{date}.time_since_epoch().count() : 0;
  }

  double time() {
    const int hours = digits(1, 2);
    require(take(":"));
    const int minutes = digits(1, 2);
    const double seconds = take(":") ? decimal() : 0;
    // Hours have no limit but their two digits, so 99:59 is a good time of 359940 seconds.
    require(minutes < 60 && seconds < 60);
    return (hours * 60 + minutes) * 60 + seconds;
  }

  double datetime() {
    const double days = date();
    require(take(":") || take(" ") || take("T"));
    const double seconds = time();
    // Within a datetime the time must stay inside its day, so 24:00 is refused here though time()
    // accepts it.
    require(seconds < kSecondsInDay);
    return days * kSecondsInDay + seconds;
  }

  /// The value of a text that is nothing but the given field.
  std::optional<double> whole(double (Fields::*field)()) {
    // The field has to be read first, since reading is what sets good_ and shortens rest_.
    const double value = (this->*field)();
    return good_ && rest_.empty() ? std::optional{value} : std::nullopt;
  }

 private:
  // Once false, good_ stays false. Reading goes on regardless, so every field must cope with text
  // that is already wrong.
  void require(bool condition) { good_ &= condition; }

  bool take(std::string_view word) {
    // A failed match takes nothing, which lets callers try one word after another.
    if (!equal_ignoring_case(rest_.substr(0, word.size()), word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  int digits(int fewest, int most) {
    int value = 0, count = 0;
    for (; count < most && !rest_.empty() && is_digit(rest_.front()); ++count) {
      value = value * 10 + (rest_.front() - '0');
      rest_.remove_prefix(1);
    }
    require(count >= fewest);
    return value;
  }

  double decimal() {
    double value = 0;
    // from_chars alone would also accept a minus sign or "inf", so a digit must come first.
    require(!rest_.empty() && is_digit(rest_.front()));
    const auto end =
        std::from_chars(rest_.begin(), rest_.end(), value, std::chars_format::fixed).ptr;
    rest_ = {end, rest_.end()};
    return value;
  }

  /// 13 when there is none.
  unsigned month_name() {
    return std::ranges::find_if(kMonths, [&](auto name) { return take(name); }) - kMonths + 1;
  }

  std::string_view rest_;
  bool good_ = true;
};

}  // namespace

std::optional<double> date_value(std::string_view text) {
  return Fields{text}.whole(&Fields::date);
}
std::optional<double> time_value(std::string_view text) {
  return Fields{text}.whole(&Fields::time);
}
std::optional<double> datetime_value(std::string_view text) {
  return Fields{text}.whole(&Fields::datetime);
}

}  // namespace vyx::host
