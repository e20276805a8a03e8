// REP2.STYLE: a style's name, the elements it applies to, and the settings that override it.
#include "hostif/model/style.h"

#include <algorithm>

#include "classlib/builders.h"
#include "classlib/frame/stream_records.h"
#include "hostif/class_builder.h"

namespace vyx::classlib {
namespace {

// Holds a style's name, element ids and settings, and derives new styles by copying, merging or
// flattening others. Who frees the settings is the central rule: a style destroys its overrides
// when they are replaced or when it is destroyed, unless borrowed says that they belong to someone
// else. The helpers replace_overrides, copy_of and combine keep to this rule for the methods.
// Persisting and restoring must handle the same fields in the same order.
constexpr std::int64_t kRecordVersion = 2;

// Only the first id_count slots of ids are in use, and id_count has to stay between 0 and
// kMostElements because elements() relies on it.
struct StyleData {
  ManagedString name;
  std::array<StyleElement, Style::kMostElements> ids{};
  StyleOwner location{};
  int id_count = 0;
  StyleSettings overrides;
  Flag32 keep;      // `delete` frees the style only when it is asked to in so many words
  Flag32 borrowed;  // the overrides are someone else's
  int has_settings = 0;

  std::span<const StyleElement> elements() const { return std::span{ids}.first(id_count); }

  // Once all slots are taken, further elements are dropped without an error.
  void add_element(StyleElement element) {
    if (id_count < Style::kMostElements) ids[id_count++] = element;
  }
};

/// Puts settings that the style owns in the place of those it has.
Status replace_overrides(StyleData& style, StyleSettings settings) {
  // Settings that are handed in again are not destroyed, since the style goes on using them. If
  // destroying the old ones fails, the style is left unchanged.
  if (!style.borrowed && style.overrides != settings) TRY(style.overrides.destroy());
  style.overrides = settings;
  style.borrowed = false;
  return Status::ok;
}

// No settings give no settings back. Otherwise the result belongs to the caller, who must store or
// destroy it.
Result<StyleSettings> copy_of(StyleSettings settings, Pool& pool) {
  if (!settings) return settings;
  Owned copy{TRY(settings.clone(pool))};
  TRY(copy.set_is_override(true));
  return copy.release();
}

/// Gives `target` a copy of the settings of `under` with those of `over` on top.
Status combine(StyleData& target, Pool& pool, const StyleData& under, const StyleData& over) {
  // If only one side has settings, a plain copy of them is the result and nothing is merged; if
  // neither has, the target ends with none.
  const StyleData& base = under.overrides ? under : over;
  Owned settings{TRY(copy_of(base.overrides, pool))};
  if (under.overrides && over.overrides) TRY(settings.merge(over.overrides));
  const int has_settings = settings ? TRY(settings.has_settings()).value : 0;
  // This comes after the merge because target may be the same style as over, as in repl, and its
  // old settings are destroyed here.
  TRY(replace_overrides(target, settings));
  // Given up only now that the target holds the settings; until then a failure leaves them with
  // the local owner.
  settings.release();
  target.has_settings = has_settings;
  return Status::ok;
}

Status make(ClassCall<StyleData> call) {
  auto made = TRY(call.construct());
  StyleData& style = call.data_of(made);
  TRY(style.name.assign(made.pool(), call.named<std::string_view>(Attr::name)));
  style.keep = call.named<bool>(Attr::keep);
  return call.hand_over(made);
}

// Setting hands the ownership over: the style destroys its former settings if they were its own,
// and later destroys the new ones too.
Status overrides(Call<StyleData> call) {
  if (call.setting()) return replace_overrides(call.self, call.undeclared_at<StyleSettings>(0));
  return call.answer(0, call.self.overrides, Attr::overrides);
}

// Appends to the elements already present and does not look for duplicates, unlike merge.
Status set_id(Call<StyleData> call) {
  for (const Item& item : call.items()) call.self.add_element(from_item<StyleElement>(item));
  return Status::ok;
}

Status get_id(Call<StyleData> call) {
  // Arguments come in pairs of a position, counted from 0, and a place for the element. An
  // unpaired last argument is ignored: five arguments make two pairs.
  for (std::size_t pair = 0; pair + 1 < call.size(); pair += 2) {
    const int position = call.undeclared_at<int>(pair);
    if (position < 0 || position >= call.self.id_count) return Status::index_out_of_range;
    TRY(call.answer(pair + 1, call.self.ids[position], Attr::element));
  }
  return Status::ok;
}

Status dup(Call<StyleData> call) {
  const StyleData& source = call.self;
  Owned made{TRY(call.object.class_of().make<Style>(call.from(1)))};
  StyleData& copy = call.data_of(made);
  TRY(copy.name.assign(made.pool(), source.name.view()));
  // The new style owns this copy even if the source only borrowed its settings, which is why
  // borrowed is not carried over with the other fields.
  copy.overrides = TRY(copy_of(source.overrides, made.pool()));
  copy.ids = source.ids;
  copy.id_count = source.id_count;
  copy.location = source.location;
  copy.has_settings = source.has_settings;
  copy.keep = source.keep;
  return call.answer(0, made.release());
}

Status merge(Call<StyleData> call) {
  const StyleData& own = call.self;
  const StyleData& other = call.data_of(call.at<0>(Style::kOther));
  Owned made{TRY(call.object.class_of().make<Style>())};
  StyleData& merged = call.data_of(made);
  // This style's settings lie on top of the other's, whereas for the name the other style goes
  // first if it has one.
  TRY(combine(merged, made.pool(), other, own));
  TRY(merged.name.assign(made.pool(), (other.name.empty() ? own : other).name.view()));

  merged.ids = own.ids;
  merged.id_count = own.id_count;
  for (const StyleElement element : other.elements()) {
    // Own elements keep their places and only new ones follow: {1, 4} merged with {4, 7} gives {1,
    // 4, 7}.
    if (std::ranges::count(merged.elements(), element) == 0) merged.add_element(element);
  }
  return call.answer(1, made.release());
}

// Changes this style in place: its own settings stay on top of the other's, but a name of the
// other style replaces its own. The elements are not touched.
Status repl(Call<StyleData> call) {
  const StyleData& other = call.data_of(call.at<0>(Style::kOther));
  if (other.overrides) TRY(combine(call.self, call.pool(), other, call.self));
  return other.name.empty() ? Status::ok : call.self.name.assign(call.pool(), other.name.view());
}

/// Lays the settings of the other styles over a copy of the first one's.
Status combine_all(ClassCall<StyleData> call, Style flat, const StyleData& first,
                   std::span<const StyleSettings> others) {
  StyleData& style = call.data_of(flat);
  // Without settings in the first style, a new overrides object gives the others something to be
  // merged into.
  style.overrides =
      TRY(first.overrides ? copy_of(first.overrides, flat.pool())
                          : StyleSettings::make_overrides(flat.manager(), flat.pool()));
  for (const StyleSettings settings : others) TRY(style.overrides.merge(settings));
  style.has_settings = TRY(style.overrides.has_settings());

  if (const auto keeper = call.named<Collection<StyleSettings>>(Attr::combined_overrides)) {
    TRY(keeper.add(style.overrides));
    // The collection now holds these settings, so the style must no longer destroy them.
    style.borrowed = true;
  }
  return Status::ok;
}

Status flatten(ClassCall<StyleData> call) {
  const auto given = [&](Attr which) { return call.named<Style>(which); };
  Style first;
  for (const Attr which :
       {Attr::first_style, Attr::second_style, Attr::summary_style, Attr::column_style}) {
    // The first style given in this order supplies the name and the base settings.
    if (!first) first = given(which);
  }
  Owned flat{TRY(call.class_object.make<Style>(named(Attr::pool, call.named<Pool*>(Attr::pool))))};
  if (!first) return call.answer(Attr::result, flat.release());

  const StyleData& source = call.data_of(first);
  StyleData& style = call.data_of(flat);
  TRY(style.name.assign(flat.pool(), source.name.view()));
  std::vector<StyleSettings> others;
  // The order counts, because each is merged over the ones before: column settings end up on top
  // of second, and those on top of summary.
  for (const Attr which : {Attr::summary_style, Attr::second_style, Attr::column_style}) {
    const Style other = given(which);
    // The base style is skipped here, as its settings are already at the bottom.
    if (other && other != first && call.data_of(other).overrides) {
      others.push_back(call.data_of(other).overrides);
    }
  }
  // With nothing to merge, the result shares the source's settings without a copy, so it may be
  // used only as long as those settings exist.
  if (others.empty()) {
    style.overrides = source.overrides;
    style.has_settings = source.has_settings;
    style.borrowed = true;
  } else {
    TRY(combine_all(call, flat, source, others));
  }
  return call.answer(Attr::result, flat.release());
}

Status extract_overrides(Call<StyleData> call) {
  StyleData& style = call.self;
  const StyleSettings named_style =
      yemgstl(call.at<0>(Style::kExtractOverrides), style.name.view());
  // A style name that is not found, or has no settings, is no error and changes nothing.
  if (!named_style || !TRY(named_style.has_settings())) return Status::ok;
  if (!style.overrides) {
    TRY(replace_overrides(style,
                          TRY(StyleSettings::make_overrides(call.object.manager(), call.pool()))));
  }
  TRY(style.overrides.inherit(named_style));
  style.has_settings = true;
  return Status::ok;
}

Status style_generic_cell(Call<StyleData> call) {
  const Args wanted = call.from(1);
  TRY(wanted.answer(Attr::attribute, static_cast<int>(Attr::overrides)));
  TRY(wanted.answer(Attr::name, call.self.name.view()));
  return wanted.answer(Attr::overrides, call.self.overrides);
}

Status persist_yourself(Call<StyleData> call) {
  const StyleData& style = call.self;
  StreamWriter out{call};
  out.int64(kRecordVersion);
  out.check(yemstob(out.stream(), style.overrides, call.at<1>(kPersistItems)));
  out.text(style.name);
  // All slots are written, used or not, so the number of elements in a record does not depend on
  // id_count.
  out.int32(style.ids.size());
  for (const StyleElement element : style.ids) out.int32(element);
  out.int32(style.location, style.id_count, style.keep, style.borrowed, style.has_settings);
  return out.status();
}

Status restore_yourself(Call<StyleData> call) {
  StyleData& style = call.self;
  // The old settings are released first, because reading the object below overwrites the handle.
  TRY(replace_overrides(style, {}));
  StreamReader in{call.object, call};
  // Must precede the reads it affects: records with a version below 2 are read with narrow
  // indices.
  in.narrow_indices(in.version(kRecordVersion) < kRecordVersion);
  in.object(style.overrides);
  in.text(style.name);
  in.int32();  // the number of slots, which never changes
  TRY(in.status());

  for (StyleElement& element : style.ids) in.int32(element);
  if (!in.good()) style.ids = {};
  Flag32 keep, was_borrowed;  // the restored overrides are the style's own in any case
  in.int32(style.location, style.id_count, keep, was_borrowed, style.has_settings);
  // Tested before the stream status, so that even after a failed read the style is left with a
  // count that elements() and get_id can work with.
  if (style.id_count < 0 || style.id_count > Style::kMostElements) {
    style.id_count = 0;
    return Status::cannot_restore;
  }
  TRY(in.status());
  style.keep = keep;
  return Status::ok;
}

Status destroy(Call<StyleData> call) {
  if (call.self.keep && !call.named<bool>(Attr::keep)) return Status::ok;
  // A failure here is ignored so that the parent still gets to destroy the object.
  ignore(replace_overrides(call.self, {}));
  return call.call_parent();
}

constexpr auto kStyle = describe<StyleData>(
    "STYLE", "BASE.OBJECT",
    class_methods(method<make>(Method::new_), method<flatten>(Method::flatten)),
    methods(method<extract_overrides>(Method::extract_overrides), method<set_id>(Method::set_id),
            method<get_id>(Method::get_id), method<dup>(Method::dup), method<merge>(Method::merge),
            method<repl>(Method::repl), method<style_generic_cell>(Method::style_generic_cell),
            method<style_generic_cell>(Method::style_generic_cell_2),
            method<style_generic_cell>(Method::style_generic_cell_3),
            method<persist_yourself>(Method::persist_yourself),
            method<restore_yourself>(Method::restore_yourself), method<destroy>(Method::delete_)),
    handlers(handler<overrides>(Attr::overrides)),
    attributes(managed(Attr::name, &StyleData::name),
               field(Attr::style_location, &StyleData::location),
               field(Attr::element_count, &StyleData::id_count),
               field(Attr::overrides, &StyleData::overrides),
               field(Attr::has_settings, &StyleData::has_settings),
               field(Attr::borrowed, &StyleData::borrowed)));

}  // namespace

Status repstyle(ClassRequest* request) { return build_class(request, kStyle); }

}  // namespace vyx::classlib
