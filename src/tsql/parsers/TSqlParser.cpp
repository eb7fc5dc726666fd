#include "tsql/parsers/TSqlParser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/parsers/ParseRun.h"

namespace kelvra::tsql {

TSqlParseResult::TSqlParseResult() : TSqlParseResult(TSqlTokenList()) {}

TSqlParseResult::TSqlParseResult(TSqlTokenList tokens) : state_(std::make_unique<State>(std::move(tokens))) {}

// ---- lexing -------------------------------------------------------------------------

TSqlTokenList TSqlParser::GetTokenStream(text::StringView script, std::vector<ParseError>& errors,
                                         std::int32_t startOffset, std::int32_t startLine,
                                         std::int32_t startColumn) const {
    errors.clear();
    try {
        TSqlTokenizeResult lexed = Tokenize(Profile().Version(), script, startOffset, startLine, startColumn);
        errors = std::move(lexed.Errors);
        return std::move(lexed.Tokens);
    } catch (const std::length_error&) {
        // Offsets, lines and columns are 32-bit: a longer text cannot be parsed.
        errors.emplace_back(46001, startOffset, startLine, startColumn, text::String(u"The script is too long to parse."));
        return TSqlTokenList();
    }
}

std::unique_ptr<TSqlLexerBaseInternal> TSqlParser::GetNewInternalLexer() const {
    return CreateLexer(Profile().Version());
}

// ---- parsing ------------------------------------------------------------------------

TSqlParseResult TSqlParser::Parse(text::StringView script, std::int32_t startOffset, std::int32_t startLine,
                                  std::int32_t startColumn) const {
    if (Streaming.LexAsParsed && (Streaming.KeepNoBatches || Streaming.BatchParsed)) {
        std::optional<TSqlParseResult> lexed = parse_run::ParseAsLexed(*this, script, startOffset, startLine, startColumn);
        if (lexed) return std::move(*lexed);
    }
    std::vector<ParseError> errors;
    TSqlTokenList tokens = GetTokenStream(script, errors, startOffset, startLine, startColumn);
    if (errors.empty()) return Parse(std::move(tokens));
    TSqlParseResult result(std::move(tokens));
    result.MutableErrors() = std::move(errors);
    // An empty script without a token list: the tree of a text that did not lex.
    result.SetRoot(result.Arena().New<TSqlScript>());
    return result;
}

TSqlParseResult TSqlParser::Parse(TSqlTokenList tokens) const {
    TSqlParseResult result(std::move(tokens));
    const TSqlTokenList& list = result.Tokens();
    if (list.empty() || list.back()->TokenType != TSqlTokenType::EndOfFile) {
        // Only a complete list (ending with its EndOfFile token) can be parsed.
        const TSqlParserToken* last = list.empty() ? nullptr : list.back();
        result.MutableErrors().emplace_back(46001, last ? last->EndOffset() : 0, last ? last->Line() : 1,
                                            last ? last->Column() : 1,
                                            text::String(TSqlParserResource::SQL46001Message));
        return result;
    }
    parse_run::ParseTokens(*this, result);
    return result;
}

// ---- the streaming-job rewrite -----------------------------------------------------------

ExecutableProcedureReference* TSqlParser::ConvertToExecutableProcedureReference(ExecuteStatement* statement) {
    if (statement == nullptr || statement->ExecuteSpecification() == nullptr) return nullptr;
    ExecutableEntity* entity = statement->ExecuteSpecification()->ExecutableEntity();
    if (entity == nullptr || entity->FragmentKind() != NodeKind::ExecutableProcedureReference) return nullptr;
    auto* procedure = static_cast<ExecutableProcedureReference*>(entity);
    const ProcedureReferenceName* reference = procedure->ProcedureReference();
    if (reference == nullptr || reference->ProcedureReference() == nullptr) return nullptr;
    const SchemaObjectName* name = reference->ProcedureReference()->Name();
    if (name == nullptr || name->Count() != 2) return nullptr;
    const Identifier* schema = name->Identifiers()[0];
    const Identifier* object = name->Identifiers()[1];
    if (schema == nullptr || object == nullptr || !text::EqualsIgnoreCaseAscii(schema->Value(), "sys") ||
        !text::EqualsIgnoreCaseAscii(object->Value(), "sp_create_streaming_job"))
        return nullptr;
    return procedure;
}

void TSqlParser::HotswapCreateExternalStreamingJobStatements(TSqlFragment* fragment, TreeArena& arena) {
    TSqlScript* script = As<TSqlScript>(fragment);
    if (script == nullptr) return;
    for (TSqlBatch* batch : script->Batches()) parse_run::HotswapCreateExternalStreamingJobStatement(batch, arena);
}

std::unique_ptr<TSqlParser> CreateParser(TSqlGrammarVersion version, bool initialQuotedIdentifiers) {
    switch (version) {
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) \
    case TSqlGrammarVersion::e:                                            \
        return std::make_unique<stem##Parser>(initialQuotedIdentifiers);
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
    }
    throw std::out_of_range("version");
}

}  // namespace kelvra::tsql
