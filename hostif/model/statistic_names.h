// The handle of REP2.STATNAMES, which turns statistic names into numbers and back.
#pragma once

#include <string>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/object.h"

namespace vyx {

class StatisticNames : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Statnames"};
  static constexpr std::size_t kLongestKeyword = 6;

  /// A reference to the one shared instance; `destroy` gives it back.
  static Result<StatisticNames> get_inst(Class names) {
    return names.ask<StatisticNames>(Method::get_inst, answer);
  }
  static Result<StatisticNames> get_inst(ClassManager manager) {
    return get_inst(TRY(manager.find_class(kClass)));
  }

  VYX_READS(int, statistic_count)

  /// The keyword of a statistic.
  static constexpr Arguments<Statistic> kName{};
  Result<std::string_view> name(Statistic statistic) const {
    return ask_args<std::string_view>(Method::name, kName, statistic, answer);
  }

  /// The statistic of a keyword, in any case; `not_found` when it is none.
  /// The keyword or name; the rest is named.
  static constexpr Arguments<std::string_view> kNumber{};
  Result<Statistic> number(std::string_view keyword) const {
    return ask_args<Statistic>(Method::number, kNumber, keyword,
                               named(Attr::statistic_number, answer));
  }

  /// As `number`, for a localized name.
  Result<Statistic> localized_number(std::string_view name) const {
    return ask_args<Statistic>(Method::number, kNumber, name, named(Attr::statistic_number, answer),
                               named(Attr::localized, CountFlag{true}));
  }

  /// The keyword of a localized name; any other text comes back as it is.
  /// The name, rewritten with the keyword.
  static constexpr Arguments<std::string_view> kTranslate{};
  Result<std::string> translate(std::string_view name) const {
    return rewrite(name, [&](auto text) { return send_args(Method::translate, kTranslate, text); });
  }

  /// The text followed by the keyword of a statistic.
  static constexpr Arguments<Statistic, std::string_view> kAppend{};
  Result<std::string> append(std::string_view start, Statistic statistic) const {
    return rewrite(start,
                   [&](auto text) { return send_args(Method::append, kAppend, statistic, text); });
  }

 private:
  /// Lends a method a copy of the text that has room for a keyword behind it.
  template <class Send>
  static Result<std::string> rewrite(std::string_view start, Send send) {
    std::string buffer = std::string{start} + std::string(kLongestKeyword, ' ');
    std::string_view text{buffer.data(), start.size()};
    TRY(send(out(text)));
    return std::string{text};
  }
};

}  // namespace vyx
