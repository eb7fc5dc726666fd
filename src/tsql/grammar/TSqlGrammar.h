// The one T-SQL grammar, shared by every version.
//
// TSqlGrammar is a hand-written LL(2) recursive-descent parser: one member
// function per grammar rule (camelCase, named after the rule), spread over
// many .cpp files by area.  The version being parsed is a GrammarProfile
// (Profile()); a rule never compares version numbers, it asks for a named
// feature.  The entry is `script`; `batch` and `statement` are the only rules
// that catch failures (RunWithRecovery), everything else lets them pass.
//
// ============================================================================
// Writing rules
// ============================================================================
//
// Files.  The rules of an area live in src/tsql/grammar/<Area>*.cpp (every
// .cpp of the folder is built) and are declared in rules/<Area>.h, which this
// header includes inside the class.  Adding rules means: declare them in the
// area's header, define them in the area's .cpp files.  A statement rule also
// adds one row to the statement-start section of its area header (below);
// nothing else is shared.  Keep each .cpp moderate in size (a few thousand
// lines) so the build runs in parallel.
//
// Statement starts.  `statement` dispatches on rows, each
//     KELVRA_STATEMENT_START(FirstType, "first word" or nullptr,
//                            SecondType or None, "second word" or nullptr,
//                            Feature or Always, ruleName)
// in the KELVRA_STATEMENT_START section of an area header.  A row matches when
// LA(1) is FirstType (and, for Identifier, its text is the word), LA(2) is
// SecondType when given (and its text the second word when given), and the
// profile has the feature.  Rows with more conditions are tried first; the
// first match runs `TSqlStatement* ruleName()`; no match is no-viable-
// alternative (SQL46010 at the statement's first token).  CREATE or ALTER
// before an object word may also name what its rule takes after the word:
//     KELVRA_OBJECT_STATEMENT_START(Create or Alter, "object word", Feature,
//                                   ruleName, Follow)
// with Follow a token set of Spine.cpp (Named, DottedName, Word, Key, ...);
// where the profile matches such a statement before choosing its form
// (ObjectStatementDispatch), the row matches only when LA(3) is in the set.
//
// Tokens.  LA(i) is the type (an int: compare with +TSqlTokenType::Select or use
// LAIs(i, type)); LToken(i) the TSqlParserToken (Text, Offset, Line, Column);
// LT(i) the runtime's token (an antlr::RefToken).  Hold a token you keep across
// consume() in an antlr::RefToken: the runtime owns the token proxies and frees
// one once nothing references it.
//
// Reserved words are token types: MatchToken(TSqlTokenType::From) (consumes,
// or throws the runtime's MismatchedTokenException) returns the matched token.
// Every other keyword is an Identifier token tested by text, ignoring case:
//     if (NextTokenMatches("NOLOCK")) ...           // LA(1), false at EndOfFile
//     if (TokenMatches(2, "ON")) ...                // LA(2)
//     antlr::RefToken t = LT(1); Match(t, "WITH"); consume();   // SQL46005 otherwise
//
// Decisions.  Switch on LA(1); test LA(2) where two tokens decide; use the
// constexpr TokenSet of this area for tests of four or more types
// (`static constexpr TokenSet kFollow{T::Comma, ...}; if (kFollow.member(LA(2)))`).
// Sets that differ between versions come from Profile().Set(GrammarSet::...).
// When no alternative fits: ThrowNoViableAlt().  A rule that is not built
// yet is simply absent, so its statement reports SQL46010.
//
// Nodes.  Create<T>() makes a node stamped with the token list; widen it over
// a token before consuming it with UpdateTokenInfo(node, LT(1)); the generated
// setters (node->SetName(child)) widen the node over the child before storing
// it; append to a list with AddAndUpdateTokenInfo(node, node->Columns(), item).
// While guessing (IsGuessing()) build nothing into nodes from outside the
// guess: UpdateTokenInfo / AddAndUpdateTokenInfo are inert then, setters are
// not, so skip setter calls with `if (!IsGuessing())` unless the node was
// created inside the guess.  Texts stored in nodes must live as long as the
// tree: token texts do; anything computed goes through Keep(text).
//
// Errors.  Semantic checks throw TSqlParseErrorException through the error
// operations (ThrowParseErrorException("SQL46049", token,
// TSqlParserResource::SQL46049Message, {arg}), GetUnexpectedTokenErrorException,
// ThrowIncorrectSyntaxErrorException); run them only when !IsGuessing().  A
// block that saw an inner statement fail calls ThrowIfEndOfFileOrBatch() so it
// gives up quietly at the end of the batch.  Never dereference a node you did
// not just create without Require(p); index lists with list[i] (checked) or
// CheckedAt: a failed check is an internal error (SQL46001), never a crash.
//
// Depth.  Open `RuleScope scope(*this);` first thing in every rule that can
// recurse (expressions, predicates, queries, table references, blocks): input
// nested deeper than the stack allows then becomes an error, not a crash.
//
// Features.  Gate whatever a version lacks on a named feature:
//     case T::Merge: if (!Has(GrammarFeature::Merge)) ThrowNoViableAlt(); ...
// Constructs only the oldest grammars have are overlay rules reached only
// under their feature (GrammarFeature::ComputeClause, ...).  Version-specific
// helpers of the parser base chain are called unqualified for the newest
// behaviour and qualified (TSql80ParserBaseInternal::ParseDataType) under an
// older profile; Fabric DW helpers are static and always called qualified.
//
// Guessing (syntactic predicates).  When two tokens cannot decide, try the
// alternative and parse it for real only when it matched:
//     if (Guess([&] { selectStatementHead(); })) return selectStatement();
// Guess rewinds the token buffer and returns whether the trial matched
// (recognition failures and parse errors mean "no").  Rules that parse
// nested parentheses inside guesses use SaveGuessing / SkipGuessing so a
// parenthesised part is not parsed again at every nesting level.
//
// Look-ahead tests of the framework: IsNextRuleSelectParenthesis(),
// IsNextRuleBooleanParenthesis() (and the base chain's IsTableReference).
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "tsql/bases/TSql180ParserBase.h"

namespace kelvra::tsql {

class TSqlGrammar : public TSql180ParserBaseInternal {
public:
    TSqlGrammar(const GrammarProfile& profile, bool initialQuotedIdentifiers)
        : TSql180ParserBaseInternal(profile, initialQuotedIdentifiers) {}

    // ---- the entry rules (Spine.cpp) ------------------------------------------

    // Batches separated by GO up to EndOfFile; the script covers the whole token list.
    TSqlScript* script();
    // For a parse that needs the tokens and the errors but no tree: when set,
    // script() hands every batch it finished to this function and then drops
    // the batch's nodes (every node made since the batch began), so the
    // script keeps no batch.  The function answers false to keep the batch
    // in the script after all; from then on every batch is kept.  Nothing the
    // grammar holds from one batch to the next points into a batch's nodes:
    // the script node is made before the first batch, and errors, tokens and
    // the look-ahead live outside the arena.
    std::function<bool(TSqlBatch*)> BatchFinished;
    // With BatchFinished set, and this set to an arena other than the
    // parse's: the batches are made alternately in the parse's arena and in
    // this one (the function sees the factory's arena set to the batch's), and
    // a batch the function answered true for is dropped only when the batch
    // after the next one begins in the same arena.  So batch k is alive while
    // the function works on batch k + 1, and dies once that call returns and
    // the parse moves on; the last batch lives as long as the arenas.
    TreeArena* SecondArena = nullptr;
    // With BatchFinished set: batch() hands every statement it finished
    // (outside guessing) to this function, and drops the statement's nodes
    // when it answers true, so that a large batch never holds its whole tree.
    // The batch's range still covers the statements dropped, its list holds
    // only those kept, and from the first one kept every later statement of
    // the batch is kept.  Nothing the grammar holds from one statement to the
    // next points into a statement's nodes.
    // The function is given the batch too, its range already covering the
    // statement.
    std::function<bool(TSqlBatch*, TSqlStatement*)> StatementFinished;
    // With StatementFinished set, and these set to two arenas other than the
    // parse's: a batch's statements are made in them in turn, and a statement
    // the function answered true for is dropped only when the statement after
    // the next one begins in the same arena (in its batch or a later one).  So
    // statement k is alive while the function works on statement k + 1, and
    // the last statement of a batch while BatchFinished works on the batch.
    // Once the function answers false for a statement, that statement lives
    // as long as the arenas, and they are not used again.
    std::array<TreeArena*, 2> StatementArenas{};
    // Only the statements that start at or after this token are made there.
    std::int32_t StatementArenasFrom = 0;
    // The script node script() is building (null before it starts).
    TSqlScript* CurrentScript() const { return currentScript_; }
    // The statements of one batch; null when none parsed.  Recovers at batch level.
    TSqlBatch* batch();
    // One statement and its semicolons; null after a failure (recovers at
    // statement level).
    TSqlStatement* statement();
    // Runs the statement-start row that matches LT(1) and LT(2).
    TSqlStatement* statementByStart();

    // A row of the statement dispatch.
    struct StatementStart {
        TSqlTokenType first;
        const char* firstWord;
        TSqlTokenType second;
        const char* secondWord;
        GrammarFeature feature;  // GrammarFeature::Count_: every version
        TSqlStatement* (TSqlGrammar::*rule)();
        // What may follow CREATE or ALTER and the object word (null: anything).
        const TokenSet* follow = nullptr;
    };
    // Every row of every area, in the order tried.
    static const std::vector<StatementStart>& StatementStarts();

    // ---- the rules of each area ---------------------------------------------------
#define KELVRA_GRAMMAR_DECLARATIONS
#include "tsql/grammar/rules/AllAreas.inc"
#undef KELVRA_GRAMMAR_DECLARATIONS

private:
    TSqlScript* currentScript_ = nullptr;
    // StatementArenas' turn, and where each arena's statement that still
    // waits to be dropped began.
    std::size_t statementTurn_ = 0;
    std::optional<TreeArena::Mark> statementWaiting_[2];

public:
    // Set by loneStatementEnd when a statement that stands alone is followed
    // by neither GO nor the end of the script: the batch takes nothing more,
    // and the script refuses the token (batch() clears it).
    bool loneStatementEnded = false;
    // Set when a statement that stands alone has passed its check that it
    // opens its batch (batch() clears it): a failure that escapes it skips the
    // rest of the batch.
    bool loneStatementBegun = false;
    // Whether the last statement() that returned had a failure escape it.
    bool statementEscaped = false;
};

// The grammar of each version: the union grammar under the version's profile.
#define KELVRA_TSQL_VERSION_GRAMMAR(Name, Version)                                            \
    class Name final : public TSqlGrammar {                                                   \
    public:                                                                                   \
        explicit Name(bool initialQuotedIdentifiers)                                          \
            : TSqlGrammar(GrammarProfile::For(TSqlGrammarVersion::Version), initialQuotedIdentifiers) {} \
    };
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) \
    KELVRA_TSQL_VERSION_GRAMMAR(stem##ParserInternal, e)
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
#undef KELVRA_TSQL_VERSION_GRAMMAR

}  // namespace kelvra::tsql
