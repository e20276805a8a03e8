// The display context (vector 71), through which windows are traced, and the form runtime (vector
// 72). A host need have neither.
#pragma once

#include <span>
#include <string_view>

#include "hostif/services/kernel.h"
#include "hostif/services/windows.h"
#include "hostif/window.h"

namespace vyx {

struct DisplayContext;

enum class TaskExtension : std::int32_t { display_context = 3 };

/// An extension block of the task, or null.
inline constexpr WindowService<80, DisplayContext*(TaskExtension)> xytggcb;

/// A question and the answers from which the user chooses.
struct Question {
  std::string_view text;
  std::span<const std::string> answers;
};

/// Puts a question to the user, and gives the number of the answer, from 1; 0 for none.
inline constexpr WindowService<81, Result<int>(const Question&)> wurrqst;

template <int kSlot, class Signature>
using ContextService = Service<Vector::display_context, kSlot, Signature>;

enum class TraceMode : std::int32_t { remove = 0, add = 1 };

inline constexpr ContextService<1, Status(DisplayContext*)> bdvfsh2;
inline constexpr ContextService<2, void(DisplayContext*)> bdvdon2;
inline constexpr ContextService<3, void(DisplayContext*)> bdvdof2;
inline constexpr ContextService<4, void(DisplayContext*, int flag)> bdvcfg2;
inline constexpr ContextService<5, void(DisplayContext*, int flag)> bdvsfg2;
inline constexpr ContextService<6, void(HostWindow*, DisplayContext*)> bdvof2;
inline constexpr ContextService<7,
                                void(DisplayContext*, TraceMode, HostWindow*, TraceExit*, Window*)>
    bdvext2;
inline constexpr ContextService<8, Result<int>(DisplayContext*, const Question&)> bdvrqs2;
inline constexpr ContextService<9, void(HostWindow*, int x, int y, DisplayContext*)> bdvcxy2;
inline constexpr ContextService<10, Status(DisplayContext*)> bdvpop2;

inline constexpr VectorId kFormRuntime{Vector::form_runtime, 3};
inline constexpr std::string_view kFormRuntimeImage = "VYXFM";

/// The services that the form runtime calls through its root, in the order of their entries.
// clang-format off
enum class FormEntry {
  fmxlmsi, fmxlprs, fmxldsp, fmxlget, fmxlput, edpatt, edppd, fmzmsgp, kqstrm2, empty_9,
  fmdspex, fmvlget, fmvlput, fmdsget, fmdsput, fmcdget, fmcdput, fmfiget, fmfiput, fmlbget,
  fmlbput, frmms, frmdisp, frmprs1, frmprs2, frmpsgr, fmtaske, frmfcgr, fmtask, fntms,
  fntpd, fntgtrw, frmpspr, empty_33, pscattn, psc0805, pscglin, fmdsnst, kqexlp, kqexps,
  kqexed, kqexfd, kqexfm, empty_43, pscmer, kqt63, kqt64, kqsfree, fmabedx, empty_49,
  empty_50, fsevalf, fsexitl, fsexitp, fsexitf, fsegetl, empty_56, kqgdir, kqhlgr, kqhlpr,
  kqsldir, kqslgr, kqslpr, fmsdgr, fmsdpr, fmndget, fmndput, fmdscmp, empty_68,
};
// clang-format on
inline constexpr int kFormEntries = static_cast<int>(FormEntry::empty_68) + 1;

/// The slot of the form runtime's vector that holds the service of an entry.
constexpr int slot_of(FormEntry entry) { return 10 + static_cast<int>(entry); }

struct FormRoot {
  void* reserved[102];
  Routine* services;  // `kFormEntries` handles
};

/// One task's value of a named pointer.
struct NamedPointer {
  const NamedPointer* next;
  const TaskBlock* task;
  void* value;
};

/// The values that tasks have registered under a name, or null.
inline constexpr WindowService<82, const NamedPointer*(Task*, std::string_view name)> xytngp;

/// What the form runtime is started with; only the runtime knows what these mean.
struct FormStart {
  void* arguments[4];
  std::int32_t options;
  void* user;
};
inline constexpr Service<Vector::form_runtime, 1, Status(const FormStart&)> zvbinit;

/// Tells whoever asked for the form runtime how loading it ended, and answers that status.
inline constexpr WindowService<83, Status(void* requester, void* request, Status)> zvbload;

}  // namespace vyx
