// The PROMPTER's page on the look of a column: its format, its width and its header.
#include <array>

#include "hostif/ascii.h"
#include "hostif/services/boxes.h"
#include "hostif/services/data_sets.h"
#include "winmod/edit/prompter_edits.h"
#include "winmod/edit/typed_formats.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kFormatLength = 40;
constexpr std::size_t kHeaderLength = 256;

struct ColumnFormat {
  std::string text;
  FormatCode reference = 0;
  int width = 0;
  int decimals = 0;
};
using MaybeFormat = std::optional<ColumnFormat>;

/// The type of the values: the variable's, or the column's own when it has none.
Result<ValueType> type_of(Definition column) {
  const Variable* variable = TRY(column.variable());
  return variable ? variable->type() : TRY(column.type());
}

/// Whether a format fits the column's values. If not, says so and drops the command.
Result<bool> fits(Window& page, Definition column, std::string_view format) {
  const std::optional<Msg> conflict = format_type_conflict(format, TRY(type_of(column)));
  if (!conflict) return true;
  log_error(*conflict, TRY(column.name()));
  page.code = Command::none;
  return false;
}

/// The format as typed. One with a period is looked up, and takes its default width and decimals
/// where the text gives none; one without is kept as it is, with the column's width and decimals.
Result<MaybeFormat> read_format(Window& page, Definition column) {
  std::string text = upper_case(entry_word(page, Label::shown_format).substr(0, kFormatLength));
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) return MaybeFormat{};
  ColumnFormat format{.text = text};
  if (text.find('.') == std::string::npos) {
    format.width = TRY(column.length());
    format.decimals = TRY(column.decimals());
  } else {
    const Result<TypedFormat> found = look_up_format(text);
    if (failed(found)) {
      log_error(Msg::format_not_found, text, TRY(column.name()));
      page.code = Command::none;
      return MaybeFormat{};
    }
    format.reference = found.value.reference;
    format.width = found.value.width;
    format.decimals = found.value.decimals;
  }
  if (!TRY(fits(page, column, text))) return MaybeFormat{};
  return MaybeFormat{format};
}

Status apply_format(Window& page, Definition column) {
  const MaybeFormat format = TRY(read_format(page, column));
  if (!format || report_block().logged_error) return Status::ok;
  TRY(column.set_format(format->text));
  TRY(column.set_format_reference(format->reference));
  TRY(column.set_length(format->width));
  return column.set_decimals(format->decimals);
}

/// Only a width that the user has typed counts, and it must fit the line.
Status apply_width(Window& page, Definition column) {
  if (!entry(page, Label::shown_width).modified) return Status::ok;
  if (entry_word(page, Label::shown_width).empty()) return Status::ok;
  const std::optional<int> width = entry_number(page, Label::shown_width);
  if (!width || *width < 1 || *width > report_data().line_size) {
    log_error(Msg::bad_width);
    page.code = Command::none;
    return Status::ok;
  }
  return column.set_width(*width);
}

/// The header field holds the whole header, split characters and all.
Status apply_header(const Window& page, Definition column) {
  repcboxs(report_window().boxes);
  TRY(column.delete_headers());
  return column.add_text(entry_word(page, Label::header));
}

/// What a column without headers would be called: its statistic, its variable's label or name.
Result<std::string> default_header(Definition column) {
  if (TRY(column.usage()) == Usage::statistic) {
    return std::string{TRY(report_block().statistic_names.name(TRY(column.statistic())))};
  }
  if (const Variable* variable = TRY(column.variable())) {
    return std::string{variable->label().empty() ? variable->name() : variable->label()};
  }
  return std::string{TRY(column.name())};
}

Result<std::string> header_of(Definition column) {
  if (!column.has_headers()) return default_header(column);
  std::array<char, kHeaderLength> header;
  const int length = TRY(column.export_headers(header, report_block().split));
  return std::string(header.data(), length);
}

Status fill(Window& page, Definition column) {
  const std::string_view format = TRY(column.format());
  if (!format.empty() && format.front() != ' ') set_entry(page, Label::shown_format, format);
  if (TRY(column.width()) == 0) TRY(column.set_width(report_data().column_width));
  set_entry(page, Label::shown_width, TRY(column.width()));
  set_entry(page, Label::header, TRY(header_of(column)));
  page.host->no_wait = false;
  page.code = Command::none;
  return Status::ok;
}

}  // namespace

NextWindow edtprm4(Window& page, HandlerContext) {
  const Definition column = prompted_column();
  if (!column) return &page;
  if (entry_word(page, Label::shown_format).starts_with('?')) {
    page.code = Command::none;
    return repwstk(WindowId::formats, report_block().data_set, {-1, -1}, nullptr);
  }
  if (page.code == Command::cursor) return &page;
  if (page.code == Command::fill) {
    TRY(fill(page, column));
    return &page;
  }
  TRY(apply_format(page, column));
  TRY(apply_width(page, column));
  TRY(apply_header(page, column));
  return &page;
}

}  // namespace vyx::winmod
