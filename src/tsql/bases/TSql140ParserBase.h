// The helpers grammar 140 adds: its index-option check, the FORMAT /
// DATAFILETYPE / SINGLE_* / PARQUET conflicts of BULK INSERT and
// OPENROWSET (BULK ...), and identifiers made from tokens as written.
#pragma once

#include <cstdint>

#include "tsql/bases/TSql130ParserBase.h"

namespace kelvra::tsql {

class TSql140ParserBase : public TSql130ParserBase {
public:
    using TSql130ParserBase::TSql130ParserBase;

    // SQL46118: FORMAT = 'CSV' with a DATAFILETYPE other than char / widechar.
    static void CheckForDataFileFormatProhibitedOptionsBulkInsert(std::int64_t encountered,
                                                                  const BulkInsertStatement* statement);
    // SQL46119: FORMAT with SINGLE_BLOB / SINGLE_CLOB / SINGLE_NCLOB.
    static void CheckForDataFileFormatProhibitedOptionsInOpenRowsetBulk(std::int64_t encountered,
                                                                        const TSqlFragment* rowset);
    // SQL46142: FORMAT = 'PARQUET' with PARSER_VERSION or ROWSET_OPTIONS.
    static void CheckForParquetFormatProhibitedOptionsInOpenRowsetBulk(std::int64_t encountered,
                                                                       const BulkOpenRowset* rowset);
    // An unquoted identifier whose value is the token's text as written.
    Identifier* CreateIdentifierFromToken(const antlr::Token* token);
    IdentifierOrScalarExpression* CreateIdentifierOrScalarExpressionFromIdentifier(Identifier* identifier);
};

// The name the rules and the public parser classes use for this link.
using TSql140ParserBaseInternal = TSql140ParserBase;

}  // namespace kelvra::tsql
