// REP2.SYMBOLS: where each of the compute blocks' own variables sits in a snapshot buffer.
#include <cstring>

#include "classlib/builders.h"
#include "hostif/class_builder.h"
#include "hostif/control_block.h"
#include "hostif/model/compiler.h"

namespace vyx::classlib {
namespace {

using Offsets = AssociativeArray<Symbol*>;

// Ties each listed variable to a byte offset in a snapshot buffer. The methods build on one
// another: itemize enters the variables with offset 0, measure replaces the zeros with real places
// and sets the size, and new_save_buffer, save and restore then work from both.
struct SymbolsData {
  Offsets offsets;
  // Stays -1 until measure has run. A size below 1 counts as nothing to save: for_each_slot and
  // new_save_buffer then return ok without touching a variable.
  int size = -1;
};

constexpr int kNumberSize = sizeof(double);

int slot_size(const Symbol& symbol) { return symbol.is_numeric() ? kNumberSize : symbol.length; }

template <class Visit>
Status for_each_symbol(Offsets offsets, Visit visit) {
  const auto walk = TRY(offsets.new_iterator());
  while (!TRY(walk.at_end())) {
    TRY(visit(*TRY(walk.key()), TRY(walk.value())));
    TRY(walk.next());
  }
  return Status::ok;
}

/// Visits each variable that has a value cell, with its slot in a buffer.
template <class Visit>
Status for_each_slot(const SymbolsData& symbols, Snapshot* buffer, Visit visit) {
  if (symbols.size < 1 || !buffer) return Status::ok;
  const std::span bytes{reinterpret_cast<std::byte*>(buffer),
                        static_cast<std::size_t>(symbols.size)};
  return for_each_symbol(symbols.offsets, [&](Symbol& symbol, int offset) {
    // A variable without a value cell is passed over here, although measure has reserved its range
    // too, so the offsets of the others do not depend on which cells exist.
    if (symbol.value) visit(symbol, bytes.subspan(offset, slot_size(symbol)));
    return Status::ok;
  });
}

void save_value(const Symbol& symbol, std::span<std::byte> slot) {
  std::memcpy(slot.data(), symbol.value, slot.size());
}

void restore_value(Symbol& symbol, std::span<std::byte> slot) {
  std::memcpy(symbol.value, slot.data(), slot.size());
}

void reset_value(Symbol& symbol, double start_value) {
  if (symbol.is_numeric()) {
    symbol.number() = start_value;
  } else {
    std::ranges::fill(symbol.text_area(), ' ');
  }
}

Status make(ClassCall<SymbolsData> call) {
  auto symbols = TRY(call.construct());
  call.data_of(symbols).offsets = TRY(symbols.manager().make<Offsets>());
  return call.hand_over(symbols);
}

Status itemize(Call<SymbolsData> call) {
  const CompilerState* workspace = procedure().compiler;
  for (Symbol* symbol = workspace ? workspace->symbols : nullptr; symbol; symbol = symbol->next) {
    if (!(symbol->flags & kNoSnapshot)) TRY(call.self.offsets.add(symbol, 0));
    // Clearing the flag makes the exclusion last for one itemize: a variable left out now is taken
    // by the next call unless it has been flagged again.
    symbol->flags &= ~kNoSnapshot;
  }
  return Status::ok;
}

Status measure(Call<SymbolsData> call) {
  int size = 0;
  TRY(for_each_symbol(call.self.offsets, [&](Symbol& symbol, int) {
    // A number starts at the next multiple of kNumberSize, while text follows without a gap. With
    // 8-byte numbers, a text of length 3, a number and a text of length 5, met in that order, get
    // offsets 0, 8 and 16, and the size becomes 21.
    const int offset =
        symbol.is_numeric() ? (size + kNumberSize - 1) / kNumberSize * kNumberSize : size;
    if (__builtin_add_overflow(offset, slot_size(symbol), &size)) return Status::no_memory;
    return call.self.offsets.replace(&symbol, offset);
  }));
  call.self.size = size;
  return Status::ok;
}

Status new_save_buffer(Call<SymbolsData> call) {
  // Answered before the size is tested, so that an empty set of variables leaves the caller with a
  // null buffer.
  TRY(call.answer(Attr::buffer, static_cast<Snapshot*>(nullptr)));
  if (call.self.size < 1) return Status::ok;

  const double start_value = call.named(Attr::start_value, kMissing);
  Pool& pool = *call.named(Attr::buffer_pool, &call.pool());
  std::byte* bytes = TRY(pool.make<std::byte>(call.self.size));
  // Until it is dismissed, this returns the block to the pool it came from, with the same byte
  // count, when the walk below fails.
  Finally give_back{[&] { pool.free(bytes, call.self.size); }};
  auto* buffer = reinterpret_cast<Snapshot*>(bytes);
  TRY(for_each_slot(call.self, buffer, [&](Symbol& symbol, std::span<std::byte> slot) {
    // This changes the live variable and not just its slot. Retained variables keep their current
    // value, and that value goes into the buffer.
    if (!(symbol.flags & kRetained)) reset_value(symbol, start_value);
    save_value(symbol, slot);
  }));
  give_back.dismiss();
  return call.answer(Attr::buffer, buffer);
}

Status save(Call<SymbolsData> call) {
  return for_each_slot(call.self, call.at<0>(Symbols::kSnapshot), save_value);
}

Status restore(Call<SymbolsData> call) {
  return for_each_slot(call.self, call.at<0>(Symbols::kSnapshot), restore_value);
}

Status destroy(Call<SymbolsData> call) {
  ignore(call.self.offsets.destroy());
  return call.call_parent();
}

constexpr auto kSymbols = describe<SymbolsData>(
    "SYMBOLS", "BASE.OBJECT", class_methods(method<make>(Method::new_)),
    methods(method<itemize>(Method::itemize), method<measure>(Method::measure),
            method<new_save_buffer>(Method::new_save_buffer), method<save>(Method::save),
            method<restore>(Method::restore), method<destroy>(Method::delete_)),
    attributes(field(Attr::size, &SymbolsData::size)));

}  // namespace

Status repsyms(ClassRequest* request) { return build_class(request, kSymbols); }

}  // namespace vyx::classlib
