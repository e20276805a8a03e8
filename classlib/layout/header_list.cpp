// REP2.HEADERLIST: the header texts of one column.
#include "classlib/builders.h"
#include "classlib/frame/list_support.h"
#include "hostif/model/header.h"

namespace vyx::classlib {
namespace {

// Carries out header work for a whole list by passing it to each header in turn, so copying,
// changing the owner and trimming keep the rules of the single header.
HeaderList headers_of(const Call<NoData>& call) { return call.object.as<HeaderList>(); }

Status copy(Call<NoData> call) {
  const auto [given] = call.positional(HeaderList::kCopy);
  const auto owner = call.named<Object>(Attr::owner);
  const HeaderList target = given ? given : TRY(call.object.class_of().make<HeaderList>());
  // Until dismissed, this destroys a list made here together with the copies it has adopted. A
  // list given by the caller is left in place on failure, with the copies added so far.
  Finally discard{[&] {
    if (!given) ignore(target.destroy_with_items());
  }};
  TRY(for_each(headers_of(call),
               [&](Header header) { return target.adopt(TRY(header.copy(owner))); }));
  discard.dismiss();
  return call.answer(0, target);
}

Status update_owner(Call<NoData> call) {
  return headers_of(call).apply(Method::set,
                                named(Attr::owner, call.at<0>(HeaderList::kUpdateOwner)));
}

/// Serves `dummy_trim_headers` too.
Status trim_headers(Call<NoData> call) {
  // One method serves two selectors, and the caller's arguments are forwarded unchanged for the
  // header to read.
  const Method trim =
      call.selector == Method::trim_headers ? Method::trim_header : Method::dummy_trim_header;
  return for_each(headers_of(call), [&](Header header) { return header.forward(trim, call); });
}

constexpr auto kHeaderList =
    describe<NoData>("HEADERLIST", "REP2.LIST",
                     methods(method<copy>(Method::copy), method<update_owner>(Method::update_owner),
                             method<trim_headers>(Method::trim_headers),
                             method<trim_headers>(Method::dummy_trim_headers),
                             method<delete_list<NoData>>(Method::delete_)));

}  // namespace

Status rephdlst(ClassRequest* request) { return build_class(request, kHeaderList); }

}  // namespace vyx::classlib
