// The object system and the way a class is written for it, seen through small classes made here:
// what a builder hands over and registers, how a send finds its routine, how a method reaches its
// parent and its own record, and how attributes travel in items.
#include <cstring>
#include <string>
#include <vector>

#include "host/objects/object_system.h"
#include "hostif/class_builder.h"
#include "tests/support/class_notes.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// What the methods of the classes below did, in order.
std::string trace;

// ELDER, and YOUNGER below it. Each keeps a record of its own in every YOUNGER object.

struct ElderData {
  // Raised before it is answered, so the first count sent to a new object answers 1.
  std::int32_t calls;
  // Set to 7 by elder_make alone. Reading 7 from a YOUNGER object shows that the elder's
  // constructor ran and wrote to the elder's own record.
  std::int32_t mark;
};

struct YoungerData {
  // Starts at -1 and gains 10 with each count, so 9 after one count proves both steps.
  std::int64_t own;
};

Status elder_make(ClassCall<ElderData> call) {
  trace += "elder new,";
  // The record can be filled only after construct has returned the object; if it fails, TRY leaves
  // with that status. The trace is written before, so a derived class shows up ahead of its
  // parent.
  auto made = TRY(call.construct());
  call.data_of(made).mark = 7;
  return call.hand_over(made);
}

Status elder_count(Call<ElderData> call) {
  trace += "elder count,";
  ++call.self.calls;
  return call.answer(0, call.self.calls);
}

/// Shares a bucket with `count` in the classes below.
Status elder_neighbour(Call<ElderData>) {
  trace += "elder neighbour,";
  return Status::ok;
}

Status elder_mark(Call<ElderData> call) { return call.answer(0, call.self.mark); }

Status elder_destroy(Call<ElderData> call) {
  trace += "elder delete,";
  // The parent call comes last because the object is freed further up, and call.self must not be
  // touched after that.
  return call.call_parent();
}

Status younger_make(ClassCall<YoungerData> call) {
  trace += "younger new,";
  auto made = TRY(call.construct());
  call.data_of(made).own = -1;
  return call.hand_over(made);
}

Status younger_count(Call<YoungerData> call) {
  trace += "younger count,";
  call.self.own += 10;
  // Gives no answer of its own. The elder answers into the sender's item, so the sender gets the
  // elder's count of calls and not the 10 added here.
  return call.call_parent();
}

Status younger_own(Call<YoungerData> call) { return call.answer(0, call.self.own); }

/// One routine under two numbers, which it tells apart by its selector.
Status younger_either(Call<YoungerData> call) {
  return call.answer(0, static_cast<int>(call.selector));
}

Status younger_destroy(Call<YoungerData> call) {
  trace += "younger delete,";
  return call.call_parent();
}

// The number lies exactly one table length above count, which puts both in one bucket. The lookup
// must then tell them apart by the full number.
constexpr Method kNeighbour{static_cast<int>(Method::count) + host::MethodTable::kBuckets};

constexpr auto kElder = describe<ElderData>(
    "ELDER", "BASE.OBJECT", class_methods(method<elder_make>(Method::new_)),
    methods(method<elder_count>(Method::count), method<elder_neighbour>(kNeighbour),
            method<elder_mark>(Method::get_id), method<elder_destroy>(Method::delete_)));

// Names neither get_id nor kNeighbour, so sends of those to a YOUNGER object have to be found in
// ELDER. The parent is given by name and has to be defined first.
constexpr auto kYounger = describe<YoungerData>(
    "YOUNGER", "TEST.ELDER", class_methods(method<younger_make>(Method::new_)),
    methods(method<younger_count>(Method::count), method<younger_own>(Method::number),
            method<younger_either>(Method::first), method<younger_either>(Method::next),
            method<younger_destroy>(Method::delete_)));

/// A class that registers two routines under one number: the later one is the one reached.
Status first_version(Call<NoData>) { return Status::no; }
// Differs from the first version only in its status, by which the test sees which of the two ran.
Status second_version(Call<NoData>) { return Status::ok; }

constexpr auto kRedone = describe<NoData>(
    "REDONE", "BASE.OBJECT",
    methods(method<first_version>(Method::copy), method<second_version>(Method::copy)));

// PROBE: one attribute of each type, side by side, so that a write of the wrong width shows.

constexpr Attr kLarge{9001}, kReal{9002}, kOther{9003}, kAddress{9004}, kPool{9005}, kLabel{9006},
    kMedium{9007}, kHandled{9008}, kSmall{9009}, kFlag{9010}, kTiny{9011}, kTriple{9012};

// The members are ordered so that no padding lies between them, and the offsets noted here are the
// ones the test expects in the attribute rows. Moving a member means changing both.
struct ProbeData {
  std::int64_t large;       // 0
  double real;              // 8
  Object other;             // 16
  void* address;            // 24
  Pool* pool;               // 32
  ManagedString label;      // 40
  std::int32_t medium;      // 64
  std::int32_t handled;     // 68
  std::int16_t small;       // 72
  CountFlag flag;           // 74
  std::int8_t tiny;         // 76
  // Catches a write to tiny that is too wide: -5 written as two bytes would put FF here, where the
  // comparison expects 0.
  std::int8_t beside_tiny;  // 77, no attribute
  std::int16_t triple[3];   // 78
};
// The struct takes 88 bytes, as its alignment is 8. The last four hold no member and may contain
// anything, so a memcmp over them could fail for no reason.
constexpr std::size_t kProbeBytes = 84;  // all but the padding at the end
// A member added behind triple without a change here would go uncompared; one that moves triple
// stops the build.
static_assert(offsetof(ProbeData, triple) + sizeof(ProbeData::triple) == kProbeBytes);

constexpr std::int16_t kThree[3] = {-1, 2, -3};

struct ProbeClassData {
  std::int64_t words[2];
};

/// Keeps twice what it is given, and reads as one more than it keeps.
Status handled(Call<ProbeData> call) {
  // Serves both directions with one item: setting 5 keeps 10, and getting then answers 11. The two
  // differ so that a read or write that goes round the handler shows.
  Item& item = call.items()[0];
  if (call.setting()) {
    call.self.handled = 2 * static_cast<std::int32_t>(item.integer);
    return Status::ok;
  }
  // Replaces the whole item, so the attribute number has to be given again.
  item = to_item(call.self.handled + 1, kHandled);
  return Status::ok;
}

Status probe_make(ClassCall<ProbeData> call) {
  // Nothing is filled in after construct. The test compares against a ProbeData of zeros, so the
  // record has to come zeroed from there.
  auto made = TRY(call.construct());
  return call.hand_over(made);
}
// No test sends copy or count to a PROBE object; the two routines are there for the numbers 168
// and 211 under which they are registered.
Status probe_copy(Call<ProbeData>) { return Status::ok; }
Status probe_count(Call<ProbeData>) { return Status::ok; }

// The attribute kHandled has a row like the others and a handler besides, and the handler is the
// one that answers. The label is declared with managed, which brings its offset into the list of
// managed offsets.
constexpr auto kProbe = describe<ProbeData, ProbeClassData>(
    "PROBE", "BASE.OBJECT", class_methods(method<probe_make>(Method::new_)),
    methods(method<probe_copy>(Method::copy), method<probe_count>(Method::count)),
    handlers(handler<handled>(kHandled)),
    attributes(field(kLarge, &ProbeData::large), field(kReal, &ProbeData::real),
               field(kOther, &ProbeData::other), field(kAddress, &ProbeData::address),
               field(kPool, &ProbeData::pool), managed(kLabel, &ProbeData::label),
               field(kMedium, &ProbeData::medium), field(kHandled, &ProbeData::handled),
               field(kSmall, &ProbeData::small), field(kFlag, &ProbeData::flag),
               field(kTiny, &ProbeData::tiny), field(kTriple, &ProbeData::triple)));

class ObjectsTest : public HostTest {
 protected:
  // The trace is global and would carry over from the test before. ELDER is defined ahead of
  // YOUNGER, which names it as parent, and PROBE is built last, which is why the first test finds
  // it at the end of the notes.
  ObjectsTest() {
    trace.clear();
    host::define_class("TEST", kElder);
    host::define_class("TEST", kYounger);
    host::define_class("TEST", kRedone);
    must(build_class(&probe_request, kProbe.in_library("TEST", "VYX")));
  }

  // Members are set up before the constructor's body runs, so the notes are in place when the
  // classes are built there.
  ClassNotes notes;
  // Kept in the fixture because a test compares its address with the one noted, and passes its
  // class object on to a second build.
  ClassRequest probe_request{};

  // The library is written Test here and TEST where the classes are defined; the lookup has to
  // ignore case.
  Class class_named(std::string_view name) { return must(manager().find_class({"Test", name})); }

  template <class T>
  T in_item(Object object, Method method) {
    // The routine writes its answer through the item made by out, so T has to suit what the method
    // answers: int for a count, std::int64_t for the younger's own number.
    T value{};
    must(object.send(method, out(value)));
    return value;
  }
};

TEST_F(ObjectsTest, ABuilderHandsOverItsTablesAndRegistersClassThenInstanceMethodsThenHandlers) {
  const HandedClass& probe = notes.handed().back();
  EXPECT_EQ(probe.name, "PROBE");
  EXPECT_EQ(probe.library, "TEST");
  EXPECT_EQ(probe.parent, "BASE.OBJECT");
  EXPECT_EQ(probe.image, "VYX");
  // The 84 bytes of members rounded up to the alignment of 8.
  EXPECT_EQ(probe.instance_size, 88);
  EXPECT_EQ(probe.class_data_size, 16);
  EXPECT_EQ(probe.flags, 0x800u);
  EXPECT_THAT(probe.managed_offsets, ElementsAre(40));

  const ClassCounts counts = probe.counts;
  EXPECT_EQ(counts.class_methods, 1);
  EXPECT_EQ(counts.instance_methods, 2);
  EXPECT_EQ(counts.attributes, 12);
  // The counts are handed over twice, and both copies have to agree in every byte.
  EXPECT_EQ(std::memcmp(&probe.counts_again, &counts, sizeof counts), 0);
  // Class methods come first, then the instance methods in the order of the description: new is 3,
  // copy 168 and count 211. The handler has no row here.
  EXPECT_THAT(probe.method_rows, ElementsAre(3, 168, 211));

  // Number, offset, type code, flags, and the elements of an inline array.
  const std::tuple<Attr, std::uint32_t, std::uint32_t, AttributeFlags, std::uint32_t, std::uint32_t>
      rows[] = {{kLarge, 0, 4, AttributeFlags::plain, 0, 0},
                {kReal, 8, 5, AttributeFlags::plain, 0, 0},
                {kOther, 16, 12, AttributeFlags::plain, 0, 0},
                {kAddress, 24, 7, AttributeFlags::plain, 0, 0},
                {kPool, 32, 17, AttributeFlags::plain, 0, 0},
                {kLabel, 40, 20, AttributeFlags::managed, 0, 0},
                {kMedium, 64, 3, AttributeFlags::plain, 0, 0},
                {kHandled, 68, 3, AttributeFlags::plain, 0, 0},
                {kSmall, 72, 2, AttributeFlags::plain, 0, 0},
                {kFlag, 74, 13, AttributeFlags::plain, 0, 0},
                {kTiny, 76, 1, AttributeFlags::plain, 0, 0},
                {kTriple, 78, 21, AttributeFlags::plain, 3, 2}};
  // An assertion that ends the test, as the loop below indexes the noted rows by the size of the
  // expected table.
  ASSERT_EQ(probe.attribute_rows.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& [number, offset, type, flags, count, width] = rows[i];
    const AttributeRow& row = probe.attribute_rows[i];
    SCOPED_TRACE(static_cast<int>(number));
    EXPECT_EQ(row.number, static_cast<std::uint32_t>(number));
    EXPECT_EQ(row.offset, offset);
    EXPECT_EQ(row.type, type);
    EXPECT_EQ(row.flags, flags);
    EXPECT_EQ(row.element_count, count);
    EXPECT_EQ(row.element_width, width);
  }

  // The handler is registered under the number of its attribute, 9008, and not under a method
  // number.
  const Registered in_order[] = {{3, Registration::class_method},
                                 {168, Registration::instance_method},
                                 {211, Registration::instance_method},
                                 {9008, Registration::handler}};
  EXPECT_EQ(probe.request, &probe_request);
  EXPECT_THAT(notes.registered(&probe_request), ElementsAreArray(in_order));

  // Built again, the class is not made again, but every routine is registered again.
  ClassRequest again{.class_object = probe_request.class_object};
  // Cleared so that the notes hold the second build alone; otherwise the class handed over in the
  // fixture would still be listed.
  notes.clear();
  must(build_class(&again, kProbe.in_library("TEST", "VYX")));
  EXPECT_TRUE(notes.handed().empty());
  EXPECT_THAT(notes.registered(&again), ElementsAreArray(in_order));
}

TEST_F(ObjectsTest, ASendReachesTheNearestClassAndAParentCallTheOneAbove) {
  const Owned younger{must(class_named("Younger").make<Object>())};
  EXPECT_EQ(trace, "younger new,elder new,");

  trace.clear();
  // The younger's routine runs first and passes the call up, and the 1 is the elder's answer.
  EXPECT_EQ(in_item<int>(younger, Method::count), 1);
  EXPECT_EQ(trace, "younger count,elder count,");

  trace.clear();
  const ClassRecord* elder = younger.raw()->record->parent;
  int calls = 0;
  // The same object is counted again, so the elder answers 2, but the search starts at the elder's
  // record and the younger's routine is not run.
  must(younger.send_from(elder, Method::count, out(calls)));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(trace, "elder count,") << "sent from the elder's record, the younger is passed by";

  trace.clear();
  must(younger.send(kNeighbour));
  EXPECT_EQ(trace, "elder neighbour,") << "one bucket, two numbers";
  EXPECT_EQ(in_item<int>(younger, Method::get_id), 7) << "the elder's own, found from below";
  // A third number for the same bucket, registered by no class. A lookup that took whatever the
  // bucket holds would run count or its neighbour instead of refusing.
  EXPECT_EQ(younger.send(Method{static_cast<int>(kNeighbour) + host::MethodTable::kBuckets}),
            Status::no_such_method);
  EXPECT_EQ(younger.send(Method::merge), Status::no_such_method);

  // One routine answers both sends, and each answer must be the number that was sent.
  EXPECT_EQ(in_item<int>(younger, Method::first), static_cast<int>(Method::first));
  EXPECT_EQ(in_item<int>(younger, Method::next), static_cast<int>(Method::next));

  const Owned redone{must(manager().new_instance<Object>({"test", "REDONE"}))};
  EXPECT_EQ(redone.send(Method::copy), Status::ok) << "the routine registered last";
}

TEST_F(ObjectsTest, EachClassKeepsItsOwnRecordInAnObject) {
  const Class younger_class = class_named("Younger");
  const Owned younger{must(younger_class.make<Object>())};
  const ClassRecord& own = *younger.raw()->record;
  const ClassRecord& elder = *own.parent;
  // The elder's record begins right behind the object header, so the base class takes no room of
  // its own.
  EXPECT_EQ(elder.data_offset, static_cast<std::int32_t>(sizeof(ObjectHeader)));
  // ElderData is two 32-bit numbers, 8 bytes, and the younger's record follows directly.
  EXPECT_EQ(own.data_offset, elder.data_offset + 8);

  must(younger.send(Method::count));
  EXPECT_EQ(in_item<std::int64_t>(younger, Method::number), 9) << "-1, then 10 more";
  // The same object is read with the elder's class record, whose data offset selects the elder's
  // part. One count has reached it, through the younger's parent call.
  EXPECT_EQ(instance_data<ElderData>(younger.raw(), elder).calls, 1);
  EXPECT_EQ(instance_data<ElderData>(younger.raw(), elder).mark, 7);

  // The class methods' record leads to the same class object and the same records.
  EXPECT_EQ(&younger.class_of().details(), &younger_class.details());
  EXPECT_EQ(younger_class.raw()->record->data_offset, own.data_offset);
}

TEST_F(ObjectsTest, DeletingRunsTheDeleteOfEachClassUpToTheOneThatFreesTheObject) {
  const std::size_t before = live_blocks();
  // A plain Object and not an Owned, since the test deletes it by hand and an Owned would delete
  // it again at the end of the scope.
  Object younger = must(class_named("Younger").make<Object>());
  EXPECT_GT(live_blocks(), before);
  // Drops the two entries that making the object wrote.
  trace.clear();
  must(younger.destroy());
  EXPECT_EQ(trace, "younger delete,elder delete,");
  EXPECT_EQ(live_blocks(), before);
}

/// How an attribute of each type is set from an item, and how it reads back.
TEST_F(ObjectsTest, AnAttributeIsReadAndWrittenWithTheTypeOfItsRow) {
  // Only lends its handle to the kOther case, and lives until the end of the test so that the
  // handle stays good.
  const Owned some{must(manager().new_instance<Object>({"Test", "Elder"}))};
  int somewhere = 0;
  Pool* pool = &session.pool();

  // Set from an item, the record must hold what setting the member in C++ would; read, the item
  // comes back with the type code of the row and the value in its place.
  struct Case {
    Attr number;
    Item given;
    // Writes the expected value into a plain ProbeData. It gets the given item as well, for values
    // known only at run time, such as an address.
    void (*expect)(ProbeData&, const Item&);
    Type type;
  };
  const Case cases[] = {
      {kLarge, to_item(std::int64_t{-2}), [](ProbeData& d, const Item&) { d.large = -2; },
       Type::int64},
      {kReal, to_item(2.5), [](ProbeData& d, const Item&) { d.real = 2.5; }, Type::real},
      {kOther, to_item(some.handle()),
       [](ProbeData& d, const Item& i) { d.other = from_item<Object>(i); }, Type::object},
      {kAddress, to_item(static_cast<void*>(&somewhere)),
       [](ProbeData& d, const Item& i) { d.address = i.pointer; }, Type::pointer},
      {kPool, to_item(pool),
       [](ProbeData& d, const Item& i) { d.pool = static_cast<Pool*>(i.pointer); }, Type::handle},
      {kMedium, to_item(-3), [](ProbeData& d, const Item&) { d.medium = -3; }, Type::int32},
      {kSmall, to_item(std::int16_t{-4}), [](ProbeData& d, const Item&) { d.small = -4; },
       Type::int16},
      {kFlag, to_item(CountFlag{true}), [](ProbeData& d, const Item&) { d.flag = true; },
       Type::flag},
      {kTiny, to_item(std::int8_t{-5}), [](ProbeData& d, const Item&) { d.tiny = -5; }, Type::byte},
      {kTriple, to_item(static_cast<const void*>(kThree)),
       [](ProbeData& d, const Item&) { std::memcpy(d.triple, kThree, sizeof d.triple); },
       Type::array},
  };
  for (const Case& with : cases) {
    SCOPED_TRACE(static_cast<int>(with.number));
    // A new object for each case, so that every other member is still zero and any stray write
    // shows in the comparison.
    const Owned probe{must(class_named("Probe").make<Object>())};
    const ClassRecord& record = *probe.raw()->record;
    // The items of the table carry no attribute number, so a copy is made that does.
    Item given = to_item(with.given, with.number);
    must(probe.forward(Method::set, std::span{&given, 1}));

    ProbeData expected{};
    with.expect(expected, given);
    // Compares the whole record, not just the member that was set, so a write that spills into a
    // neighbour fails as well.
    EXPECT_EQ(std::memcmp(&instance_data<ProbeData>(probe.raw(), record), &expected, kProbeBytes),
              0);

    Item read{.number = with.number};
    must(probe.forward(Method::get, std::span{&read, 1}));
    EXPECT_EQ(read.type, with.type);
    if (with.type == Type::array) {
      // An array comes back as a pointer with a count of elements, 3, and not of bytes, 6. The
      // contents are compared, not the address.
      EXPECT_EQ(read.count, 3);
      EXPECT_EQ(std::memcmp(read.pointer, kThree, sizeof kThree), 0);
    } else if (with.type == Type::flag) {
      EXPECT_EQ(read.count, 1) << "a flag travels in the count";
    } else {
      // The small value -4 must come back as -4 and not as 65532, so a narrow member has to be
      // widened with its sign.
      EXPECT_EQ(read.integer, given.integer) << "read as it was given, sign and all";
    }
  }

  // A text is the object's own copy, which goes with the object; a handler stands for its field.
  const std::size_t before = live_blocks();
  {
    const Owned probe{must(class_named("Probe").make<Object>())};
    std::string label = "label";
    must(probe.set(kLabel, std::string_view{label}));
    // Changes the caller's text after the set. Had the object kept only a view of it, the read
    // below would give Xabel.
    label[0] = 'X';
    const Item read = must(probe.ask<Item>(Method::get, named(kLabel, answer)));
    EXPECT_EQ(read.type, Type::text);
    EXPECT_EQ(from_item<std::string_view>(read), "label");

    must(probe.set(kHandled, 5));
    // Looks into the record past the handler and finds the doubled 10; the get that follows goes
    // through the handler and gives 11.
    EXPECT_EQ(instance_data<ProbeData>(probe.raw(), *probe.raw()->record).handled, 10);
    EXPECT_EQ(must(probe.get<int>(kHandled)), 11);
  }
  // The probe went at the end of the inner scope, and the copy of its label has to be gone with
  // it.
  EXPECT_EQ(live_blocks(), before);
}

TEST_F(ObjectsTest, NamedItemsAreLookedForBehindAContinuationAndNotAfterIt) {
  Item further[] = {to_item(2, kTiny), to_item(3, kSmall)};
  // The third item continues the list in further, so the order of reading is 5, 1, 2, 3. The 99
  // stands after the continuation and must never be reached.
  Item items[] = {to_item(5), to_item(1, kTiny), to_item(Args{further}), to_item(99, kSmall)};
  const Args args{items};

  EXPECT_EQ(args.undeclared_at<int>(0), 5);
  EXPECT_EQ(args.undeclared_at<int>(9), 0) << "an item that was not given";
  EXPECT_EQ(args.named<int>(kTiny), 2) << "the last of that number";
  EXPECT_EQ(args.named<int>(kSmall), 3) << "what follows a continuation is not read";
  // No item has this number, so the fallback is returned.
  EXPECT_EQ(args.named<int>(kLarge, -1), -1);
  EXPECT_EQ(args.from(2).size(), 2u);
  // Positions are counted through the continuation: the second item from there is the 3 in
  // further, not the 99 that follows in the array itself.
  EXPECT_EQ(args.from(2).undeclared_at<int>(1), 3);

  // Writes to each item of that number, before and behind the continuation, and the type changes
  // to that of the answer. The 99 stays as it was.
  must(args.answer(kTiny, std::int16_t{7}));
  EXPECT_EQ(items[1].integer, 7);
  EXPECT_EQ(further[0].integer, 7);
  EXPECT_EQ(further[0].type, Type::int16);
  EXPECT_EQ(items[3].integer, 99);

  // A flag travels in the count; any other item, in its value.
  const Item flag = to_item(CountFlag{true});
  EXPECT_EQ(flag.type, Type::flag);
  EXPECT_EQ(flag.count, 1);
  // The value stays 0 even for a true flag, so code that looks there instead of at the count would
  // read false.
  EXPECT_EQ(flag.integer, 0);
  EXPECT_TRUE(from_item<CountFlag>(flag));
  // An ordinary number is accepted as a flag too, and is then read from its value.
  EXPECT_TRUE(from_item<CountFlag>(to_item(1)));
  const Item text = to_item(std::string_view{"abc"});
  EXPECT_EQ(text.type, Type::text);
  // For a text the count is its length.
  EXPECT_EQ(text.count, 3);
}

}  // namespace
}  // namespace vyx::test
