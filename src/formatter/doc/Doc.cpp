#include "formatter/doc/Doc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "tsql/text/Text.h"

namespace kelvra::formatter {

namespace {

constexpr std::size_t kFirstBlock = 16 * 1024;
constexpr std::size_t kMaxBlock = 1024 * 1024;

// The texts of one ASCII character (punctuation, a blank, a one-letter
// name) are the commonest of all: one shared node each.
constexpr char16_t kAsciiUnits[128] = {
#define KELVRA_UNITS(n) n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7
    KELVRA_UNITS(0),  KELVRA_UNITS(8),  KELVRA_UNITS(16), KELVRA_UNITS(24), KELVRA_UNITS(32),  KELVRA_UNITS(40),
    KELVRA_UNITS(48), KELVRA_UNITS(56), KELVRA_UNITS(64), KELVRA_UNITS(72), KELVRA_UNITS(80),  KELVRA_UNITS(88),
    KELVRA_UNITS(96), KELVRA_UNITS(104), KELVRA_UNITS(112), KELVRA_UNITS(120),
#undef KELVRA_UNITS
};

template <std::size_t... I>
constexpr std::array<DocText, sizeof...(I)> AsciiTexts(std::index_sequence<I...>) {
    return {DocText(std::u16string_view(kAsciiUnits + I, 1), 1)...};
}
constexpr std::array<DocText, 128> kAsciiTexts = AsciiTexts(std::make_index_sequence<128>());

const Doc* Checked(const Doc* doc, const char* name) {
    if (doc == nullptr) throw std::invalid_argument(name);
    return doc;
}

}  // namespace

const char* Doc::TypeName() const {
    switch (Tag) {
        case DocKind::Text: return "DocText";
        case DocKind::Concat: return "DocConcat";
        case DocKind::Line: return "DocLine";
        case DocKind::Group: return "DocGroup";
        case DocKind::Indent: return "DocIndent";
        case DocKind::Align: return "DocAlign";
        case DocKind::IfBreak: return "DocIfBreak";
        case DocKind::LineSuffix: return "DocLineSuffix";
        case DocKind::Unmeasured: return "DocUnmeasured";
        case DocKind::LineSuffixBoundary: return "DocLineSuffixBoundary";
        case DocKind::BreakParent: return "DocBreakParent";
        case DocKind::Trim: return "DocTrim";
    }
    return "Doc";
}

std::int32_t StringWidth(std::u16string_view text) {
    // Four code units at a time: a unit is a low surrogate when its top six
    // bits are 110111; each unit's top six bits are moved down to its low
    // ones, and adding 63 sets bit 6 of every unit where they differ.  The
    // four bits are summed by a multiply into the top unit (the build
    // targets processors without a population count instruction, where
    // std::popcount is a library call).
    constexpr std::uint64_t kTop = 0xFC00FC00FC00FC00ull, kLow = 0xDC00DC00DC00DC00ull;
    constexpr std::uint64_t k63 = 0x003F003F003F003Full, kBit6 = 0x0040004000400040ull;
    // A text of four units or more ends with the last four units, of which
    // the lanes counted already are masked off (no unit-by-unit tail).
    std::size_t width = 0, i = 0;
    const char16_t* p = text.data();
    const std::size_t n = text.size();
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Nearly every text has no unit at or above U+8000, so no surrogate, and
    // is as wide as it is long: proved four units at a time by one OR of
    // each word (the last word may overlap the one before).
    if (n >= 4) {
        constexpr std::uint64_t kHigh = 0x8000800080008000ull;
        auto word = [&](std::size_t at) {
            std::uint64_t units;
            std::memcpy(&units, p + at, sizeof units);
            return units;
        };
        std::uint64_t any = word(n - 4);
        for (std::size_t at = 0; at + 4 < n; at += 4) any |= word(at);
        if ((any & kHigh) == 0) return static_cast<std::int32_t>(std::min(n, kMax));
    }
    auto counted = [&](std::size_t at) {
        std::uint64_t units;
        std::memcpy(&units, p + at, sizeof units);
        std::uint64_t differ = ((units & kTop) ^ kLow) >> 10;
        return ((differ + k63) & kBit6) >> 6;
    };
    auto sum = [](std::uint64_t lanes) { return static_cast<std::size_t>((lanes * 0x0001000100010001ull) >> 48); };
    if (n < 4) {
        for (; i < n; ++i) width += !text::IsLowSurrogate(p[i]);
    } else {
        for (; i + 4 <= n; i += 4) width += sum(counted(i));
        if (i < n) width += sum(counted(n - 4) & (~std::uint64_t{0} << (16 * (4 - (n - i)))));
    }
    return static_cast<std::int32_t>(std::min(width, kMax));
}

// ---- arena -----------------------------------------------------------------

DocArena::DocArena() = default;
DocArena::~DocArena() = default;
DocArena::DocArena(DocArena&&) noexcept = default;
DocArena& DocArena::operator=(DocArena&&) noexcept = default;

void* DocArena::Allocate(std::size_t size, std::size_t align) {
    std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    if (next_ == nullptr || pad + size > left_) {
        std::size_t want = blocks_.empty() ? kFirstBlock : std::min(kMaxBlock, reserved_);
        want = std::max(want, size + align);
        blocks_.push_back(text::MemoryBlock::Acquire(want));
        next_ = blocks_.back().data();
        left_ = blocks_.back().size();
        reserved_ += blocks_.back().size();
        pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    }
    std::byte* p = next_ + pad;
    next_ = p + size;
    left_ -= pad + size;
    return p;
}

inline void* DocArena::Take(std::size_t size, std::size_t align) {
    // Alignments are powers of two.
    std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(next_)) & (align - 1);
    if (next_ == nullptr || pad + size > left_) return Allocate(size, align);
    std::byte* p = next_ + pad;
    next_ = p + size;
    left_ -= pad + size;
    return p;
}

template <typename T, typename... Args>
T* DocArena::New(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>);
    return new (Take(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
}

std::u16string_view DocArena::CopyText(std::u16string_view text) {
    auto* p = static_cast<char16_t*>(Take(text.size() * sizeof(char16_t), alignof(char16_t)));
    std::memcpy(p, text.data(), text.size() * sizeof(char16_t));
    return {p, text.size()};
}

std::u16string_view DocArena::Keep(std::u16string_view text) {
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto start = reinterpret_cast<std::uintptr_t>(borrowed_.data());
    if (start != 0 && at >= start && (at - start) / sizeof(char16_t) + text.size() <= borrowed_.size()) return text;
    return CopyText(text);
}

std::size_t DocArena::BytesReserved() const { return reserved_; }

void DocArena::Rewind(const Mark& mark) {
    if (mark.blocks > blocks_.size()) throw std::invalid_argument("mark");
    while (blocks_.size() > mark.blocks) {
        reserved_ -= blocks_.back().size();
        blocks_.pop_back();
    }
    next_ = mark.next;
    left_ = mark.left;
}

const Doc* DocArena::Text(std::u16string_view text) {
    if (text.empty()) return Doc::Empty;
    if (text.size() == 1 && text[0] < 128) return &kAsciiTexts[text[0]];
    return NewText(Keep(text));
}

const Doc* DocArena::TextRef(std::u16string_view text) {
    if (text.empty()) return Doc::Empty;
    if (text.size() == 1 && text[0] < 128) return &kAsciiTexts[text[0]];
    return NewText(text);
}

const Doc* DocArena::KeepOffLineStart(const Doc* doc) {
    const Doc* d = doc;
    while (d != nullptr) {
        if (auto* c = d->As<DocConcat>()) {
            d = c->Parts.empty() ? nullptr : c->Parts.front();
        } else if (auto* t = d->As<DocText>()) {
            // (The shared texts of one character are never marked.)
            if (t->Text.size() > 1) t->OffLineStart = true;
            break;
        } else {
            break;
        }
    }
    return doc;
}

const Doc* DocArena::NewText(std::u16string_view text) {
    if (text.empty()) return Doc::Empty;
    return New<DocText>(text, StringWidth(text));
}

const Doc** DocArena::NewConcatRoom(std::size_t count, void*& node) {
    // The node and its part list in one piece, the list right after the node.
    static_assert(sizeof(DocConcat) % alignof(const Doc*) == 0 && alignof(DocConcat) >= alignof(const Doc*));
    node = Take(sizeof(DocConcat) + count * sizeof(const Doc*), alignof(DocConcat));
    return reinterpret_cast<const Doc**>(static_cast<std::byte*>(node) + sizeof(DocConcat));
}

const Doc* DocArena::Concat(std::span<const Doc* const> parts) {
    const std::size_t n = parts.size();
    if (n == 0) return Doc::Empty;
    if (n == 1) return Checked(parts[0], "parts");
    // The parts are checked, marked and copied in one pass (a null part
    // leaves its room unused in the arena, and nothing refers to it).
    void* at = nullptr;
    const Doc** copy = NewConcatRoom(n, at);
    bool forces = false;
    FlatWidthSum flat;
    for (std::size_t i = 0; i < n; ++i) {
        const Doc* p = Checked(parts[i], "parts");
        forces |= p->Forces;
        flat.Add(p->Width);
        copy[i] = p;
    }
    return new (at) DocConcat(std::span<const Doc* const>(copy, n), forces, flat.Value());
}

const Doc* DocArena::Join(const Doc* separator, std::span<const Doc* const> parts) {
    Checked(separator, "separator");
    if (parts.size() <= 1) return Concat(parts);
    // Written straight into the arena: the same node Concat makes of the
    // joined list.
    bool forces = separator->Forces;
    FlatWidthSum flat;
    for (const Doc* p : parts) {
        forces |= Checked(p, "parts")->Forces;
        flat.Add(p->Width);
    }
    // The separators' widths: one less than the parts.
    flat.Add(separator->Width, parts.size() - 1);
    const std::size_t count = parts.size() * 2 - 1;
    void* at = nullptr;
    const Doc** joined = NewConcatRoom(count, at);
    joined[0] = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        joined[2 * i - 1] = separator;
        joined[2 * i] = parts[i];
    }
    return new (at) DocConcat(std::span<const Doc* const>(joined, count), forces, flat.Value());
}

const Doc* DocArena::Verbatim(std::u16string_view text) {
    if (text.empty()) return Doc::Empty;
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
    if (breaks == 0) return Text(text);
    std::u16string_view copy = Keep(text);
    // The pieces go straight into the node's part list: a text per line and
    // a literal line between each two, the node Concat makes of that list
    // (it forces a break: it holds literal lines).
    const std::size_t count = 2 * breaks + 1;
    void* at = nullptr;
    const Doc** parts = NewConcatRoom(count, at);
    std::size_t start = 0, k = 0;
    for (std::size_t lf = copy.find(u'\n'); lf != std::u16string_view::npos; lf = copy.find(u'\n', start)) {
        bool crlf = lf > start && copy[lf - 1] == u'\r';
        parts[k++] = NewText(copy.substr(start, lf - start - (crlf ? 1 : 0)));
        parts[k++] = crlf ? &detail::kLiteralLineCrLf : &detail::kLiteralLineLf;
        start = lf + 1;
    }
    parts[k] = NewText(copy.substr(start));
    // Its flat width is walked: it holds literal lines.
    return new (at) DocConcat(std::span<const Doc* const>(parts, count), true, kWalkToMeasure);
}

const DocGroup* DocArena::Group(const Doc* contents, bool shouldBreak, const GroupId* id) {
    return New<DocGroup>(Checked(contents, "contents"), id, shouldBreak);
}

const Doc* DocArena::Indent(const Doc* contents) { return New<DocIndent>(Checked(contents, "contents")); }

const Doc* DocArena::Align(const Doc* contents, std::int32_t spaces) {
    return New<DocAlign>(Checked(contents, "contents"), spaces);
}

const Doc* DocArena::IfBreak(const Doc* breakContents, const Doc* flatContents, const GroupId* groupId) {
    return New<DocIfBreak>(Checked(breakContents, "breakContents"), Checked(flatContents, "flatContents"),
                           groupId);
}

const Doc* DocArena::LineSuffix(const Doc* contents) { return New<DocLineSuffix>(Checked(contents, "contents")); }

const Doc* DocArena::Unmeasured(const Doc* contents) { return New<DocUnmeasured>(Checked(contents, "contents")); }

const GroupId* DocArena::NewGroupId() { return New<GroupId>(GroupId{++groupIds_}); }

// ---- break propagation -------------------------------------------------------

void BreakPropagator::BreakNearestEnclosingGroup(std::vector<const DocGroup*>& openGroups) {
    if (!openGroups.empty()) openGroups.back()->ShouldBreak = true;
}

void BreakPropagator::Propagate(const Doc* root) { PropagateAndMeasure(root); }

std::size_t BreakPropagator::PropagateAndMeasure(const Doc* root) {
    if (root == nullptr) throw std::invalid_argument("doc");
    std::size_t textUnits = 0;
    struct Entry {
        const Doc* doc;
        bool leaving;
    };
    std::vector<Entry> stack;
    std::vector<const DocGroup*> open;
    stack.reserve(256);
    open.reserve(64);
    // Settles a node without contents; false for the others.  A leaf marks
    // and measures the same whenever it is met (the innermost open group is
    // the same for every part of a concatenation), so a concatenation's
    // leaves are settled at once and only its other parts wait on the stack.
    auto leaf = [&](const Doc* d) {
        switch (d->Tag) {
            case DocKind::Text: textUnits += static_cast<const DocText*>(d)->Text.size(); return true;
            case DocKind::Line: {
                LineKind k = static_cast<const DocLine*>(d)->Kind;
                if (k == LineKind::Hard || k == LineKind::Literal) BreakNearestEnclosingGroup(open);
                return true;
            }
            case DocKind::BreakParent: BreakNearestEnclosingGroup(open); return true;
            case DocKind::Trim:
            case DocKind::LineSuffixBoundary: return true;
            default: return false;
        }
    };
    stack.push_back({root, false});
    while (!stack.empty()) {
        Entry e = stack.back();
        stack.pop_back();
        if (e.leaving) {
            const DocGroup* left = open.back();
            open.pop_back();
            if (left->ShouldBreak) BreakNearestEnclosingGroup(open);
            continue;
        }
        const Doc* d = e.doc;
        if (leaf(d)) continue;
        switch (d->Tag) {
            case DocKind::Group: {
                auto* g = static_cast<const DocGroup*>(d);
                open.push_back(g);
                stack.push_back({g, true});
                stack.push_back({g->Contents, false});
                break;
            }
            case DocKind::Concat: {
                auto parts = static_cast<const DocConcat*>(d)->Parts;
                for (std::size_t i = parts.size(); i-- > 0;) {
                    if (!leaf(parts[i])) stack.push_back({parts[i], false});
                }
                break;
            }
            case DocKind::Indent: stack.push_back({static_cast<const DocIndent*>(d)->Contents, false}); break;
            case DocKind::Align: stack.push_back({static_cast<const DocAlign*>(d)->Contents, false}); break;
            case DocKind::LineSuffix:
                stack.push_back({static_cast<const DocLineSuffix*>(d)->Contents, false});
                break;
            case DocKind::Unmeasured:
                stack.push_back({static_cast<const DocUnmeasured*>(d)->Contents, false});
                break;
            case DocKind::IfBreak: {
                auto* b = static_cast<const DocIfBreak*>(d);
                stack.push_back({b->BreakContents, false});
                stack.push_back({b->FlatContents, false});
                break;
            }
            default: break;
        }
    }
    return textUnits;
}

}  // namespace kelvra::formatter
