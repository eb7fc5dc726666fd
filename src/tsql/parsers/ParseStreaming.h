// How a parse hands its script over while it runs (TSqlParser::Streaming):
// for a caller that needs only to know whether a script parses (each batch
// checked and dropped as soon as it is parsed), or that works through the
// script a batch or a statement at a time while it is parsed.  Every setting
// is off by default: a plain parse.
#pragma once

#include <cstdint>
#include <functional>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {

class TSqlBatch;
class TSqlScript;
class TSqlStatement;

struct ParseStreaming {
    // For a caller that needs to know only whether a script parses and what
    // its tokens are: each batch is checked (the streaming-job rewrite and the
    // version check) as soon as it is parsed, and its nodes are then dropped.
    // The result's token list and errors are those of a full parse, and so is
    // its script node itself, but the script's Batches() is empty, or holds
    // only the last batches when a check had to wait for the end of the parse
    // (a batch too deep to walk inside the grammar).  Off by default.
    bool KeepNoBatches = false;
    // For a caller that works through the script one batch at a time while
    // it is parsed (KeepNoBatches off): each batch, once checked as above, is
    // handed to this function with the script node, and batch k stays alive
    // (with the script node) while the function works on batch k + 1 and dies
    // once that call returns (the last batch lives as long as the result).
    // The script keeps no batch, and the result's token list and errors are
    // those of a full parse.  The function is not called again once it
    // answers false, once an error is known (the grammar's so far, or a
    // batch's version check), or once a batch could not be checked inside the
    // grammar: that batch and every later one are then kept in the script, as
    // KeepNoBatches does, so that a caller finding batches in the script
    // knows that it did not see them all.
    std::function<bool(TSqlScript&, TSqlBatch*)> BatchParsed;
    // With BatchParsed set: the batch after the script's last GO (the whole
    // script when it has none), when at least StatementsFromTokens tokens
    // lie from its start to the end, is handed over one top-level statement
    // at a time while it is parsed.  Each statement, once checked as a batch
    // is (the version check; a streaming-job call that starts the batch is
    // not handed over, nor is any later statement), is given to this function
    // with the script and batch nodes, the batch's range covering it, and is
    // dropped from the batch: statement k stays alive while the function
    // works on statement k + 1, and the last one while BatchParsed works on
    // the batch and as long as the result.  The batch keeps the statements
    // not handed over (a statement too deep to check inside the grammar is
    // kept with every later one, and the batch is handed over with them).
    // Neither function is called again once either answers false or an
    // error is known.
    std::function<bool(TSqlScript&, TSqlBatch&, TSqlStatement*)> StatementParsed;
    std::int32_t StatementsFromTokens = 0;
    // With KeepNoBatches or BatchParsed: the text is lexed as the parse
    // reads it (a token block at a time, see TSqlLexingTokenizer) instead of
    // whole before it, so that StatementDropped, BatchParsed or
    // StatementParsed may give the front of the list back while the back is
    // still to come.  The result is a plain parse's; the functions see the
    // list lexed only somewhat past what was parsed (whether a batch is the
    // one after the last GO is found by reading on to the next GO, a batch
    // ahead), and may be called before a lexing error further on is met,
    // which the result alone then tells.  Off by default.
    bool LexAsParsed = false;
    // With KeepNoBatches: called as each top-level statement is checked and
    // dropped, with the token list, the statement's last token index and the
    // first index the parse may still read: the tokens up to `last` are as
    // the parse leaves them, and the function may give back the token
    // blocks wholly before `stillRead` (TSqlTokenList::ReleaseBefore).  Not
    // called again once a statement or a batch is kept (see KeepNoBatches)
    // or an error is known; a lexing error, which LexAsParsed meets only
    // when the parse reaches it, is known only from the result.
    std::function<void(TSqlTokenList& tokens, std::int32_t last, std::int32_t stillRead)> StatementDropped;
};

}  // namespace kelvra::tsql
