// Forwarding to the display context.
#include "winmod/env/display_context.h"

namespace vyx::winmod {
namespace {

// Passes each call on to its counterpart that takes the display context, which is looked up anew
// every time, so a context that appears or goes away between calls is noticed. Without one, the
// calls that return a plain status report ok.
DisplayContext* context() { return xytggcb(TaskExtension::display_context); }

}  // namespace

void bdvexit(Task*, TraceMode mode, HostWindow* host, TraceExit* exit, Window* window) {
  if (context()) bdvext2(context(), mode, host, exit, window);
}

Status bdvflsh() { return context() ? bdvfsh2(context()) : Status::ok; }
Status bdvpop() { return context() ? bdvpop2(context()) : Status::ok; }

void bdvdpon() {
  if (context()) bdvdon2(context());
}

void bdvdpof() {
  if (context()) bdvdof2(context());
}

void bdvcflg(int flag) {
  if (context()) bdvcfg2(context(), flag);
}

void bdvsflg(int flag) {
  if (context()) bdvsfg2(context(), flag);
}

void bdvoff(HostWindow* host) { context() ? bdvof2(host, context()) : xuupwnd(host); }

Result<int> bdvrqst(const Question& question) {
  const Result<int> answer = context() ? bdvrqs2(context(), question) : wurrqst(question);
  // Any status but ok, even a mere warning, drops the value and returns the status alone.
  return answer.status == Status::ok ? answer : answer.status;
}

void bdvchxy(HostWindow* host, int x, int y) {
  if (context()) bdvcxy2(host, x, y, context());
}

}  // namespace vyx::winmod
