/*
 * Parses play-script text line by line into Command records and stops at the first line it cannot
 * read, naming the file and line number in the error. Each line is cut into tokens, which a
 * LineParser walks with a cursor that only moves forward. ParseLine picks the command by its first
 * word and leaves the conditions of wait-until and expect to ParseCondition. Objects, fields and
 * store keys are taken as text; nothing here looks them up.
 */
#include "automation/play_script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {
// Quotes and escapes are already gone from text, so the flags keep what they told: "A B"/C gives
// the text A B/C with both flags set, while ="A B" gives =A B with only quoted set.
struct Token {
  std::string text;
  bool quoted = false;       // some part was in quotes
  bool startsQuoted = false; // it began with a quote: a path of names
};

// Splits a line into words and quoted strings; false on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
    // Starts a comment only where a word would begin; inside a word, as in a#b, or inside quotes
    // it is an ordinary character.
    if (c == '#') break;
    Token t;
    t.startsQuoted = c == '"';
    // A word may carry a quoted part, as in ="Name with spaces" or "Path"/Child.
    bool any = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] == '"') {
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char d = line[i++];
          // A backslash takes the next character literally, apart from n, so an escaped quote does
          // not close the string. A backslash that ends the line has nothing to escape and leaves
          // the string unclosed.
          if (d == '\\' && i < line.size()) {
            char e = line[i++];
            t.text += e == 'n' ? '\n' : e;
          } else if (d == '"') {
            closed = true;
            break;
          } else {
            t.text += d;
          }
        }
        if (!closed) { error = "unclosed string"; return false; }
        t.quoted = true;
      } else {
        if (line[i] == '#' && !any) break;
        t.text += line[i++];
      }
      // Set even for "", which adds no text, so an empty string still counts as a token and can
      // serve as a value.
      any = true;
    }
    if (any) out.push_back(std::move(t));
  }
  return true;
}

// Script numbers are seconds and screen points: a week (a test may wait out
// hours away from the game) and a million points are far beyond any test, and
// nan or infinity is never meant.
constexpr float kMaxSeconds = 7 * 24 * 3600;
// Number applies this bound to durations too, before Duration tests its own, so it must not fall
// below kMaxSeconds, which is 604800.
constexpr double kMaxCoordinate = 1e6;
// How many "not"s may stand before one condition.
constexpr int kMaxNots = 16;

bool Number(const Token& t, float& out) {
  if (t.quoted || t.text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.text.c_str(), &end);
  // The whole word must be a number: 12px leaves end on the p and fails. The bound is a negated <=
  // because comparisons with nan are false, so nan is refused as well.
  if (!end || *end != 0 || !(std::fabs(v) <= kMaxCoordinate)) return false;
  out = static_cast<float>(v);
  return true;
}

// A duration from 0 to a week; the problem with any other word in `problem`.
bool Duration(const Token& t, float& out, std::string& problem) {
  // Number stores its result before the range is tested, so out may hold a refused value such as
  // -1 when this returns false.
  if (Number(t, out) && out >= 0 && out <= kMaxSeconds) return true;
  problem = "seconds must be a number from 0 to " + std::to_string(int(kMaxSeconds)) + ", got \"" + t.text + "\"";
  return false;
}

class LineParser {
 public:
  LineParser(std::vector<Token> tokens) : t_(std::move(tokens)) {}
  bool AtEnd() const { return pos_ >= t_.size(); }
  const Token* Peek() const { return AtEnd() ? nullptr : &t_[pos_]; }
  bool PeekWord(const char* w) const { return !AtEnd() && !t_[pos_].quoted && t_[pos_].text == w; }
  const Token* Next() { return AtEnd() ? nullptr : &t_[pos_++]; }
  // Advances only on a match, so callers can try one keyword after another. A quoted token does
  // not match, which lets an object be called "to" or "in".
  bool Word(const char* w) {
    if (!PeekWord(w)) return false;
    ++pos_;
    return true;
  }
  bool Selector(::Selector& out) {
    const Token* t = Next();
    if (!t) return false;
    out.text = t->text;
    out.isPath = t->startsQuoted;
    return true;
  }
  bool Seconds(float& out) {
    const Token* t = Next();
    return t && Number(*t, out);
  }
  // problem_ stays empty when the token is missing and is filled when it is there but unusable;
  // callers choose their message by that. The :: is needed because the member hides the free
  // function.
  bool Duration(float& out) {
    const Token* t = Next();
    return t && ::Duration(*t, out, problem_);
  }
  const std::string& problem() const { return problem_; }
  bool Text(std::string& out, bool& quoted) {
    const Token* t = Next();
    if (!t) return false;
    out = t->text;
    quoted = t->quoted;
    return true;
  }
  size_t pos() const { return pos_; }
  size_t size() const { return t_.size(); }
  void Truncate(size_t n) { t_.resize(n); }
  const Token& At(size_t i) const { return t_[i]; }

 private:
  std::vector<Token> t_;
  size_t pos_ = 0;
  std::string problem_;
};

// A quoted selector keeps its quotes in Selector::text so paths and
// =Name forms stay apart.
bool ParseCondition(LineParser& p, Condition& c, std::string& error, int nots = 0) {
  const Token* head = p.Next();
  if (!head) { error = "missing condition"; return false; }
  const std::string w = head->text;
  bool quoted = false;
  auto expectEq = [&]() {
    if (!p.Word("==")) { error = "expected == after \"" + w + "\""; return false; }
    return true;
  };
  auto expectText = [&](std::string& out) {
    bool q = false;
    if (!p.Text(out, q)) { error = "missing value in condition"; return false; }
    return true;
  };
  if (w == "not") {
    // nots is 0 at the first "not", so sixteen pass and the seventeenth is refused. This bounds
    // both the recursion here and the chain of inner conditions.
    if (nots >= kMaxNots) { error = "more than " + std::to_string(kMaxNots) + " \"not\"s in a row"; return false; }
    c.kind = Condition::Kind::Not;
    c.inner = std::make_unique<Condition>();
    return ParseCondition(p, *c.inner, error, nots + 1);
  }
  if (w == "scene") { c.kind = Condition::Kind::Scene; return expectEq() && expectText(c.name); }
  if (w == "active" || w == "inactive" || w == "tweening") {
    c.kind = w == "active" ? Condition::Kind::Active : w == "inactive" ? Condition::Kind::Inactive : Condition::Kind::Tweening;
    if (!p.Selector(c.selector)) { error = "missing object after \"" + w + "\""; return false; }
    return true;
  }
  if (w == "tag" || w == "text" || w == "sprite") {
    c.kind = w == "tag" ? Condition::Kind::Tag : w == "text" ? Condition::Kind::Text : Condition::Kind::Sprite;
    if (!p.Selector(c.selector)) { error = "missing object after \"" + w + "\""; return false; }
    return expectEq() && expectText(c.name);
  }
  if (w == "store") {
    if (!p.Text(c.name, quoted)) { error = "missing store key"; return false; }
    if (p.Word("absent")) { c.kind = Condition::Kind::StoreAbsent; return true; }
    c.kind = Condition::Kind::Store;
    if (!expectEq()) return false;
    // Whether the value was quoted is kept, so comparing a key with 5 and with "5" gives two
    // different conditions.
    if (!p.Text(c.value, c.valueIsString)) { error = "missing store value"; return false; }
    return true;
  }
  if (w == "field") {
    c.kind = Condition::Kind::Field;
    if (!p.Selector(c.selector) || !p.Text(c.name, quoted)) { error = "expected field SEL TYPE.FIELD OP VALUE"; return false; }
    const Token* op = p.Next();
    static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">="};
    bool known = false;
    // op is null when the line ends early. The test in the loop covers that, so op->text below is
    // reached only for a listed operator.
    for (const char* o : kOps) known = known || (op && !op->quoted && op->text == o);
    if (!known) { error = "expected one of == != < <= > >= in field condition"; return false; }
    c.op = op->text;
    if (!p.Text(c.value, c.valueIsString)) { error = "missing field value"; return false; }
    return true;
  }
  if (w == "timescale") {
    c.kind = Condition::Kind::TimeScale;
    // The value stays text here. If it is missing, no error is set and ParsePlayScript falls back
    // on its general message.
    return expectEq() && p.Text(c.value, quoted);
  }
  if (w == "event") { c.kind = Condition::Kind::Event; return expectText(c.name); }
  if (w == "no") {
    if (!p.Word("event")) { error = "expected \"no event\""; return false; }
    c.kind = Condition::Kind::NoEvent;
    return expectText(c.name);
  }
  if (w == "log") { c.kind = Condition::Kind::Log; return expectText(c.name); }
  error = "unknown condition \"" + w + "\"";
  return false;
}

// Expects at least one token; ParsePlayScript skips lines that have none before calling.
bool ParseLine(LineParser& p, Command& cmd, std::string& error) {
  const Token* head = p.Next();
  const std::string w = head->text;
  auto optionalIn = [&]() {
    // Without "in" the line is still valid and seconds keeps its default.
    if (p.Word("in") && !p.Duration(cmd.seconds)) { error = "after \"in\": " + p.problem(); return false; }
    return true;
  };
  auto needSelector = [&](Selector& s) {
    if (!p.Selector(s)) { error = "missing object in \"" + w + "\""; return false; }
    return true;
  };
  bool ok = true;
  if (w == "wait") {
    cmd.kind = Command::Kind::Wait;
    ok = p.Duration(cmd.seconds);
    if (!ok) error = p.problem().empty() ? "expected seconds after \"wait\"" : "wait: " + p.problem();
  } else if (w == "wait-until") {
    cmd.kind = Command::Kind::WaitUntil;
    // A trailing "timeout S" belongs to the command, not the condition.
    if (p.size() >= 3 && !p.At(p.size() - 2).quoted && p.At(p.size() - 2).text == "timeout") {
      float s = 0;
      std::string problem;
      if (!Duration(p.At(p.size() - 1), s, problem)) { error = "timeout: " + problem; return false; }
      cmd.seconds = s;
      // For wait-until scene == Menu timeout 5 the six tokens become four, so the condition ends
      // at Menu and no leftovers remain.
      p.Truncate(p.size() - 2);
    }
    ok = ParseCondition(p, cmd.condition, error);
  } else if (w == "tap" || w == "press") {
    cmd.kind = w == "tap" ? Command::Kind::Tap : Command::Kind::Press;
    ok = needSelector(cmd.a);
  } else if (w == "press-at") {
    cmd.kind = Command::Kind::PressAt;
    ok = p.Seconds(cmd.x) && p.Seconds(cmd.y);
    if (!ok) error = "expected press-at X Y";
  } else if (w == "move-to") {
    cmd.kind = Command::Kind::MoveTo;
    // move-to X Y: a point of the reference screen, as a recording writes it.
    float x = 0;
    // Only peeks, so the token is still there for either branch. A quoted "5" is taken as an
    // object, since Number refuses quoted tokens.
    if (p.Peek() && Number(*p.Peek(), x)) {
      cmd.atPoint = true;
      ok = p.Seconds(cmd.x) && p.Seconds(cmd.y);
      if (!ok) error = "expected move-to X Y";
      // Skipped after a failure, so it cannot replace the message set above.
      ok = ok && optionalIn();
    } else {
      ok = needSelector(cmd.a) && optionalIn();
    }
  } else if (w == "move-by") {
    cmd.kind = Command::Kind::MoveBy;
    ok = p.Seconds(cmd.x) && p.Seconds(cmd.y);
    if (!ok) error = "expected move-by DX DY";
    ok = ok && optionalIn();
  } else if (w == "release") {
    cmd.kind = Command::Kind::Release;
  } else if (w == "drag") {
    ok = needSelector(cmd.a);
    if (ok && p.Word("to")) {
      cmd.kind = Command::Kind::DragTo;
      ok = needSelector(cmd.b) && optionalIn();
    } else if (ok && p.Word("by")) {
      cmd.kind = Command::Kind::DragBy;
      ok = p.Seconds(cmd.x) && p.Seconds(cmd.y);
      if (!ok) error = "expected drag SEL by DX DY";
      ok = ok && optionalIn();
    } else if (ok) {
      error = "expected \"to\" or \"by\" in drag";
      ok = false;
    }
  } else if (w == "hold") {
    cmd.kind = Command::Kind::Hold;
    ok = needSelector(cmd.a);
    if (ok && !(p.Word("for") && p.Duration(cmd.seconds))) {
      error = p.problem().empty() ? "expected hold SEL for S" : "hold: " + p.problem();
      ok = false;
    }
  } else if (w == "key") {
    cmd.kind = Command::Kind::KeyBack;
    ok = p.Word("back");
    if (!ok) error = "only \"key back\" is known";
  } else if (w == "focus") {
    cmd.kind = Command::Kind::Focus;
    if (p.Word("lost")) cmd.flag = false;
    else if (p.Word("gained")) cmd.flag = true;
    else { error = "expected focus lost or focus gained"; ok = false; }
  } else if (w == "load") {
    cmd.kind = Command::Kind::Load;
    bool q = false;
    ok = p.Text(cmd.text, q);
    if (!ok) error = "expected load \"SCENE\"";
  } else if (w == "set") {
    cmd.kind = Command::Kind::SetStore;
    bool q = false;
    // flag records whether the value was quoted, which is how StoreValueText marks a string; focus
    // uses the same field for gained.
    ok = p.Word("store") && p.Text(cmd.text, q) && p.Text(cmd.value, cmd.flag);
    if (!ok) error = "expected set store KEY VALUE";
  } else if (w == "call") {
    cmd.kind = Command::Kind::Call;
    bool q = false;
    ok = needSelector(cmd.a) && p.Text(cmd.text, q);
    if (ok && cmd.text.find('.') == std::string::npos) { error = "expected TYPE.METHOD in call"; ok = false; }
    if (ok && !p.AtEnd()) {
      cmd.hasValue = p.Text(cmd.value, cmd.flag);
    }
  } else if (w == "expect") {
    cmd.kind = Command::Kind::Expect;
    ok = ParseCondition(p, cmd.condition, error);
  } else if (w == "screenshot") {
    cmd.kind = Command::Kind::Screenshot;
    bool q = false;
    ok = p.Text(cmd.text, q);
    if (!ok) error = "expected screenshot \"FILE.png\"";
  } else if (w == "dump") {
    cmd.kind = Command::Kind::Dump;
    if (!p.AtEnd()) ok = p.Selector(cmd.a);
  } else {
    error = "unknown command \"" + w + "\"";
    return false;
  }
  // Catches words that no branch consumed: "release now" fails on "now".
  if (ok && !p.AtEnd()) {
    error = "unexpected \"" + p.Peek()->text + "\"";
    return false;
  }
  return ok;
}
}  // namespace

// On failure out keeps the commands read before the bad line, so only a true result means a full
// script.
bool ParsePlayScript(const std::string& file, const std::string& text, PlayScript& out, std::string& error) {
  out.file = file;
  out.commands.clear();
  // A byte-order mark some editors put first is not part of the first command.
  std::istringstream in(text.starts_with("\xef\xbb\xbf") ? text.substr(3) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<Token> tokens;
    std::string problem;
    if (!Tokenize(line, tokens, problem)) {
      error = file + ":" + std::to_string(number) + ": " + problem;
      return false;
    }
    if (tokens.empty()) continue;
    Command cmd;
    cmd.line = number;
    LineParser p(std::move(tokens));
    if (!ParseLine(p, cmd, problem)) {
      error = file + ":" + std::to_string(number) + ": " + (problem.empty() ? "cannot read this line" : problem);
      return false;
    }
    // Set for every command, even one without a condition, and with any trailing # note included.
    // Inner conditions under a "not" do not get it.
    cmd.condition.source = line;
    out.commands.push_back(std::move(cmd));
  }
  return true;
}
