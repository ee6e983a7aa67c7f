/*
 * Turns text into a flat list of characters that each carry a colour or none, in three passes.
 * Tokenize cuts the text into literal runs and recognised tags, MatchTags marks the tags that have
 * a partner, and Parse keeps a stack of colours while it copies the rest out. Tokens keep their
 * original spelling, so a tag left unmarked can be output as ordinary characters.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

#include "engine/text/Utf.h"

namespace engine {
namespace {

enum class TokenKind { Literal, Open, Close };

struct Token {
    TokenKind kind;
    std::u32string text;          // the characters as written
    Color color;                  // of an opening tag
    bool matched = false;
};

std::optional<Color> NamedColor(std::u32string_view name) {
    static const std::array<std::pair<std::u32string_view, Color>, 9> names{{
        {U"black", {0, 0, 0, 1}}, {U"white", {1, 1, 1, 1}}, {U"red", {1, 0, 0, 1}},
        {U"green", {0, 0.5f, 0, 1}}, {U"blue", {0, 0, 1, 1}}, {U"yellow", {1, 0.92f, 0.016f, 1}},
        {U"orange", {1, 0.647f, 0, 1}}, {U"grey", {0.5f, 0.5f, 0.5f, 1}}, {U"gray", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (const auto& [n, c] : names)
        if (n == name) return c;
    return std::nullopt;
}

std::optional<Color> ColorValue(std::u32string_view value) {
    // The size check comes first so that a lone quote mark does not count as its own closing
    // quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return Color::FromHex(Utf32ToUtf8(value));
    return NamedColor(value);
}

// The tag between '<' and '>' as a token, or nothing when it is not one we know.
std::optional<Token> ReadTag(std::u32string_view inner) {
    if (inner == U"/color") return Token{TokenKind::Close, {}, {}};
    constexpr std::u32string_view Prefix = U"color=";
    if (inner.substr(0, Prefix.size()) != Prefix) return std::nullopt;
    auto color = ColorValue(inner.substr(Prefix.size()));
    if (!color) return std::nullopt;
    return Token{TokenKind::Open, {}, *color};
}

std::vector<Token> Tokenize(const std::u32string& text) {
    std::vector<Token> tokens;
    auto literal = [&](std::u32string_view s) {
        if (tokens.empty() || tokens.back().kind != TokenKind::Literal) tokens.push_back({TokenKind::Literal, {}, {}});
        tokens.back().text += s;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // The search also stops at another opening bracket, so in x < y followed by a tag the
        // first bracket becomes plain text and the tag is still read.
        const std::size_t close = text[i] == '<' ? text.find_first_of(U"<>", i + 1) : std::u32string::npos;
        if (close != std::u32string::npos && text[close] == '>') {
            const std::u32string_view whole(text.data() + i, close - i + 1);
            if (auto tag = ReadTag(whole.substr(1, whole.size() - 2))) {
                tag->text = whole;
                tokens.push_back(std::move(*tag));
                i = close + 1;
                continue;
            }
        }
        literal(std::u32string_view(text.data() + i, 1));
        ++i;
    }
    return tokens;
}

// Pairs each closing tag with the latest unpaired opening one.
void MatchTags(std::vector<Token>& tokens) {
    // The stack holds indexes of opening tags. With red opened, then blue, and one closing tag,
    // blue is paired and red stays unmatched.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Open) open.push_back(i);
        else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<StyledChar> RichText::Parse(std::string_view utf8, bool markup) {
    const std::u32string text = Utf8ToUtf32(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    if (!markup) {
        for (char32_t c : text) out.push_back({c, std::nullopt});
        return out;
    }
    auto tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<Color> colors;
    for (const Token& t : tokens) {
        // Matched tags are properly nested, so a close finds its colour on the stack and pop_back
        // is not called on an empty one. Literals and unmatched tags share the last branch and
        // take the colour in force around them.
        if (t.matched && t.kind == TokenKind::Open) colors.push_back(t.color);
        else if (t.matched && t.kind == TokenKind::Close) colors.pop_back();
        else {
            const std::optional<Color> current = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
            for (char32_t c : t.text) out.push_back({c, current});
        }
    }
    return out;
}

}  // namespace engine
