// The handle of REP2.STYLE: a style reference written in a statement.
#pragma once

#include <string_view>

#include "hostif/codes.h"
#include "hostif/collections.h"
#include "hostif/model/templates.h"

namespace vyx {

class Style : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Style"};
  static constexpr int kMostElements = 8;

  VYX_ATTRIBUTE(std::string_view, name)
  VYX_READS(StyleOwner, style_location)
  VYX_READS(int, element_count)
  /// The style owns its overrides, unless they are `borrowed`.
  VYX_ATTRIBUTE(StyleSettings, overrides)
  VYX_ATTRIBUTE(bool, has_settings)
  VYX_READS(bool, borrowed)

  /// Appends an element that the style applies to; one beyond `kMostElements` is dropped.
  Status set_id(StyleElement element) const {
    return send(Method::set_id, named(Attr::element, element));
  }

  /// The element at a position, which starts at 0.
  Result<StyleElement> get_id(int position) const {
    return ask<StyleElement>(Method::get_id, named(Attr::element_position, position), answer);
  }

  Result<Style> dup() const { return ask<Style>(Method::dup, answer); }

  /// A new style with the other's name, the elements of both, and this one's settings on top.
  /// The other style, of `merge` and `repl`.
  static constexpr Arguments<Style> kOther{};
  Result<Style> merge(Style other) const {
    return ask_args<Style>(Method::merge, kOther, other, answer);
  }

  /// Takes over the other's name, and its settings underneath this one's.
  Status repl(Style other) const { return send_args(Method::repl, kOther, other); }

  static constexpr Arguments<StyleSource> kExtractOverrides{};
  Status extract_overrides(Object style_source) const {
    return send_args(Method::extract_overrides, kExtractOverrides, style_source.as<StyleSource>());
  }

  /// One style from those given as `first_style`, `second_style`, `summary_style` and
  /// `column_style`. A `combined_overrides` list becomes the owner of settings made for it.
  template <class... A>
  static Result<Style> flatten(Class styles, const A&... arguments) {
    return styles.ask<Style>(Method::flatten, named(Attr::result, answer), arguments...);
  }
};

/// A duplicate of a style, or a null handle for a null one.
inline Result<Style> dup_if_set(Style style) { return style ? style.dup() : Style{}; }

}  // namespace vyx
