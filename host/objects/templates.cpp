// The host's template classes: style settings, a document's named styles, the output template.
#include "hostif/model/templates.h"

#include <map>
#include <string>

#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/objects/object_system.h"
#include "host/parse/style_attributes.h"
#include "hostif/ascii.h"
#include "hostif/model/parser.h"
#include "hostif/model/style.h"
#include "hostif/stream_fields.h"
#include "hostif/summary.h"

namespace vyx::host {
namespace {

/// The instance record of a class that is a table of values by name, whatever their case.
template <class Value>
struct Table {
  // Owned by the record: make puts it in the instance's pool and destroy frees it. add and item_at
  // turn names into upper case, while clone, merge and restore take the keys as they find them, so
  // a key put in by other means must be in upper case already or item_at will not find it.
  std::map<std::string, Value>* by_name = nullptr;
  CountFlag is_override;

  static Status make(ClassCall<Table> call) {
    auto made = TRY(call.construct());
    // The map comes from the new instance's own pool, the same one that destroy gives it back to.
    call.data_of(made).by_name = TRY(make_in<std::map<std::string, Value>>(made.pool()));
    return call.hand_over(made);
  }

  static Status destroy(Call<Table> call) {
    // The map goes first, while the record that points to it can still be read; the parent's part
    // comes last.
    call.pool().free(call.self.by_name);
    return call.call_parent();
  }

  /// `kDeclared` is the name and the value.
  template <auto kDeclared>
  static Status add(Call<Table> call) {
    // A name that is there already gets the new value without complaint, so "Color" after "COLOR"
    // replaces it.
    const auto [name, value] = call.positional(kDeclared);
    (*call.self.by_name)[upper_case(name)] = value;
    return Status::ok;
  }

  /// `kDeclared` is the name.
  template <auto kDeclared>
  static Status item_at(Call<Table> call) {
    // A miss leaves argument 1 unanswered, and the status is all that tells it from an empty
    // value.
    const auto found = call.self.by_name->find(upper_case(call.template at<0>(kDeclared)));
    return found == call.self.by_name->end() ? Status::not_found : call.answer(1, found->second);
  }
};

namespace style {

using Data = Table<std::string>;

Status clone(Call<Data> call) {
  // The class is asked of the object itself, so an instance of a subclass is copied as that
  // subclass. The map is then copied entry by entry, and later changes to one do not show in the
  // other.
  const auto copy = TRY(call.object.class_of().make<StyleSettings>(call.from(1)));
  *call.data_of(copy).by_name = *call.self.by_name;
  return call.answer(0, copy);
}

Status merge(Call<Data> call) {
  // With own COLOR=red and a list holding blue and then green, keeping one's own leaves red;
  // otherwise the last one wins, which is green. For a name that is not there yet, keeping one's
  // own takes the first value in the list, as that counts as own from then on.
  const bool keep_own = call.named<int>(Attr::merge_mode) == StyleSettings::kKeepOwn;
  auto& own = *call.self.by_name;
  for (const Item& item : call.items()) {
    if (item.type != Type::object) continue;
    // The other object's record is read directly as this class's Data, so the objects in the list
    // have to be style settings too.
    for (const auto& [name, value] : *call.data_of(from_item<Object>(item)).by_name) {
      if (!keep_own || !own.contains(name)) own[name] = value;
    }
  }
  return Status::ok;
}

Status has_settings(Call<Data> call) {
  return call.answer(0, CountFlag{!call.self.by_name->empty()});
}

Status read_attributes(Call<Data> call) {
  const auto [stream, closing] = call.positional(StyleSettings::kReadAttributes);
  // What is read is added to the settings already there. The answer below is about the whole map,
  // so it can be true even when this text brought nothing new.
  if (!read_style_attributes(*stream, closing, *call.self.by_name)) return Status::already_reported;
  return call.answer(2, CountFlag{!call.self.by_name->empty()});
}

Status persist(Call<Data> call) {
  FieldWriter out{call.at<0>(kPersistItems)};
  // The layout is the flag, the number of settings, then a name and a value for each: two settings
  // make four byte fields. restore reads in this same order, so the two must change together.
  out.int32(call.self.is_override, call.self.by_name->size());
  for (const auto& [name, value] : *call.self.by_name) {
    out.bytes(name);
    out.bytes(value);
  }
  return out.status();
}

Status restore(Call<Data> call) {
  FieldReader in{call.at<0>(kRestoreItems)};
  in.int32(call.self.is_override);
  // A count of zero or less reads nothing, and a stream that fails ends the loop early, however
  // large the count was.
  for (int count = in.int32(); count > 0 && in.good(); --count) {
    // The name needs a statement of its own: in an assignment the right side is evaluated first,
    // so reading both in one would take the value for the name.
    const std::string name{in.bytes()};
    (*call.self.by_name)[name] = in.bytes();
  }
  // After a failure the map keeps the entries that were read before it.
  return in.status();
}

constexpr auto kClass = describe<Data>(
    "STYLE", "BASE.OBJECT", class_methods(method<Data::make>(Method::new_)),
    methods(method<Data::add<StyleSettings::kPut>>(Method::add),
            method<Data::item_at<StyleSettings::kLookUp>>(Method::item_at),
            method<clone>(Method::clone), method<merge>(Method::merge),
            method<has_settings>(Method::has_settings),
            method<read_attributes>(Method::read_attributes),
            method<persist>(Method::persist_yourself), method<restore>(Method::restore_yourself),
            method<Data::destroy>(Method::delete_)),
    attributes(field(Attr::is_override, &Data::is_override)));

}  // namespace style

namespace styles {

using Data = Table<StyleSettings>;

// The same table as for STYLE, but each value is a whole StyleSettings, so item_at answers with
// settings and not with a text.
constexpr auto kClass =
    describe<Data>("STYLES", "BASE.OBJECT", class_methods(method<Data::make>(Method::new_)),
                   methods(method<Data::add<StyleSource::kAdd>>(Method::add),
                           method<Data::item_at<StyleSource::kLookUp>>(Method::item_at),
                           method<Data::destroy>(Method::delete_)));

}  // namespace styles

namespace rep {

struct Data {
  // Set from outside through the attribute; destroy leaves the block alone.
  GlobalReportBlock* block = nullptr;
  const OutputText* name = nullptr;
  const OutputText* description = nullptr;
  ManagedString view;
  VarianceDivisor vardef = VarianceDivisor::df;
  // Taken from SummaryRequest, so that both start from the same definition.
  int pctldef = SummaryRequest{}.percentile_definition;
  Flag32 exclnpwgt;
  Flag32 complete_columns = true;
  Flag32 complete_rows;
  // Owned here: apply_style puts in only duplicates or merged styles, and destroy ends the last
  // one. It is empty until the first style comes.
  Style style;  // all those of the procedure statement, merged
};

Status make(ClassCall<Data> call) {
  auto made = TRY(call.construct());
  return call.hand_over(made);
}

/// Nothing refers to a template but the report's block, so its successor has nothing to inherit.
Status hand_over(Call<Data>) { return Status::ok; }

/// Keeps a style of the procedure statement. Any other goes back to the parser as it was written.
Status apply_style(Call<Data> call) {
  const auto written = call.at<0>(StyleTarget::kApplyStyle);
  // A caller that asks for the applied style gets a duplicate, and the style kept here stays as it
  // was.
  if (call.find(Attr::applied_style)) return call.answer(Attr::applied_style, TRY(written.dup()));
  const Style merged = TRY(call.self.style ? written.merge(call.self.style) : written.dup());
  // The new style is in place before the old one is destroyed, so the field does not refer to a
  // destroyed style even if that fails. The first time round, the old one is empty.
  return std::exchange(call.self.style, merged).destroy();
}

Status destroy(Call<Data> call) {
  TRY(call.self.style.destroy());
  return call.call_parent();
}

// Attributes are bound straight to the fields of Data, so a new setting needs both a field and an
// entry here.
constexpr auto kClass = describe<Data>(
    "REP", "BASE.OBJECT", class_methods(method<make>(Method::new_)),
    methods(method<hand_over>(Method::hand_over), method<apply_style>(Method::apply_style),
            method<destroy>(Method::delete_)),
    attributes(field(Attr::report_block, &Data::block), field(Attr::name, &Data::name),
               field(Attr::description, &Data::description), managed(Attr::view, &Data::view),
               field(Attr::vardef, &Data::vardef), field(Attr::pctldef, &Data::pctldef),
               field(Attr::exclnpwgt, &Data::exclnpwgt),
               field(Attr::complete_columns, &Data::complete_columns),
               field(Attr::complete_rows, &Data::complete_rows), field(Attr::style, &Data::style)));

}  // namespace rep
}  // namespace

// BASE.OBJECT has to be defined before this runs, as all three classes name it as their parent and
// define_class throws when a parent is missing.
void install_templates(Session& host) {
  define_class("TEMPLATE", style::kClass);
  define_class("TEMPLATE", styles::kClass);
  define_class("TEMPLATE", rep::kClass);
  // The lookup goes through the item_at method and not through the table itself, so it does not
  // depend on how the source stores its styles.
  host.provide(yemgstl, [](StyleSource source, std::string_view name) {
    return *source.ask_args<StyleSettings>(Method::item_at, StyleSource::kLookUp, name, answer);
  });
}

}  // namespace vyx::host
