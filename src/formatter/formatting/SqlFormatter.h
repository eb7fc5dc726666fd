// The formatter's entry: parse, attach comments, print, lay out, and use the
// result only after proving it (it parses again to the same significant
// tokens and keeps every comment in order).  Whatever fails, the input comes
// back unchanged with a status and a reason.
//
//     FormatResult r = SqlFormatter::Format(text, options);
//     if (r.Status == FormatStatus::Formatted) Use(r.Output);
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/comments/CommentMap.h"
#include "formatter/api/FormatOptions.h"
#include "formatter/api/FormatResult.h"
#include "tsql/parsers/TSqlParser.h"

namespace kelvra::formatter {

class SqlFormatter {
public:
    // The stack a formatting call may take (less where its thread has less
    // room): the program runs every call on a thread with a stack larger by
    // a margin, so that the deepest a script may nest is the same for every
    // call.
    static constexpr std::uintptr_t StackBudget = std::uintptr_t(15) * 1024 * 1024;

    // Formats a script; never throws for bad input.
    static FormatResult Format(std::u16string_view sql, const FormatOptions& options = FormatOptions::Default());
    // How Format goes about it.  Streamed: each batch is printed and laid out
    // while the script is parsed, as soon as the batch after it is parsed,
    // and its nodes are then dropped (the tree of two batches at most is
    // alive; of a large batch that no GO follows, the tree of two of its
    // statements, each printed as soon as the one after it is parsed);
    // wherever that could differ from the whole tree's result, the
    // script is parsed again and formatted over its whole tree.  WholeTree:
    // the whole tree only.  Both give the same result; tests compare them.
    enum class Path { Streamed, WholeTree };
    // `fellBack`, when given, tells whether a streamed attempt was given up for the whole tree.
    static FormatResult Format(std::u16string_view sql, const FormatOptions& options, Path path,
                               bool* fellBack = nullptr);
    // For tests of the fall-back: a streamed run on this thread gives up when
    // handed this batch (0-based; the number of batches: once the parse is
    // done), as it does wherever it cannot be shown to give the whole tree's
    // result.  -1, the default: never.
    static inline thread_local std::int32_t StreamGivesUpAtBatch = -1;
    // A streamed run over a script of at least this many code units (that
    // holds no control character) lexes it as the parse reads it, so that
    // the tokens given back behind what was printed make room for those
    // lexed next; a shorter one is lexed whole first (which costs less).
    static inline thread_local std::size_t LexAsParsedFromUnits = std::size_t(1) << 19;

    // Parses with the parser of the options' version; the result owns the
    // tokens and the tree, and holds every parse error.
    static tsql::TSqlParseResult Parse(std::u16string_view sql, const FormatOptions& options);
    // A new parser for the options (ParserFactory's choice).
    static std::unique_ptr<tsql::TSqlParser> NewParser(const FormatOptions& options);

    // The line break the layout writes: CR LF when the text has one anywhere;
    // else CR when lone CRs outnumber LFs; else LF.
    static std::u16string DetectNewLine(std::u16string_view text);
    // Makes the output end with a line break exactly when the input does.
    static std::u16string MatchTrailingNewLine(std::u16string output, std::u16string_view input,
                                               std::u16string_view newLine);
};

}  // namespace kelvra::formatter
