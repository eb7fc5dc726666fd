// The steps behind TSqlParser::Parse: the grammar and the post-parse steps
// over a token list, under the parser's streaming settings.  For the parser
// classes only.
#pragma once

#include <cstdint>
#include <optional>

#include "tsql/parsers/TSqlParser.h"

namespace kelvra::tsql::parse_run {

// The grammar and the post-parse steps over the result's token list.
void ParseTokens(const TSqlParser& parser, TSqlParseResult& result);
// A parse of `script` lexed as it is read (Streaming.LexAsParsed); nothing
// when the text cannot be lexed that way.
std::optional<TSqlParseResult> ParseAsLexed(const TSqlParser& parser, text::StringView script, std::int32_t startOffset,
                                            std::int32_t startLine, std::int32_t startColumn);
// The streaming-job rewrite of one batch.
void HotswapCreateExternalStreamingJobStatement(TSqlBatch* batch, TreeArena& arena);

}  // namespace kelvra::tsql::parse_run
