// Writes what DEFINITION shows back to its column. Each value is checked against the column's
// usage, its data type and the line size, and written as soon as it passes; a value that fails
// logs why, and what was written before it stays.
#include <algorithm>

#include "hostif/ascii.h"
#include "hostif/report_box.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/names.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/edit/definition_labels.h"
#include "winmod/edit/typed_formats.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

// Carries one apply of the DEFINITION window through to its column and answers whether the report
// must be run again, only shown again, or neither because an entry was refused. attrupd builds an
// Apply for a single run, whose steps share the old and new usage, the format name and the flags
// failed_ and rerun_. Usage and statistic are settled first, since the later steps ask the column
// for its usage and must see the new one. A refused value does not stop the steps after it, so one
// apply can report several mistakes; an error status from TRY ends the run at once.
bool is_analysis(Usage usage) { return usage == Usage::analysis || usage == Usage::statistic; }

bool is_class_usage(Usage usage) { return usage == Usage::group || usage == Usage::order; }

class Apply {
 public:
  Apply(Window& window, Definition column)
      : window_(window), column_(column), report_(report_data()) {}

  Result<Applied> run() {
    // Taken before anything is written: the steps compare the chosen usage with this one even
    // after set_usage has changed the column.
    old_usage_ = TRY(column_.usage());
    variable_ = TRY(column_.variable());
    // A copy, so messages keep naming the column as it was at the start, even when read_statistic
    // renames it.
    name_ = std::string{TRY(column_.name())};
    TRY(read_usage());
    TRY(read_statistic());
    TRY(change_usage());
    read_type_letter();
    TRY(read_options());
    TRY(check_descending());
    TRY(read_format());
    TRY(read_sizes());
    TRY(check_sizes());
    TRY(read_order());
    TRY(read_justify());
    TRY(read_data_type());
    TRY(read_colour());
    TRY(read_item_help());
    TRY(read_alias());
    TRY(read_header());
    // A column with code needs a new run even when no entry differs, but not when the apply was
    // refused.
    if (!failed_ && column_.has_code()) rerun_ = true;
    return finish();
  }

 private:
  // Logs and goes on; the caller decides whether its own step ends. Steps that must not build on a
  // refused value test failed_ themselves.
  template <class... T>
  void fail(Msg message, const T&... values) {
    log_error(message, values...);
    failed_ = true;
  }

  Result<Applied> finish() {
    DefinitionData& data = data_of<DefinitionData>(window_);
    // Kept in the window's data, because a refused apply may already have written changes. If a
    // new order is written and the width is then refused, the next apply that passes answers rerun
    // although it changes nothing itself.
    data.rerun_due |= rerun_;
    if (failed_) {
      report_block().logged_error = true;
      window_.code = Command::none;
      return Applied::failed;
    }
    // The debt is cleared only here, when the caller is told of the rerun.
    return std::exchange(data.rerun_due, false) ? Applied::rerun : Applied::refresh;
  }

  // Usage and statistic.

  Status read_usage() {
    const Label chosen = choice(window_);
    // Stands when no radio button of the table is chosen.
    new_usage_ = Usage::display;
    for (const auto& [label, usage] : usecode) {
      if (label == chosen) new_usage_ = usage;
    }
    TRY(check_usage());
    // Leaving analysis drops the statistic: read_statistic empties the entry, finds it empty and
    // sets the column's statistic to none. Not done after a refusal, so the entry keeps its text.
    clears_statistic_ = !failed_ && old_usage_ == Usage::analysis && !is_analysis(new_usage_);
    return Status::ok;
  }

  Status check_usage() {
    if (old_usage_ == Usage::statistic) {
      // The window shows a statistic column as analysis, so an untouched button comes back as
      // analysis and is turned back here. Any other choice is refused.
      if (new_usage_ == Usage::analysis) new_usage_ = Usage::statistic;
      if (new_usage_ != Usage::statistic) fail(Msg::statistic_not_analysis);
      return Status::ok;
    }
    if (new_usage_ == old_usage_) return Status::ok;
    if (old_usage_ == Usage::computed) {
      fail(Msg::computed_keeps_usage);
    } else if (new_usage_ == Usage::computed) {
      fail(Msg::cannot_become_computed, name_);
    } else if (variable_ && !variable_->is_numeric() && new_usage_ == Usage::analysis) {
      fail(Msg::text_cannot_be_analysed);
      // The flow toggle is looked up in the window's own list and is left alone if the window has
      // none.
      const auto flow = std::ranges::find(window_.toggles, Label::flow, &Toggle::label);
      if (flow != window_.toggles.end()) wuxssta(flow->control, kRefusedFlow);
    } else if (!is_class_usage(new_usage_) && TRY(break_needs(report_, column_))) {
      fail(Msg::break_needs_class);
    }
    return Status::ok;
  }

  Status read_statistic() {
    Field& field = entry(window_, Label::statistic);
    // Must come before the entry is read, so that the old statistic does not count as typed.
    if (clears_statistic_) field.fill('_');
    const std::string text = entry_word(field);
    const Statistic statistic = TRY(column_.statistic());
    if (text.empty()) {
      // An analysis or statistic column cannot go without a statistic. For other usages an empty
      // entry removes the one the column had, and only a real removal asks for a rerun.
      if (is_analysis(new_usage_)) {
        fail(Msg::analysis_needs_statistic);
      } else if (is_statistic(statistic)) {
        TRY(column_.set_statistic(Statistic::none));
        rerun_ = true;
      }
      return Status::ok;
    }
    // With a refused usage, new_usage_ is no basis for judging the statistic, so nothing is
    // written.
    if (failed_) return Status::ok;

    const StatisticNames names = report_block().statistic_names;
    // Only the first kNameLength characters are looked up, while the message below shows the whole
    // text.
    const Result<Statistic> number =
        names.localized_number(std::string_view{text}.substr(0, kNameLength));
    if (failed(number.status) || !is_statistic(*number)) {
      fail(Msg::unknown_statistic, text);
    } else if (old_usage_ == Usage::computed) {
      fail(Msg::computed_has_no_statistic);
    } else if (!is_analysis(new_usage_)) {
      fail(Msg::statistic_not_analysis);
    } else if (*number != statistic) {
      TRY(column_.set_statistic(*number));
      rerun_ = true;
      // A statistic column is identified by its statistic, so its id number and name change along
      // with it.
      if (old_usage_ == Usage::statistic) {
        TRY(column_.set_id_number(static_cast<int>(*number)));
        TRY(column_.set_name(TRY(names.name(*number))));
      }
    }
    return Status::ok;
  }

  Status change_usage() {
    // Also skipped when only the statistic was refused, so the column is not given a usage that
    // its statistic does not fit.
    if (new_usage_ == old_usage_ || failed_) return Status::ok;
    TRY(column_.set_usage(new_usage_));
    rerun_ = true;
    if (!is_class_usage(new_usage_)) return Status::ok;
    // Reached only for a change to group or order; the report's whole column list is then told of
    // the new usage.
    return report_.columns.apply_args(Method::change_use, Definition::kChangeUse, new_usage_);
  }

  /// The data type that the Data type entry begins with, which a COMPUTED column's format is held
  /// up against before the entry itself is read.
  void read_type_letter() {
    const std::string text = upper_case(left_justify(entry(window_, Label::data_type)));
    typed_type_ = text.starts_with('C') ? ValueType::character : ValueType::numeric;
  }

  // The options.

  Status read_options() {
    const bool descending = is_checked(window_, Label::descending);
    // Compared before set_descending below overwrites the old value. Noprint, nozero, page and id
    // are written without asking for a rerun.
    if (descending != TRY(column_.descending())) rerun_ = true;
    TRY(column_.set_noprint(is_checked(window_, Label::noprint)));
    TRY(column_.set_nozero(is_checked(window_, Label::nozero)));
    TRY(column_.set_descending(descending));
    TRY(column_.set_page(is_checked(window_, Label::page)));

    const bool flow = is_checked(window_, Label::flow);
    if (flow != TRY(column_.flow())) {
      TRY(column_.set_flow(flow));
      // Flow and the box option exclude each other. The flow just set is taken back, so the column
      // ends with flow off and the apply is refused.
      if (flow && report_.box) {
        fail(Msg::box_conflict);
        TRY(column_.set_flow(false));
      } else {
        rerun_ = true;
        report_.page_counter = 0;
      }
    }
    return column_.set_id(is_checked(window_, Label::id));
  }

  Status check_descending() {
    const Usage usage = TRY(column_.usage());
    // Display, analysis and computed columns do not order rows, so descending is refused for them.
    // The usage comes from the column and is therefore the one just applied.
    const bool unordered =
        usage == Usage::analysis || usage == Usage::display || usage == Usage::computed;
    if (unordered && TRY(column_.descending())) fail(Msg::descending_not_allowed, name_);
    return Status::ok;
  }

  // Format and sizes.

  /// The type that a format must fit: that of the column's variable, or for a COMPUTED column the
  /// type it is being given. Other columns are not checked.
  Result<ValueType> type_to_fit() const {
    if (variable_) return variable_->type();
    return TRY(column_.usage()) == Usage::computed ? typed_type_ : ValueType::unknown;
  }

  Status read_format() {
    Field& field = entry(window_, Label::format);
    // An untouched entry still supplies the name, because read_data_type holds a COMPUTED column's
    // new type up against it.
    if (!field.modified) {
      format_name_ = std::string{TRY(column_.format())};
      return Status::ok;
    }
    const std::string text = entry_word(field);
    if (text.empty()) return Status::ok;
    // A format needs a period with something before it: "8.2" goes on to the look-up, "DOLLAR" and
    // ".2" do not.
    if (text.find('.') == std::string::npos || text.front() == '.') {
      fail(Msg::format_not_found, text, name_);
      return Status::ok;
    }
    // Set before the look-up, so read_data_type judges the typed format and not the column's old
    // one.
    format_name_ = format_name(text);
    const Result<TypedFormat> format = look_up_format(text);
    if (failed(format)) {
      fail(Msg::format_not_found, text, name_);
      return Status::ok;
    }
    if (const auto conflict = format_type_conflict(format.value.name, TRY(type_to_fit()))) {
      fail(*conflict, name_);
      // Tells read_data_type that this clash is already reported, so it neither repeats the
      // message nor sets the type.
      format_conflicts_ = true;
      return Status::ok;
    }
    TRY(column_.set_format(text));
    // The reference, length and decimals come from the same look-up as the format and must be
    // replaced together with it.
    TRY(column_.set_format_reference(format.value.reference));
    TRY(column_.set_length(format.value.width));
    TRY(column_.set_decimals(format.value.decimals));
    // For group, order and across columns a new format asks for a new run; for other usages this
    // step asks for nothing more than a redraw.
    if (is_class_usage(TRY(column_.usage())) || TRY(column_.usage()) == Usage::across) {
      rerun_ = true;
    }
    return Status::ok;
  }

  /// A size that is left empty or is no number takes the report's own.
  Status read_sizes() {
    if (entry(window_, Label::spacing).modified) {
      TRY(column_.set_spacing(entry_number(window_, Label::spacing).value_or(report_.spacing)));
    }
    if (!entry(window_, Label::width).modified) return Status::ok;
    TRY(column_.set_width(entry_number(window_, Label::width).value_or(report_.column_width)));
    if (TRY(column_.flow())) report_.page_counter = 0;
    return Status::ok;
  }

  Status check_sizes() {
    // Both sizes are read from the column, so ones that were not typed are checked too. With a
    // line size of 80, a width of 10 allows a spacing from 0 to 70. The width is tested first,
    // which keeps that upper limit from going below zero.
    const int width = TRY(column_.width());
    const int spacing = TRY(column_.spacing());
    if (width <= 0 || width > report_.line_size) {
      fail(Msg::bad_width);
    } else if (spacing < 0 || spacing > report_.line_size - width) {
      fail(Msg::spacing_out_of_range, name_);
    }
    return Status::ok;
  }

  // The entries that pick lists fill.

  Status read_order() {
    left_justify(entry(window_, Label::order));
    const Order order = value_in(window_, Label::order, ordermsgs, Order::formatted);
    // An entry that holds no known label counts as formatted, which is itself a change if the
    // column had another order.
    if (order != TRY(column_.order())) rerun_ = true;
    return column_.set_order(order);
  }

  Status read_justify() {
    left_justify(entry(window_, Label::justify));
    return column_.set_justify(value_in(window_, Label::justify, justmsgs, Justify::right));
  }

  Status read_data_type() {
    const ValueType chosen = value_in(window_, Label::data_type, dtypemsgs, ValueType::numeric);
    if (TRY(column_.usage()) == Usage::computed) {
      // The format was refused against this type already.
      if (format_conflicts_) return Status::ok;
      if (const auto conflict = format_type_conflict(format_name_, chosen)) {
        fail(*conflict, name_);
        return Status::ok;
      }
      // Set on every apply that gets this far, changed or not, so a COMPUTED column asks for a
      // rerun each time.
      TRY(column_.set_type(chosen));
      rerun_ = true;
      return Status::ok;
    }
    ValueType current = variable_ ? variable_->type() : TRY(column_.type());
    // A column whose type is still unknown takes the chosen one without any check.
    if (current == ValueType::unknown) return column_.set_type(chosen);
    // Whatever is not character is compared as numeric. A numeric column with character chosen
    // gets its entry set back to the numeric label, and the apply is refused.
    if (current != ValueType::character) current = ValueType::numeric;
    if (chosen == current) return Status::ok;
    const Label shown = label_of(dtypemsgs, current);
    set_entry(window_, Label::data_type, label_text(shown));
    fail(Msg::type_cannot_change, name_, label_text(shown));
    return Status::ok;
  }

  // Colour, help, alias and headers.

  Status read_colour() {
    const Colour marked = marked_colour(pane(window_, PaneName::colours));
    // With no colour marked, the column takes the report's colour.
    return column_.set_colour(marked == Colour::none ? report_block().colour : marked);
  }

  Status read_item_help() {
    Field& field = entry(window_, Label::item_help);
    if (!field.modified) return Status::ok;
    const std::string text = entry_word(field);
    if (text.empty()) return column_.set_item_help("");
    const std::string name{trimmed(zname(report_block().name_rule, text))};
    // The name is refused if it is too long or if zname returned a different number of characters,
    // which means part of the text did not fit the name rule.
    if (text.size() > kNameLength || name.size() != text.size()) {
      fail(Msg::not_a_valid_name, text);
      return Status::ok;
    }
    return column_.set_item_help(name);
  }

  Status read_alias() {
    const std::string text = entry_word(entry(window_, Label::alias));
    if (text.empty()) return column_.set_alias_from_name();
    // Text beyond kNameLength is cut off without a message; only characters lost to the name rule
    // count as shortening.
    const std::string taken = text.substr(0, kNameLength);
    const std::string alias{trimmed(zname(report_block().name_rule, taken))};
    if (alias.size() < taken.size()) {
      fail(Msg::alias_shortened, alias.size());
      log_error(Msg::check_the_alias);
    }
    // The entry shows the alias as it is stored, also after a shortening has been reported.
    set_entry(window_, Label::alias, alias);
    if (column_.matches_alias(alias)) return Status::ok;
    TRY(column_.set_alias(alias));
    rerun_ = true;
    return Status::ok;
  }

  Status read_header() {
    const Field& field = entry(window_, Label::header);
    // Headers are replaced only when every earlier step passed.
    if (!field.modified || failed_) return Status::ok;
    // Owned boxes are reset before the headers are replaced; if one reset fails, the old headers
    // stay.
    for (ReportBox* box = report_window().boxes; box; box = box->next) {
      if (box->owner) TRY(column_.reset_box_owner(box));
    }
    return column_.replace_headers(trimmed(entry_text(field)));
  }

  /// What the FLOW box is set to when a character variable was to be analysed.
  static constexpr int kRefusedFlow = 12;

  Window& window_;
  Definition column_;
  ReportWindowData& report_;
  // Null for a column without a variable; its type is then asked of the column itself.
  const Variable* variable_ = nullptr;
  std::string name_;
  Usage old_usage_ = Usage::unset;
  Usage new_usage_ = Usage::unset;
  bool clears_statistic_ = false;
  ValueType typed_type_ = ValueType::numeric;
  std::string format_name_;  // which a COMPUTED column's data type must fit
  bool format_conflicts_ = false;
  bool failed_ = false;
  bool rerun_ = false;
};

}  // namespace

Result<Applied> attrupd(Window& window, Definition column) { return Apply{window, column}.run(); }

}  // namespace vyx::winmod
