// The edit handlers of the windows that DEFINITION opens to choose a value from: ORDER, JUSTIFY and
// DATA TYPE, which write their choice into its entry, and FORMATS, which shows an example of a
// format and writes the chosen one into the column.
#include <array>
#include <string>

#include "hostif/services/formats.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/edit/definition_labels.h"
#include "winmod/edit/list_edits.h"
#include "winmod/env/cursor.h"
#include "winmod/env/layout/view.h"
#include "winmod/env/marks.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

// Pick lists.

template <class Value, std::size_t kRows>
Label row_label(const Labelled<Value> (&table)[kRows], int position) {
  return position >= 1 && position <= static_cast<int>(kRows) ? table[position - 1].label
                                                              : Label::none;
}

/// Without a choice, text is justified to the left and numbers to the right.
Label default_justify(const Window& definition) {
  const std::string type = entry_word(definition, Label::data_type);
  const std::string_view character = label_text(Label::character);
  const bool is_text = !type.empty() && !character.empty() && type.front() == character.front();
  return is_text ? Label::left : Label::right;
}

/// The entry of DEFINITION that a list fills, and what it fills it with.
std::pair<Label, Label> pick_of(WindowId list, int position, const Window& definition) {
  switch (list) {
    case WindowId::order: {
      const Label label = row_label(ordermsgs, position);
      return {Label::order, label == Label::none ? Label::order_formatted : label};
    }
    case WindowId::justify: {
      const Label label = row_label(justmsgs, position);
      return {Label::justify, label == Label::none ? default_justify(definition) : label};
    }
    default: return {Label::data_type, position == 2 ? Label::character : Label::numeric};
  }
}

// FORMATS.

/// A radio button of FORMATS: its format, and the value that the example shows in it.
struct FormatChoice {
  std::string_view name;
  double example = 12345.6789;
};

constexpr double kFraction = 0.6667;
constexpr double kYear = 1990;
constexpr double kFewWords = 10.9;
constexpr double kDate = 11050;

/// The formats in the order of the radio buttons; the first is given by width and decimals alone.
constexpr FormatChoice kFormats[] = {{""},
                                     {"BEST"},
                                     {"COMMA"},
                                     {"DOLLAR"},
                                     {"E"},
                                     {"FRACT", kFraction},
                                     {"ROMAN", kYear},
                                     {"SSN"},
                                     {"WORDF", kFewWords},
                                     {"WORDS", kFewWords},
                                     {"Z", 123.45},
                                     {"DATE", kDate},
                                     {"DATETIME", kDate},
                                     {"DDMMYY", kDate},
                                     {"HHMM", kDate},
                                     {"HOUR", kDate},
                                     {"MMDDYY", kDate}};

/// The radio button at a position counted from 1, or null.
const FormatChoice* format_at(int position) {
  return position >= 1 && position <= std::ssize(kFormats) ? &kFormats[position - 1] : nullptr;
}

constexpr int kLargestWidth = 32;
constexpr int kMostDecimals = 32;

struct FormatSize {
  int width = 0;
  int decimals = 0;
};

/// The width and decimals as typed, after a message for each that is out of range.
std::optional<FormatSize> read_size(const Window& window) {
  const std::optional<int> width = entry_number(window, Label::format_width);
  const std::optional<int> decimals = entry_number(window, Label::decimals);
  const bool width_fits = width && *width >= 1 && *width <= kLargestWidth;
  const bool decimals_fit = decimals && *decimals >= 0 && *decimals <= kMostDecimals;
  if (!width_fits) log_error(Msg::bad_format_width);
  if (!decimals_fit) log_error(Msg::bad_format_decimals);
  if (!width_fits || !decimals_fit) return std::nullopt;
  return FormatSize{*width, *decimals};
}

Status show_example(const Window& window, std::string_view name, FormatSize size) {
  Field& example = entry(window, Label::example);
  example.fill(' ');
  const FormatChoice* choice = format_at(choice_number(window));
  const Result<FormatInfo> format = xfrname(name, FormatKind::format);
  if (!choice || failed(format)) return Status::ok;
  example.set_text(xpfs(choice->example, size.width, format.value.reference + size.decimals));
  return Status::ok;
}

Window* formats_caller() {
  return first_open({WindowId::definition, WindowId::prompt_format, WindowId::layout_definition});
}

/// A format of GROUP, ORDER and ACROSS columns makes their classes, which a new run must find.
Status note_class_format(Window& caller, Definition column) {
  if (caller.id == WindowId::prompt_format) return Status::ok;
  const Usage usage = TRY(column.usage());
  if (usage == Usage::group || usage == Usage::order || usage == Usage::across) {
    data_of<DefinitionData>(caller).rerun_due = true;
  }
  return Status::ok;
}

/// Writes the format into the column and into the entry of the window that asked for it.
NextWindow take_format(Window& window, std::string_view name, FormatSize size) {
  const Result<FormatInfo> format = xfrname(name, FormatKind::format);
  const std::string text =
      std::string{name} + std::to_string(size.width) + '.' + std::to_string(size.decimals);
  const Definition column = formats_column();
  if (failed(format)) {
    log_error(Msg::format_not_found, text, column ? TRY(column.name()) : "");
    return with_code(&window, Command::none);
  }
  Window* caller = formats_caller();
  if (column) {
    TRY(column.set_length(size.width));
    TRY(column.set_decimals(size.decimals));
    TRY(column.set_format(text));
    TRY(column.set_format_reference(format.value.reference));
    if (caller) TRY(note_class_format(*caller, column));
  }
  if (caller) {
    const bool is_page = caller->id == WindowId::prompt_format;
    set_entry(*caller, is_page ? Label::shown_format : Label::format, text);
  }
  return &window;
}

}  // namespace

NextWindow edtordr(Window& window, HandlerContext) {
  if (window.code == Command::cursor || window.code == Command::help) return &window;
  const WindowId list = window.id;
  const int position = choice_number(window);
  Window* below = repwcls(window);
  Window* definition = first_open({WindowId::definition, WindowId::layout_definition});
  if (!definition) return with_code(below, Command::none);
  const auto [entry_label, chosen] = pick_of(list, position, *definition);
  entry(*definition, entry_label).fill(' ');
  set_entry(*definition, entry_label, label_text(chosen));
  return with_code(definition, Command::none);
}

Definition formats_column() {
  Window* caller = formats_caller();
  if (caller && caller->id == WindowId::prompt_format) {
    const AddedItem* first = report_data().prompter_items;
    return first ? first->object<Definition>() : Definition{};
  }
  if (caller && data_of<DefinitionData>(*caller).column) {
    return data_of<DefinitionData>(*caller).column;
  }
  if (caller && caller->id == WindowId::layout_definition) {
    const LayoutView* view = layout_view();
    return view ? view->selected_column() : Definition{};
  }
  return repwgdf(&report_window());
}

NextWindow edtfmt(Window& window, HandlerContext) {
  if (window.code == Command::cursor) return &window;
  const std::optional<FormatSize> size = read_size(window);
  if (!size) return with_code(&window, Command::none);

  const FormatChoice* choice = format_at(choice_number(window));
  const std::string_view name = choice ? choice->name : "";
  switch (window.code) {
    case Command::show_example:
      TRY(show_example(window, name, *size));
      return with_code(&window, Command::none);
    case Command::end: return take_format(window, name, *size);
    default: return &window;
  }
}

}  // namespace vyx::winmod
