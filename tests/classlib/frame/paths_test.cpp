// Document paths, through the routines that the image exports.
#include "classlib/frame/output/paths.h"

#include "hostif/services/stream_entries.h"
#include "tests/support/document_fixture.h"

namespace vyx::test {
namespace {

// Parses, joins, compares and writes document paths, mostly by turning a text into nodes and the
// nodes back into text. A path is held by its last node, from which the first can be reached, and
// a leading backslash counts as an element. Nodes come from the session's pool or from the free
// list that the helpers share, so a test can count live blocks to see whether released nodes are
// used again.
class Paths : public DocumentTest {
 protected:
  PathNode* parsed(std::string_view text) {
    PathNode* path = nullptr;
    must(EXPORTED(docparp)(&session.pool(), text, 0, &path, &free_list));
    return path;
  }

  std::string text_of(const PathNode* path, char separator = '\\', std::string_view prefix = {}) {
    char* text = nullptr;
    int length = 0;
    // The routine allocates the text from the pool and gives its length; the caller has to free
    // it, which is done here once it is copied.
    must(EXPORTED(docforp)(&session.pool(), path, separator, prefix, &text, &length));
    std::string result(text, length);
    session.pool().free(text);
    return result;
  }

  Status add(PathNode*& path, std::string_view name, int sequence = 0, std::uint32_t flags = 0) {
    return EXPORTED(docaddp)(&session.pool(), name, sequence, flags, &path, &free_list);
  }

  PathNode* free_list = nullptr;
};

TEST_F(Paths, ATextIsWrittenBackAsItWasParsedWithNewNodesAndWithUsedOnes) {
  const std::string texts[] = {
      R"(\Report#1\Detail#12\_x9)", "a", R"(\)", R"('West coast'n#2\b)", R"(\'it''s\#3'n\'9'n)",
      std::string(32, 'n')};
  for (const std::string& text : texts) {
    PathNode* fresh = parsed(text);
    EXPECT_EQ(text_of(fresh), text);
    EXPORTED(docfrep)(fresh, &free_list);
    // The free list now holds the nodes this same text needs, so the second parse must not add a
    // block.
    const std::size_t before = live_blocks();
    EXPECT_EQ(text_of(parsed(text)), text);
    EXPECT_EQ(live_blocks(), before) << text;
  }
  // A # without a positive number after it is part of the name, which then needs quotes. Quotes
  // that are not needed, as around e, are dropped.
  EXPECT_EQ(text_of(parsed(R"(a b\c#0\d#x\"e"N)")), R"('a b'n\'c#0'n\'d#x'n\e)");
}

TEST_F(Paths, AFaultyTextOrNameLeavesThePathAsItWas) {
  PathNode* path = parsed("top");
  const auto extend = [&](std::string_view text) {
    return EXPORTED(docparp)(&session.pool(), text, 0, &path, &free_list);
  };
  for (const char* text : {"", R"(a\)", R"(a\#2)", R"(a\\b)"}) {
    EXPECT_EQ(extend(text), Status::empty_path_element) << text;
  }
  // The message quotes the text that failed last, so it depends on the order of the loop above.
  xprrlog(nullptr, Status::empty_path_element);
  EXPECT_EQ(take_log(), "error: The document path 'a\\\\b' has an empty element.\n");
  EXPECT_EQ(extend("a\\" + std::string(33, 'n')), Status::bad_path_name);
  EXPECT_EQ(add(path, "  "), Status::bad_path_name);
  EXPECT_EQ(add(path, ""), Status::bad_path_name);
  // The a before each fault was good, but it too has been taken back.
  EXPECT_EQ(text_of(path), "top");

  must(EXPORTED(docremp)(&path, &free_list));
  EXPECT_EQ(EXPORTED(docremp)(&path, &free_list), Status::empty_path);
}

TEST_F(Paths, RunningOutOfMemoryLeavesNothingWithoutAFreeList) {
  const auto give_up = [&](PathNode* path) {
    for (PathNode* node = path ? path->first : nullptr; node;) {
      // The link is read before its node is freed.
      PathNode* const next = node->next;
      session.pool().free(node);
      node = next;
    }
  };
  PathNode* const original = parsed(R"(\a#1\'b c'n)");
  fail_each_allocation([&] {
    PathNode *path = nullptr, *copy = nullptr;
    const Finally discard{[&] {
      give_up(path);
      give_up(copy);
    }};
    TRY(EXPORTED(docparp)(&session.pool(), R"(\Report#1\'a b'n\c)", 0, &path, nullptr));
    // No pool is passed, yet the copy is freed to the session's pool, where the original came
    // from.
    TRY(EXPORTED(docdupp)(nullptr, original, &copy, nullptr));
    EXPECT_EQ(path->depth, 4);
    EXPECT_EQ(copy->depth, 3);
    return Status::ok;
  });
}

TEST_F(Paths, PathsAreJoinedCopiedAndCompared) {
  PathNode* start = parsed(R"(\a#1)");
  PathNode* whole = parsed(R"(b\'''c''n'n#2)");
  EXPORTED(doccatp)(start, whole);
  // Joining puts start in front of whole, which still ends at its own last node. Doing it again
  // changes nothing: the depth stays at 2 + 2 = 4.
  EXPORTED(doccatp)(start, whole);
  EXPECT_EQ(whole->depth, 4);
  PathNode* copy = nullptr;
  must(EXPORTED(docdupp)(nullptr, whole, &copy, &free_list));
  EXPECT_EQ(text_of(copy), R"(\a#1\b\'''c''n'n#2)");

  // A prefix is matched without regard to case, but its numbers and its leading backslash must
  // agree. A null path equals another null path and is no prefix of a real one.
  const struct {
    const PathNode *a, *b;
    int equal, prefix;
  } cases[] = {{copy, whole, 1, 1},          {parsed(R"(\A#1\B)"), whole, 0, 1},
               {whole, start, 0, 0},         {parsed(R"(\a#2)"), whole, 0, 0},
               {parsed("a#1"), start, 0, 0}, {nullptr, nullptr, 1, 1},
               {nullptr, whole, 0, 0}};
  for (const auto& [a, b, equal, prefix] : cases) {
    EXPECT_EQ(EXPORTED(doceqp)(a, b), equal) << text_of(a);
    EXPECT_EQ(EXPORTED(docpref)(a, b), prefix) << text_of(a);
  }
}

TEST_F(Paths, ATextHasItsPrefixAndItsClauseButNoHiddenElement) {
  PathNode* path = parsed("a");
  must(add(path, "secret", 0, kHiddenElement));
  must(add(path, "b\tc", 3));
  must(add(path, "d\te", 0, kVerbatimElement));
  path->first->where = yemtxt("n > 1");
  // The hidden element vanishes, the tab becomes a blank unless the element is verbatim, and the
  // clause of the first element comes at the very end.
  EXPECT_EQ(text_of(path, '.', "Doc"), ".Doc.a.'b c'n#3.'d\te'n(where=(n > 1))");
  EXPECT_EQ(text_of(path->first), "a(where=(n > 1))");
}

TEST_F(Paths, ALabelledTextTakesMissingNamesFromTheDocument) {
  const OpenStream entry{must(xysmake(stream, "By region", EntryKind::directory))};
  PathNode* path = parsed(R"(\)");
  // An empty name is accepted here because a number comes with it. Number 1 is the entry made
  // above, which supplies the name; docforp, without the document, leaves the element out.
  must(add(path, "", 1));
  must(add(path, "last one"));
  char* text = nullptr;
  int length = 0;
  must(EXPORTED(docforl)(document->context.as<EntryNames>(), &session.pool(), path, '/', "", &text,
                         &length));
  EXPECT_EQ(std::string(text, length), "/'By region'#1/'last one'");
  EXPECT_EQ(text_of(path), R"(\'last one'n)");
}

}  // namespace
}  // namespace vyx::test
