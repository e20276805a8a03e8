// REP2.STATNAMES: the statistic keywords and their localized names, in one shared instance.
#include "hostif/model/statistic_names.h"

#include "classlib/builders.h"
#include "classlib/frame/text.h"
#include "hostif/class_builder.h"
#include "hostif/services/kernel.h"

namespace vyx::classlib {
namespace {

// Translates between statistic numbers, keywords and localized names. A statistic's number is its
// table row plus one, and every lookup relies on that, so the order of the rows must not change on
// its own. All users share one object, kept in the class cell: get_inst builds it on first use and
// counts a reference per call, and destroy gives one back and frees the object with the last.
struct StatisticRow {
  std::string_view keyword;
  Msg localized;
};

// A further line in statistics.def than kStatistics allows does not compile, while a missing one
// leaves a last row with an empty keyword.
constexpr StatisticRow STATNAMES[kStatistics] = {
#define STATISTIC(name, keyword, message) {keyword, Msg::statistic_##name},
#include "hostif/statistics.def"
#undef STATISTIC
};

struct NamesData {
  int references = 0;
  int count = kStatistics;
  Counted<kNameLength> localized[kStatistics];
};

// The range is checked before the subtraction, so statistic 1 reads row 0 and an invalid number
// never reaches the table.
Result<std::string_view> keyword_of(Statistic statistic) {
  if (!is_statistic(statistic)) return Status::index_out_of_range;
  return STATNAMES[static_cast<int>(statistic) - 1].keyword;
}

void get_xlated_names(NamesData& names) {
  for (int row = 0; row < kStatistics; ++row) {
    const Result<std::string_view> text = wkread(STATNAMES[row].localized);
    // A message that cannot be read is replaced by the keyword, so number and translate still have
    // a text to compare for that row.
    names.localized[row] = failed(text) ? STATNAMES[row].keyword : *text;
  }
}

/// Writes a keyword into the text of an item, whose sender has left room for the longest one.
Status put_keyword(Args args, std::size_t position, std::size_t offset, std::string_view keyword) {
  auto* buffer = static_cast<char*>(args.undeclared_at<Item>(position).data);
  keyword.copy(&buffer[offset], keyword.size());
  return args.answer(position, std::string_view{buffer, offset + keyword.size()});
}

/// Instances come only from `get_inst`.
Status make(ClassCall<NamesData>) { return Status::ok; }

Status get_inst(ClassCall<NamesData> call) {
  void*& shared = call.class_cell();
  if (!shared) {
    const Object made = TRY(call.construct()).release();
    get_xlated_names(call.data_of(made));
    shared = made.raw();
  }
  const Object names{static_cast<ObjectHeader*>(shared)};
  // The count starts at 0, so the call that builds the object is counted here like the later ones.
  ++call.data_of(names).references;
  return call.answer(0, names);
}

Status name(Call<NamesData> call) {
  return call.answer(1, TRY(keyword_of(call.at<0>(StatisticNames::kName))));
}

Status number(Call<NamesData> call) {
  // Only the first kNameLength characters of a longer candidate take part in the comparison.
  const std::string_view candidate = call.at<0>(StatisticNames::kNumber).substr(0, kNameLength);
  const Args options = call.from(1);
  const auto compare = options.named(Attr::ignore_case, true) ? wzstcmn : wzstcom;
  const bool localized = options.named<bool>(Attr::localized);

  for (int row = 0; row < kStatistics; ++row) {
    const std::string_view text =
        localized ? call.self.localized[row].view() : STATNAMES[row].keyword;
    if (compare(text, candidate) == 0) return options.answer(Attr::statistic_number, row + 1);
  }
  // The number is answered as unknown as well, so the caller's variable does not keep an old
  // value.
  TRY(options.answer(Attr::statistic_number, Statistic::unknown));
  return Status::not_found;
}

Status translate(Call<NamesData> call) {
  for (int row = 0; row < kStatistics; ++row) {
    if (call.self.localized[row].view() == call.at<0>(StatisticNames::kTranslate)) {
      // The keyword overwrites the localized name in the same argument. Text that matches no row
      // is left as it is, and the call still succeeds.
      return put_keyword(call, 0, 0, STATNAMES[row].keyword);
    }
  }
  return Status::ok;
}

Status append(Call<NamesData> call) {
  const auto [statistic, text] = call.positional(StatisticNames::kAppend);
  return put_keyword(call, 1, text.size(), TRY(keyword_of(statistic)));
}

Status destroy(Call<NamesData> call) {
  if (--call.self.references > 0) return Status::ok;
  // The cell is emptied before the object goes, so the next get_inst builds a new one instead of
  // finding a dangling pointer.
  call.class_cell() = nullptr;
  return call.call_parent();
}

constexpr auto kStatisticNames = describe<NamesData>(
    "STATNAMES", "BASE.OBJECT",
    class_methods(method<make>(Method::new_), method<get_inst>(Method::get_inst)),
    methods(method<name>(Method::name), method<number>(Method::number),
            method<translate>(Method::translate), method<append>(Method::append),
            method<destroy>(Method::delete_)),
    attributes(field(Attr::statistic_count, &NamesData::count, AttributeFlags::read_only)));

}  // namespace

Status repstnm(ClassRequest* request) { return build_class(request, kStatisticNames); }

}  // namespace vyx::classlib
