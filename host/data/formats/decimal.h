// A number as decimal digits, so that it is rounded as it is written: 2.675 becomes 2.68.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace vyx::host {

class Decimal {
 public:
  /// Takes the fewest digits that identify a finite number.
  explicit Decimal(double number);

  bool is_zero() const { return count_ == 0; }
  bool is_negative() const { return negative_ && !is_zero(); }

  /// The significant digits, without zeros at either end.
  std::string_view digits() const { return {digits_.data(), static_cast<std::size_t>(count_)}; }

  /// How many digits stand before the point; below 1 for a fraction.
  int point() const { return point_; }
  int decimals() const { return count_ > point_ ? count_ - point_ : 0; }

  /// The number times a power of ten.
  Decimal shifted(int places) const;

  /// Both round halves away from zero.
  Decimal to_digits(int significant) const;
  Decimal to_decimals(int decimals) const { return to_digits(point_ + decimals); }

  /// Appends the digits without a sign, cut or filled to so many decimals.
  void append_to(std::string& text, int decimals, bool with_commas = false) const;

 private:
  char digit(int place) const { return place >= 0 && place < count_ ? digits_[place] : '0'; }
  void drop_trailing_zeros();

  std::array<char, std::numeric_limits<double>::max_digits10> digits_{};
  int count_ = 0;
  int point_ = 0;
  bool negative_;
};

}  // namespace vyx::host
