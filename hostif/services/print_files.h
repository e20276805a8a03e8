// The print file (vector 73): where PRINT sends the pages of a report, and the FILE and FORM
// commands that say which file that is and how it is written.
#pragma once

#include <span>
#include <string>

#include "hostif/commands.h"
#include "hostif/page_state.h"
#include "hostif/service.h"

namespace vyx {

struct HostWindow;

template <int kSlot, class Signature>
using PrintService = Service<Vector::print_files, kSlot, Signature>;

/// The printer that PRINT would use now, as the user knows it: for this host, the path of a file.
inline constexpr PrintService<1, std::string(Task* log)> xngtprn;

/// Opens a print file for a printer. Pages are separated when they are printed.
inline constexpr PrintService<2, Result<PrintFile*>(Task* log, std::string_view printer)> fypopen;

/// Begins and ends one print job. At its end, everything printed is in the file.
inline constexpr PrintService<3, Status(PrintFile*)> fypputi;
inline constexpr PrintService<4, Status(PrintFile*)> fyppute;

/// Whether the print file is to be closed after each job.
inline constexpr PrintService<5, bool(const PrintFile*)> fypfree;

/// Closes a print file, which may be null.
inline constexpr PrintService<6, Status(PrintFile*)> fypclos;

/// Whether the printer has been changed since the print file was opened.
inline constexpr PrintService<7, bool(const PrintFile*)> fypinfo;

/// Carries out FILE or FORM, whose text is the current command, and leaves what it has to say in
/// the message line. A failure has set its inserts.
inline constexpr PrintService<8, Status(HostWindow*, Command, std::span<char> message_line)>
    xnepffn;

}  // namespace vyx
