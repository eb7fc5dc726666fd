// A formatted result re-parses, keeps every comment and the significant
// tokens, and formatting it again changes nothing; anything else leaves the
// input as it was (or formatted batch by batch, which is stable too).
#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "formatter/formatting/SqlFormatter.h"
#include "tsql/lexers/TSqlLexer.h"

using namespace kelvra;
using namespace kelvra::formatter;

namespace {

std::vector<std::u16string> Comments(const std::u16string& text) {
    std::vector<std::u16string> out;
    tsql::TSqlTokenizeResult lexed = tsql::Tokenize(tsql::TSqlGrammarVersion::Sql180, text);
    for (const tsql::TSqlParserToken* t : lexed.Tokens)
        if (t->TokenType == tsql::TSqlTokenType::MultilineComment) {
            out.emplace_back(t->Text().data(), t->Text().size());
        } else if (t->TokenType == tsql::TSqlTokenType::SingleLineComment) {
            // The layout drops the blanks that end a line, those of a line
            // comment too; the proof allows it.
            std::u16string_view body(t->Text().data(), t->Text().size());
            while (!body.empty() && (body.back() == u' ' || body.back() == u'\t')) body.remove_suffix(1);
            out.emplace_back(body);
        }
    return out;
}

std::size_t SignificantCount(const std::u16string& text) {
    tsql::TSqlTokenizeResult lexed = tsql::Tokenize(tsql::TSqlGrammarVersion::Sql180, text);
    return static_cast<std::size_t>(std::count_if(lexed.Tokens.begin(), lexed.Tokens.end(), [](auto* t) {
        return !tsql::IsWhiteSpaceOrComment(t->TokenType);
    }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::TextOf(data, size);
    FormatResult result = SqlFormatter::Format(text);
    switch (result.Status) {
        case FormatStatus::Formatted: {
            FormatResult again = SqlFormatter::Format(result.Output);
            if (again.Status != FormatStatus::Formatted) fuzz::Fail("formatted output does not format again");
            if (again.Output != result.Output) fuzz::Fail("formatting twice changed the text");
            std::vector<std::u16string> before = Comments(text), after = Comments(result.Output);
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            if (before != after) fuzz::Fail("a comment was lost or changed");
            if (SignificantCount(text) != SignificantCount(result.Output)) fuzz::Fail("significant tokens changed");
            break;
        }
        case FormatStatus::ParseFailed:
            if (result.Changed && SqlFormatter::Format(result.Output).Output != result.Output)
                fuzz::Fail("a partly formatted script changed when formatted again");
            break;
        case FormatStatus::Refused:
            if (result.Output != text || result.Changed) fuzz::Fail("a refusal did not keep the input");
            break;
    }
    return 0;
}
