// Token streams and the tokenizer's services.
#include "host/parse/token_stream.h"

#include <algorithm>
#include <deque>

#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/parse/scanner.h"

namespace vyx {
namespace {

// Reads tokens from a stack of inputs, each holding a stretch of source text and a current token.
// Lines pushed into a run become source text at the first read; if they match an earlier capture,
// the place they were captured from is read instead. Scanning moves nothing, so lookahead works on
// copies of the position, while next() moves the input on and feeds a running capture. The
// captures are kept per session, so text captured on one stream is recognized on another. The last
// function offers all this as host services.
SourceSpan whole_text(std::string_view name, std::string text) {
  // Taken first, because the braces are evaluated from left to right and the text has been moved
  // away by the time the end is filled in.
  const std::size_t size = text.size();
  return {std::make_shared<SourceText>(SourceText{std::string{name}, std::move(text)}), 0, size};
}

/// Where captured texts stood. Compute blocks travel as bare lines; when such lines come back to
/// be compiled, the original is read in their place, so that errors can name file and line.
class Origins {
 public:
  void clear() { spans_.clear(); }
  void add(const std::string& text, SourceSpan span) { spans_[text].push_back(std::move(span)); }

  // Reads the pushed lines from last to first: pushing "b;" and then "a;" gives the key "a;b;" and
  // the text "a;" and "b;" on two lines. The key has no line ends, since a capture is recorded as
  // one running text.
  SourceSpan source_of(const std::vector<std::string>& pushed) {
    std::string joined, lines;
    for (auto line = pushed.rbegin(); line != pushed.rend(); ++line) {
      joined += *line;
      (lines += *line) += '\n';
    }
    const auto found = spans_.find(joined);
    if (found == spans_.end()) return whole_text({}, std::move(lines));

    // Blocks with the same text take turns, so that each of their places is named.
    std::deque<SourceSpan>& turns = found->second;
    // With places A and B the queue becomes B, A and A is answered; the next call answers B. A
    // single place stays where it is.
    std::ranges::rotate(turns, turns.begin() + 1);
    return turns.back();
  }

 private:
  std::map<std::string, std::deque<SourceSpan>> spans_;
};

Origins& origins() { return host::session().part<Origins>(); }

/// A quoted text may run over several lines, whose ends are no part of it.
std::string_view on_one_line(const Token& token) {
  if (std::ranges::none_of(token.text, host::is_line_end)) return token.text;
  // The joined text is kept with the source under the token's offset, so that a token scanned
  // again by a lookahead finds the same entry and is not joined twice.
  const auto [entry, is_new] = token.source->joined_tokens.try_emplace(token.offset, token.text);
  if (is_new) std::erase_if(entry->second, host::is_line_end);
  return entry->second;
}

}  // namespace

void TokenStream::open(std::string_view name, std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  *this = {};
  inputs_.back().rest = whole_text(name, std::string{text});
  // Opening an empty text keeps the recorded places; a real one makes them obsolete, for all
  // streams of the session.
  if (!text.empty()) origins().clear();
}

void TokenStream::end_run() {
  // The bottom input stays, since current() and input() rely on there being one. The label is just
  // a view and its text may go with the run, so it is cleared too.
  if (inputs_.size() > 1) inputs_.pop_back();
  label = {};
}

TokenStream::Input& TokenStream::input() {
  Input& top = inputs_.back();
  // Happens once per input. Lines pushed after this are not read, because the source stays set. A
  // stream that was never given anything gets an empty text here.
  if (!top.rest.source) top.rest = origins().source_of(std::exchange(top.pushed, {}));
  return top;
}

TokenStream::Scanned TokenStream::scan(const SourceSpan& rest) const {
  // Cut at the end of the stretch but not at its beginning, so that offsets still count from the
  // start of the whole source.
  const auto text = std::string_view{rest.source->text}.substr(0, rest.end);
  const std::size_t start = host::skip_blanks(text, rest.begin);
  // The end of the input lies right behind the last token, where something is missing.
  if (start == text.size())
    return {{.source = rest.source.get(), .offset = rest.begin}, rest.begin};

  Token token = host::scan_token(text.substr(start));
  // Must be worked out before the line ends are taken from the token: a quoted text of 10
  // characters with one line end shrinks to 9, but reading has to go on 10 further.
  const std::size_t end = start + token.text.size();
  token.source = rest.source.get();
  token.offset = start;
  token.text = on_one_line(token);
  if (token.ends_statement() && scan_state == ScanState::text) token.kind = TokenKind::symbol;
  return {token, end};
}

const Token& TokenStream::next() {
  Input& from = input();
  const auto [token, end] = scan(from.rest);
  // The gap before the token is measured from the old position, so recording has to come before
  // the input is moved on.
  if (capture_.receiver) {
    record(std::string_view{from.rest.source->text}.substr(0, token.offset).substr(from.rest.begin),
           token);
    capture_.span.end = end;
  }
  from.rest.begin = end;
  return from.current = token;
}

// Each run of blanks shrinks to one space and none is put at the start, so "x   =  1" is recorded
// as "x = 1". Anything else in the gap is copied as it stands.
void TokenStream::record(std::string_view gap, const Token& token) {
  std::string& text = *capture_.receiver;
  const std::size_t before = text.size();
  for (const char c : gap) {
    if (!host::is_blank(c)) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  text += token.text;
  // Just the part added by this call is copied, because the receiver may have been emptied since
  // the last token while this copy must stay whole.
  capture_.all.append(text, before);
}

// Files the capture that was running, if it recorded anything, and starts a new one behind the
// current token, which is not part of it. A null receiver just ends the capture.
void TokenStream::capture_into(std::string* text) {
  if (!capture_.all.empty()) origins().add(capture_.all, capture_.span);
  capture_ = {.receiver = text, .span = input().rest};
}

std::vector<Token> TokenStream::upcoming(std::size_t most) {
  std::vector<Token> tokens{current()};
  // Works on a copy of the position, so the stream does not move. The current token is counted
  // extra: a limit of 2 gives up to 3 tokens, the last of which may be the end of the statement.
  for (SourceSpan rest = input().rest; tokens.size() <= most && !tokens.back().ends_statement();) {
    const Scanned scanned = scan(rest);
    tokens.push_back(scanned.token);
    rest.begin = scanned.end;
  }
  return tokens;
}

bool TokenStream::is_joined_to(std::string_view symbol) {
  const Token following = peek();
  // The unread text begins right behind the current token, so a next token that starts there has
  // no blank before it.
  return following.text == symbol && following.offset == input().rest.begin;
}

void TokenStream::split_current() {
  Input& from = input();
  from.current.kind = TokenKind::symbol;
  from.current.text = from.current.text.substr(0, 1);
  // For "**" at offset 10, the current token becomes "*" and reading goes on at 11.
  from.rest.begin = from.current.offset + 1;
}

void TokenStream::imply_word(std::string_view word) {
  // The word borrows the place of the next token, for messages that point to it. The position is
  // not moved, so next() still delivers that token.
  Token token = peek();
  token.kind = TokenKind::name;
  token.text = word;
  input().current = token;
}

StatementStart TokenStream::start_statement() {
  label = {};
  next();
  // The first step goes from the name to the colon, the second to the token that begins the
  // statement proper.
  if (options.contains(TokenOption::labels) && current().kind == TokenKind::name &&
      peek().is(":")) {
    label = current().text;
    next();
    next();
  }
  return current().at_end() ? StatementStart::end_of_input : StatementStart::plain;
}

// Leaves the ending token current, so that start_statement() steps over it. Does nothing if the
// statement has already ended.
void TokenStream::drop_statement() {
  while (!current().ends_statement()) next();
}

namespace host {
namespace {

/// A private stream knows its pool, to which it goes back.
struct PrivateStream : TokenStream {
  explicit PrivateStream(Pool* owner) : pool(owner) {}
  Pool* pool;
};

void close_stream(TokenStream* stream) {
  // The cast holds for streams made by xtrakcp alone; the session's own stream from xtanch has no
  // pool and must not come here. Null is accepted.
  auto* own = static_cast<PrivateStream*>(stream);
  if (own) own->pool->free(own);
}

void set_option(TokenStream* stream, TokenOption option, bool on) {
  if (on) {
    stream->options.insert(option);
  } else {
    stream->options.erase(option);
  }
}

std::string name_of(const Token& token, NameCase wanted) {
  const std::string name = unquoted(token.text);
  return wanted == NameCase::upper ? upper_case(name) : name;
}

}  // namespace

void install_tokenizer(Session& host) {
  using Stream = TokenStream*;
  host.provide(xtanch, [] { return &session().part<TokenStream>(); });
  host.provide(xtrakcp, [](Pool* pool) -> Stream {
    return make_in<PrivateStream>(*pool, pool).ignore_failure();  // null without room
  });
  host.provide(xtrakdp, close_stream);
  host.provide(xttpshi, [](Stream stream) { stream->begin_run(); });
  host.provide(xttpsh, [](Stream stream, std::string_view line) { stream->push_line(line); });
  host.provide(xttpshe, [](Stream stream) { stream->end_run(); });
  host.provide(xttksp, set_option);
  host.provide(xttkqsp,
               [](Stream stream, TokenOption option) { return stream->options.contains(option); });
  host.provide(xttksss, [](Stream stream, ScanState state) { stream->scan_state = state; });
  host.provide(xttkst, [](Stream stream) { return stream->start_statement(); });
  host.provide(xttklab, [](Stream stream) { return stream->label; });
  host.provide(xttkcur, [](Stream stream) { return stream->current(); });
  host.provide(xttknx, [](Stream stream) { return stream->next(); });
  host.provide(xttkpk, [](Stream stream) { return stream->peek(); });
  host.provide(xttkdr, [](Stream stream) { stream->drop_statement(); });
  host.provide(xttkrs, [](Stream stream, std::string* text) { stream->capture_into(text); });
  host.provide(xttkid, [](Stream stream, std::string_view set) { stream->identifier_marks = set; });
  host.provide(xttkidq, [](Stream stream) { return stream->identifier_marks; });
  host.provide(xtoknam, name_of);
  host.provide(xtokstr, [](const Token& token) { return unquoted(token.text); });
  host.provide(xttkerr, write_error_at);
  host.provide(znamdiv, split_dotted_name);
}

}  // namespace host
}  // namespace vyx
