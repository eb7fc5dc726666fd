// The document model: what the syntax-tree printer builds and the layout
// printer (DocPrinter) turns into text.
//
// A document is a tree of small immutable nodes that say what text to write,
// where a line may break, which pieces stay on one line when they fit
// (groups) and how deep to indent.  Nodes live in a DocArena, one per
// formatting call; they are trivially destructible, refer to each other by
// raw `const Doc*` and die with the arena.  The ready-made nodes
// (Doc::Line, Doc::HardLine, ...) are static and shared by every document.
//
// Building:
//
//     DocArena d;
//     const Doc* select = d.Group(d.Concat({
//         d.TextRef(u"SELECT"),
//         d.Indent(d.Concat({Doc::Line, d.Join(d.Concat({d.TextRef(u","), Doc::Line}), columns)})),
//     }));
//     std::u16string text = DocPrinter::Print(select, options);
//
//   - Text copies its text into the arena (or views it, when it lies inside
//     the text the arena was told to borrow from); TextRef borrows it (for
//     literals and for token texts that outlive the document).  Both answer
//     one shared node for a text of one ASCII character.  A text is written as
//     it is: a line break inside it is not a layout break.  Use Verbatim for
//     text whose own lines must survive (block comments, passed-through
//     source): each of its line breaks is written exactly as it was (LF or
//     CR LF) and starts the next line at column 0, whatever the indentation.
//   - Doc::Line is a blank when its group is flat and a line break when it is
//     broken; Doc::SoftLine is nothing or a line break; Doc::HardLine always
//     breaks and forces every enclosing group to break; Doc::LiteralLine
//     breaks to column 0 and keeps the blanks before it.  Layout breaks write
//     PrintOptions::NewLine.
//   - Group(contents) prints flat when the contents fit in what is left of
//     the line (the measurement runs on to the next possible line break after
//     the group) and ShouldBreak is not set; otherwise broken.
//   - Indent adds one indentation level for the line breaks inside it, Align
//     adds a number of spaces; IfBreak chooses between two documents by the
//     mode of the enclosing group (or of the group with the given id);
//     LineSuffix holds text back until just before the next line break
//     (end-of-line comments); Unmeasured is printed but ignored when
//     measuring; Doc::LineSuffixBoundary breaks the line when suffixes are
//     waiting; Doc::BreakParent breaks every enclosing group; Doc::Trim
//     removes the blanks at the end of the current line.
//   - Concat of no parts is Doc::Empty and of one part that part itself.
//
// Every node also knows at its creation how wide it measures flat (its
// Width), so that the layout printer measures a group by its contents'
// width instead of walking them.
//
// Nodes are told apart by their Tag; `As<DocGroup>()` answers the node as
// that kind or null.  Every node of a document is non-null: the factories
// refuse null documents with std::invalid_argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "tsql/text/BlockSource.h"

namespace kelvra::formatter {

enum class DocKind : std::uint8_t {
    Text,
    Concat,
    Line,
    Group,
    Indent,
    Align,
    IfBreak,
    LineSuffix,
    Unmeasured,
    LineSuffixBoundary,
    BreakParent,
    Trim,
};

enum class LineKind : std::uint8_t {
    Soft = 0,     // flat: nothing
    Line = 1,     // flat: one blank
    Hard = 2,     // always breaks
    Literal = 3,  // always breaks, to column 0, keeping the blanks before it
};

// Ties a DocIfBreak to the group whose mode it follows; compared by identity.
struct GroupId {
    std::uint32_t Serial = 0;
};

// The width a node measures flat (Doc::Width) when it is not known without
// walking the node.
inline constexpr std::int32_t kWalkToMeasure = -1;
// Wider than this, a node is measured by walking it (no sum overflows, and
// no width the layout compares with is near it).
inline constexpr std::int64_t kMaxFlatWidth = std::int64_t{1} << 30;

struct Doc {
    DocKind Tag;
    // Whether the node holds, at any depth, a hard or literal line, a
    // Doc::BreakParent or a group that must break (inside line suffixes,
    // unmeasured content and either branch of an if-break too).  Fixed at
    // creation from the parts, which exist before the node: a document
    // comes with every forced break already propagated (see BreakPropagator).
    bool Forces;

protected:
    // DocGroup::ShouldBreak, kept beside the tag where it costs no room.
    mutable bool ShouldBreak = false;
    // DocText::OffLineStart, likewise.
    mutable bool OffLineStart = false;

public:
    // The columns the node takes when the layout measures it flat with no
    // line suffix waiting (DocPrinter's measurement of a group): its texts'
    // display widths (a text's Width is its own) and one for each Doc::Line;
    // soft lines, markers and unmeasured content take none.  kWalkToMeasure
    // when that measurement must walk the node, because something in it
    // (in unmeasured content too) ends or changes the measurement: a hard or
    // literal line, a group that must break, a line suffix, an if-break that
    // follows a group id; or it is wider than kMaxFlatWidth.  Fixed at
    // creation, from the parts.
    std::int32_t Width;

    template <typename T>
    bool Is() const {
        return Tag == T::StaticTag;
    }
    template <typename T>
    const T* As() const {
        return Tag == T::StaticTag ? static_cast<const T*>(this) : nullptr;
    }
    // "DocText", "DocGroup", ...
    const char* TypeName() const;

    // The ready-made nodes, shared by every document.
    static const Doc* const Empty;  // the empty text (the only empty DocText)
    static const Doc* const Line;
    static const Doc* const SoftLine;
    static const Doc* const HardLine;
    static const Doc* const LiteralLine;
    static const Doc* const BreakParent;
    static const Doc* const LineSuffixBoundary;
    static const Doc* const Trim;

protected:
    constexpr Doc(DocKind tag, bool forces, std::int32_t width) : Tag(tag), Forces(forces), Width(width) {}
};

// Sums the widths of parts: kWalkToMeasure when any part must be walked or
// the sum passes kMaxFlatWidth.
class FlatWidthSum {
public:
    // (A sum of fewer than 2^32 widths cannot overflow.)
    void Add(std::int32_t width) {
        walk_ |= width < 0;
        sum_ += width;
    }
    // `width` counted `times` times.
    void Add(std::int32_t width, std::size_t times) {
        if (times == 0) return;
        if (width < 0 || times > static_cast<std::size_t>(kMaxFlatWidth) ||
            width * static_cast<std::int64_t>(times) > kMaxFlatWidth)
            walk_ = true;
        else
            sum_ += width * static_cast<std::int64_t>(times);
    }
    std::int32_t Value() const {
        return walk_ || sum_ > kMaxFlatWidth ? kWalkToMeasure : static_cast<std::int32_t>(sum_);
    }

private:
    std::int64_t sum_ = 0;
    bool walk_ = false;
};

struct DocText : Doc {
    static constexpr DocKind StaticTag = DocKind::Text;
    // Width: the display width, the number of code points (StringWidth).
    std::u16string_view Text;

    constexpr DocText(std::u16string_view text, std::int32_t width) : Doc(StaticTag, false, width), Text(text) {}

    // The text must not be the first on its line (DocArena::KeepOffLineStart).
    using Doc::OffLineStart;
};

struct DocConcat : Doc {
    static constexpr DocKind StaticTag = DocKind::Concat;
    std::span<const Doc* const> Parts;

    explicit DocConcat(std::span<const Doc* const> parts) : Doc(StaticTag, false, 0), Parts(parts) {
        FlatWidthSum width;
        for (const Doc* p : parts) {
            Forces |= p->Forces;
            width.Add(p->Width);
        }
        Width = width.Value();
    }
    // `forces`, `width`: whether any of the parts forces a break, and their
    // widths summed (the caller has looked).
    DocConcat(std::span<const Doc* const> parts, bool forces, std::int32_t width)
        : Doc(StaticTag, forces, width), Parts(parts) {}
};

struct DocLine : Doc {
    static constexpr DocKind StaticTag = DocKind::Line;
    LineKind Kind;
    // For literal lines of verbatim text: the line break the text had (LF or
    // CR LF), written in place of PrintOptions::NewLine.  Empty otherwise.
    std::u16string_view OwnBreak;

    constexpr explicit DocLine(LineKind kind, std::u16string_view ownBreak = {})
        : Doc(StaticTag, kind == LineKind::Hard || kind == LineKind::Literal,
              kind == LineKind::Line ? 1 : kind == LineKind::Soft ? 0 : kWalkToMeasure),
          Kind(kind),
          OwnBreak(ownBreak) {}
};

struct DocGroup : Doc {
    static constexpr DocKind StaticTag = DocKind::Group;
    // The one mutable field of the model: set by the printer that builds the
    // group, and for a group whose contents force a break; set only together
    // with Forces (the widths of the nodes around the group count on it).
    using Doc::ShouldBreak;
    const Doc* Contents;
    const GroupId* Id;

    // Width: the contents', kWalkToMeasure when the group must break.
    DocGroup(const Doc* contents, const GroupId* id, bool shouldBreak)
        : Doc(StaticTag, shouldBreak || contents->Forces, contents->Width), Contents(contents), Id(id) {
        ShouldBreak = Forces;
        if (Forces) Width = kWalkToMeasure;
    }
};
static_assert(sizeof(DocGroup) <= 3 * sizeof(void*), "a group is a tag and two pointers");
static_assert(sizeof(DocText) <= 3 * sizeof(void*), "a text's width shares the tag's word");

// A node that only wraps its contents: DocIndent, DocLineSuffix, DocUnmeasured.
template <DocKind K>
struct DocWrapper : Doc {
    static constexpr DocKind StaticTag = K;
    const Doc* Contents;

    // Width: the contents'; a line suffix is walked (it changes how the text
    // after it measures); unmeasured contents take none, but are walked when
    // the contents would be (so that a node with a width holds nothing to be
    // walked at any depth, and the layout prints it flat without looking).
    explicit DocWrapper(const Doc* contents)
        : Doc(StaticTag, contents->Forces,
              K == DocKind::LineSuffix   ? kWalkToMeasure
              : K == DocKind::Unmeasured ? (contents->Width < 0 ? kWalkToMeasure : 0)
                                         : contents->Width),
          Contents(contents) {}
};

// A node without fields: DocLineSuffixBoundary, DocBreakParent, DocTrim.
template <DocKind K>
struct DocMarker : Doc {
    static constexpr DocKind StaticTag = K;
    constexpr DocMarker() : Doc(StaticTag, K == DocKind::BreakParent, 0) {}
};

using DocIndent = DocWrapper<DocKind::Indent>;

struct DocAlign : Doc {
    static constexpr DocKind StaticTag = DocKind::Align;
    std::int32_t Spaces;
    const Doc* Contents;

    DocAlign(const Doc* contents, std::int32_t spaces)
        : Doc(StaticTag, contents->Forces, contents->Width), Spaces(spaces), Contents(contents) {}
};

struct DocIfBreak : Doc {
    static constexpr DocKind StaticTag = DocKind::IfBreak;
    const Doc* BreakContents;
    const Doc* FlatContents;
    // When set, the mode recorded for that group governs (flat when none was
    // recorded yet); otherwise the mode of the enclosing content.
    const formatter::GroupId* GroupId;

    // Width: the flat branch's; kWalkToMeasure with a group id (the layout
    // chooses the branch).
    DocIfBreak(const Doc* breakContents, const Doc* flatContents, const formatter::GroupId* groupId)
        : Doc(StaticTag, breakContents->Forces || flatContents->Forces,
              groupId != nullptr ? kWalkToMeasure : flatContents->Width),
          BreakContents(breakContents),
          FlatContents(flatContents),
          GroupId(groupId) {}
};

using DocLineSuffix = DocWrapper<DocKind::LineSuffix>;
using DocUnmeasured = DocWrapper<DocKind::Unmeasured>;
using DocLineSuffixBoundary = DocMarker<DocKind::LineSuffixBoundary>;
using DocBreakParent = DocMarker<DocKind::BreakParent>;
using DocTrim = DocMarker<DocKind::Trim>;

namespace detail {
inline constexpr DocText kEmpty{std::u16string_view(), 0};
inline constexpr DocLine kLine{LineKind::Line};
inline constexpr DocLine kSoftLine{LineKind::Soft};
inline constexpr DocLine kHardLine{LineKind::Hard};
inline constexpr DocLine kLiteralLine{LineKind::Literal};
inline constexpr DocLine kLiteralLineLf{LineKind::Literal, u"\n"};
inline constexpr DocLine kLiteralLineCrLf{LineKind::Literal, u"\r\n"};
inline constexpr DocBreakParent kBreakParent{};
inline constexpr DocLineSuffixBoundary kLineSuffixBoundary{};
inline constexpr DocTrim kTrim{};
}  // namespace detail

inline const Doc* const Doc::Empty = &detail::kEmpty;
inline const Doc* const Doc::Line = &detail::kLine;
inline const Doc* const Doc::SoftLine = &detail::kSoftLine;
inline const Doc* const Doc::HardLine = &detail::kHardLine;
inline const Doc* const Doc::LiteralLine = &detail::kLiteralLine;
inline const Doc* const Doc::BreakParent = &detail::kBreakParent;
inline const Doc* const Doc::LineSuffixBoundary = &detail::kLineSuffixBoundary;
inline const Doc* const Doc::Trim = &detail::kTrim;

// Display width of a text: its code points (UTF-16 code units that are not
// low surrogates); tabs and wide characters count 1.
std::int32_t StringWidth(std::u16string_view text);

// Owns the nodes, texts and part lists of the documents of one formatting
// call.  Not copyable; moving it keeps every node where it is.
class DocArena {
public:
    DocArena();
    ~DocArena();
    DocArena(const DocArena&) = delete;
    DocArena& operator=(const DocArena&) = delete;
    DocArena(DocArena&&) noexcept;
    DocArena& operator=(DocArena&&) noexcept;

    // Doc::Empty for an empty text; else a text node over a copy of `text`
    // (over `text` itself when it lies inside the borrowed text).
    const Doc* Text(std::u16string_view text);
    // A text that outlives every document of the arena (the script the
    // documents print, say): Text and Verbatim view texts inside it instead
    // of copying them.
    void BorrowTextsFrom(std::u16string_view stable) { borrowed_ = stable; }
    // The same without copying: `text` must outlive the document.
    const Doc* TextRef(std::u16string_view text);

    // Doc::Empty for no parts, the part itself for one, else a new DocConcat
    // over a copy of the parts.
    const Doc* Concat(std::span<const Doc* const> parts);
    const Doc* Concat(std::initializer_list<const Doc*> parts) {
        return Concat(std::span<const Doc* const>(parts.begin(), parts.size()));
    }
    const Doc* Concat(const std::vector<const Doc*>& parts) { return Concat(std::span<const Doc* const>(parts)); }
    // The parts with `separator` between each two (Concat of the result).
    const Doc* Join(const Doc* separator, std::span<const Doc* const> parts);
    const Doc* Join(const Doc* separator, const std::vector<const Doc*>& parts) {
        return Join(separator, std::span<const Doc* const>(parts));
    }

    // Text whose own line structure must survive: split at every LF (a CR
    // before it belongs to the break; a lone CR stays in its line), each
    // break a literal line that writes the break as it was.  Empty pieces are
    // kept, so "a\n" is the text a, a literal line and Doc::Empty.  The text
    // is copied.
    const Doc* Verbatim(std::u16string_view text);

    const DocGroup* Group(const Doc* contents, bool shouldBreak = false, const GroupId* id = nullptr);
    const Doc* Indent(const Doc* contents);
    const Doc* Align(const Doc* contents, std::int32_t spaces);
    const Doc* IfBreak(const Doc* breakContents, const Doc* flatContents, const GroupId* groupId = nullptr);
    const Doc* LineSuffix(const Doc* contents);
    const Doc* Unmeasured(const Doc* contents);
    const GroupId* NewGroupId();
    // Marks the first text of `doc` (a text made by this arena, or the first
    // part of a concatenation, at any depth) as one that must not begin a
    // line: where a break would put it first on a line, with nothing but
    // blanks and block comments before it, the layout keeps it on the line
    // before, after a blank (a word GO that is a name, not the batch
    // separator).  Answers `doc`.
    const Doc* KeepOffLineStart(const Doc* doc);

    // Bytes the arena holds now (taken from the block source, not given back
    // by a rewind).
    std::size_t BytesReserved() const;

    // A point in the arena's allocations.  Rewinding to it ends every node,
    // text and group id made since (they must no longer be reachable) and
    // gives the blocks taken since back to the block source; what was made
    // before it stays.  Rewinding to a mark taken before another rewind to an
    // earlier mark is an error.
    struct Mark {
        std::size_t blocks = 0;
        std::byte* next = nullptr;
        std::size_t left = 0;
    };
    Mark CurrentMark() const { return {blocks_.size(), next_, left_}; }
    void Rewind(const Mark& mark);

private:
    void* Allocate(std::size_t size, std::size_t align);
    // Allocate's common case, in line: room left in the current block.
    void* Take(std::size_t size, std::size_t align);
    template <typename T, typename... Args>
    T* New(Args&&... args);
    // A new text node over `text` (verbatim pieces keep their own views).
    const Doc* NewText(std::u16string_view text);
    // Room for a DocConcat of `count` parts: answers where the parts go and
    // sets `node` to where the node goes.
    const Doc** NewConcatRoom(std::size_t count, void*& node);
    std::u16string_view CopyText(std::u16string_view text);
    // `text` itself when it lies inside the borrowed text, else a copy.
    std::u16string_view Keep(std::u16string_view text);

    std::u16string_view borrowed_;
    std::vector<text::MemoryBlock> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t reserved_ = 0;
    std::uint32_t groupIds_ = 0;
};

// Marks the groups a forced line break must open.  Every node records at
// its creation whether it forces a break (Doc::Forces) and a group that
// holds one is made with ShouldBreak set, so a document built by the
// factories is already marked; this walks a document to make sure of it,
// and measures it.
class BreakPropagator {
public:
    // Sets ShouldBreak on every group that holds, at any depth, a hard or
    // literal line or a Doc::BreakParent, including inside line suffixes,
    // unmeasured content and either branch of an if-break.  Marks are never
    // cleared.  Iterative: document depth is not limited by the call stack.
    static void Propagate(const Doc* root);
    // The same, answering the code units of text met on the way (every
    // place a text occurs, both branches of if-breaks): what the layout
    // printer reserves for its output.
    static std::size_t PropagateAndMeasure(const Doc* root);
    // Marks the innermost (last) open group; nothing when none is open.
    static void BreakNearestEnclosingGroup(std::vector<const DocGroup*>& openGroups);
};

}  // namespace kelvra::formatter
