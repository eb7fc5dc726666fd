#include "formatter/doc/DocPrinter.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "tsql/text/BlockSource.h"

namespace kelvra::formatter {

namespace {

using PrintMode = DocPrinter::PrintMode;

// Room made for an output of this many bytes and more, and less than the
// second, is laid out in ordinary pages while fresh (see Printer::Reserve):
// there the huge page at its end may be half of it.  A longer one keeps huge
// pages, which cost fewer faults.
constexpr std::size_t kOrdinaryPagesFrom = std::size_t(2) << 20;
constexpr std::size_t kHugePagesFrom = std::size_t(4) << 20;

// One indentation: what follows a layout break, as a chain of appended runs
// (one tab, or some spaces) over its parent.  Kept as a chain so that deep
// nesting costs one entry per level, not one string per level.
struct Indentation {
    std::uint32_t parent;
    bool tab;
    bool anyTab;  // this run or one under it is a tab (else: `length` spaces)
    std::int32_t count;  // spaces (tab: unused)
    std::int64_t length;  // the column reached after writing it
};

// A run of documents still to lay out, in order, with the indentation and
// mode they are laid out in: the remaining parts of a concatenation, or one
// document (then `at` points at the field or variable that holds it).
// Pushing a concatenation as one frame, not part by part, saves a push and
// a pop for every part, and the measurement reads the frames as they are.
struct Frame {
    const Doc* const* at;
    const Doc* const* end;
    std::uint32_t indent;
    PrintMode mode;
};

// A line suffix held back: its contents and the frame they go in.
struct HeldSuffix {
    const Doc* const* contents;
    std::uint32_t indent;
    PrintMode mode;
};

class Printer {
public:
    explicit Printer(const PrintOptions& options) : options_(options) {
        indents_.push_back({0, false, false, 0, 0});
    }

    std::u16string Run(const Doc* doc);

    // The incremental layout (DocPrinter::Stream): each part goes onto the
    // stack at the top level and is laid out to its end, held-back line
    // suffixes included; the next part goes on from the state it leaves.
    void Reserve(std::size_t units);
    void Add(std::span<const Doc* const> parts);
    std::u16string Finish();

private:
    // Takes documents until no frame is left and no line suffix waits.
    void Drain();
    // Writes `doc` flat at once, when nothing in it needs a decision: it
    // has a width (Doc::Width), so that it holds no line that breaks, no
    // group that must break, no line suffix and no if-break that follows a
    // group id, and no line suffix waits.  Its groups are flat; no
    // indentation is written.
    void WriteFlat(const Doc* doc);
    std::uint32_t Indent(std::uint32_t base);
    std::uint32_t Align(std::uint32_t base, std::int32_t spaces);
    void WriteIndentation(std::uint32_t indent);
    // Before a text that must not begin a line: when nothing but blanks and
    // block comments stand before it on the current line, that line is
    // joined to the one before, with a blank unless that one ends in "(".  Not when there is no line
    // before, or the line before may end in a line comment or holds only a
    // block comment (the text would still begin the line as it reads).
    void KeepOnLineBefore();
    // A layout break: removes the blanks at the end of the line, then writes
    // PrintOptions::NewLine and the indentation (one run where it is spaces).
    void BreakLine(std::uint32_t indent);
    // Whether the flat `contents` and what follows them on the stack stay
    // within `width` up to the next line break.
    bool Fits(const Doc* const* contents, std::int64_t width, bool hasLineSuffix);
    void FlushLineSuffixes();
    // For a text that begins with closing punctuation or blanks and goes
    // on with more (") WHERE", " ON"): writes the punctuation and answers
    // the rest, from its first word, as a text of its own (null, writing
    // nothing, for any other text).
    const Doc* const* WordsAfterPunctuation(const DocText* t);
    // Where the blanks at the end of the output begin.
    std::size_t BlanksStart() const;
    // Whether the current line holds nothing but its indentation.
    bool AtLineStart() const;
    // A line break (or a boundary) met at the start of a line while
    // suffixes are held there (a boundary broke the line before them): when
    // closing punctuation comes next, it is written on this line, at the
    // break's indentation, and the suffixes after it, so that a comment held
    // after one that ended the line above stays after the punctuation it
    // followed; anything else writes the suffixes here and then breaks.
    // Holding starts at once with the line's indentation changed to the
    // break's (what is measured next starts there).
    void HoldBreak(std::uint32_t indent);
    // Ends holding: puts the suffixes back on the line's own indentation
    // and the break after them (both pushed, before anything pushed later).
    void ReleaseBreak();
    // Where the branch of an if-break is held: by the mode recorded for its
    // group id (flat when none was recorded), else by the enclosing mode.
    const Doc* const* Branch(const DocIfBreak* b, PrintMode enclosing) const {
        PrintMode governing = enclosing;
        if (b->GroupId) {
            auto it = groupModes_.find(b->GroupId);
            governing = it == groupModes_.end() ? PrintMode::Flat : it->second;
        }
        return governing == PrintMode::Break ? &b->BreakContents : &b->FlatContents;
    }
    void Push(const Doc* const* at, const Doc* const* end, std::uint32_t indent, PrintMode mode) {
        frames_.push_back({at, end, indent, mode});
    }
    void PushOne(const Doc* const* at, std::uint32_t indent, PrintMode mode) { Push(at, at + 1, indent, mode); }
    // Writes the leading parts that need no decision (texts while no line
    // suffix waits, and lines of flat content) at once, then pushes the rest
    // as one frame.
    void WriteOrPushParts(const DocConcat* concat, std::uint32_t indent, PrintMode mode) {
        auto parts = concat->Parts;
        std::size_t i = 0;
        for (; i < parts.size(); ++i) {
            const Doc* d = parts[i];
            if (d->Tag == DocKind::Text && lineSuffixes_.empty()) {
                Write(static_cast<const DocText*>(d));
            } else if (d->Tag == DocKind::Line && mode == PrintMode::Flat &&
                       static_cast<const DocLine*>(d)->Kind <= LineKind::Line) {
                if (static_cast<const DocLine*>(d)->Kind == LineKind::Line) {
                    out_.push_back(u' ');
                    column_ += 1;
                }
            } else {
                break;
            }
        }
        if (i == parts.size()) return;
        // The frame the concatenation came from, when it is done, is
        // replaced rather than left to be popped.
        if (!frames_.empty() && frames_.back().at == frames_.back().end)
            frames_.back() = {parts.data() + i, parts.data() + parts.size(), indent, mode};
        else
            Push(parts.data() + i, parts.data() + parts.size(), indent, mode);
    }
    void Write(const DocText* t) {
        if (t->OffLineStart) KeepOnLineBefore();
        if (t->Text.size() == 1)
            out_.push_back(t->Text[0]);
        else
            out_.append(t->Text);
        column_ += t->Width;
    }

    const PrintOptions& options_;
    std::u16string out_;
    std::int64_t column_ = 0;
    bool remeasure_ = false;
    std::vector<Frame> frames_;
    std::vector<HeldSuffix> lineSuffixes_;
    // See HoldBreak: the break's indentation, and the line's own (its text
    // and its column).
    bool breakHeld_ = false;
    std::uint32_t heldBreakIndent_ = 0;
    std::u16string heldLineIndent_;
    std::int64_t heldLineColumn_ = 0;
    std::vector<Frame> scratch_;
    // The texts WordsAfterPunctuation made, and where each is held.
    std::deque<DocText> restTexts_;
    std::deque<const Doc*> restSlots_;
    struct FlatRun {
        const Doc* const* at;
        const Doc* const* end;
    };
    std::vector<FlatRun> flat_;
    std::unordered_map<const GroupId*, PrintMode> groupModes_;
    std::vector<Indentation> indents_;
    std::vector<std::uint32_t> chain_;
    // The text of the indentation written last, reused while it does not change.
    std::uint32_t cachedIndent_ = 0;
    std::u16string cachedValue_;
    // PrintOptions::NewLine and as many spaces as the deepest indentation
    // written so far: a break and its indentation are a piece of it.
    std::u16string breakRun_;
    bool started_ = false;
};

const Doc* Checked(const Doc* doc) {
    if (doc == nullptr) throw std::invalid_argument("doc");
    return doc;
}

std::uint32_t Printer::Indent(std::uint32_t base) {
    const Indentation b = indents_[base];
    if (options_.UseTabs) {
        indents_.push_back({base, true, true, 0, b.length + std::max(0, options_.TabWidth)});
    } else {
        if (options_.IndentSize <= 0) return base;
        indents_.push_back({base, false, b.anyTab, options_.IndentSize, b.length + options_.IndentSize});
    }
    return static_cast<std::uint32_t>(indents_.size() - 1);
}

std::uint32_t Printer::Align(std::uint32_t base, std::int32_t spaces) {
    if (spaces <= 0) return base;
    const Indentation b = indents_[base];
    indents_.push_back({base, false, b.anyTab, spaces, b.length + spaces});
    return static_cast<std::uint32_t>(indents_.size() - 1);
}

void Printer::WriteIndentation(std::uint32_t indent) {
    const Indentation& e = indents_[indent];
    if (!e.anyTab) {
        // Spaces only: as many as the column it reaches.
        out_.append(static_cast<std::size_t>(e.length), u' ');
        column_ = e.length;
        return;
    }
    if (indent != cachedIndent_) {
        chain_.clear();
        for (std::uint32_t i = indent; i != 0; i = indents_[i].parent) chain_.push_back(i);
        cachedValue_.clear();
        for (std::size_t k = chain_.size(); k-- > 0;) {
            const Indentation& e = indents_[chain_[k]];
            if (e.tab)
                cachedValue_.push_back(u'\t');
            else
                cachedValue_.append(static_cast<std::size_t>(e.count), u' ');
        }
        cachedIndent_ = indent;
    }
    out_ += cachedValue_;
    column_ = indents_[indent].length;
}

void Printer::KeepOnLineBefore() {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    auto lineBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    std::size_t start = out_.size();
    while (start > 0 && !lineBreak(out_[start - 1])) --start;
    if (start == 0) return;
    std::size_t code = start;
    while (code < out_.size() && blank(out_[code])) ++code;
    const std::u16string_view rest(out_.data() + code, out_.size() - code);
    if (!rest.empty() && !rest.starts_with(u"/*")) return;
    std::size_t end = start;
    while (end > 0 && (blank(out_[end - 1]) || lineBreak(out_[end - 1]))) --end;
    if (end == 0) return;
    std::size_t before = end;
    while (before > 0 && !lineBreak(out_[before - 1])) --before;
    const std::u16string_view previous(out_.data() + before, end - before);
    std::size_t first = 0;
    while (first < previous.size() && blank(previous[first])) ++first;
    if (previous.find(u"--") != std::u16string_view::npos || previous.substr(first).starts_with(u"/*")) return;
    const std::u16string tail(rest);
    out_.resize(end);
    if (out_.back() != u'(') out_.push_back(u' ');
    out_ += tail;
    column_ = StringWidth(std::u16string_view(out_).substr(before));
}

void Printer::BreakLine(std::uint32_t indent) {
    DocPrinter::TrimTrailingBlanks(out_);
    const Indentation& e = indents_[indent];
    if (e.anyTab) {
        out_.append(options_.NewLine);
        WriteIndentation(indent);
        return;
    }
    const std::size_t length = options_.NewLine.size() + static_cast<std::size_t>(e.length);
    if (breakRun_.empty()) breakRun_ = options_.NewLine;
    if (breakRun_.size() < length) breakRun_.append(length - breakRun_.size(), u' ');
    out_.append(breakRun_.data(), length);
    column_ = e.length;
}

// Whether text may follow a held-back line suffix on its line when
// BreakSuffixBeforeWords is set: blanks and closing punctuation.
bool MayFollowLineSuffix(std::u16string_view text) {
    for (char16_t ch : text) {
        if (ch == u' ' || ch == u'\t') continue;
        return ch == u',' || ch == u')' || ch == u';';
    }
    return true;
}

void Printer::FlushLineSuffixes() {
    // The formatter's suffixes (comments) bring their own leading blank.
    // At the start of a line (one broken before a suffix held after
    // another) the first is written without it, at the line's indentation.
    bool lineStart = false;
    if (options_.BreakSuffixBeforeWords) {
        const std::size_t end = BlanksStart();
        lineStart = end == 0 || out_[end - 1] == u'\n';
        if (!lineStart) column_ -= static_cast<std::int64_t>(DocPrinter::TrimTrailingBlanks(out_));
        // A blank written at the line start after the break (the one before
        // a word that ended the line) is not kept before the comment: the
        // line gets the first suffix's indentation alone.
        if (lineStart && end > 0 && !lineSuffixes_.empty()) {
            DocPrinter::TrimTrailingBlanks(out_);
            WriteIndentation(lineSuffixes_.front().indent);
        }
    }
    for (std::size_t i = lineSuffixes_.size(); i-- > 0;) {
        const HeldSuffix& s = lineSuffixes_[i];
        const Doc* contents = *s.contents;
        if (i == 0 && lineStart && contents->Tag == DocKind::Concat) {
            auto parts = static_cast<const DocConcat*>(contents)->Parts;
            if (!parts.empty() && parts.front()->Tag == DocKind::Text &&
                static_cast<const DocText*>(parts.front())->Text == u" ") {
                Push(parts.data() + 1, parts.data() + parts.size(), s.indent, s.mode);
                continue;
            }
        }
        PushOne(s.contents, s.indent, s.mode);
    }
    lineSuffixes_.clear();
}

const Doc* const* Printer::WordsAfterPunctuation(const DocText* t) {
    const std::u16string_view text = t->Text;
    std::size_t end = 0;
    while (end < text.size() && (text[end] == u' ' || text[end] == u'\t' || text[end] == u',' || text[end] == u')' ||
                                 text[end] == u';'))
        ++end;
    if (end == 0 || end == text.size()) return nullptr;
    std::size_t cut = end;
    while (cut > 0 && (text[cut - 1] == u' ' || text[cut - 1] == u'\t')) --cut;
    out_.append(text.substr(0, cut));
    column_ += static_cast<std::int64_t>(cut);
    const std::u16string_view rest = text.substr(end);
    restTexts_.emplace_back(rest, t->Width - static_cast<std::int32_t>(end));
    restSlots_.push_back(&restTexts_.back());
    return &restSlots_.back();
}

std::size_t Printer::BlanksStart() const {
    std::size_t end = out_.size();
    while (end > 0 && (out_[end - 1] == u' ' || out_[end - 1] == u'\t')) --end;
    return end;
}

bool Printer::AtLineStart() const {
    const std::size_t end = BlanksStart();
    return end > 0 && out_[end - 1] == u'\n';
}

void Printer::HoldBreak(std::uint32_t indent) {
    std::size_t start = out_.size();
    while (out_[start - 1] != u'\n') --start;
    heldLineIndent_.assign(out_, start, std::u16string::npos);
    heldLineColumn_ = column_;
    heldBreakIndent_ = indent;
    breakHeld_ = true;
    out_.resize(start);
    WriteIndentation(indent);
}

void Printer::ReleaseBreak() {
    breakHeld_ = false;
    PushOne(&Doc::HardLine, heldBreakIndent_, PrintMode::Break);
    DocPrinter::TrimTrailingBlanks(out_);
    out_ += heldLineIndent_;
    column_ = heldLineColumn_;
    FlushLineSuffixes();
}

// Indentation plays no part in the measurement.  A flat node that knows its
// flat width (Doc::Width) is measured by it, not walked.
bool Printer::Fits(const Doc* const* contents, std::int64_t width, bool hasLineSuffix) {
    if (width < 0) return false;
    std::size_t rest = frames_.size();
    scratch_.clear();
    scratch_.push_back({contents, contents + 1, 0, PrintMode::Flat});
    while (true) {
        if (scratch_.empty()) {
            if (rest == 0) return true;
            scratch_.push_back(frames_[--rest]);
        }
        Frame& f = scratch_.back();
        if (f.at == f.end) {
            scratch_.pop_back();
            continue;
        }
        const Doc* d = *f.at++;
        PrintMode mode = f.mode;
        // Nodes with one child go on with the child at once.
        while (true) {
            switch (d->Tag) {
                case DocKind::Text:
                    if (hasLineSuffix && options_.BreakSuffixBeforeWords &&
                        !MayFollowLineSuffix(static_cast<const DocText*>(d)->Text))
                        return true;
                    width -= static_cast<const DocText*>(d)->Width;
                    if (width < 0) return false;
                    break;
                case DocKind::Concat: {
                    auto* c = static_cast<const DocConcat*>(d);
                    if (mode == PrintMode::Flat && c->Width >= 0 && !hasLineSuffix) {
                        width -= c->Width;
                        if (width < 0) return false;
                        break;
                    }
                    scratch_.push_back({c->Parts.data(), c->Parts.data() + c->Parts.size(), 0, mode});
                    break;
                }
                case DocKind::Indent: d = static_cast<const DocIndent*>(d)->Contents; continue;
                case DocKind::Align: d = static_cast<const DocAlign*>(d)->Contents; continue;
                case DocKind::Group: {
                    auto* g = static_cast<const DocGroup*>(d);
                    if (mode == PrintMode::Flat && g->Width >= 0 && !hasLineSuffix) {
                        width -= g->Width;
                        if (width < 0) return false;
                        break;
                    }
                    if (g->ShouldBreak) mode = PrintMode::Break;
                    d = g->Contents;
                    continue;
                }
                case DocKind::IfBreak: d = *Branch(static_cast<const DocIfBreak*>(d), mode); continue;
                case DocKind::Line: {
                    LineKind k = static_cast<const DocLine*>(d)->Kind;
                    if (mode == PrintMode::Break || k == LineKind::Hard || k == LineKind::Literal) return true;
                    if (k == LineKind::Line) {
                        width -= 1;
                        if (width < 0) return false;
                    }
                    break;
                }
                case DocKind::LineSuffix: hasLineSuffix = true; break;
                case DocKind::Unmeasured: break;
                case DocKind::LineSuffixBoundary:
                    if (hasLineSuffix) return true;
                    break;
                case DocKind::BreakParent:
                case DocKind::Trim: break;
            }
            break;
        }
    }
}

void Printer::WriteFlat(const Doc* doc) {
    flat_.clear();
    const Doc* const* at = &doc;
    const Doc* const* end = at + 1;
    while (true) {
        if (at == end) {
            if (flat_.empty()) return;
            at = flat_.back().at;
            end = flat_.back().end;
            flat_.pop_back();
            continue;
        }
        const Doc* d = *at++;
        while (true) {
            switch (d->Tag) {
                case DocKind::Text: Write(static_cast<const DocText*>(d)); break;
                case DocKind::Concat: {
                    auto parts = static_cast<const DocConcat*>(d)->Parts;
                    if (at != end) flat_.push_back({at, end});
                    at = parts.data();
                    end = parts.data() + parts.size();
                    break;
                }
                case DocKind::Line:
                    if (static_cast<const DocLine*>(d)->Kind == LineKind::Line) {
                        out_.push_back(u' ');
                        column_ += 1;
                    }
                    break;
                case DocKind::Group: {
                    auto* g = static_cast<const DocGroup*>(d);
                    if (g->Id) groupModes_[g->Id] = PrintMode::Flat;
                    d = g->Contents;
                    continue;
                }
                case DocKind::Indent: d = static_cast<const DocIndent*>(d)->Contents; continue;
                case DocKind::Align: d = static_cast<const DocAlign*>(d)->Contents; continue;
                case DocKind::IfBreak: d = static_cast<const DocIfBreak*>(d)->FlatContents; continue;
                case DocKind::Unmeasured: d = static_cast<const DocUnmeasured*>(d)->Contents; continue;
                case DocKind::Trim: column_ -= static_cast<std::int64_t>(DocPrinter::TrimTrailingBlanks(out_)); break;
                case DocKind::LineSuffixBoundary:
                case DocKind::BreakParent: break;
                default: throw std::logic_error(std::string("Unhandled doc type ") + d->TypeName() + ".");
            }
            break;
        }
    }
}

std::u16string Printer::Run(const Doc* doc) {
    std::size_t textUnits = BreakPropagator::PropagateAndMeasure(doc);
    out_.reserve(std::min<std::size_t>(textUnits + textUnits / 8, std::size_t{1} << 28));
    PushOne(&doc, 0, PrintMode::Break);
    Drain();
    return std::move(out_);
}

void Printer::Reserve(std::size_t units) {
    out_.reserve(std::min<std::size_t>(units, std::size_t{1} << 28));
    // A huge page at the end of what is written is resident whole: beside a
    // shorter output that is a large share of its memory.
    const std::size_t bytes = out_.capacity() * sizeof(char16_t);
    if (bytes >= kOrdinaryPagesFrom && bytes < kHugePagesFrom) text::WrittenInOrder(out_.data(), bytes);
}

void Printer::Add(std::span<const Doc* const> parts) {
    if (parts.empty()) return;
    for (const Doc* part : parts) Checked(part);
    // (A concatenation starts with its first part.)
    const Doc* first = parts.front();
    while (first->Tag == DocKind::Concat && !static_cast<const DocConcat*>(first)->Parts.empty())
        first = static_cast<const DocConcat*>(first)->Parts.front();
    if (started_ && first->Tag != DocKind::Line)
        throw std::logic_error("A part of a document laid out in parts must start with a line break.");
    started_ = true;
    // The parts come marked (every node knows at its creation whether it
    // forces a break), so there is no propagation pass.  The output has the
    // room the stream was told to expect; past it, the string grows as
    // strings do (by doubling, never by each part).
    // Nothing of an earlier part is held any more: its group ids and
    // indentations are done with.
    groupModes_.clear();
    // (The texts split off an earlier part view its texts.)
    restTexts_.clear();
    restSlots_.clear();
    indents_.resize(1);
    cachedIndent_ = 0;
    cachedValue_.clear();
    Push(parts.data(), parts.data() + parts.size(), 0, PrintMode::Break);
    // The suffixes still held back at the end are written now, not kept for
    // the next part: its nodes may die once this returns.  The next part's
    // first line break would write them at this same point (it is the first
    // thing taken, and it writes the suffixes before itself).
    Drain();
}

std::u16string Printer::Finish() { return std::move(out_); }

void Printer::Drain() {
    while (true) {
        if (frames_.empty()) {
            if (lineSuffixes_.empty()) break;
            if (breakHeld_)
                ReleaseBreak();
            else
                FlushLineSuffixes();
            continue;
        }
        Frame& f = frames_.back();
        if (f.at == f.end) {
            frames_.pop_back();
            continue;
        }
        // The document, where it is held (to put it back), and its frame.
        const Doc* const* slot = f.at++;
        const Doc* d = *slot;
        std::uint32_t indent = f.indent;
        PrintMode mode = f.mode;
        // Nodes with one child go on with the child at once (no frame).
        while (true) {
            switch (d->Tag) {
                case DocKind::Text: {
                    auto* t = static_cast<const DocText*>(d);
                    if (breakHeld_) {
                        if (!t->OffLineStart && !t->Text.empty() && MayFollowLineSuffix(t->Text) &&
                            t->Text.find_first_not_of(u" \t") != std::u16string_view::npos) {
                            breakHeld_ = false;
                        } else {
                            PushOne(slot, indent, mode);
                            ReleaseBreak();
                            break;
                        }
                    }
                    if (!lineSuffixes_.empty() && options_.BreakSuffixBeforeWords) {
                        // Punctuation or blanks and then words in one text
                        // (") WHERE", " ON"): the punctuation, then the words
                        // on the next line, without the blanks before them.
                        if (const Doc* const* rest = WordsAfterPunctuation(t)) {
                            PushOne(rest, indent, mode);
                            break;
                        }
                        if (!MayFollowLineSuffix(t->Text)) {
                            PushOne(slot, indent, mode);
                            PushOne(&Doc::HardLine, indent, mode);
                            break;
                        }
                    }
                    Write(t);
                    break;
                }
                case DocKind::Concat:
                    if (mode == PrintMode::Flat && d->Width >= 0 && lineSuffixes_.empty() && !remeasure_)
                        WriteFlat(d);
                    else
                        WriteOrPushParts(static_cast<const DocConcat*>(d), indent, mode);
                    break;
                case DocKind::Indent:
                    indent = Indent(indent);
                    slot = &static_cast<const DocIndent*>(d)->Contents;
                    d = *slot;
                    continue;
                case DocKind::Align: {
                    auto* a = static_cast<const DocAlign*>(d);
                    indent = Align(indent, a->Spaces);
                    slot = &a->Contents;
                    d = *slot;
                    continue;
                }
                case DocKind::Trim:
                    if (breakHeld_) {
                        PushOne(slot, indent, mode);
                        ReleaseBreak();
                        break;
                    }
                    column_ -= static_cast<std::int64_t>(DocPrinter::TrimTrailingBlanks(out_));
                    break;
                case DocKind::Group: {
                    auto* g = static_cast<const DocGroup*>(d);
                    if (mode == PrintMode::Break || remeasure_) {
                        remeasure_ = false;
                        bool fits = !g->ShouldBreak &&
                                    Fits(&g->Contents, options_.MaxWidth - column_, !lineSuffixes_.empty());
                        mode = fits ? PrintMode::Flat : PrintMode::Break;
                    } else {
                        mode = g->ShouldBreak ? PrintMode::Break : PrintMode::Flat;
                    }
                    if (g->Id) groupModes_[g->Id] = mode;
                    if (mode == PrintMode::Flat && g->Width >= 0 && lineSuffixes_.empty()) {
                        WriteFlat(g->Contents);
                        break;
                    }
                    slot = &g->Contents;
                    d = *slot;
                    continue;
                }
                case DocKind::IfBreak:
                    slot = Branch(static_cast<const DocIfBreak*>(d), mode);
                    d = *slot;
                    continue;
                case DocKind::LineSuffix:
                    if (breakHeld_) {
                        PushOne(slot, indent, mode);
                        ReleaseBreak();
                        break;
                    }
                    lineSuffixes_.push_back({&static_cast<const DocLineSuffix*>(d)->Contents, indent, mode});
                    break;
                case DocKind::Unmeasured:
                    slot = &static_cast<const DocUnmeasured*>(d)->Contents;
                    d = *slot;
                    continue;
                case DocKind::LineSuffixBoundary:
                    // Held: the suffixes are not written yet, and the break
                    // held stands for this one's.
                    if (lineSuffixes_.empty() || breakHeld_) break;
                    if (options_.BreakSuffixBeforeWords && AtLineStart()) {
                        HoldBreak(indent);
                        break;
                    }
                    PushOne(&Doc::HardLine, indent, mode);
                    break;
                case DocKind::BreakParent: break;
                case DocKind::Line: {
                    auto* line = static_cast<const DocLine*>(d);
                    if (breakHeld_ && !(mode == PrintMode::Flat && line->Kind == LineKind::Soft)) {
                        PushOne(slot, indent, mode);
                        ReleaseBreak();
                        break;
                    }
                    if (mode == PrintMode::Flat) {
                        if (line->Kind == LineKind::Soft) break;
                        if (line->Kind == LineKind::Line) {
                            out_.push_back(u' ');
                            column_ += 1;
                            break;
                        }
                        remeasure_ = true;  // a forced break in flat content
                    }
                    if (!lineSuffixes_.empty()) {
                        if (line->Kind != LineKind::Literal && options_.BreakSuffixBeforeWords && AtLineStart()) {
                            HoldBreak(indent);
                            break;
                        }
                        PushOne(slot, indent, mode);
                        FlushLineSuffixes();
                        break;
                    }
                    if (line->Kind == LineKind::Literal) {
                        out_.append(line->OwnBreak.empty() ? std::u16string_view(options_.NewLine) : line->OwnBreak);
                        column_ = 0;
                    } else {
                        BreakLine(indent);
                    }
                    break;
                }
                default: throw std::logic_error(std::string("Unhandled doc type ") + d->TypeName() + ".");
            }
            break;
        }
    }
}

}  // namespace

std::size_t DocPrinter::TrimTrailingBlanks(std::u16string& out) {
    std::size_t end = out.size();
    while (end > 0 && (out[end - 1] == u' ' || out[end - 1] == u'\t')) --end;
    const std::size_t removed = out.size() - end;
    if (removed != 0) out.resize(end);
    return removed;
}

std::u16string DocPrinter::Print(const Doc* doc, const PrintOptions& options) {
    return Printer(options).Run(Checked(doc));
}

struct DocPrinter::Stream::State {
    explicit State(const PrintOptions& o) : options(o), printer(options) {}
    PrintOptions options;
    Printer printer;
};

DocPrinter::Stream::Stream(const PrintOptions& options, std::size_t expectedUnits)
    : state_(std::make_unique<State>(options)) {
    state_->printer.Reserve(expectedUnits);
}

DocPrinter::Stream::~Stream() = default;

void DocPrinter::Stream::Add(std::span<const Doc* const> parts) { state_->printer.Add(parts); }

std::u16string DocPrinter::Stream::Finish() { return state_->printer.Finish(); }

}  // namespace kelvra::formatter
