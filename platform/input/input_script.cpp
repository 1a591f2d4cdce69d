/*
 * Turns script text into timed entries, each holding the input events of one line. parseScript
 * cuts the text into lines and tokenize cuts a line into words; entry reads the time from the
 * first word, and command picks a reader by the second. The readers share one Args, a cursor that
 * moves along the words and writes a failure into the error string, so a reader stops and returns
 * false at the first step that fails. parseScript puts the source name and line number before that
 * message, and hands over its entries only when the entire text has been read.
 */
#include "platform/input/detail/input_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform::detail {

namespace {

struct Token {
    std::string text;
    // Tells a quoted string from a bare word with the same characters: the text command demands
    // quotes, and a quoted string is refused as a time.
    bool quoted = false;
};

// Splits one line into words and quoted strings; `#` outside quotes starts a
// comment.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size()) {
                    // The character after a backslash is taken as it is, so an escaped quote does
                    // not end the string; only n differs and gives a line break. A backslash that
                    // ends the line has nothing to escape and is kept, and the string then counts
                    // as unterminated.
                    const char e = line[i++];
                    t.text += e == 'n' ? '\n' : e;
                } else {
                    t.text += q;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
            tokens.push_back(std::move(t));
        } else {
            // A bare word runs up to a blank or a #, so up#x gives the word up and a comment. A
            // quote inside the word is an ordinary character.
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                ++i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return true;
}

// strtod stops at the first character it cannot use, so the end pointer must have reached the end
// of the string: -0.6 passes, 12px is refused. It also reads nan and inf, which the range checks
// below turn away for times, axis values and wheel steps.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// from_chars takes no leading blank or plus sign and reports overflow, and the pointer test
// demands that the whole word was used: 120 passes, while +5, 12a and an empty string are refused.
std::optional<std::int64_t> integer(const std::string& s) {
    std::int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads the words of a command after its name, checking what it needs. Each
// read returns false with `error` saying what is wrong.
class Args {
  public:
    // Keeps references to the tokens and the error string, so both must outlive it.
    Args(const std::vector<Token>& tokens, std::size_t first, std::string& error)
        : tokens_(tokens), next_(first), error_(error) {}

    [[nodiscard]] bool more() const { return next_ < tokens_.size(); }

    [[nodiscard]] bool word(const char* what, std::string& out) {
        if (!more()) return fail(std::string("missing ") + what);
        out = tokens_[next_++].text;
        return true;
    }
    [[nodiscard]] bool position(Vec2& out) {
        std::string xs, ys;
        // Both words are fetched before either is converted, so a lone x position reports the
        // missing y even when x is no number.
        if (!word("x position", xs) || !word("y position", ys)) return false;
        const auto x = number(xs);
        const auto y = number(ys);
        if (!x) return fail("expected an x position, got \"" + xs + "\"");
        if (!y) return fail("expected a y position, got \"" + ys + "\"");
        out = {static_cast<float>(*x), static_cast<float>(*y)};
        return true;
    }
    [[nodiscard]] bool key(Key& out) {
        std::string name;
        if (!word("key name", name)) return false;
        const auto k = keyFromName(name);
        if (!k) return fail("unknown key \"" + name + "\"");
        out = *k;
        return true;
    }
    [[nodiscard]] bool padButton(PadButton& out) {
        std::string name;
        if (!word("pad button", name)) return false;
        const auto b = padButtonFromName(name);
        if (!b) return fail("unknown pad button \"" + name + "\"");
        out = *b;
        return true;
    }
    [[nodiscard]] bool padAxis(PadAxis& out, float& value) {
        std::string name, vs;
        if (!word("pad axis", name)) return false;
        const auto a = padAxisFromName(name);
        if (!a) return fail("unknown pad axis \"" + name + "\"");
        if (!word("axis value", vs)) return false;
        const auto v = number(vs);
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused along with 1.5.
        if (!v || !(std::fabs(*v) <= 1.0))
            return fail("expected an axis value from -1 to 1, got \"" + vs + "\"");
        out = *a;
        value = static_cast<float>(*v);
        return true;
    }
    // A last number that may be left out (a touch's or a pad's id), 0 then.
    [[nodiscard]] bool optionalId(const char* what, int& out) {
        // Set first, so that leaving the number out succeeds with 0. This read takes whatever word
        // comes next, so it has to be the last one of a command.
        out = 0;
        if (!more()) return true;
        const std::string& s = tokens_[next_++].text;
        const auto id = integer(s);
        if (!id) return fail(std::string("expected a ") + what + ", got \"" + s + "\"");
        out = static_cast<int>(*id);
        return true;
    }
    [[nodiscard]] bool quoted(std::string& out) {
        if (!more()) return fail("missing text");
        const Token& t = tokens_[next_++];
        if (!t.quoted) return fail("text needs a quoted string, like text \"ANNA\"");
        out = t.text;
        return true;
    }
    // Run after the command's own reads: a leftover word is an error, so quit now fails rather
    // than quitting.
    [[nodiscard]] bool end() {
        if (more()) return fail("unexpected \"" + tokens_[next_].text + "\" at the end");
        return true;
    }
    // Returns false in every case, so a reader can set the message and fail in one return
    // statement.
    [[nodiscard]] bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

  private:
    const std::vector<Token>& tokens_;
    std::size_t next_;
    std::string& error_;
};

InputEvent event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

using K = InputEvent::Kind;

// `action` among `names`, as the kind at the same place of `kinds`.
template <std::size_t N>
bool action(Args& args, const char* command, const std::array<const char*, N>& names,
            const std::array<K, N>& kinds, const char* choices, K& out) {
    std::string word;
    if (!args.word((std::string(command) + " action (" + choices + ")").c_str(), word))
        return false;
    // The two arrays run in parallel: for touch, the word up is found at index 2, and index 2 of
    // the kinds is TouchUp.
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i]) {
            out = kinds[i];
            return true;
        }
    return args.fail(std::string(command) + " needs " + choices + ", got \"" + word + "\"");
}

bool touchCommand(Args& args, std::vector<InputEvent>& out) {
    InputEvent e;
    if (!action<4>(args, "touch", {"down", "move", "up", "cancel"},
                   {K::TouchDown, K::TouchMove, K::TouchUp, K::TouchCancel},
                   "down, move, up or cancel", e.kind) ||
        !args.position(e.position) || !args.optionalId("touch id", e.id))
        return false;
    out.push_back(e);
    return true;
}

bool pointerCommand(Args& args, std::vector<InputEvent>& out) {
    InputEvent e;
    if (!action<3>(args, "pointer", {"down", "up", "move"},
                   {K::PointerDown, K::PointerUp, K::PointerMove}, "down, up or move", e.kind) ||
        !args.position(e.position))
        return false;
    out.push_back(e);
    return true;
}

bool clickCommand(Args& args, std::vector<InputEvent>& out) {
    InputEvent down = event(K::PointerDown);
    if (!args.position(down.position)) return false;
    InputEvent up = down;
    up.kind = K::PointerUp;
    // Replaces the list instead of adding to it, which loses nothing because each entry starts
    // with an empty list and holds one command.
    out = {down, up};
    return true;
}

// `down`, `up` or `press` (down and up at once) of a key or a pad button: the
// kind of its first event, and whether an up follows.
// `choices` lists every action of the command, for the message.
bool pressAction(Args& args, const std::string& word, const char* command, const char* choices,
                 K downKind, K upKind, K& kind, bool& andUp) {
    if (word != "down" && word != "up" && word != "press")
        return args.fail(std::string(command) + " needs " + choices + ", got \"" + word + "\"");
    // A press takes the down kind here and asks for the release through andUp, so key press Escape
    // becomes KeyDown followed by KeyUp.
    kind = word == "up" ? upKind : downKind;
    andUp = word == "press";
    return true;
}

// Adds `e`, and its release after it for a press.
void pushPress(InputEvent e, bool andUp, K upKind, std::vector<InputEvent>& out) {
    // The event is this function's own copy, so after the first push it can be turned into the
    // release, with the same key or the same button and pad.
    out.push_back(e);
    if (!andUp) return;
    e.kind = upKind;
    out.push_back(e);
}

bool keyCommand(Args& args, std::vector<InputEvent>& out) {
    std::string word;
    InputEvent e;
    bool andUp = false;
    if (!args.word("key action (down, up or press)", word) ||
        !pressAction(args, word, "key", "down, up or press", K::KeyDown, K::KeyUp, e.kind, andUp) ||
        !args.key(e.key))
        return false;
    pushPress(e, andUp, K::KeyUp, out);
    return true;
}

bool padCommand(Args& args, std::vector<InputEvent>& out) {
    std::string word;
    if (!args.word("pad action (down, up, press, axis, connect or disconnect)", word)) return false;
    if (word == "axis") {
        InputEvent e = event(K::PadAxisMotion);
        if (!args.padAxis(e.padAxis, e.value) || !args.optionalId("pad id", e.id)) return false;
        out.push_back(e);
        return true;
    }
    if (word == "connect" || word == "disconnect") {
        InputEvent e = event(word == "connect" ? K::PadConnected : K::PadDisconnected);
        if (!args.optionalId("pad id", e.id)) return false;
        out.push_back(e);
        return true;
    }
    // What is left must be down, up or press; pressAction refuses other words, which is why its
    // message lists the actions handled above as well.
    InputEvent e;
    bool andUp = false;
    if (!pressAction(args, word, "pad", "down, up, press, axis, connect or disconnect",
                     K::PadButtonDown, K::PadButtonUp, e.kind, andUp) ||
        !args.padButton(e.padButton) || !args.optionalId("pad id", e.id))
        return false;
    pushPress(e, andUp, K::PadButtonUp, out);
    return true;
}

bool wheelCommand(Args& args, std::vector<InputEvent>& out) {
    std::string word;
    if (!args.word("wheel steps", word)) return false;
    const auto steps = number(word);
    // Beyond a hundred notches a frame is no wheel a hand turns.
    if (!steps || !(std::fabs(*steps) <= 100.0))
        return args.fail("expected wheel steps from -100 to 100, got \"" + word + "\"");
    InputEvent e = event(K::Wheel);
    e.value = static_cast<float>(*steps);
    out.push_back(e);
    return true;
}

bool command(const std::vector<Token>& tokens, std::vector<InputEvent>& out, std::string& error) {
    // Needs at least two tokens, which entry has checked before calling.
    const std::string& name = tokens[1].text;
    Args args(tokens, 2, error);
    bool read = true;
    if (name == "touch") {
        read = touchCommand(args, out);
    } else if (name == "pointer") {
        read = pointerCommand(args, out);
    } else if (name == "click") {
        read = clickCommand(args, out);
    } else if (name == "key") {
        read = keyCommand(args, out);
    } else if (name == "pad") {
        read = padCommand(args, out);
    } else if (name == "wheel") {
        read = wheelCommand(args, out);
    } else if (name == "text") {
        InputEvent e = event(K::Text);
        read = args.quoted(e.text);
        out.push_back(e);
    } else if (name == "quit") {
        out.push_back(event(K::Quit));
    } else if (name == "background") {
        out.push_back(event(K::FocusLost));
    } else {
        return args.fail("unknown command \"" + name + "\"");
    }
    // The check for leftover words runs only after a good read, so it cannot replace the message
    // of an earlier failure.
    return read && args.end();
}

bool entry(const std::vector<Token>& tokens, ScriptEntry& e, std::string& error) {
    const std::string& when = tokens[0].text;
    // A trailing s selects seconds: 2.5s gives 2.5, while 120 goes to the frame branch. A lone s
    // is too short for this test and is refused there as no frame number.
    if (!tokens[0].quoted && when.size() > 1 && when.back() == 's') {
        const auto s = number(when.substr(0, when.size() - 1));
        // NaN, infinite or overflowing times would never come due.
        if (!s || !std::isfinite(*s) || *s < 0) {
            error = "expected seconds like 2.5s, got \"" + when + "\"";
            return false;
        }
        e.bySeconds = true;
        e.seconds = *s;
    } else {
        const auto f = tokens[0].quoted ? std::nullopt : integer(when);
        // Frames are whole numbers counted from 1, so 0, -3 and 2.5 are all refused.
        if (!f || *f < 1) {
            error =
                "expected a frame number (1 or more) or seconds like 2.5s, got \"" + when + "\"";
            return false;
        }
        e.frame = *f;
    }
    if (tokens.size() < 2) {
        error = "missing command after \"" + when + "\"";
        return false;
    }
    return command(tokens, e.events, error);
}

}  // namespace

bool parseScript(std::string_view text, std::string_view sourceName,
                 std::vector<ScriptEntry>& entries, std::string& error) {
    std::vector<ScriptEntry> read;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The <= lets an empty text, or the empty piece after a final line break, pass once as a blank
    // line; the test at the bottom of the loop then ends it.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        std::vector<Token> tokens;
        std::string message;
        ScriptEntry e;
        // A blank or comment-only line has no tokens and must not reach entry, which reads the
        // first one. It still counts in lineNumber, so messages match the lines of the file.
        if (!tokenize(line, tokens, message) || (!tokens.empty() && !entry(tokens, e, message))) {
            error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + message;
            return false;
        }
        if (!tokens.empty()) read.push_back(std::move(e));
        if (end == text.size()) break;
    }
    entries = std::move(read);
    return true;
}

}  // namespace platform::detail
