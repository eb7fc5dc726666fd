#include "MiniGrammar.h"

#include <cctype>

namespace kelvra::tsql::test {

namespace {

using T = TSqlTokenType;

T WordType(std::string_view w) {
    std::string lower;
    for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, T> kWords[] = {
        {"select", T::Select}, {"print", T::Print}, {"create", T::Create}, {"table", T::Table},
        {"begin", T::Begin},   {"end", T::End},     {"alter", T::Alter},   {"go", T::Go},
        {"union", T::Union},   {"join", T::Join},   {"case", T::Case},     {"when", T::When},
        {"then", T::Then},     {"and", T::And},     {"or", T::Or},         {"in", T::In},
        {"from", T::From},     {"where", T::Where}, {"not", T::Not},       {"is", T::Is},
        {"null", T::Null},     {"cross", T::Cross}, {"holdlock", T::HoldLock}};
    for (auto& [word, type] : kWords)
        if (lower == word) return type;
    return T::Identifier;
}

T PunctuationType(char c) {
    switch (c) {
        case '(': return T::LeftParenthesis;
        case ')': return T::RightParenthesis;
        case ',': return T::Comma;
        case ';': return T::Semicolon;
        case '=': return T::EqualsSign;
        case '+': return T::Plus;
        case '<': return T::LessThan;
        case '>': return T::GreaterThan;
        case '!': return T::Bang;
        case '*': return T::Star;
        case '.': return T::Dot;
        default: return T::None;
    }
}

}  // namespace

TSqlTokenList Tokenize(std::string_view text) {
    text::String source = text::FromUtf8(text);
    TSqlTokenList list(source);
    std::int32_t line = 1, lineStart = 0;
    std::size_t i = 0;
    auto add = [&](T type, std::size_t from, std::size_t to) {
        list.Add(type, text::StringView(list.SourceText()).substr(from, to - from), static_cast<std::int32_t>(from),
                 line, static_cast<std::int32_t>(from) - lineStart + 1);
    };
    while (i < source.size()) {
        char16_t c = source[i];
        std::size_t j = i + 1;
        if (c == u' ' || c == u'\n' || c == u'\t') {
            std::int32_t breaks = 0, lastBreak = 0;
            for (j = i; j < source.size() && (source[j] == u' ' || source[j] == u'\n' || source[j] == u'\t'); ++j)
                if (source[j] == u'\n') ++breaks, lastBreak = static_cast<std::int32_t>(j);
            add(T::WhiteSpace, i, j);
            if (breaks > 0) line += breaks, lineStart = lastBreak + 1;
        } else if (c == u'-' && i + 1 < source.size() && source[i + 1] == u'-') {
            while (j < source.size() && source[j] != u'\n') ++j;
            add(T::SingleLineComment, i, j);
        } else if (c == u'"') {
            while (j < source.size() && source[j] != u'"') ++j;
            add(T::AsciiStringOrQuotedIdentifier, i, ++j);
        } else if (c == u'[') {
            while (j < source.size() && source[j] != u']') ++j;
            add(T::QuotedIdentifier, i, ++j);
        } else if (c >= u'0' && c <= u'9') {
            while (j < source.size() && source[j] >= u'0' && source[j] <= u'9') ++j;
            add(T::Integer, i, j);
        } else if (PunctuationType(static_cast<char>(c)) != T::None) {
            add(PunctuationType(static_cast<char>(c)), i, j);
        } else {
            while (j < source.size() && (std::isalnum(source[j]) || source[j] == u'_')) ++j;
            add(WordType(text::ToUtf8(text::StringView(source).substr(i, j - i))), i, j);
        }
        i = j;
    }
    list.AddEndOfFile(static_cast<std::int32_t>(source.size()), line,
                      static_cast<std::int32_t>(source.size()) - lineStart + 1);
    return list;
}

std::unique_ptr<MiniScript> MiniGrammar::Parse(const TSqlTokenList& tokens, std::vector<ParseError>& errors) {
    InitializeForNewInput(tokens, errors);
    return ParseRuleWithStandardExceptionHandling([this] { return script(); }, "script");
}

std::unique_ptr<MiniScript> MiniGrammar::script() {
    auto result = std::make_unique<MiniScript>();
    for (;;) {
        MiniBatch b;
        batch(b);
        if (!b.statements.empty()) result->batches.push_back(std::move(b));
        if (LA(1) == +T::Go) {
            consume();
            continue;
        }
        match(+T::EndOfFile);
        return result;
    }
}

void MiniGrammar::batch(MiniBatch& into) {
    RuleScope scope(*this);
    RunWithRecovery(RecoveryLevel::Batch, "batch", [&] {
        static constexpr TokenSet kStatementStart{T::Select, T::Print, T::Create, T::Begin, T::Alter, T::Identifier};
        while (LA(1) != +T::Go && LA(1) != +T::EndOfFile) {
            if (!kStatementStart.member(LA(1))) ThrowNoViableAlt();
            statement(into.statements);
            while (LA(1) == +T::Semicolon) consume();
        }
    });
}

void MiniGrammar::statement(std::vector<MiniStatement>& into) {
    RuleScope scope(*this);
    RunWithRecovery(RecoveryLevel::Statement, "statement", [&] { statementBody(into); });
}

void MiniGrammar::selectHead() {
    MatchToken(T::Select);
    MatchToken(T::Integer);
}

void MiniGrammar::statementBody(std::vector<MiniStatement>& into) {
    const std::int32_t offset = LToken(1).Offset();
    switch (LAType(1)) {
        case T::Select:
            consume();
            MatchToken(T::Integer);
            while (LA(1) == +T::Comma) {
                consume();
                MatchToken(T::Integer);
            }
            into.push_back({"select", offset});
            return;
        case T::Print: {
            consume();
            antlr::RefToken word = LT(1);
            Match(word, "hello");
            consume();
            into.push_back({"print", offset});
            return;
        }
        case T::Create:
            consume();
            MatchToken(T::Table);
            MatchToken(T::Identifier);
            into.push_back({"create", offset});
            return;
        case T::Begin: {
            consume();
            std::vector<MiniStatement> inner;
            while (LA(1) != +T::End) {
                std::size_t before = Errors().size();
                statement(inner);
                if (Errors().size() != before) ThrowIfEndOfFileOrBatch();
                if (LA(1) == +T::EndOfFile || LA(1) == +T::Go) break;
            }
            MatchToken(T::End);
            into.push_back({"block", offset});
            return;
        }
        case T::Identifier:
            if (NextTokenMatches("nest")) {
                consume();
                nested();
                into.push_back({"nest", offset});
                return;
            }
            if (NextTokenMatches("fail")) {
                consume();
                if (NextTokenMatches("internal")) Require<const void>(nullptr);
                if (NextTokenMatches("quiet")) throw TSqlParseErrorException(std::nullopt, true);
                if (NextTokenMatches("antlr")) throw antlr::ANTLRException("runtime failure");
            }
            ThrowNoViableAlt();
        default:
            ThrowNoViableAlt();
    }
}

void MiniGrammar::nested() {
    RuleScope scope(*this);
    MatchToken(T::LeftParenthesis);
    if (LA(1) == +T::LeftParenthesis) nested();
    MatchToken(T::RightParenthesis);
}

}  // namespace kelvra::tsql::test
