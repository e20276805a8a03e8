// Shows a column in DEFINITION, in the texts that its apply reads back.
#include "hostif/services/data_sets.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/edit/definition_labels.h"
#include "winmod/env/colour_lists.h"

namespace vyx::winmod {
namespace {

// Fills the DEFINITION window from a column, and refills a single entry when a list is opened for
// it. attrget goes through title, usage, options, attributes, colour and texts in turn and stops
// at the first error. show_column_value shares show_choice with it, so an entry looks the same on
// both paths. Filling is not purely reading: a column with an analysis usage but no statistic, or
// with no known type, is given a default that is also written to it. The caller of attrget must
// have set the column in the window's data.
void show_name(const Window& window, std::string_view name) {
  Field& title = caption(window, Label::definition_of);
  std::string text{trimmed(label_text(Label::definition_of))};
  (text += ' ') += name;
  title.set_centred(text);
}

/// A statistic that has no label of its own is shown by its keyword, which the apply knows too.
Result<std::string> statistic_text(Statistic statistic) {
  if (!is_statistic(statistic)) return std::string{};
  // Statistics count from 1 and rows from 0, so statistic 1 has row 0. A number past the table
  // falls through to the keyword.
  const auto row = static_cast<std::size_t>(statistic) - 1;
  if (row < statmsgs.size()) return std::string{label_text(statmsgs[row])};
  return std::string{TRY(report_block().statistic_names.name(statistic))};
}

Status show_usage(const Window& window, Definition column) {
  Usage usage = TRY(column.usage());
  // Analysis without a statistic would be refused by the next apply, so the column itself is
  // changed to display before it is shown.
  if (usage == Usage::analysis && !is_statistic(TRY(column.statistic()))) {
    usage = Usage::display;
    TRY(column.set_usage(usage));
  }
  // There is no button for a statistic column; it appears as analysis, and check_usage turns that
  // back.
  const Label shown = label_of(usecode, usage == Usage::statistic ? Usage::analysis : usage);
  set_choice(window, shown == Label::none ? Label::usage_display : shown);
  return Status::ok;
}

Status show_options(const Window& window, Definition column) {
  set_checked(window, Label::noprint, TRY(column.noprint()));
  set_checked(window, Label::nozero, TRY(column.nozero()));
  set_checked(window, Label::descending, TRY(column.descending()));
  set_checked(window, Label::page, TRY(column.page()));
  set_checked(window, Label::flow, TRY(column.flow()));
  set_checked(window, Label::id, TRY(column.id()));
  return Status::ok;
}

/// Writes one of the entries that a list can fill; one that the column gives nothing for is left
/// empty.
Status show_choice(const Window& window, Definition column, Label shown) {
  // Clears what was there, such as a typed "?", since the cases for format and statistic may write
  // nothing.
  entry(window, shown).fill('_');
  switch (shown) {
    case Label::format: {
      const std::string_view format = TRY(column.format());
      // A format that begins with a blank counts as none.
      if (!format.empty() && format.front() != ' ') set_entry(window, shown, format);
      return Status::ok;
    }
    case Label::statistic: {
      const std::string text = TRY(statistic_text(TRY(column.statistic())));
      if (!text.empty()) set_entry(window, shown, text);
      return Status::ok;
    }
    case Label::order: {
      const Label order = label_of(ordermsgs, TRY(column.order()));
      set_entry(window, shown, label_text(order == Label::none ? Label::order_formatted : order));
      return Status::ok;
    }
    case Label::justify:
      set_entry(window, shown, label_text(label_of(justmsgs, TRY(column.justify()))));
      return Status::ok;
    // Reached for the data type. The variable's type goes before the column's own, and only a
    // column without a variable can be given numeric as its default.
    default: {
      const Variable* variable = TRY(column.variable());
      ValueType type = variable ? variable->type() : TRY(column.type());
      if (!variable && type == ValueType::unknown) {
        type = ValueType::numeric;
        TRY(column.set_type(type));
      }
      set_entry(window, shown,
                label_text(type == ValueType::numeric ? Label::numeric : Label::character));
      return Status::ok;
    }
  }
}

Status show_attributes(const Window& window, Definition column) {
  TRY(show_choice(window, column, Label::format));
  // Spacing and width are plain numbers that no list fills, so they do not pass through
  // show_choice.
  set_entry(window, Label::spacing, TRY(column.spacing()));
  set_entry(window, Label::width, TRY(column.width()));
  for (const Label shown : {Label::statistic, Label::order, Label::justify, Label::data_type}) {
    TRY(show_choice(window, column, shown));
  }
  return Status::ok;
}

Status show_texts(const Window& window, Definition column) {
  // An empty help text or a missing alias leaves its entry untouched.
  if (const std::string_view help = TRY(column.item_help()); !help.empty()) {
    set_entry(window, Label::item_help, help);
  }
  if (column.has_alias()) set_entry(window, Label::alias, TRY(column.alias()));

  Field& header = entry(window, Label::header);
  // Blanks clear this entry, not the underscores used for the entries above, and they stay when
  // the column has no headers.
  header.fill(' ');
  if (!column.has_headers()) return Status::ok;
  // The buffer is as wide as the entry, and export_headers answers how much of it was used. Only
  // that part is shown, with the headers parted by the report's split character.
  std::string text(header.width(), ' ');
  const int length = TRY(column.export_headers(text, report_block().split));
  header.set_text(std::string_view{text}.substr(0, length));
  return Status::ok;
}

}  // namespace

// Called before a list opens, so that the entry holds the column's value again in place of the
// "?". Without a column it does nothing.
Status show_column_value(const Window& window, Label shown) {
  const Definition column = data_of<DefinitionData>(window).column;
  return column ? show_choice(window, column, shown) : Status::ok;
}

Status attrget(Window& window) {
  const Definition column = data_of<DefinitionData>(window).column;
  show_name(window, TRY(column.name()));
  TRY(show_usage(window, column));
  TRY(show_options(window, column));
  TRY(show_attributes(window, column));
  setcolor(pane(window, PaneName::colours), TRY(column.colour()));
  return show_texts(window, column);
}

}  // namespace vyx::winmod
