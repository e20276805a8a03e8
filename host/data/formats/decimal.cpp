// Finding, rounding and writing the digits of a number.
#include "host/data/formats/decimal.h"

#include <charconv>
#include <cmath>

namespace vyx::host {

Decimal::Decimal(double number) : negative_(number < 0) {
  char text[32];
  const char* const end =
      std::to_chars(text, std::end(text), std::fabs(number), std::chars_format::scientific).ptr;
  const char* next = text;
  for (; *next != 'e'; ++next)
    if (*next != '.') digits_[count_++] = *next;
  std::from_chars(next + (next[1] == '+' ? 2 : 1), end, point_);
  ++point_;
  drop_trailing_zeros();
}

Decimal Decimal::shifted(int places) const {
  Decimal result = *this;
  if (!is_zero()) result.point_ += places;
  return result;
}

Decimal Decimal::to_digits(int significant) const {
  Decimal result = *this;
  if (significant >= count_) return result;
  result.count_ = significant > 0 ? significant : 0;
  if (digit(significant) >= '5') {
    while (result.digit(result.count_ - 1) == '9') --result.count_;
    if (result.count_ > 0) {
      ++result.digits_[result.count_ - 1];
    } else {
      result.digits_[result.count_++] = '1';
      ++result.point_;
    }
  }
  result.drop_trailing_zeros();
  return result;
}

void Decimal::append_to(std::string& text, int decimals, bool with_commas) const {
  if (point_ < 1) text += '0';
  for (int place = 0; place < point_; ++place) {
    if (with_commas && place > 0 && (point_ - place) % 3 == 0) text += ',';
    text += digit(place);
  }
  if (decimals > 0) text += '.';
  for (int place = point_; place < point_ + decimals; ++place) text += digit(place);
}

void Decimal::drop_trailing_zeros() {
  while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
  if (is_zero()) point_ = 1;
}

}  // namespace vyx::host
