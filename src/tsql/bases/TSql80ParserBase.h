// The helpers of grammar 80's parser base, which every later base inherits:
// the small fixed vocabularies mapped without an option table (ODBC literal
// kinds, join and union hints, function, statistics and sample options,
// trigger enforcement), the duplicate-option tests, the percent range, the
// RESTORE option factories and the index-option checks by statement and
// version.
//
// Every check raises a TSqlParseErrorException that the statement rule
// records; a rule calls them only when it is not guessing.
//
// The chain: each version's base derives from the one before it and its
// header includes that one's,
//   TSql80ParserBase <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                           \<- TSqlFabricDW
// and is known to the rules as TSqlNNNParserBaseInternal too.  A derived
// base's helper of the same name hides the older one, so the newest wins where
// rules call it unqualified; a rule that needs an older behaviour for an older
// profile calls it qualified (TSql80ParserBaseInternal::ParseDataType).
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "tsql/bases/TSql80ParserBaseCore.h"
#include "tsql/options/SqlVersionFlags.h"

namespace kelvra::tsql {

class TSql80ParserBase : public TSql80ParserBaseCore {
public:
    using TSql80ParserBaseCore::TSql80ParserBaseCore;

    // ---- option words and duplicate options -----------------------------------

    // Option value v owns bit (v mod 64) of the caller's mask: SQL46049 naming
    // the token's text when the bit is already set (the mask then stays as it
    // was), otherwise the bit is set.
    static void CheckOptionDuplication(std::int64_t& mask, std::int32_t optionValue, ErrorAt token);
    static void CheckOptionDuplication(std::uint64_t& mask, std::int32_t optionValue, ErrorAt token);
    // The same test for the lists whose kinds run past 63 (the database
    // options run to 72): there every kind has a place of its own, so
    // RESTRICTED_USER (4) and LEDGER (68) are two options.
    using WideOptionKinds = std::bitset<128>;
    static void CheckOptionDuplication(WideOptionKinds& kinds, std::int32_t optionValue, ErrorAt token);
    // The unexpected-token error when the option repeats one already seen, or
    // when both hold an ELEMENTS form.  Changes no mask.
    static void CheckXmlForClauseOptionDuplication(XmlForClauseOptions seen, XmlForClauseOptions option,
                                                   const antlr::Token* token);

    // t, d, ts, guid (any case); the unexpected-token error otherwise.
    static OdbcLiteralType ParseOdbcLiteralType(const antlr::Token* token);
    // MERGE, HASH, LOOP before JOIN; the unexpected-token error otherwise.
    static OptimizerHintKind ParseJoinOptimizerHint(const antlr::Token* token);
    // CONCAT, HASH, MERGE, KEEP before UNION; the unexpected-token error otherwise.
    static OptimizerHintKind ParseUnionOptimizerHint(const antlr::Token* token);
    // ENCRYPTION, SCHEMABINDING; SQL46026 otherwise.
    static FunctionOptionKind ParseAlterCreateFunctionWithOption(const antlr::Token* token);
    // FULLSCAN, NORECOMPUTE; SQL46018 otherwise.
    static StatisticsOptionKind ParseCreateStatisticsWithOption(const antlr::Token* token);
    // ROWS; SQL46019 otherwise.
    static StatisticsOptionKind ParseSampleOptionsWithOption(const antlr::Token* token);
    // ENABLE, DISABLE; the unexpected-token error otherwise.
    static TriggerEnforcement ParseTriggerEnforcement(const antlr::Token* token);

    // TOP (n) PERCENT: SQL46094 for a negative or out-of-range number.
    static void ThrowIfPercentValueOutOfRange(const ScalarExpression* expression);

    // ---- RESTORE ... WITH word = value ------------------------------------------

    static bool IsStopAtBeforeMarkRestoreOption(const antlr::Token* token);
    // STOPATMARK / STOPBEFOREMARK = mark [AFTER after].
    StopRestoreOption* CreateStopRestoreOption(const antlr::Token* token, ValueExpression* mark, ValueExpression* after);
    // Any other word = value, looked up in the RESTORE value options.
    ScalarExpressionRestoreOption* CreateSimpleRestoreOptionWithValue(const antlr::Token* token, ScalarExpression* value);

    // ---- index options ------------------------------------------------------------

    // SQL46057 when the option is not allowed in the statement under the
    // version flags (0, or the bit of the grammar).
    static void VerifyAllowedIndexOption(IndexAffectingStatement statement, const IndexOption* option,
                                         SqlVersionFlags versionFlags);
    // SQL46057 naming the option's first token and the statement.
    [[noreturn]] static void ThrowWrongIndexOptionError(IndexAffectingStatement statement, const TSqlFragment* option);
    // The name of a statement in index-option messages ("" for a value without one).
    static std::u16string_view IndexAffectingStatementName(IndexAffectingStatement statement);
    // The statements that accept BUCKET_COUNT.
    static bool IsBucketCountStatement(IndexAffectingStatement statement);
    // The old form WITH PAD_INDEX, FILLFACTOR = 80: the words of grammar 80; SQL46015 otherwise.
    static IndexOptionKind ParseIndexLegacyWithOption(const antlr::Token* token);
    // SQL46060 unless the literal is an integer from 1 to 100.
    static void CheckFillFactorRange(const Literal* literal);
};

// The name the rules and the public parser classes use for this link.
using TSql80ParserBaseInternal = TSql80ParserBase;

}  // namespace kelvra::tsql
