#include "platform/input/detail/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform::detail {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

struct LineError {
    std::string message;
};

// Splits one line into words and quoted strings; `#` outside quotes starts a comment.
std::vector<Token> tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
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
                    const char e = line[i++];
                    t.text += e == 'n' ? '\n' : e;
                } else {
                    t.text += q;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return {};
            }
            tokens.push_back(std::move(t));
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                ++i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return tokens;
}

std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::int64_t> integer(const std::string& s) {
    std::int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads the words of a command after its name, checking what it needs.
class Args {
  public:
    Args(const std::vector<Token>& tokens, std::size_t first) : tokens_(tokens), next_(first) {}

    [[nodiscard]] bool more() const { return next_ < tokens_.size(); }
    const std::string& word(const char* what) {
        if (!more()) throw LineError{std::string("missing ") + what};
        return tokens_[next_++].text;
    }
    Vec2 position() {
        const std::string& xs = word("x position");
        const std::string& ys = word("y position");
        const auto x = number(xs);
        const auto y = number(ys);
        if (!x) throw LineError{"expected an x position, got \"" + xs + "\""};
        if (!y) throw LineError{"expected a y position, got \"" + ys + "\""};
        return {static_cast<float>(*x), static_cast<float>(*y)};
    }
    Key key() {
        const std::string& name = word("key name");
        if (auto k = keyFromName(name)) return *k;
        throw LineError{"unknown key \"" + name + "\""};
    }
    void end() {
        if (more()) throw LineError{"unexpected \"" + tokens_[next_].text + "\" at the end"};
    }
    int optionalId() {
        if (!more()) return 0;
        const std::string& s = word("touch id");
        const auto id = integer(s);
        if (!id) throw LineError{"expected a touch id, got \"" + s + "\""};
        return static_cast<int>(*id);
    }
    const Token& token() {
        if (!more()) throw LineError{"missing text"};
        return tokens_[next_++];
    }

  private:
    const std::vector<Token>& tokens_;
    std::size_t next_;
};

InputEvent event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

std::vector<InputEvent> command(const std::vector<Token>& tokens) {
    using K = InputEvent::Kind;
    const std::string& name = tokens[1].text;
    Args args(tokens, 2);
    std::vector<InputEvent> out;
    if (name == "touch") {
        const std::string& action = args.word("touch action (down, move, up or cancel)");
        InputEvent e;
        if (action == "down") {
            e.kind = K::TouchDown;
        } else if (action == "move") {
            e.kind = K::TouchMove;
        } else if (action == "up") {
            e.kind = K::TouchUp;
        } else if (action == "cancel") {
            e.kind = K::TouchCancel;
        } else {
            throw LineError{"touch needs down, move, up or cancel, got \"" + action + "\""};
        }
        e.position = args.position();
        e.id = args.optionalId();
        out.push_back(e);
    } else if (name == "pointer") {
        const std::string& action = args.word("pointer action (down, up or move)");
        InputEvent e;
        if (action == "down") {
            e.kind = K::PointerDown;
        } else if (action == "up") {
            e.kind = K::PointerUp;
        } else if (action == "move") {
            e.kind = K::PointerMove;
        } else {
            throw LineError{"pointer needs down, up or move, got \"" + action + "\""};
        }
        e.position = args.position();
        out.push_back(e);
    } else if (name == "click") {
        InputEvent down = event(K::PointerDown);
        down.position = args.position();
        InputEvent up = down;
        up.kind = K::PointerUp;
        out = {down, up};
    } else if (name == "key") {
        const std::string& action = args.word("key action (down, up or press)");
        InputEvent e;
        if (action != "down" && action != "up" && action != "press")
            throw LineError{"key needs down, up or press, got \"" + action + "\""};
        e.key = args.key();
        e.kind = action == "up" ? K::KeyUp : K::KeyDown;
        out.push_back(e);
        if (action == "press") {
            e.kind = K::KeyUp;
            out.push_back(e);
        }
    } else if (name == "text") {
        const Token& t = args.token();
        if (!t.quoted) throw LineError{"text needs a quoted string, like text \"ANNA\""};
        InputEvent e = event(K::Text);
        e.text = t.text;
        out.push_back(e);
    } else if (name == "quit") {
        out.push_back(event(K::Quit));
    } else if (name == "background") {
        out.push_back(event(K::FocusLost));
    } else {
        throw LineError{"unknown command \"" + name + "\""};
    }
    args.end();
    return out;
}

ScriptEntry entry(const std::vector<Token>& tokens) {
    ScriptEntry e;
    const std::string& when = tokens[0].text;
    if (!tokens[0].quoted && when.size() > 1 && when.back() == 's') {
        const auto s = number(when.substr(0, when.size() - 1));
        // NaN, infinite or overflowing times would never come due.
        if (!s || !std::isfinite(*s) || *s < 0)
            throw LineError{"expected seconds like 2.5s, got \"" + when + "\""};
        e.bySeconds = true;
        e.seconds = *s;
    } else {
        const auto f = tokens[0].quoted ? std::nullopt : integer(when);
        if (!f || *f < 1)
            throw LineError{"expected a frame number (1 or more) or seconds like 2.5s, got \"" +
                            when + "\""};
        e.frame = *f;
    }
    if (tokens.size() < 2) throw LineError{"missing command after \"" + when + "\""};
    e.events = command(tokens);
    return e;
}

}  // namespace

ScriptParse parseScript(std::string_view text, std::string_view sourceName) {
    ScriptParse result;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        std::string message;
        try {
            const std::vector<Token> tokens = tokenize(line, message);
            if (message.empty() && !tokens.empty()) result.entries.push_back(entry(tokens));
        } catch (const LineError& e) {
            message = e.message;
        }
        if (!message.empty()) {
            result.entries.clear();
            result.error =
                std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + message;
            return result;
        }
        if (end == text.size()) break;
    }
    return result;
}

}  // namespace platform::detail
