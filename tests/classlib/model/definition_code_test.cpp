// What columns ask of the compute-block compiler, and what they make of its answers.
#include "host/objects/object_system.h"
#include "hostif/class_builder.h"
#include "tests/support/column_fixture.h"

namespace vyx::test {
namespace {

/// A compiler that numbers the blocks, refuses those that read "bad", and notes a symbol's length.
struct ScriptedData {
  int blocks = 0;
  int length = 0;
};

Status compile(Call<ScriptedData> call) {
  const bool bad = source_text(TRY(call.at<1>(Compiler::kCompile).item_at(1))) == "bad";
  return call.answer(Attr::compiled, bad ? 0 : ++call.self.blocks);
}

Status new_symbol(Call<ScriptedData> call) {
  call.self.length = call.named<int>(Attr::value_length);
  return call.answer(Attr::symbol, &call.self);
}

class DefinitionCodeTest : public ColumnTest {
 protected:
  DefinitionCodeTest() {
    constexpr auto kScripted = describe<ScriptedData>(
        "SCRIPTED", "BASE.OBJECT",
        methods(method<compile>(Method::compile), method<new_symbol>(Method::new_symbol)),
        attributes(field(Attr::length, &ScriptedData::length)));
    host::define_class("TEST", kScripted);
    compiler = must(manager().new_instance<Compiler>({"Test", "Scripted"}));
  }

  Compiler compiler;
};

TEST_F(DefinitionCodeTest, AListAnswersTheWorstThatHappenedToItsBlocks) {
  const DefinitionList columns = shaped("a=first b c d");
  EXPECT_EQ(must(columns.compile(nullptr, compiler)), CompileLevel::compiled);

  const std::vector<Definition> all = must(columns.items());
  must(all[0].add_code("bad"));
  must(all[1].add_code("bad"));
  must(all[2].add_code("good"));
  EXPECT_EQ(must(columns.compile(nullptr, compiler, all[0])), CompileLevel::edited_one_failed);
  EXPECT_EQ(take_log(),
            "error: The compute block of first has errors.\n"
            "error: The compute block of b has errors.\n");
  EXPECT_EQ(must(columns.search(Method::has_compiled_code)), all[2]);
  EXPECT_EQ(must(all[3].compiled()), -1);
  EXPECT_EQ(must(columns.compile(nullptr, compiler, all[2])), CompileLevel::failed);
}

TEST_F(DefinitionCodeTest, OnlyAComputedColumnEntersASymbol) {
  const std::tuple<Usage, ValueType, int> cases[] = {{Usage::display, ValueType::numeric, 0},
                                                     {Usage::computed, ValueType::unknown, 8},
                                                     {Usage::computed, ValueType::character, 20}};
  for (const auto& [usage, type, length] : cases) {
    const Definition subject = column("x", usage, named(Attr::type, type), named(Attr::length, 20));
    must(subject.define_symbol(compiler));
    EXPECT_EQ(must(compiler.get<int>(Attr::length)), length);
    EXPECT_EQ(must(subject.compute_symbol()) != nullptr, length > 0);
  }
}

}  // namespace
}  // namespace vyx::test
