// Handles of the host's template objects: style settings, and a report's output template.
#pragma once

#include <cstdint>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/object.h"
#include "hostif/services/tokenizer.h"

namespace vyx {

/// Template.Style: the attribute settings written between braces or brackets.
class StyleSettings : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Template", "Style"};

  /// The mode of `merge` in which the receiver keeps the settings that it has.
  static constexpr int kKeepOwn = 2;

  /// New, empty settings that override a style.
  static Result<StyleSettings> make_overrides(ClassManager manager, Pool& pool) {
    return manager.new_instance<StyleSettings>(kClass, named(Attr::pool, &pool), kAttributesFollow,
                                               named(Attr::is_override, CountFlag{true}));
  }

  VYX_ATTRIBUTE(CountFlag, is_override)

  Result<StyleSettings> clone(Pool& pool) const {
    return ask<StyleSettings>(Method::clone, answer, named(Attr::pool, &pool));
  }

  /// Takes over the other's settings; they replace those of the same name.
  Status merge(StyleSettings other) const { return send(Method::merge, other); }

  /// Takes over those of the other's settings that the receiver lacks.
  Status inherit(StyleSettings other) const {
    return send(Method::merge, named(Attr::merge_mode, kKeepOwn), other);
  }

  Result<CountFlag> has_settings() const { return ask<CountFlag>(Method::has_settings, answer); }

  /// Reads name=value pairs from the stream's current token up to the closing one. Answers whether
  /// there were any, or `already_reported`.
  static constexpr Arguments<TokenStream*, std::string_view> kReadAttributes{};
  Result<bool> read_attributes(TokenStream* stream, std::string_view closing) const {
    CountFlag any{true};
    TRY(send_args(Method::read_attributes, kReadAttributes, stream, closing, out(any)));
    return bool{any};
  }

  /// Sets one attribute, whose name ignores case.
  static constexpr Arguments<std::string_view, std::string_view> kPut{};
  Status put(std::string_view name, std::string_view value) const {
    return send_args(Method::add, kPut, name, value);
  }

  /// The value of one attribute; `not_found` when it is not set.
  static constexpr Arguments<std::string_view> kLookUp{};
  Result<std::string_view> look_up(std::string_view name) const {
    return ask_args<std::string_view>(Method::item_at, kLookUp, name, answer);
  }
};

/// Template.Styles: the named styles of an output document.
class StyleSource : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Template", "Styles"};

  /// Enters a style, which stays its owner's.
  static constexpr Arguments<std::string_view, StyleSettings> kAdd{};
  Status add(std::string_view name, StyleSettings style) const {
    return send_args(Method::add, kAdd, name, style);
  }
  /// The name of the style that `item_at` looks up.
  static constexpr Arguments<std::string_view> kLookUp{};
};

/// The style of that name, or a null handle.
inline constexpr Service<Vector::output_delivery, 300, StyleSettings(StyleSource, std::string_view)>
    yemgstl;

/// Template.Rep: the options of a report that bear on its statistics and classes.
class OutputTemplate : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Template", "Rep"};

  VYX_ATTRIBUTE(VarianceDivisor, vardef)
  VYX_ATTRIBUTE(int, pctldef)
  VYX_ATTRIBUTE(bool, exclnpwgt)
  VYX_ATTRIBUTE(bool, complete_columns)
  VYX_ATTRIBUTE(bool, complete_rows)

  /// Tells a template that another takes its place. It stays alive, as GOBACK may return to it.
  Status hand_over(OutputTemplate successor) const { return send(Method::hand_over, successor); }
};

}  // namespace vyx
