#include "formatter/formatting/SqlFormatter.h"

#include <algorithm>
#include <optional>

#include "formatter/comments/CommentAttacher.h"
#include "formatter/comments/LineBreaks.h"
#include "formatter/formatting/BatchFormatter.h"
#include "formatter/api/ParserFactory.h"
#include "formatter/printer/SqlPrinter.h"
#include "formatter/proof/OutputProof.h"
#include "formatter/doc/DocPrinter.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/tree/StackGuard.h"
#include "tsql/text/UnitSearch.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

// A control character other than tab, line feed, vertical tab, form feed
// and carriage return.
bool IsControlCharacter(char16_t c) { return c < 0x20 && (c < 0x09 || c > 0x0D); }

// Whether the text holds one anywhere (scripts nearly never do).
bool HoldsControlCharacter(std::u16string_view text) {
    return text::FirstUnitWhere(text, IsControlCharacter) != text.size();
}

// The first such control character that stands between tokens, where the
// lexer counts it as blank and the layout would drop it.  Inside a string, a
// name or a comment it is kept like any other character.
std::optional<char16_t> ControlCharacterBetweenTokens(const tsql::TSqlTokenList& tokens) {
    // A script without one anywhere has none between its tokens.
    if (tokens.TextsAllInSource() && !HoldsControlCharacter(tokens.SourceText())) return std::nullopt;
    std::optional<char16_t> found;
    tokens.ForEachRun([&](const tsql::TSqlParserToken* t, const tsql::TSqlParserToken* end, std::size_t) {
        for (; t != end; ++t) {
            if (t->TokenType != tsql::TSqlTokenType::WhiteSpace) continue;
            for (char16_t c : t->Text()) {
                if (IsControlCharacter(c)) {
                    found = c;
                    return false;
                }
            }
        }
        return true;
    });
    return found;
}

std::u16string CodePointName(char16_t c) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string name = u"U+";
    for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
    return name;
}

std::u16string Number(std::int64_t n) { return text::ToString(n); }

}  // namespace

std::unique_ptr<tsql::TSqlParser> SqlFormatter::NewParser(const FormatOptions& options) {
    return ParserFactory::Create(options);
}

tsql::TSqlParseResult SqlFormatter::Parse(std::u16string_view sql, const FormatOptions& options) {
    return NewParser(options)->Parse(sql, 0, 1, 1);
}

std::u16string SqlFormatter::DetectNewLine(std::u16string_view text) {
    // Without a CR the answer is LF, and with a CR LF at the first CR it is
    // CR LF: the first CR is looked for eight units at a time.
    const std::size_t at = text::SkipToAny<u'\r'>(text.data(), 0, text.size());
    if (at == text.size()) return u"\n";
    if (at + 1 < text.size() && text[at + 1] == u'\n') return u"\r\n";
    // A lone CR: one pass, any CR LF makes it CR LF, else the more frequent
    // of CR and LF.
    std::size_t lf = 0, cr = 0;
    for (std::size_t i = 0, n = text.size(); i < n; ++i) {
        if (text[i] == u'\n') {
            ++lf;
        } else if (text[i] == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') return u"\r\n";
            ++cr;
        }
    }
    return cr > lf ? u"\r" : u"\n";
}

std::u16string SqlFormatter::MatchTrailingNewLine(std::u16string output, std::u16string_view input,
                                                  std::u16string_view newLine) {
    bool inputEnds = EndsWithLineBreak(input), outputEnds = EndsWithLineBreak(output);
    if (inputEnds == outputEnds) return output;
    if (inputEnds) {
        output.append(newLine);
        return output;
    }
    while (EndsWithLineBreak(output)) output.pop_back();
    return output;
}

namespace {

// The outcomes a parse decides before any printing, in their order: parse
// errors (then each batch is tried on its own), no tree, a control
// character between tokens (not looked for again when `tokensChecked`: the
// streamed job looked before it printed the first batch).  None needs the
// tree.
std::optional<FormatResult> ParseOutcome(std::u16string_view sql, const FormatOptions& options,
                                         std::optional<tsql::TSqlParseResult>& parsed, bool tokensChecked = false) {
    // A limit, not a syntax error: no batch is tried on its own (the one too
    // deep would refuse the script all the same).
    if (parsed->NestedTooDeeply()) return OutputProof::NestedTooDeeply(sql);
    if (parsed->HasErrors()) {
        std::vector<std::u16string> diagnostics;
        for (const tsql::ParseError& e : parsed->Errors()) {
            diagnostics.push_back(Number(e.Line) + u":" + Number(e.Column) + u": " + e.Message + u" (error " +
                                  Number(e.Number) + u")");
        }
        parsed.reset();
        if (std::optional<FormatResult> batches = BatchFormatter::TryFormat(sql, options)) return std::move(*batches);
        return FormatResult::Unchanged(sql, FormatStatus::ParseFailed, std::move(diagnostics));
    }
    if (parsed->Root() == nullptr)
        return FormatResult::Unchanged(sql, FormatStatus::Refused, {u"the parser returned no syntax tree; the input was left unchanged."});
    std::optional<char16_t> control;
    if (!tokensChecked) control = ControlCharacterBetweenTokens(parsed->Tokens());
    if (control) {
        return FormatResult::Unchanged(sql, FormatStatus::Refused,
                         {u"the script holds the control character " + CodePointName(*control) +
                          u" between tokens, which formatting would drop; the input was left unchanged."});
    }
    return std::nullopt;
}

FormatResult UnplacedComments(std::u16string_view sql, const CommentMap& comments) {
    return FormatResult::Unchanged(sql, FormatStatus::Refused,
                     {Number(static_cast<std::int64_t>(comments.Unplaced().size())) +
                      u" comment(s) could not be placed; refusing to format rather than lose them."});
}

// The layout's options for the script.
PrintOptions LayoutFor(std::u16string_view sql, const FormatOptions& options) {
    PrintOptions layout = options.Print.WithNewLine(SqlFormatter::DetectNewLine(sql));
    // A trailing comment held for the end of its line must not pass a
    // word, or the next run would attach it to that word's node.
    layout.BreakSuffixBeforeWords = true;
    return layout;
}

// The output tends to run longer than the input (its indentation); room it
// does not fill is never touched.
std::size_t ExpectedOutput(std::u16string_view sql) { return sql.size() + sql.size() / 2; }

// What the proof needs of the input (its tokens and comments) and of the
// printer, once the tree is gone.
struct Printed {
    std::u16string Text;
    KeywordPositionSet KeywordPositions;
    ProofTokens Expected;
};

// Format over the whole tree of a parse that holds it (ParseOutcome found nothing).
FormatResult FormatWholeTree(std::u16string_view sql, const FormatOptions& options,
                             std::optional<tsql::TSqlParseResult>& parsed) {
    const tsql::TSqlFragment* tree = parsed->Root();
    try {
        Printed out;
        {
            DocArena docs;
            // The list's script text outlives the documents (it goes with
            // `parsed`, after the layout): token texts need no copies.
            docs.BorrowTextsFrom(parsed->Tokens().SourceText());
            const PrintOptions layout = LayoutFor(sql, options);
            {
                CommentMap comments = CommentAttacher::Attach(tree);
                if (!comments.Unplaced().empty()) return UnplacedComments(sql, comments);
                {
                    // One batch at a time: each part of the script's document
                    // is laid out as soon as it is built and its nodes go
                    // before the next part is built, so that the document of
                    // one batch at most is alive beside the tree and tokens.
                    DocPrinter::Stream stream(layout, ExpectedOutput(sql));
                    const DocArena::Mark empty = docs.CurrentMark();
                    SqlPrinter printer(tree, &comments, options, docs);
                    printer.PrintInParts(tree, [&](std::span<const Doc* const> part) {
                        stream.Add(part);
                        docs.Rewind(empty);
                    });
                    out.KeywordPositions = printer.KeywordPositions();
                    out.Text = SqlFormatter::MatchTrailingNewLine(stream.Finish(), sql, layout.NewLine);
                }
                // The output holds its own texts, and the comments view token
                // texts: the tree goes now, the tokens once the proof's record
                // of them is made.
                tree = nullptr;
                parsed->ReleaseTree();
                out.Expected = OutputProof::RecordReleasing(parsed->MutableTokens(), sql, comments);
            }
            parsed->MutableTokens().ReleaseTokens();
        }
        // The proof reads only the record: what is left of the input's parse
        // goes before the output is parsed.  (The output's unfilled room is
        // never touched, so it costs no memory; trimming it would copy the
        // whole text into fresh pages.)
        parsed.reset();
        return OutputProof::VerifyOrRefuse(sql, std::move(out.Text), out.Expected, options, out.KeywordPositions);
    } catch (const tsql::TreeTooDeepError&) {
        return OutputProof::NestedTooDeeply(sql);
    }
}

// Formatting while the script is parsed: the parser hands over each batch
// as soon as it is parsed and checked (ParseStreaming::BatchParsed); the
// comments before and inside it are attached then, and the batch before it
// is printed and laid out and its nodes forgotten, so that they may go when
// the parse moves on.  The last batch and what follows it are printed once
// the parse is done.  Whatever could make this differ from the whole tree's
// result stops it (Take answers false from then on); the caller then formats
// the whole tree instead.
class StreamedFormat {
public:
    // `lexedAsParsed`: the parse lexes the script as it reads it, and the
    // script holds no control character.
    StreamedFormat(std::u16string_view sql, const FormatOptions& options, bool lexedAsParsed)
        : sql_(sql), options_(options), layout_(LayoutFor(sql, options)), lexedAsParsed_(lexedAsParsed) {}

    bool Failed() const { return failed_; }
    bool Started() const { return writer_ != nullptr; }

    // The parser's hook, for each batch in turn.
    bool Take(tsql::TSqlScript& script, tsql::TSqlBatch* batch) {
        if (failed_) return false;
        if (streamed_ != nullptr) {
            // The batch given a statement at a time, now whole (no batch
            // follows it): its last statement is printed once the comments
            // after it are attached.
            if (batch != streamed_ || ended_ || batch->Statements().Count() != 0) return Fail();
            attacher_->EndBatch(batch);
            ended_ = true;
            return attacher_->Holds() || Fail();
        }
        if (taken_++ == SqlFormatter::StreamGivesUpAtBatch) return Fail();
        try {
            if (!Started() && !Start(script)) return Fail();
            // Every batch must have a range: the attachment's neighbour of
            // the comments after a batch is the last batch with one, which
            // must still be alive when they are attached.
            if (batch->FirstTokenIndex() < 0 || batch->LastTokenIndex() < batch->FirstTokenIndex()) return Fail();
            // A batch whose nodes do not nest inside its range: the whole
            // tree's attachment is not the batches' one.
            attacher_->Add(batch);
            if (!attacher_->Holds()) return Fail();
            if (pending_ != nullptr) {
                writer_->Batch(pending_, batch);
                Forget(pending_);
                RecordBefore(pending_->FirstTokenIndex());
            }
            pending_ = batch;
            return true;
        } catch (...) {
            // Inside the grammar the stack is deeper than after the parse, so
            // a depth guard may fire here where it would not there; any other
            // failure is met again by the whole tree's run.
            return Fail();
        }
    }

    // The parser's hook for each statement of the batch it hands over a
    // statement at a time: its comments and those before it are attached,
    // and the statement before it is printed and laid out and forgotten
    // (the first one's: the batch before, whose GO may take the comments
    // that lead the statement).
    bool TakeStatement(tsql::TSqlScript& script, tsql::TSqlBatch& batch, tsql::TSqlStatement* statement) {
        if (failed_) return false;
        try {
            if (streamed_ == nullptr) {
                if (taken_++ == SqlFormatter::StreamGivesUpAtBatch) return Fail();
                if (!Started() && !Start(script)) return Fail();
                attacher_->BeginBatch(&batch);
                attacher_->AddStatement(statement);
                if (!attacher_->Holds()) return Fail();
                if (pending_ != nullptr) {
                    writer_->Batch(pending_, &batch, statement);
                    Forget(pending_);
                    RecordBefore(pending_->FirstTokenIndex());
                    pending_ = nullptr;
                }
                if (!writer_->BeginStatements(&batch, statement)) return Fail();
                streamed_ = &batch;
            } else {
                if (&batch != streamed_ || ended_) return Fail();
                attacher_->AddStatement(statement);
                if (!attacher_->Holds()) return Fail();
                writer_->Statement(held_, statement);
                attacher_->Forget(held_);
                RecordBefore(held_->FirstTokenIndex());
            }
            held_ = statement;
            return true;
        } catch (...) {
            return Fail();
        }
    }

    // After a parse without errors whose every batch was taken: the last
    // batch, the rest of the script and the proof.  Null: the whole tree's
    // run must decide.
    std::optional<FormatResult> Finish(std::optional<tsql::TSqlParseResult>& parsed) {
        if (taken_ == SqlFormatter::StreamGivesUpAtBatch) return std::nullopt;
        // A batch given a statement at a time that was never handed over whole.
        if (streamed_ != nullptr && !ended_) return std::nullopt;
        Printed out;
        try {
            attacher_->Finish();
            // (Of a list lexed as parsed, the script's range is checked only now.)
            if (!attacher_->Holds()) return std::nullopt;
            // The script holds no control character, and every token's text
            // is a slice of it: none stands between tokens.
            if (lexedAsParsed_ && !tokens_->TextsAllInSource()) return std::nullopt;
            const CommentMap& comments = attacher_->Map();
            // The whole tree's printer writes the script as one document
            // when the script node has comments of its own (the parts do not
            // place them): known only now that every comment is attached.
            const tsql::TSqlFragment* root = parsed->Root();
            if (!comments.Leading(root).empty() || !comments.Trailing(root).empty()) return std::nullopt;
            // Decided before printing over the whole tree (and none of the
            // printing done since failed, or the run would have stopped).
            if (!comments.Unplaced().empty()) return UnplacedComments(sql_, comments);
            if (streamed_ != nullptr) {
                writer_->Statement(held_, nullptr);
                writer_->EndStatements(streamed_, held_);
            } else {
                writer_->Batch(pending_, nullptr);
            }
            std::vector<const Doc*> rest = writer_->Finish();
            writer_.reset();
            take_(rest);
            out.KeywordPositions = printer_->KeywordPositions();
            out.Text = SqlFormatter::MatchTrailingNewLine(stream_->Finish(), sql_, layout_.NewLine);
        } catch (...) {
            return std::nullopt;
        }
        pending_ = nullptr;
        streamed_ = nullptr;
        held_ = nullptr;
        printer_.reset();
        stream_.reset();
        docs_.reset();
        parsed->ReleaseTree();
        OutputProof::FinishRecordReleasing(*record_, parsed->MutableTokens(), recorded_, attacher_->Map());
        out.Expected = std::move(*record_);
        attacher_.reset();
        parsed.reset();
        return OutputProof::VerifyOrRefuse(sql_, std::move(out.Text), out.Expected, options_, out.KeywordPositions);
    }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }

    // The proof's record is made of the tokens before `index` (those of
    // whole blocks), and those blocks are given back.  Called once what was
    // printed last starts at `index`: the printer, the comments' attachment
    // and the parser read nothing before it again (the printer looks back
    // to the start of the statement or batch before the one it prints, the
    // attachment and the parser over the trivia before a token), and a run
    // that gives up parses the script again.
    void RecordBefore(std::int32_t index) {
        constexpr std::size_t kBlock = tsql::TSqlTokenArena::kBlockTokens;
        if (index <= 0) return;
        const std::size_t to = static_cast<std::size_t>(index) / kBlock * kBlock;
        if (to <= recorded_) return;
        record_->AddTokens(*tokens_, recorded_, to);
        tokens_->ReleaseBefore(to);
        recorded_ = to;
    }

    bool Start(tsql::TSqlScript& script) {
        const tsql::TSqlTokenList* tokens = script.ScriptTokenStream();
        if (tokens == nullptr) return false;
        // The parse result's own list, which the parser reads as constant:
        // this job is what gives its front back (see RecordBefore).
        tokens_ = const_cast<tsql::TSqlTokenList*>(tokens);
        record_.emplace(*tokens, sql_, ProofTokens::InStretches{});
        // Refused after the parse, from the tokens alone (of a list lexed
        // as parsed: see Finish).
        if (!lexedAsParsed_ && ControlCharacterBetweenTokens(*tokens)) return false;
        attacher_ = std::make_unique<BatchCommentAttacher>(&script, *tokens);
        if (!attacher_->Holds()) return false;
        docs_ = std::make_unique<DocArena>();
        docs_->BorrowTextsFrom(tokens->SourceText());
        stream_ = std::make_unique<DocPrinter::Stream>(layout_, ExpectedOutput(sql_));
        empty_ = docs_->CurrentMark();
        take_ = [this](std::span<const Doc* const> part) {
            stream_->Add(part);
            docs_->Rewind(empty_);
        };
        printer_ = std::make_unique<SqlPrinter>(&script, &attacher_->Map(), options_, *docs_);
        // The script node has no comment yet (see Finish), and a new printer
        // is at depth 0: PrintInParts would print this script in parts.
        writer_ = std::make_unique<SqlPrinter::ScriptWriter>(*printer_, &script, &take_, true);
        return true;
    }

    // The batch is printed: what knows its nodes forgets them before the
    // parse lets a later batch take their memory.
    void Forget(const tsql::TSqlBatch* batch) {
        attacher_->Forget(batch);
        printer_->ForgetPrintedNodes();
    }

    std::u16string_view sql_;
    const FormatOptions& options_;
    const PrintOptions layout_;
    const bool lexedAsParsed_;
    bool failed_ = false;
    std::int32_t taken_ = 0;
    std::unique_ptr<BatchCommentAttacher> attacher_;
    // The input's tokens, and the proof's record of those before
    // `recorded_` (whose blocks are given back).
    tsql::TSqlTokenList* tokens_ = nullptr;
    std::optional<ProofTokens> record_;
    std::size_t recorded_ = 0;
    std::unique_ptr<DocArena> docs_;
    std::unique_ptr<DocPrinter::Stream> stream_;
    DocArena::Mark empty_{};
    SqlPrinter::PartSink take_;
    std::unique_ptr<SqlPrinter> printer_;
    std::unique_ptr<SqlPrinter::ScriptWriter> writer_;
    const tsql::TSqlBatch* pending_ = nullptr;  // taken, not printed yet
    // The batch given a statement at a time, whether it was handed over
    // whole since, and its statement taken last (not printed yet).
    const tsql::TSqlBatch* streamed_ = nullptr;
    bool ended_ = false;
    const tsql::TSqlStatement* held_ = nullptr;
};

}  // namespace

FormatResult SqlFormatter::Format(std::u16string_view sql, const FormatOptions& options) {
    return Format(sql, options, Path::Streamed);
}

FormatResult SqlFormatter::Format(std::u16string_view sql, const FormatOptions& options, Path path, bool* fellBack) {
    if (fellBack != nullptr) *fellBack = false;
    // How deep a script may nest is measured from here (not from the thread's
    // start), so that it is the same wherever the script is formatted from.
    tsql::stack_guard::Budget budget(StackBudget);
    if (sql.empty()) return FormatResult::Unchanged(sql, FormatStatus::Formatted, {});
    // The input's tokens view `sql` itself: every list made from it here
    // dies before this call returns.
    tsql::TSqlTokenList::SourceLoan loan(sql);
    if (path == Path::Streamed) {
        std::optional<FormatResult> result;
        {
            std::unique_ptr<tsql::TSqlParser> parser = NewParser(options);
            // A long script is lexed as it is parsed: its tokens in flight
            // are then those of a batch or two.  A control character
            // anywhere leaves it to the tokens lexed whole to tell where.
            parser->Streaming.LexAsParsed = sql.size() >= LexAsParsedFromUnits && !HoldsControlCharacter(sql);
            StreamedFormat job(sql, options, parser->Streaming.LexAsParsed);
            parser->Streaming.BatchParsed = [&job](tsql::TSqlScript& script, tsql::TSqlBatch* batch) {
                return job.Take(script, batch);
            };
            // A large batch that no GO follows is printed a statement at a
            // time, as the printer hands it over.
            parser->Streaming.StatementParsed = [&job](tsql::TSqlScript& script, tsql::TSqlBatch& batch,
                                             tsql::TSqlStatement* statement) {
                return job.TakeStatement(script, batch, statement);
            };
            parser->Streaming.StatementsFromTokens = SqlPrinter::StatementPartsFromTokens;
            // Held so that it can go as soon as it is no longer needed.
            std::optional<tsql::TSqlParseResult> parsed(parser->Parse(sql, 0, 1, 1));
            if (std::optional<FormatResult> early = ParseOutcome(sql, options, parsed, job.Started()))
                return std::move(*early);
            // No batch was taken, so none was dropped: the tree is whole.
            if (!job.Started() && !job.Failed()) return FormatWholeTree(sql, options, parsed);
            // Batches left in the script: one could not be checked inside
            // the grammar, and from it on none was taken.
            if (!job.Failed() && parsed->Script() != nullptr && parsed->Script()->Batches().Count() == 0)
                result = job.Finish(parsed);
        }
        if (result) return std::move(*result);
        if (fellBack != nullptr) *fellBack = true;
    }
    std::optional<tsql::TSqlParseResult> parsed(Parse(sql, options));
    if (std::optional<FormatResult> early = ParseOutcome(sql, options, parsed)) return std::move(*early);
    return FormatWholeTree(sql, options, parsed);
}

}  // namespace kelvra::formatter
