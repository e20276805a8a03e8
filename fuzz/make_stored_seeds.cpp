// Writes the seed corpus of the stored-report target: a few reports over D, stored by the
// procedure itself and put in the target's input form.
//
//   make_stored_seeds DIRECTORY
#include <cstdio>
#include <fstream>

#include "fuzz/fuzz_host.h"
#include "fuzz/stored_records.h"

namespace {

// The name serves as the name of the seed's file and in the error message.
struct Seed {
  const char* name;
  const char* statements;
};

// Each report has to store itself as work.c.e, because main() reads the entry E from c.vyxcat in
// WORK. The compiler joins the pieces of a text with nothing between them, so each piece ends with
// its own semicolon.
constexpr Seed kSeeds[] = {
    {"plain",
     "REPORT DATA=d OUTREPT=work.c.e NOEXEC; COLUMN g x; DEFINE g / GROUP; DEFINE x / SUM;"},
    {"rich",
     "REPORT DATA=d OUTREPT=work.c.e NOEXEC LS=40 HEADLINE SPLIT='*' VARDEF=N;"
     "COLUMN g ('It''s' k, (x c) x=top) n; DEFINE g / GROUP DESCENDING; DEFINE k / ACROSS;"
     "DEFINE x / VAR FORMAT=4.1 'a*b'; DEFINE top / MAX WIDTH=3; DEFINE n / WIDTH=2;"
     "DEFINE c / COMPUTED WIDTH=2; BREAK AFTER g / SUMMARIZE OL;"
     "COMPUTE c; c = x.var + 1; ENDCOMP; COMPUTE AFTER; LINE @3 'top ' top 4.1; ENDCOMP;"},
    {"breaks",
     "REPORT DATA=d OUTREPT=work.c.e NOEXEC BOX; COLUMN g k x x=m;"
     "DEFINE g / ORDER ORDER=FREQ 'G'; DEFINE k / DISPLAY; DEFINE m / MEAN FORMAT=8.2 RIGHT;"
     "BREAK BEFORE g / UL SKIP SUMMARIZE; RBREAK AFTER / DOL DUL SUMMARIZE;"
     "COMPUTE BEFORE g; LINE g $3.; ENDCOMP;"},
};

}  // namespace

// Exits with 2 for wrong usage and with 1 at the first report that can't be stored; seeds written
// before that stay.
int main(int count, char** arguments) {
  using namespace vyx;
  if (count != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", arguments[0]);
    return 2;
  }
  auto& host = fuzz::FuzzHost::get();
  for (const auto& [name, statements] : kSeeds) {
    // Removes the catalog of the seed before, so the records read below can only come from this
    // report.
    host.start_input();
    const host::CatalogFile catalog{host.work() / "c.vyxcat"};
    const Status stored = host.run(statements);
    // Read before the status of the run is looked at; the test below covers both, and also a read
    // that succeeds but finds no entry.
    const auto records = catalog.records({"REPT", "E"});
    if (failed(stored) || failed(records.status) || !records.value) {
      std::fprintf(stderr, "The report %s could not be stored.\n", name);
      return 1;
    }
    std::ofstream{std::string{arguments[1]} + "/" + name, std::ios::binary}
        << fuzz::encode_records(*records.value);
  }
  return 0;
}
