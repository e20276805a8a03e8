// REP2.LISTITERATOR: walks a list from its last item to its first.
#include "classlib/builders.h"
#include "hostif/class_builder.h"
#include "hostif/collections.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib {
namespace {

// The index is this class's own record of where the walk stands, and prev counts down from it.
struct ReverseData {
  Collection<Object> collection;
  int index = 0;
  Flag32 at_start;
};

Status move_to(Call<ReverseData> call, int index) {
  call.self.index = index;
  // Index 0 lies before the first item: the flag is set and the underlying iterator is left where
  // it was.
  call.self.at_start = index < 1;
  if (call.self.at_start) return Status::before_first;
  return call.object.as<Iterator<Object>>().position(index);
}

Status collection(Call<ReverseData> call) {
  if (!call.setting()) return call.answer(0, call.self.collection);
  call.self.collection = call.undeclared_at<Collection<Object>>(0);
  TRY(call.object.send(Method::attach, call.self.collection));
  // The walk starts on the last item, so the collection must be stored and attached first. With
  // three items the index starts at 3, two calls of prev reach 1, and the third answers
  // before_first. An empty collection has at_start set from the outset.
  TRY(move_to(call, TRY(call.self.collection.num_items())));
  return Status::ok;
}

Status prev(Call<ReverseData> call) { return move_to(call, call.self.index - 1); }

// The walk only goes backwards, so a call to this ends the program.
Status next(Call<ReverseData>) { fatal_exit(ExitCode::internal); }

constexpr auto kReverseIterator =
    describe<ReverseData>("LISTITERATOR", "COLLECTION.LISTITERATOR",
                          methods(method<prev>(Method::prev), method<next>(Method::next)),
                          handlers(handler<collection>(Attr::collection)),
                          attributes(field(Attr::collection, &ReverseData::collection),
                                     field(Attr::at_start, &ReverseData::at_start)));

}  // namespace

Status repiter(ClassRequest* request) { return build_class(request, kReverseIterator); }

}  // namespace vyx::classlib
