// Token-level printing, comment and terminator look-ups, comment claiming and
// lists.
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "formatter/comments/LineBreaks.h"
#include "formatter/printer/SqlPrinter.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

bool IsTrivia(const tsql::TSqlParserToken* t) { return tsql::IsWhiteSpaceOrComment(t->TokenType); }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }

std::u16string_view TrimStart(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::u16string_view TrimEnd(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::u16string_view Trim(std::u16string_view s) { return TrimEnd(TrimStart(s)); }

}  // namespace

template <class Take>
void SqlPrinter::ForEachTrailingSemicolon(const Fragment* node, Take take) const {
    for (std::int32_t i = std::min(node->LastTokenIndex(), Count() - 1); i >= 0; --i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (IsTrivia(t)) continue;
        if (t->TokenType != TSqlTokenType::Semicolon) break;
        take(i);
    }
}

std::u16string SqlPrinter::Recase(std::u16string_view word) const {
    std::u16string out;
    std::u16string_view cased = RecaseInto(word, out);
    return cased.data() == out.data() ? std::move(out) : std::u16string(cased);
}

std::u16string_view SqlPrinter::RecaseInto(std::u16string_view word, std::u16string& out) const {
    const bool lower = options_.KeywordCase == KeywordCase::Lower;
    const char16_t from = lower ? u'A' : u'a';
    // Most words are ASCII and most keywords are written in the case asked
    // for already: such a word is its own answer, without a copy.
    std::size_t i = 0;
    while (i < word.size() && word[i] < 0x80 && !(word[i] >= from && word[i] <= from + 25)) ++i;
    if (i == word.size()) return word;
    bool ascii = true;
    for (std::size_t k = i; k < word.size() && ascii; ++k) ascii = word[k] < 0x80;
    if (!ascii) {
        out = lower ? text::ToLowerInvariant(word) : text::ToUpperInvariant(word);
        return out;
    }
    // ASCII cases the same way invariantly: only the 26 letters change.
    out.assign(word);
    for (std::size_t k = i; k < out.size(); ++k) {
        if (out[k] >= from && out[k] <= from + 25) out[k] = static_cast<char16_t>(out[k] ^ 0x20);
    }
    return out;
}

const Doc* SqlPrinter::Keyword(std::u16string_view word) {
    std::u16string out;
    return docs_.Text(RecaseInto(word, out));
}

const Doc* SqlPrinter::KeywordLiteral(std::u16string_view word) {
    std::u16string out;
    std::u16string_view cased = RecaseInto(word, out);
    return cased.data() == word.data() ? docs_.TextRef(cased) : docs_.Text(cased);
}

std::u16string SqlPrinter::SignificantTextBetween(std::int32_t first, std::int32_t last) const {
    std::u16string buffer;
    std::u16string_view text = SignificantText(first, last, buffer);
    if (text.data() == buffer.data() && text.size() == buffer.size()) return buffer;
    return std::u16string(text);
}

std::u16string_view SqlPrinter::SignificantText(std::int32_t first, std::int32_t last, std::u16string& buffer) const {
    if (last < first || first < 0 || tokens_->empty()) return {};
    last = std::min(last, Count() - 1);
    // Most ranges hold no code token or one (a parenthesis, a comma, a
    // keyword): its trimmed text is the answer.
    const tsql::TSqlParserToken* only = nullptr;
    std::int32_t onlyAt = -1;
    bool more = false;
    SqlTokens::ForEachIn(*tokens_, first, last, [&](std::int32_t i, const tsql::TSqlParserToken* t) {
        if (IsTrivia(t)) return true;
        if (only != nullptr) {
            more = true;
            return false;
        }
        only = t;
        onlyAt = i;
        return true;
    });
    if (only == nullptr) return {};
    if (!more) return Trim(only->Text());
    // What stands before the first code token adds nothing (the text starts
    // trimmed), so the text is read from it.
    buffer.clear();
    SqlTokens::ForEachIn(*tokens_, onlyAt, last, [&](std::int32_t, const tsql::TSqlParserToken* t) {
        if (SqlTokens::IsComment(t)) return true;
        if (t->TokenType == TSqlTokenType::WhiteSpace) {
            if (!buffer.empty() && buffer.back() != u' ') buffer += u' ';
        } else {
            buffer.append(t->Text());
        }
        return true;
    });
    return Trim(buffer);
}

bool SqlPrinter::HasSignificantText(std::int32_t first, std::int32_t last) const {
    if (last < first || first < 0 || tokens_->empty()) return false;
    last = std::min(last, Count() - 1);
    // The text is empty exactly when every code token in the range is blank.
    for (std::int32_t i = first; i <= last; ++i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (!IsTrivia(t) && !TrimStart(t->Text()).empty()) return true;
    }
    return false;
}

bool SqlPrinter::SignificantTextIs(std::int32_t first, std::int32_t last, std::u16string_view text) const {
    return SignificantText(first, last, compareText_) == text;
}

const Doc* SqlPrinter::Slice(std::int32_t first, std::int32_t last, bool recaseIdentifiers,
                             const std::unordered_set<std::int32_t>* keywordTokens, bool verbatim) {
    if (last < first || first < 0 || tokens_->empty()) return Doc::Empty;
    last = std::min(last, Count() - 1);
    // Slice calls no printing method, so one set of buffers serves every
    // call, and a call takes no memory of its own once they have grown.
    std::u16string& recased = sliceRecased_;
    if (first == last) {
        // One token: its text as it is (a view, not a copy), or re-cased.
        const tsql::TSqlParserToken* t = Token(first);
        if (t->TokenType == TSqlTokenType::WhiteSpace || IsClaimedWord(first)) return Doc::Empty;
        if (!SqlTokens::IsComment(t)) {
            const Doc* doc = docs_.Text(Trim(CodeTokenText(first, t, recaseIdentifiers, keywordTokens, verbatim, recased)));
            return IsNameGo(first) ? docs_.KeepOffLineStart(doc) : doc;
        }
    }
    std::u16string& buffer = sliceText_;
    std::vector<const Doc*>& parts = sliceParts_;
    buffer.clear();
    parts.clear();
    // Whether the buffer's first code token is a name GO (see Passthrough).
    bool go = false, code = false;
    auto flush = [&](bool trimEnd) {
        std::u16string_view t = buffer;
        if (parts.empty()) t = TrimStart(t);
        if (trimEnd) t = TrimEnd(t);
        if (!t.empty()) parts.push_back(go ? docs_.KeepOffLineStart(docs_.Text(t)) : docs_.Text(t));
        buffer.clear();
        go = code = false;
    };
    SqlTokens::ForEachIn(*tokens_, first, last, [&](std::int32_t i, const tsql::TSqlParserToken* t) {
        if (t->TokenType == TSqlTokenType::WhiteSpace) {
            if (!buffer.empty() && buffer.back() != u' ') buffer += u' ';
            return true;
        }
        if (SqlTokens::IsComment(t)) {
            const Comment* c = nullptr;
            if (OwnedByThisSlice(i, first, last, c)) {
                printedComments_.insert(c);
                bool ownLine = c->Placement == CommentPlacement::OwnLine && c->FollowedByNewline;
                flush(ownLine);
                if (ownLine && !parts.empty()) parts.push_back(Doc::HardLine);
                // Inside a line and last in the slice, the comment takes no
                // blank after it: what the caller writes next brings its own.
                const bool lastInSlice = LastCodeToken(i + 1, last) < 0;
                const bool endsSlice = !c->FollowedByNewline && lastInSlice;
                // A line comment after code, last in the slice, ends the
                // output line as a trailing one does: a line break written
                // here would leave the caller's blank at the next line's start.
                if (lastInSlice && CommentDocs::IsDeferred(*c))
                    parts.push_back(CommentDocs::Trailing(docs_, *c));
                else
                    parts.push_back(endsSlice ? CommentDocs::Body(docs_, *c) : CommentDocs::Leading(docs_, *c));
            }
            return true;
        }
        if (!IsClaimedWord(i)) {
            if (!code) go = IsNameGo(i);
            code = true;
            buffer.append(CodeTokenText(i, t, recaseIdentifiers, keywordTokens, verbatim, recased));
        }
        return true;
    });
    flush(true);
    return docs_.Concat(parts);
}

bool SqlPrinter::GoLineGoesOn(std::int32_t index) const {
    for (std::int32_t i = index + 1; i < Count(); ++i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (t->TokenType == TSqlTokenType::EndOfFile || HasLineBreak(t->Text())) return false;
        if (t->TokenType == TSqlTokenType::WhiteSpace || SqlTokens::IsComment(t)) continue;
        return true;
    }
    return false;
}

bool SqlPrinter::IsNameGo(std::int32_t index) const {
    const tsql::TSqlParserToken* t = index < 0 ? nullptr : Token(index);
    return t != nullptr && t->TokenType == TSqlTokenType::Identifier && text::EqualsIgnoreCaseAscii(t->Text(), "go");
}

std::u16string_view SqlPrinter::CodeTokenText(std::int32_t i, const tsql::TSqlParserToken* t, bool recaseIdentifiers,
                                              const std::unordered_set<std::int32_t>* keywordTokens, bool verbatim,
                                              std::u16string& recased) {
    std::u16string_view text = t->Text();
    bool flagged = recaseIdentifiers || (keywordTokens != nullptr && keywordTokens->count(i) != 0);
    bool identifierLike = t->TokenType == TSqlTokenType::Identifier || SqlTokens::IsGlobalVariable(t);
    if (passthroughSink_ != nullptr && t->TokenType == TSqlTokenType::Identifier && !flagged)
        ++verbatimIdentifiers_[std::u16string(text)];
    bool recase = !verbatim && (!SqlTokens::CarriesValue(t->TokenType) || (flagged && identifierLike));
    if (!recase) return text;
    if (identifierLike) keywordPositions_.insert(i);
    return RecaseInto(text, recased);
}

const Doc* SqlPrinter::PrintParts(const Fragment* node, bool recaseIdentifiers, const FragmentList& children,
                                  const std::unordered_set<std::int32_t>* keywordTokens, bool verbatim) {
    // PrintParts recurses through Print, so its working vectors come from a
    // stack of leased ones rather than the heap.
    ScratchStack<const Fragment*>::Lease kidsLease(fragmentScratch_);
    FragmentList& kids = *kidsLease;
    for (const Fragment* c : children) {
        if (c != nullptr && c->FirstTokenIndex() >= 0) kids.push_back(c);
    }
    auto byStart = [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); };
    if (!std::is_sorted(kids.begin(), kids.end(), byStart)) std::stable_sort(kids.begin(), kids.end(), byStart);
    KeepOutermost(kids);
    std::int32_t end = tsql::IsA<tsql::TSqlStatement>(node) ? RangeEndBeforeTerminators(node) : node->LastTokenIndex();
    std::int32_t start = EffectiveFirstToken(node);
    auto slice = [&](std::int32_t a, std::int32_t b) { return Slice(a, b, recaseIdentifiers, keywordTokens, verbatim); };
    if (kids.empty()) {
        return NoCommentsIn(start, end) ? slice(start, end) : Passthrough(node, "PrintParts", 1);
    }
    ScratchStack<const Doc*>::Lease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    std::int32_t firstKid = EffectiveFirstToken(kids.front());
    // Each text read into the buffer is used before the next Print call, so
    // one buffer serves every level of the recursion.
    std::u16string& buffer = partsText_;
    // A kid whose range starts at a closing parenthesis (an endpoint's
    // AUTHENTICATION = (NTLM, KERBEROS) has its range there) takes no blank.
    auto separator = [&](const Fragment* k) {
        const Doc* d = SeparatorBefore(k);
        const tsql::TSqlParserToken* t = Token(EffectiveFirstToken(k));
        return t != nullptr && t->TokenType == TSqlTokenType::RightParenthesis && Remaining(comments_->Leading(k)).empty()
                   ? Doc::Empty
                   : d;
    };
    std::u16string_view head = SignificantText(start, firstKid - 1, buffer);
    if (!head.empty()) {
        parts.push_back(slice(start, firstKid - 1));
        if (!NoSpaceAfter(head)) parts.push_back(separator(kids.front()));
    }
    parts.push_back(Print(kids.front()));
    for (std::size_t i = 1; i < kids.size(); ++i) {
        const Fragment* p = kids[i - 1];
        const Fragment* k = kids[i];
        parts.push_back(Doc::LineSuffixBoundary);
        std::int32_t a = p->LastTokenIndex() + 1, b = EffectiveFirstToken(k) - 1;
        const bool broken = EndsWithOwnLineComment(p) || SliceStartsWithOwnLineComment(a, b);
        // After a comment held to the end of the line the boundary breaks
        // the line: a blank would begin the next one.
        const bool held = !broken && EndsWithHeldComment(p);
        std::u16string_view between = SignificantText(a, b, buffer);
        if (!between.empty()) {
            if (broken)
                parts.push_back(Doc::HardLine);
            else if (!NoSpaceBefore(between) && !held)
                parts.push_back(docs_.TextRef(u" "));
            parts.push_back(slice(a, b));
            if (!NoSpaceAfter(between)) parts.push_back(separator(k));
        } else {
            const Doc* sep = separator(k);
            parts.push_back(broken ? Doc::HardLine : held && sep != Doc::HardLine ? Doc::Empty : sep);
        }
        parts.push_back(Print(k));
    }
    std::int32_t a = kids.back()->LastTokenIndex() + 1;
    std::u16string_view tail = SignificantText(a, end, buffer);
    if (!tail.empty()) {
        const bool broken = EndsWithOwnLineComment(kids.back()) || SliceStartsWithOwnLineComment(a, end);
        // After a comment held at the start of its line the tail's words
        // start the next line (a blank before them would begin it); that
        // line break writes the comment.
        const bool held = !broken && !NoSpaceBefore(tail) && EndsWithHeldCommentOfItsOwnLine(kids.back());
        if (!held) parts.push_back(Doc::LineSuffixBoundary);
        if (broken || held)
            parts.push_back(Doc::HardLine);
        else if (!NoSpaceBefore(tail) && !EndsWithHeldComment(kids.back()))
            parts.push_back(docs_.TextRef(u" "));
        parts.push_back(slice(a, end));
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::Passthrough(const Fragment* node, std::string_view reason, std::int32_t place) {
    ++passthroughCount_;
    passedThrough_.insert(node);
    if (node == printing_) printingPassedThrough_ = true;
    if (passthroughSink_ != nullptr) {
        passthroughSink_->push_back(node);
        passthroughReasons_[node] = std::string(reason) + ":" + std::to_string(place);
    }
    ForEachTrailingSemicolon(node, [&](std::int32_t s) { claimedSemicolons_.insert(s); });
    std::int32_t first = EffectiveFirstToken(node), last = node->LastTokenIndex();
    if (last < first || first < 0) return Doc::Empty;
    // The comments among the words before the range (END /*c*/ CONVERSATION)
    // are in the text, whoever owns them: the batch that owns them does not
    // write them again.
    if (first < node->FirstTokenIndex()) {
        for (const Comment* c : CommentsIn(first, node->FirstTokenIndex() - 1)) printedComments_.insert(c);
    }
    // A name GO is kept off a line start, where it would read as a batch separator.
    const bool go = IsNameGo(FirstCodeToken(first, last));
    auto done = [&](const Doc* doc) { return go ? docs_.KeepOffLineStart(doc) : doc; };
    if (first == last && first < Count()) {
        // One token (most nodes passed through are names and literals): its
        // text as it is, when it holds no line break.
        std::u16string_view text = Token(first)->Text();
        if (!HasLineBreak(text)) return done(docs_.TextRef(text));
    }
    std::u16string copy;
    std::u16string_view text = SourceText(first, last, copy);
    // A view of the token texts lives as long as the tokens, which outlive
    // the document; a copy does not.
    bool borrowed = text.data() != copy.data();
    // A view is the tokens' texts side by side: without a line break in it
    // (most passed-through nodes), no token needs a look of its own.
    if (borrowed && first <= Count() - 1 && !HasLineBreak(text)) return done(docs_.TextRef(text));
    // CanReindent and the line break test of the text in one pass.
    bool lineBreak = false;
    if (!SqlTokens::ForEachIn(*tokens_, first, last, [&](std::int32_t, const tsql::TSqlParserToken* t) {
            if (!HasLineBreak(t->Text())) return true;
            if (t->TokenType != TSqlTokenType::WhiteSpace) return false;
            lineBreak = true;
            return true;
        }))
        return done(docs_.Verbatim(text));
    // (When the range starts past the last token the text is that token's,
    // which the pass did not read.)
    if (!lineBreak && first <= Count() - 1) return done(borrowed ? docs_.TextRef(text) : docs_.Text(text));
    return done(ReindentedText(text, borrowed));
}

std::u16string_view SqlPrinter::SourceText(std::int32_t first, std::int32_t last, std::u16string& copy) const {
    if (last < first || first < 0 || tokens_->empty()) return {};
    last = std::min(last, Count() - 1);
    first = std::min(first, last);
    // Lexed tokens view one copy of the script, side by side.
    std::u16string_view head = Token(first)->Text();
    const char16_t* end = head.data() + head.size();
    const bool adjacent = head.data() != nullptr &&
                          SqlTokens::ForEachIn(*tokens_, first + 1, last, [&](std::int32_t, const tsql::TSqlParserToken* t) {
                              const std::u16string_view text = t->Text();
                              if (text.data() != end) return false;
                              end += text.size();
                              return true;
                          });
    if (adjacent) return {head.data(), static_cast<std::size_t>(end - head.data())};
    copy = SqlText::Slice(*tokens_, first, last);
    return copy;
}

bool SqlPrinter::CanReindent(std::int32_t first, std::int32_t last) const {
    // A token other than white space that spans lines (a string, a quoted
    // name, a block comment) must be written byte for byte.  Line breaks are
    // counted as the lexer counts them, lone CR included.
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (t->TokenType != TSqlTokenType::WhiteSpace && HasLineBreak(t->Text())) return false;
    }
    return true;
}

const Doc* SqlPrinter::Reindented(std::u16string_view text) { return ReindentedText(text, false); }

const Doc* SqlPrinter::ReindentedText(std::u16string_view text, bool borrowed) {
    auto piece = [&](std::u16string_view t) { return borrowed ? docs_.TextRef(t) : docs_.Text(t); };
    if (!HasLineBreak(text)) return piece(text);
    std::vector<std::u16string_view> lines;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(from, i - from));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        from = i + 1;
    }
    lines.push_back(text.substr(from));
    if (lines.size() == 1) return piece(text);
    std::size_t indent = std::u16string_view::npos;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::u16string_view trimmed = TrimStart(lines[i]);
        if (trimmed.empty()) continue;
        indent = std::min(indent, lines[i].size() - trimmed.size());
    }
    if (indent == std::u16string_view::npos) indent = 0;
    std::vector<const Doc*> parts{piece(TrimEnd(lines[0]))};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::u16string_view line = lines[i];
        line = line.size() >= indent && TrimStart(line.substr(0, indent)).empty() ? line.substr(indent) : TrimStart(line);
        parts.push_back(Doc::HardLine);
        parts.push_back(piece(TrimEnd(line)));
    }
    return docs_.Concat(parts);
}

bool SqlPrinter::EndsWithOwnLineComment(const Fragment* node) const {
    if (!comments_->HasAny(node)) return false;
    CommentList trailing = Remaining(comments_->Trailing(node));
    if (trailing.empty() || !trailing.back()->FollowedByNewline) return false;
    // After a line comment on its own line every later comment starts a
    // line too (CommentDocs::AllTrailing): the last one then ends its line.
    return std::any_of(trailing.begin(), trailing.end(), [&](const Comment* c) {
        return c->Placement == CommentPlacement::OwnLine && (c == trailing.back() || !c->IsBlock);
    });
}

bool SqlPrinter::EndsWithHeldComment(const Fragment* node) const {
    if (!comments_->HasAny(node)) return false;
    CommentList trailing = Remaining(comments_->Trailing(node));
    return !trailing.empty() && CommentDocs::IsDeferred(*trailing.back());
}

bool SqlPrinter::EndsWithHeldCommentOfItsOwnLine(const Fragment* node) const {
    if (!comments_->HasAny(node)) return false;
    CommentList trailing = Remaining(comments_->Trailing(node));
    // After a held-back comment every later one is held at the start of the
    // next line (CommentDocs::AllTrailing).
    return trailing.size() > 1 && CommentDocs::IsDeferred(*trailing.front()) &&
           trailing.back()->Placement != CommentPlacement::OwnLine;
}

bool SqlPrinter::SliceStartsWithOwnLineComment(std::int32_t first, std::int32_t last) {
    const std::int32_t end = std::min(last, Count() - 1);
    for (std::int32_t i = std::max(first, 0); i <= end; ++i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (t->TokenType == TSqlTokenType::WhiteSpace) continue;
        const Comment* c = nullptr;
        if (!SqlTokens::IsComment(t)) return false;
        if (!OwnedByThisSlice(i, first, last, c)) continue;
        return c->Placement == CommentPlacement::OwnLine;
    }
    return false;
}

void SqlPrinter::ClaimWords(std::int32_t first, std::int32_t last) {
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        if (!tsql::IsWhiteSpaceOrComment(Token(i)->TokenType)) claimedWords_.insert(i);
    }
}

std::u16string SqlPrinter::UnclaimedTextBetween(std::int32_t first, std::int32_t last) const {
    if (claimedWords_.empty()) return SignificantTextBetween(first, last);
    std::u16string text;
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (SqlTokens::IsComment(t) || IsClaimedWord(i)) continue;
        if (t->TokenType == TSqlTokenType::WhiteSpace) {
            if (!text.empty() && text.back() != u' ') text += u' ';
            continue;
        }
        text += t->Text();
    }
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
}

const Doc* SqlPrinter::UnownedRegion(std::int32_t first, std::int32_t last, const Fragment* owner, bool verbatim) {
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    auto skippable = [&](std::int32_t i) {
        const tsql::TSqlParserToken* t = Token(i);
        return t->TokenType == TSqlTokenType::WhiteSpace || t->TokenType == TSqlTokenType::EndOfFile ||
               (owner == nullptr && SqlTokens::IsComment(t) && CommentPastGoAt(i) == nullptr) || IsClaimedWord(i);
    };
    while (first <= last && skippable(first)) ++first;
    while (last >= first && skippable(last)) --last;
    std::vector<const Doc*> parts;
    const Doc* pending = nullptr;
    bool previousWasGo = false, lastWasComment = false;
    const Doc* afterComment = Doc::HardLine;
    for (std::int32_t i = first; i <= last; ++i) {
        // (What follows a GO on its line stays there.)
        if (previousWasGo && GoLineGoesOn(i - 1)) previousWasGo = false;
        const tsql::TSqlParserToken* t = Token(i);
        if (t->TokenType == TSqlTokenType::WhiteSpace) {
            pending = HasLineBreak(t->Text()) ? Doc::HardLine : docs_.TextRef(u" ");
            continue;
        }
        if (IsClaimedWord(i)) continue;
        if (SqlTokens::IsComment(t)) {
            const Comment* c = CommentPastGoAt(i);
            if (c == nullptr) {
                if (owner == nullptr) continue;
                c = LeadingCommentAt(owner, i);
                if (c == nullptr || !printedComments_.insert(c).second) continue;
            }
            // A comment after code on its line stays there (GO -- c); what
            // follows a comment is written when it comes, so that the region
            // does not end with a line break of its own.
            if (!parts.empty())
                parts.push_back(lastWasComment                                  ? afterComment
                                : c->Placement == CommentPlacement::OwnLine ? Doc::HardLine
                                                                             : docs_.TextRef(u" "));
            parts.push_back(CommentDocs::Body(docs_, *c));
            const tsql::TSqlParserToken* next = Token(i + 1);
            afterComment = c->FollowedByNewline ? Doc::HardLine
                           : next != nullptr && next->TokenType == TSqlTokenType::WhiteSpace ? docs_.TextRef(u" ")
                                                                                              : Doc::Empty;
            pending = nullptr;
            previousWasGo = false;
            lastWasComment = true;
            continue;
        }
        bool isGo = t->TokenType == TSqlTokenType::Go;
        if (!parts.empty()) {
            parts.push_back(lastWasComment           ? afterComment
                            : previousWasGo || isGo ? Doc::HardLine
                            : pending != nullptr    ? pending
                                                    : Doc::Empty);
        }
        parts.push_back(Slice(i, i, false, nullptr, verbatim));
        pending = nullptr;
        lastWasComment = false;
        previousWasGo = isGo;
    }
    return docs_.Concat(parts);
}

std::u16string SqlPrinter::TextBetween(const Fragment* a, const Fragment* b) const {
    return SignificantTextBetween(a->LastTokenIndex() + 1, EffectiveFirstToken(b) - 1);
}

bool SqlPrinter::HasTextBetween(const Fragment* a, const Fragment* b) const {
    return HasSignificantText(a->LastTokenIndex() + 1, EffectiveFirstToken(b) - 1);
}

bool SqlPrinter::TextBetweenIs(const Fragment* a, const Fragment* b, std::u16string_view text) const {
    return SignificantTextIs(a->LastTokenIndex() + 1, EffectiveFirstToken(b) - 1, text);
}

const Doc* SqlPrinter::CasedTokensBetween(const Fragment* a, const Fragment* b) {
    return Slice(a->LastTokenIndex() + 1, EffectiveFirstToken(b) - 1, false);
}

bool SqlPrinter::NothingAfter(const Fragment* node, const Fragment* statement) const {
    return !HasSignificantText(node->LastTokenIndex() + 1, RangeEndBeforeTerminators(statement));
}

bool SqlPrinter::ClausesAbut(const FragmentList& clauses, bool pastClaimedWords) const {
    const Fragment* previous = nullptr;
    for (const Fragment* c : clauses) {
        if (c == nullptr) continue;
        if (previous != nullptr &&
            (pastClaimedWords ? !UnclaimedTextBetween(previous->LastTokenIndex() + 1, EffectiveFirstToken(c) - 1).empty()
                              : HasTextBetween(previous, c)))
            return false;
        previous = c;
    }
    return previous != nullptr;
}

const Fragment* SqlPrinter::LastOf(const FragmentList& clauses) const {
    const Fragment* best = nullptr;
    for (const Fragment* c : clauses) {
        if (c != nullptr && (best == nullptr || c->LastTokenIndex() > best->LastTokenIndex())) best = c;
    }
    if (best == nullptr) throw std::invalid_argument("clauses: no clause present");
    return best;
}

namespace {

// The node classes whose first token EffectiveFirstToken may move: every
// other node starts at its own first token.
const std::array<bool, tsql::kNodeKindCount>& MayStartElsewhere() {
    static const std::array<bool, tsql::kNodeKindCount> table = [] {
        using namespace tsql;
        std::array<bool, kNodeKindCount> t{};
        for (std::int32_t k = 0; k < kNodeKindCount; ++k) {
            auto kind = static_cast<NodeKind>(k);
            t[static_cast<std::size_t>(k)] =
                kind == NodeKind::BooleanBinaryExpression || kind == NodeKind::TableDefinition ||
                kind == NodeKind::ExistsPredicate || kind == NodeKind::SystemTimePeriodDefinition ||
                kind == NodeKind::EndConversationStatement || ForClause::IsKind(kind);
        }
        return t;
    }();
    return table;
}

}  // namespace

std::int32_t SqlPrinter::EffectiveFirstToken(const Fragment* node) const {
    using namespace tsql;
    auto kind = static_cast<std::int32_t>(node->FragmentKind());
    if (kind >= 0 && kind < kNodeKindCount && !MayStartElsewhere()[static_cast<std::size_t>(kind)])
        return node->FirstTokenIndex();
    for (;;) {
        if (auto* b = As<BooleanBinaryExpression>(node); b != nullptr && node->FragmentKind() == NodeKind::BooleanBinaryExpression &&
                                                           b->FirstExpression() != nullptr) {
            node = b->FirstExpression();
            continue;
        }
        if (auto* t = As<TableDefinition>(node); t != nullptr && node->FragmentKind() == NodeKind::TableDefinition &&
                                                   t->SystemTimePeriod() != nullptr &&
                                                   t->SystemTimePeriod()->FirstTokenIndex() == t->FirstTokenIndex()) {
            node = t->SystemTimePeriod();
            continue;
        }
        break;
    }
    switch (node->FragmentKind()) {
        case NodeKind::ExistsPredicate: return ClaimPrecedingKeyword(TSqlTokenType::Exists, node->FirstTokenIndex(), 1);
        case NodeKind::SystemTimePeriodDefinition:
            return ClaimPrecedingWords(node->FirstTokenIndex(), {"PERIOD", "FOR", "SYSTEM_TIME", "("});
        case NodeKind::EndConversationStatement:
            return ClaimPrecedingWords(node->FirstTokenIndex(), {"END", "CONVERSATION"});
        default: break;
    }
    if (IsA<ForClause>(node)) {
        // A clause whose range starts at its FOR has nothing to claim: the
        // FOR found further back belongs to what holds the query (a cursor's
        // FOR SELECT 1 FOR UPDATE).
        const tsql::TSqlParserToken* own = Token(node->FirstTokenIndex());
        if (own != nullptr && own->TokenType == TSqlTokenType::For) return node->FirstTokenIndex();
        return ClaimPrecedingKeyword(TSqlTokenType::For, node->FirstTokenIndex(), 3);
    }
    return node->FirstTokenIndex();
}

std::int32_t SqlPrinter::ClaimPrecedingKeyword(TSqlTokenType type, std::int32_t start, std::int32_t most) const {
    std::int32_t seen = 0;
    for (std::int32_t i = std::min(start, Count()) - 1; i >= 0 && seen < most; --i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (IsTrivia(t)) continue;
        if (t->TokenType == type) return i;
        ++seen;
    }
    return start;
}

std::int32_t SqlPrinter::ClaimPrecedingWords(std::int32_t start, std::initializer_list<std::string_view> words) const {
    std::int32_t i = std::min(start, Count()) - 1;
    std::int32_t matched = start;
    for (auto w = std::rbegin(words); w != std::rend(words); ++w) {
        while (i >= 0 && IsTrivia(Token(i))) --i;
        if (i < 0 || !text::EqualsIgnoreCaseAscii(Token(i)->Text(), *w)) return start;
        matched = i--;
    }
    return matched;
}

std::int32_t SqlPrinter::PreviousSignificantToken(std::int32_t index) const {
    for (std::int32_t i = std::min(index, Count() - 1); i >= 0; --i) {
        if (!IsTrivia(Token(i))) return i;
    }
    return -1;
}

bool SqlPrinter::NoSpaceBefore(std::u16string_view text) {
    return text.starts_with(u",") || text.starts_with(u".") || text.starts_with(u"(") || text.starts_with(u")") ||
           text.starts_with(u"::");
}

bool SqlPrinter::NoSpaceAfter(std::u16string_view text) {
    return text.ends_with(u"(") || text.ends_with(u".") || text.ends_with(u"::");
}

void SqlPrinter::KeepOutermost(FragmentList& sorted) {
    // In start order, one that starts earlier covers a node when it reaches
    // as far, and one that starts with it when it reaches further.
    std::size_t kept = 0;
    std::int32_t reachBefore = std::numeric_limits<std::int32_t>::min();
    for (std::size_t g = 0; g < sorted.size();) {
        const std::int32_t first = sorted[g]->FirstTokenIndex();
        std::size_t h = g;
        std::int32_t reachHere = std::numeric_limits<std::int32_t>::min();
        for (; h < sorted.size() && sorted[h]->FirstTokenIndex() == first; ++h)
            reachHere = std::max(reachHere, sorted[h]->LastTokenIndex());
        for (std::size_t k = g; k < h; ++k) {
            const std::int32_t last = sorted[k]->LastTokenIndex();
            if (reachBefore >= last || reachHere > last) continue;
            sorted[kept++] = sorted[k];
        }
        reachBefore = std::max(reachBefore, reachHere);
        g = h;
    }
    sorted.resize(kept);
}

bool SqlPrinter::Contains(const Fragment* outer, const Fragment* inner) {
    return inner->FirstTokenIndex() >= outer->FirstTokenIndex() && inner->LastTokenIndex() <= outer->LastTokenIndex() &&
           (inner->FirstTokenIndex() != outer->FirstTokenIndex() || inner->LastTokenIndex() != outer->LastTokenIndex());
}

// ---- look-ups --------------------------------------------------------------------

CommentList SqlPrinter::RemainingOf(const CommentList& comments) const {
    if (printedComments_.empty()) return comments;
    CommentList left;
    for (const Comment* c : comments) {
        if (printedComments_.count(c) == 0) left.push_back(c);
    }
    return left;
}

const Comment* SqlPrinter::CommentAt(std::int32_t index) {
    // The list of all comments is in token order: the range of one token
    // holds its comment, found without a table of its own.
    std::span<const Comment* const> at = CommentsIn(index, index);
    return at.empty() ? nullptr : at.back();
}

std::span<const Comment* const> SqlPrinter::CommentsIn(std::int32_t first, std::int32_t last) const {
    const CommentList& all = comments_->All();
    const std::size_t n = all.size();
    // The first comment at or after `first`: the hint when it is that one,
    // else found by binary search.
    std::size_t lo = std::min(commentsInHint_, n);
    if ((lo > 0 && all[lo - 1]->TokenIndex >= first) || (lo < n && all[lo]->TokenIndex < first)) {
        lo = static_cast<std::size_t>(
            std::lower_bound(all.begin(), all.end(), first,
                             [](const Comment* c, std::int32_t i) { return c->TokenIndex < i; }) -
            all.begin());
    }
    commentsInHint_ = lo;
    std::size_t hi = lo;
    while (hi < n && all[hi]->TokenIndex <= last) ++hi;
    return {all.data() + lo, hi - lo};
}

bool SqlPrinter::OwnedByThisSlice(std::int32_t index, std::int32_t first, std::int32_t last, const Comment*& comment) {
    comment = CommentAt(index);
    if (comment == nullptr || printedComments_.count(comment) != 0) return false;
    const Fragment* owner = comments_->Owner(comment);
    return owner != nullptr && owner->FirstTokenIndex() >= 0 && owner->FirstTokenIndex() >= first &&
           owner->LastTokenIndex() <= last;
}

const Comment* SqlPrinter::LeadingCommentAt(const Fragment* node, std::int32_t index) const {
    for (const Comment* c : comments_->Leading(node)) {
        if (c->TokenIndex == index) return c;
    }
    return nullptr;
}

bool SqlPrinter::NoCommentsIn(std::int32_t first, std::int32_t last) const {
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        if (SqlTokens::IsComment(Token(i))) return false;
    }
    return true;
}

std::int32_t SqlPrinter::FirstCodeToken(std::int32_t first, std::int32_t last) const {
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        if (!IsTrivia(Token(i))) return i;
    }
    return -1;
}

std::int32_t SqlPrinter::LastCodeToken(std::int32_t first, std::int32_t last) const {
    for (std::int32_t i = std::min(last, Count() - 1); i >= std::max(first, 0); --i) {
        if (!IsTrivia(Token(i))) return i;
    }
    return -1;
}

std::vector<std::int32_t> SqlPrinter::TrailingSemicolons(const Fragment* node) const {
    std::vector<std::int32_t> result;
    TrailingSemicolons(node, result);
    return result;
}

void SqlPrinter::TrailingSemicolons(const Fragment* node, std::vector<std::int32_t>& into) const {
    ForEachTrailingSemicolon(node, [&](std::int32_t i) { into.push_back(i); });
}

std::int32_t SqlPrinter::RangeEndBeforeTerminators(const Fragment* node) const {
    std::int32_t lowest = -1;
    ForEachTrailingSemicolon(node, [&](std::int32_t i) { lowest = i; });
    return lowest < 0 ? node->LastTokenIndex() : lowest - 1;
}

std::int32_t SqlPrinter::SliceStartCoveringComments(const Fragment* node) const {
    std::int32_t start = EffectiveFirstToken(node);
    for (const Comment* c : comments_->Leading(node)) start = std::min(start, c->TokenIndex);
    return start;
}

std::int32_t SqlPrinter::SliceEndCoveringComments(const Fragment* node) const {
    std::int32_t end = node->LastTokenIndex();
    for (const Comment* c : comments_->Trailing(node)) end = std::max(end, c->TokenIndex);
    return end;
}

bool SqlPrinter::DeferredCommentIn(std::int32_t first, std::int32_t last) const {
    for (const Comment* c : CommentsIn(first, last)) {
        if (CommentDocs::IsDeferred(*c)) return true;
    }
    return false;
}

const Fragment* SqlPrinter::CommentOwnerOf(const tsql::TSqlBatch* batch, const Fragment* first) const {
    if (first != nullptr && !comments_->Leading(first).empty()) return first;
    return batch;
}

// ---- comment claiming ----------------------------------------------------------------

const Doc* SqlPrinter::HoistLeadingBefore(const Fragment* node, std::int32_t first, std::int32_t last) {
    const CommentList& leading = comments_->Leading(node);
    if (leading.empty() || leading.front()->Placement != CommentPlacement::OwnLine ||
        !leading.front()->FollowedByNewline)
        return nullptr;
    std::int32_t c = FirstCodeToken(first, last);
    if (c < 0) return nullptr;
    for (const Comment* x : leading) {
        if (x->TokenIndex > c) return nullptr;
    }
    for (const Comment* x : leading) printedComments_.insert(x);
    return CommentDocs::AllLeading(docs_, leading);
}

void SqlPrinter::ClaimCommentsPastGo(const tsql::TSqlBatch* batch, std::int32_t go) {
    commentsPastGo_.clear();
    std::int32_t code = FirstCodeToken(go + 1, Count() - 1);
    if (code >= 0) ClaimTrailingCommentsIn(batch, code + 1, Count() - 1);
}

void SqlPrinter::ClaimTrailingCommentsIn(const Fragment* node, std::int32_t first, std::int32_t last) {
    for (const Comment* c : comments_->Trailing(node)) {
        if (c->TokenIndex >= first && c->TokenIndex <= last && printedComments_.insert(c).second)
            commentsPastGo_.push_back(c);
    }
}

void SqlPrinter::ClaimLaterNodesCommentsIn(std::int32_t first, std::int32_t last) {
    for (const Comment* c : CommentsIn(first, last)) {
        const Fragment* owner = comments_->Owner(c);
        if (owner != nullptr && owner->FirstTokenIndex() >= first && printedComments_.insert(c).second)
            commentsPastGo_.push_back(c);
    }
}

bool SqlPrinter::OwnerStartsIn(const Comment* comment, std::int32_t first, std::int32_t last) const {
    const Fragment* owner = comments_->Owner(comment);
    return owner != nullptr && owner->FirstTokenIndex() >= first && owner->FirstTokenIndex() <= last;
}

const Comment* SqlPrinter::CommentPastGoAt(std::int32_t index) const {
    for (const Comment* c : commentsPastGo_) {
        if (c->TokenIndex == index) return c;
    }
    return nullptr;
}

const Doc* SqlPrinter::ClaimCommentsIn(std::int32_t first, std::int32_t last) {
    CommentList claimed;
    for (const Comment* c : CommentsIn(first, last)) {
        const Fragment* owner = comments_->Owner(c);
        if (owner != nullptr && owner->FirstTokenIndex() > last) claimed.push_back(c);
    }
    if (claimed.empty()) return Doc::Empty;
    for (const Comment* c : claimed) printedComments_.insert(c);
    return docs_.Indent(docs_.Concat({Doc::HardLine, CommentDocs::Dangling(docs_, claimed)}));
}

const Doc* SqlPrinter::WithComments(const Fragment* node, const Doc* doc) {
    if (!comments_->HasAny(node)) return doc;
    // A comment some method has claimed already is not written again.
    CommentList leading = Remaining(comments_->Leading(node));
    CommentList trailing = Remaining(comments_->Trailing(node));
    CommentList dangling = Remaining(comments_->Dangling(node));
    if (leading.empty() && trailing.empty() && dangling.empty()) return doc;
    return docs_.Concat({CommentDocs::AllLeading(docs_, leading),
                         dangling.empty() ? Doc::Empty
                                          : docs_.Concat({CommentDocs::Dangling(docs_, dangling), Doc::HardLine}),
                         doc, CommentDocs::AllTrailing(docs_, trailing)});
}

// ---- lists ----------------------------------------------------------------------------

const Doc* SqlPrinter::ListSeparator() {
    if (options_.LeadingCommas) return docs_.Concat({Doc::SoftLine, docs_.TextRef(u", ")});
    return docs_.Concat({docs_.TextRef(u","), Doc::Line});
}

const Doc* SqlPrinter::JoinList(const FragmentList& items) {
    if (!options_.LeadingCommas) {
        DocLease printedLease(docScratch_);
        std::vector<const Doc*>& printed = *printedLease;
        printed.reserve(items.size());
        for (const Fragment* item : items) printed.push_back(Print(item));
        return docs_.Join(ListSeparator(), printed);
    }
    if (items.empty()) return Doc::Empty;
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(docs_.IfBreak(docs_.TextRef(u"  "), Doc::Empty));
    parts.push_back(docs_.Align(Print(items.front()), 2));
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Fragment* e = items[i];
        parts.push_back(Doc::SoftLine);
        const CommentList& leading = comments_->Leading(e);
        if (!leading.empty() && leading.front()->Placement == CommentPlacement::OwnLine &&
            leading.front()->FollowedByNewline) {
            // Each line of them starts where the item does, past the comma's room.
            for (std::size_t k = 0; k < leading.size(); ++k) {
                printedComments_.insert(leading[k]);
                if (k == 0 || leading[k - 1]->FollowedByNewline) parts.push_back(docs_.TextRef(u"  "));
                parts.push_back(CommentDocs::Leading(docs_, *leading[k]));
            }
        }
        parts.push_back(docs_.TextRef(u", "));
        parts.push_back(docs_.Align(Print(e), 2));
    }
    return docs_.Concat(parts);
}

bool SqlPrinter::SeparatedBy(const FragmentList& items, std::u16string_view separator) const {
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!SignificantTextIs(items[i - 1]->LastTokenIndex() + 1, EffectiveFirstToken(items[i]) - 1, separator))
            return false;
    }
    return true;
}

const Doc* SqlPrinter::SeparatorBefore(const Fragment* node) const {
    static const DocText space(u" ", 1);
    // The first leading comment not printed yet decides: one of its own line
    // keeps that line when it ends it, and so when the comments after it on
    // that line end it and nothing but them stood between it and the node
    // (they are written so, and the next run finds them where they were).
    const CommentList& leading = comments_->Leading(node);
    for (std::size_t i = 0; i < leading.size(); ++i) {
        const Comment* c = leading[i];
        if (printedComments_.count(c) != 0) continue;
        if (c->Placement != CommentPlacement::OwnLine) return &space;
        if (c->FollowedByNewline) return Doc::HardLine;
        if (FirstCodeToken(c->TokenIndex + 1, EffectiveFirstToken(node) - 1) >= 0) return &space;
        for (std::size_t k = i;; ++k) {
            if (leading[k]->FollowedByNewline) return Doc::HardLine;
            if (k + 1 == leading.size() || FirstCodeToken(leading[k]->TokenIndex + 1, leading[k + 1]->TokenIndex - 1) >= 0)
                return &space;
        }
    }
    return &space;
}

}  // namespace kelvra::formatter
