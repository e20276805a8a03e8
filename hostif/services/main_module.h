// The main module (vector 375): it runs the report, produces its pages and keeps the messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "hostif/fields.h"
#include "hostif/report_blocks.h"
#include "hostif/services/supervisor.h"

namespace vyx {

struct Editor;
struct PrintFile;
struct Variable;

inline constexpr VectorId kMainModule{Vector::main_module, 7};
inline constexpr std::string_view kMainModuleImage = "VYXREPMN";
inline constexpr int kMainModuleSlots = 68;

template <int kSlot, class Signature>
using MainService = Service<Vector::main_module, kSlot, Signature>;

// The procedure.

/// Makes the global report block of the running procedure, with its pools and shared objects.
inline constexpr MainService<1, Result<GlobalReportBlock*>()> repinit;

/// Closes what the global report block holds open, and ends it.
inline constexpr MainService<2, void()> repterm;

/// Runs the statements of one report, which `name` stands for in messages. Every error is logged.
inline constexpr MainService<3, Status(std::string_view name, std::string_view statements,
                                       PrintFile& pages)>
    repmain;

/// Prepares a new REPORT window data block: its pools, an empty break-line list and the options.
inline constexpr MainService<6, Status(ReportWindowData&)> repstin;

/// Releases what `repstin` made for a block, before a prepared block is copied over it.
inline constexpr MainService<68, void(ReportWindowData&)> repstde;

// Memory and formats.

/// A zero-filled block that lives as long as its pool, or null.
inline constexpr MainService<19, void*(Pool*, std::int64_t size)> repmget;

/// The format with which a variable is shown when its column names none.
struct VariableFormat {
  Counted<40> name;
  int width = 0;  // 0 leaves the width to the report
  int decimals = 0;
  std::int64_t reference = 0;
};

/// Fails when the variable's format is unknown; the answer then holds the name alone.
inline constexpr MainService<18, Result<VariableFormat>(const Variable&)> repfget;

// The message line.

struct PendingMessage {
  PendingMessage* next = nullptr;
  Padded<kMessageLineLength> text;
};

/// Shows the message line in a window. Null is the front window, or without windows the log.
inline constexpr MainService<20, void(Window*)> repmsgb;

/// Queues the message line for the MESSAGES window and blanks it. A message queued without a
/// block goes to the prepared block, or waits for the next block that `repstin` prepares.
inline constexpr MainService<21, void(ReportWindowData*)> repmsgq;

/// Puts the pending messages into the lines of a window. Null moves them to the log.
inline constexpr MainService<22, void(Window*)> repmsgd;

/// Drops the pending messages.
inline constexpr MainService<23, void(ReportWindowData&)> repmsgc;

/// Puts a message into the message line.
template <class... T>
void set_message_line(Msg message, const T&... values) {
  xpmrstr(report_block().message_line.chars, message, inserts(values...));
}

// A run, in the order of the calls. A step that finds an error logs it and sets the logged-error
// flag.

/// Forgets the last run. The data set is null at the end of the procedure.
inline constexpr MainService<4, void(Task* log, ReportWindowData&, DataSet*)> repstrt;

/// Resolves and checks the columns and crosses them into the stack list. With `run` it also tells
/// the block's summary object what to class and compiles the compute blocks.
inline constexpr MainService<17, void(Task* log, ReportWindowData&, DataSet*, bool run)> reprept;

/// Takes the classes from the summary: makes the rows, the ACROSS columns and the explore data.
inline constexpr MainService<67, Status(ReportWindowData&)> gclsinfo;

/// Places the columns and makes the column blocks, the row buffer and the first page node.
inline constexpr MainService<15, void(GlobalReportBlock&, ReportWindowData&)> replayo;

/// Places the columns again, after a change of widths or options, and answers their blocks.
inline constexpr MainService<9, ColumnBlock*(Task* log, ReportWindowData&)> repblks;

/// What `repcomp` answers when the code that was just edited has errors.
inline constexpr std::int16_t kKeepEditorOpen = 2;

/// Compiles the compute blocks again; 0 when they have no errors.
inline constexpr MainService<7, std::int16_t(Task* log, Definition edited, BreakLine edited_break)>
    repcomp;

/// Produces one page, with a page record for each panel. `restart` begins at the first row;
/// otherwise `advance` takes the page after the one that the page counter stands at, and without
/// it the last page is produced again. The page limit equals the counter after the last page.
inline constexpr MainService<5, void(Task* log, ReportWindowData&, bool restart, bool advance)>
    reppage;

/// Saves the state in which the page of that number begins, and returns to it.
inline constexpr MainService<51, void(Task* log, ReportWindowData&, int page_number)> svpginfo;
inline constexpr MainService<50, void(Task* log, ReportWindowData&, int page_number)> gtpginfo;

/// Writes the report as statements into an editor, or with null into the log.
inline constexpr MainService<25, void(Task* log, ReportWindowData&, Editor*)> replist;

/// Declares the variables of the output data set and leaves the output buffer.
inline constexpr MainService<38, void(Task* log, ReportWindowData&)> repout;

/// Writes every row into the output data set, or else produces the displayed page again.
inline constexpr MainService<39, void(Task* log, ReportWindowData&, bool to_output)> repprnt;

/// Releases the pages and page states of the last run.
inline constexpr MainService<61, Status(Task* log, ReportWindowData&)> cleanout;

}  // namespace vyx
