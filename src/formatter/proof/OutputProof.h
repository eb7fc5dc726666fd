// The refuse-or-accept step: the printed text is used only when it parses
// again to the input's significant tokens (RoundTripVerifier) and keeps every
// comment of the input, trimmed, in order.  Otherwise the input comes back
// unchanged with the reason and the rejected text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/comments/CommentMap.h"
#include "formatter/api/FormatOptions.h"
#include "formatter/api/FormatResult.h"
#include "formatter/proof/RoundTripVerifier.h"

namespace kelvra::tsql {
class TSqlFragment;
}

namespace kelvra::formatter {

class OutputProof {
public:
    // The refusal of a script nested deeper than the parser or a walk of its
    // tree can go: the input unchanged, nothing printed to show.
    static FormatResult NestedTooDeeply(std::u16string_view input);
    static FormatResult VerifyOrRefuse(std::u16string_view input, std::u16string printed,
                                       const tsql::TSqlFragment* tree, const CommentMap& comments,
                                       const FormatOptions& options, const KeywordPositionSet& keywordPositions);
    // The same from a record of the input's tokens and comments (the input's
    // parse may be gone).
    static FormatResult VerifyOrRefuse(std::u16string_view input, std::u16string printed, const ProofTokens& expected,
                                       const FormatOptions& options, const KeywordPositionSet& keywordPositions);
    // The record of a script the proof reads: its significant tokens (their
    // texts in `source`) and its comments, trimmed.
    static ProofTokens Record(const tsql::TSqlTokenList& tokens, std::u16string_view source, const CommentMap& comments);
    // The same, the list's tokens given back as they are recorded: for a
    // caller that is done with them (the comments must not need them).
    static ProofTokens RecordReleasing(tsql::TSqlTokenList& tokens, std::u16string_view source,
                                       const CommentMap& comments);
    // The end of a record made in stretches (ProofTokens::AddTokens) while
    // the list's blocks before `from` were given back: the tokens from
    // `from` on, given back as they are recorded, then the comments.
    static void FinishRecordReleasing(ProofTokens& record, tsql::TSqlTokenList& tokens, std::size_t from,
                                      const CommentMap& comments);
    // Every comment of the input, trimmed, in order, among the printed tree's tokens.
    static bool CommentsSurvived(const CommentMap& comments, const tsql::TSqlFragment* printed, std::u16string& message);
    // The same for trimmed comment texts and the printed script's token list (null: no tokens).
    static bool CommentsSurvived(const std::vector<std::u16string_view>& expected, const tsql::TSqlTokenList* printed,
                                 std::u16string& message);
    // Whether the printed text parses without an error and agrees with the
    // record, proved as the text is parsed: its tokens are lexed as the parse
    // reads them and given back once walked, statement by statement (and a
    // long text is parsed a piece at a time).  True only where the whole
    // proof passes; false leaves the verdict and its message to it.
    static bool AgreesAsParsed(std::u16string_view printed, const ProofTokens& expected, const FormatOptions& options,
                               const KeywordPositionSet& keywordPositions);
};

}  // namespace kelvra::formatter
