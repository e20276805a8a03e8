// The symbol table and the other stores of a workspace.
#include "host/compiler/workspace.h"

#include "host/compiler/program.h"
#include "host/compiler/translator.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

// " Age " and "AGE" share one key under the same mask; under different masks the same name makes
// separate symbols.
std::pair<SymbolMask, std::string> key_of(std::string_view name, SymbolMask mask) {
  return {mask, upper_case(trimmed(name))};
}

}  // namespace

// The queue pointers refer to members of this object's own store, so they stay right when clear()
// assigns a new value to it.
Workspace::Workspace() {
  log = current_task();
  compile_queue = &store_.compiled;
  generation_queue = &store_.generated;
}

// Defined here, where Translator and Program are complete types, as deleting them through their
// owning pointers requires.
Workspace::~Workspace() = default;

// The translator and the program go first, because they work with operands that the store owns.
// The raw pointers into what is gone are then set to null.
void Workspace::clear() {
  translator.reset();
  program.reset();
  store_ = {};
  symbols = nullptr;
  code = nullptr;
}

Operand* Workspace::find(std::string_view name, SymbolMask mask) const {
  const auto found = store_.names.find(key_of(name, mask));
  return found == store_.names.end() ? nullptr : found->second;
}

Operand* Workspace::enter(std::string_view name, SymbolMask mask) {
  // Looking up adds a null entry if there is none. The reference stays good during add_variable(),
  // which does not touch the names.
  Operand*& entry = store_.names[key_of(name, mask)];
  if (!entry) entry = add_variable(trimmed(name));
  return entry;
}

// Appends to the chain that starts at symbols, so it runs in order of creation. The name is not
// made findable here; enter() does that.
Operand* Workspace::add_variable(std::string_view name) {
  Operand* variable = temporary(SymbolType::unknown);
  variable->kind = Operand::Kind::variable;
  variable->name = keep(name);
  (store_.last_symbol ? store_.last_symbol->next : symbols) = variable;
  return store_.last_symbol = variable;
}

// Makes a new operand at each call, even for an equal value.
Operand* Workspace::constant(double number) {
  Operand* operand = temporary(SymbolType::numeric);
  operand->kind = Operand::Kind::constant;
  operand->cell.number = number;
  return operand;
}

Operand* Workspace::constant(std::string_view text) {
  Operand* operand = temporary(SymbolType::character);
  operand->kind = Operand::Kind::constant;
  operand->cell.text = keep(text);
  // The length is capped before the cast, so a huge text cannot overflow it; the text itself is
  // kept whole.
  operand->length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), kLongestText));
  return operand;
}

// Callers hold on to the address, so the store must not move its elements when it grows.
Operand* Workspace::temporary(SymbolType type) {
  Operand& operand = store_.scalars.emplace_back();
  operand.type = type;
  return &operand;
}

// A plain list is an array with an empty name.
OperandList* Workspace::list(std::vector<Operand*> elements) {
  OperandList* made = new_array({});
  made->elements = std::move(elements);
  return made;
}

Array* Workspace::new_array(std::string_view name) {
  Array& array = store_.lists.emplace_front();
  array.kind = Operand::Kind::list;
  array.name = keep(name);
  return &array;
}

Conversion* Workspace::new_conversion() { return &store_.conversions.emplace_front(); }

SymbolAttributes* Workspace::new_attributes() { return &store_.attributes.emplace_front(); }

// The view points into the store and is good until clear() or the end of the workspace.
std::string_view Workspace::keep(std::string_view text) { return store_.texts.emplace_front(text); }

// Returns the index of the new entry: 0 for the first place.
std::uint32_t Workspace::add_place(std::string_view place) {
  store_.places.push_back(keep(place));
  return static_cast<std::uint32_t>(store_.places.size() - 1);
}

}  // namespace vyx::host
