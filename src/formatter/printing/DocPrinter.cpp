#include "formatter/printing/DocPrinter.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kelvra::formatter {

namespace {

using PrintMode = DocPrinter::PrintMode;

// One indentation: what follows a layout break, as a chain of appended runs
// (one tab, or some spaces) over its parent.  Kept as a chain so that deep
// nesting costs one entry per level, not one string per level.
struct Indentation {
    std::uint32_t parent;
    bool tab;
    std::int32_t count;  // spaces (tab: unused)
    std::int64_t length;  // the column reached after writing it
};

struct Cmd {
    std::uint32_t indent;
    PrintMode mode;
    const Doc* doc;
};

class Printer {
public:
    explicit Printer(const PrintOptions& options) : options_(options) {
        indents_.push_back({0, false, 0, 0});
    }

    std::u16string Run(const Doc* doc);

    // The incremental layout (DocPrinter::Stream): each part goes onto the
    // stack at the top level and is laid out to its end, held-back line
    // suffixes included; the next part goes on from the state it leaves.
    void Reserve(std::size_t units);
    void Add(std::span<const Doc* const> parts);
    std::u16string Finish();

private:
    // Takes commands until the stack is empty and no line suffix waits.
    void Drain();
    std::uint32_t Indent(std::uint32_t base);
    std::uint32_t Align(std::uint32_t base, std::int32_t spaces);
    void WriteIndentation(std::uint32_t indent);
    bool Fits(const Cmd& candidate, std::int64_t width, bool hasLineSuffix);
    void FlushLineSuffixes();
    // The branch of an if-break: by the mode recorded for its group id (flat
    // when none was recorded), else by the enclosing mode.
    const Doc* Branch(const DocIfBreak* b, PrintMode enclosing) const {
        PrintMode governing = enclosing;
        if (b->GroupId) {
            auto it = groupModes_.find(b->GroupId);
            governing = it == groupModes_.end() ? PrintMode::Flat : it->second;
        }
        return governing == PrintMode::Break ? b->BreakContents : b->FlatContents;
    }
    // Writes the leading parts that need no decision (texts while no line
    // suffix waits, and lines of flat content) at once, then pushes the rest
    // last first, so that the first is taken first.
    void WriteOrPushParts(const Cmd& c) {
        auto parts = static_cast<const DocConcat*>(c.doc)->Parts;
        std::size_t i = 0;
        for (; i < parts.size(); ++i) {
            const Doc* d = parts[i];
            if (d->Tag == DocKind::Text && lineSuffixes_.empty()) {
                Write(static_cast<const DocText*>(d));
            } else if (d->Tag == DocKind::Line && c.mode == PrintMode::Flat &&
                       static_cast<const DocLine*>(d)->Kind <= LineKind::Line) {
                if (static_cast<const DocLine*>(d)->Kind == LineKind::Line) {
                    out_.push_back(u' ');
                    column_ += 1;
                }
            } else {
                break;
            }
        }
        for (std::size_t k = parts.size(); k-- > i;) cmds_.push_back({c.indent, c.mode, parts[k]});
    }
    void Write(const DocText* t) {
        if (t->Text.size() == 1)
            out_.push_back(t->Text[0]);
        else
            out_.append(t->Text);
        column_ += t->Width;
    }
    // Pushes the parts last first, so that the first is taken first.
    static void PushParts(std::vector<Cmd>& stack, const Cmd& c) {
        auto parts = static_cast<const DocConcat*>(c.doc)->Parts;
        for (std::size_t i = parts.size(); i-- > 0;) stack.push_back({c.indent, c.mode, parts[i]});
    }

    const PrintOptions& options_;
    std::u16string out_;
    std::int64_t column_ = 0;
    bool remeasure_ = false;
    std::vector<Cmd> cmds_;
    std::vector<Cmd> lineSuffixes_;
    std::vector<Cmd> scratch_;
    std::unordered_map<const GroupId*, PrintMode> groupModes_;
    std::vector<Indentation> indents_;
    std::vector<std::uint32_t> chain_;
    // The text of the indentation written last, reused while it does not change.
    std::uint32_t cachedIndent_ = 0;
    std::u16string cachedValue_;
    bool started_ = false;
};

const Doc* Checked(const Doc* doc) {
    if (doc == nullptr) throw std::invalid_argument("doc");
    return doc;
}

std::uint32_t Printer::Indent(std::uint32_t base) {
    const Indentation& b = indents_[base];
    if (options_.UseTabs) {
        indents_.push_back({base, true, 0, b.length + std::max(0, options_.TabWidth)});
    } else {
        if (options_.IndentSize <= 0) return base;
        indents_.push_back({base, false, options_.IndentSize, b.length + options_.IndentSize});
    }
    return static_cast<std::uint32_t>(indents_.size() - 1);
}

std::uint32_t Printer::Align(std::uint32_t base, std::int32_t spaces) {
    if (spaces <= 0) return base;
    indents_.push_back({base, false, spaces, indents_[base].length + spaces});
    return static_cast<std::uint32_t>(indents_.size() - 1);
}

void Printer::WriteIndentation(std::uint32_t indent) {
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
    if (options_.BreakSuffixBeforeWords) column_ -= static_cast<std::int64_t>(DocPrinter::TrimTrailingBlanks(out_));
    for (std::size_t i = lineSuffixes_.size(); i-- > 0;) cmds_.push_back(lineSuffixes_[i]);
    lineSuffixes_.clear();
}

// Whether `candidate` and what follows it on the stack stay within `width`
// up to the next line break.  Indentation plays no part in the measurement.
bool Printer::Fits(const Cmd& candidate, std::int64_t width, bool hasLineSuffix) {
    if (width < 0) return false;
    std::size_t rest = cmds_.size();
    scratch_.clear();
    scratch_.push_back(candidate);
    while (width >= 0) {
        if (scratch_.empty()) {
            if (rest == 0) return true;
            scratch_.push_back(cmds_[--rest]);
        }
        Cmd c = scratch_.back();
        scratch_.pop_back();
        const Doc* d = c.doc;
        switch (d->Tag) {
            case DocKind::Text:
                if (hasLineSuffix && options_.BreakSuffixBeforeWords && !MayFollowLineSuffix(static_cast<const DocText*>(d)->Text)) return true;
                width -= static_cast<const DocText*>(d)->Width;
                break;
            case DocKind::Concat: PushParts(scratch_, c); break;
            case DocKind::Indent:
                scratch_.push_back({c.indent, c.mode, static_cast<const DocIndent*>(d)->Contents});
                break;
            case DocKind::Align:
                scratch_.push_back({c.indent, c.mode, static_cast<const DocAlign*>(d)->Contents});
                break;
            case DocKind::Group: {
                auto* g = static_cast<const DocGroup*>(d);
                scratch_.push_back({c.indent, g->ShouldBreak ? PrintMode::Break : c.mode, g->Contents});
                break;
            }
            case DocKind::IfBreak:
                scratch_.push_back({c.indent, c.mode, Branch(static_cast<const DocIfBreak*>(d), c.mode)});
                break;
            case DocKind::Line: {
                LineKind k = static_cast<const DocLine*>(d)->Kind;
                if (c.mode == PrintMode::Break || k == LineKind::Hard || k == LineKind::Literal) return true;
                if (k == LineKind::Line) width -= 1;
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
    }
    return false;
}

std::u16string Printer::Run(const Doc* doc) {
    std::size_t textUnits = BreakPropagator::PropagateAndMeasure(doc);
    out_.reserve(std::min<std::size_t>(textUnits + textUnits / 8, std::size_t{1} << 28));
    cmds_.push_back({0, PrintMode::Break, doc});
    Drain();
    return std::move(out_);
}

void Printer::Reserve(std::size_t units) { out_.reserve(std::min<std::size_t>(units, std::size_t{1} << 28)); }

void Printer::Add(std::span<const Doc* const> parts) {
    if (parts.empty()) return;
    for (const Doc* part : parts) Checked(part);
    if (started_ && parts.front()->Tag != DocKind::Line)
        throw std::logic_error("A part of a document laid out in parts must start with a line break.");
    started_ = true;
    std::size_t textUnits = 0;
    for (const Doc* part : parts) textUnits += BreakPropagator::PropagateAndMeasure(part);
    // Room for the part as Run reserves it for a whole document; past the
    // room there is, the output grows by half at least (never by each part).
    std::size_t need = out_.size() + textUnits + textUnits / 8;
    if (need > out_.capacity()) out_.reserve(std::max(need, out_.capacity() + out_.capacity() / 2));
    // Nothing of an earlier part is held any more: its group ids and
    // indentations are done with.
    groupModes_.clear();
    indents_.resize(1);
    cachedIndent_ = 0;
    cachedValue_.clear();
    for (std::size_t i = parts.size(); i-- > 0;) cmds_.push_back({0, PrintMode::Break, parts[i]});
    // The suffixes still held back at the end are written now, not kept for
    // the next part: its nodes may die once this returns.  The next part's
    // first line break would write them at this same point (it is the first
    // thing taken, and it writes the suffixes before itself).
    Drain();
}

std::u16string Printer::Finish() { return std::move(out_); }

void Printer::Drain() {
    while (true) {
        if (cmds_.empty()) {
            if (lineSuffixes_.empty()) break;
            FlushLineSuffixes();
            continue;
        }
        Cmd c = cmds_.back();
        cmds_.pop_back();
        const Doc* d = c.doc;
        switch (d->Tag) {
            case DocKind::Text: {
                auto* t = static_cast<const DocText*>(d);
                if (!lineSuffixes_.empty() && options_.BreakSuffixBeforeWords && !MayFollowLineSuffix(t->Text)) {
                    cmds_.push_back(c);
                    cmds_.push_back({c.indent, c.mode, Doc::HardLine});
                    break;
                }
                Write(t);
                break;
            }
            case DocKind::Concat: WriteOrPushParts(c); break;
            case DocKind::Indent:
                cmds_.push_back({Indent(c.indent), c.mode, static_cast<const DocIndent*>(d)->Contents});
                break;
            case DocKind::Align: {
                auto* a = static_cast<const DocAlign*>(d);
                cmds_.push_back({Align(c.indent, a->Spaces), c.mode, a->Contents});
                break;
            }
            case DocKind::Trim: column_ -= static_cast<std::int64_t>(DocPrinter::TrimTrailingBlanks(out_)); break;
            case DocKind::Group: {
                auto* g = static_cast<const DocGroup*>(d);
                PrintMode mode;
                if (c.mode == PrintMode::Break || remeasure_) {
                    remeasure_ = false;
                    Cmd candidate{c.indent, PrintMode::Flat, g->Contents};
                    bool fits = !g->ShouldBreak &&
                                Fits(candidate, options_.MaxWidth - column_, !lineSuffixes_.empty());
                    mode = fits ? PrintMode::Flat : PrintMode::Break;
                } else {
                    mode = g->ShouldBreak ? PrintMode::Break : PrintMode::Flat;
                }
                cmds_.push_back({c.indent, mode, g->Contents});
                if (g->Id) groupModes_[g->Id] = mode;
                break;
            }
            case DocKind::IfBreak:
                cmds_.push_back({c.indent, c.mode, Branch(static_cast<const DocIfBreak*>(d), c.mode)});
                break;
            case DocKind::LineSuffix:
                lineSuffixes_.push_back({c.indent, c.mode, static_cast<const DocLineSuffix*>(d)->Contents});
                break;
            case DocKind::Unmeasured:
                cmds_.push_back({c.indent, c.mode, static_cast<const DocUnmeasured*>(d)->Contents});
                break;
            case DocKind::LineSuffixBoundary:
                if (!lineSuffixes_.empty()) cmds_.push_back({c.indent, c.mode, Doc::HardLine});
                break;
            case DocKind::BreakParent: break;
            case DocKind::Line: {
                auto* line = static_cast<const DocLine*>(d);
                if (c.mode == PrintMode::Flat) {
                    if (line->Kind == LineKind::Soft) break;
                    if (line->Kind == LineKind::Line) {
                        out_.push_back(u' ');
                        column_ += 1;
                        break;
                    }
                    remeasure_ = true;  // a forced break in flat content
                }
                if (!lineSuffixes_.empty()) {
                    cmds_.push_back(c);
                    FlushLineSuffixes();
                    break;
                }
                if (line->Kind == LineKind::Literal) {
                    out_.append(line->OwnBreak.empty() ? std::u16string_view(options_.NewLine) : line->OwnBreak);
                    column_ = 0;
                } else {
                    DocPrinter::TrimTrailingBlanks(out_);
                    out_.append(options_.NewLine);
                    WriteIndentation(c.indent);
                }
                break;
            }
            default: throw std::logic_error(std::string("Unhandled doc type ") + d->TypeName() + ".");
        }
    }
}

}  // namespace

std::size_t DocPrinter::TrimTrailingBlanks(std::u16string& out) {
    std::size_t removed = 0;
    while (!out.empty() && (out.back() == u' ' || out.back() == u'\t')) {
        out.pop_back();
        ++removed;
    }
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
