#include "formatter/doc/DocDump.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "tsql/text/Text.h"

namespace kelvra::formatter {

namespace {

void Quote(std::string& out, std::u16string_view text) {
    out += '"';
    for (char c : text::ToUtf8(text)) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    out += '"';
}

const char* LineName(const DocLine* line) {
    switch (line->Kind) {
        case LineKind::Soft: return "softline";
        case LineKind::Line: return "line";
        case LineKind::Hard: return "hardline";
        case LineKind::Literal:
            if (line->OwnBreak == u"\n") return "literalline(lf)";
            if (line->OwnBreak == u"\r\n") return "literalline(crlf)";
            return "literalline";
    }
    return "?";
}

}  // namespace

std::string DumpDoc(const Doc* doc) {
    if (doc == nullptr) throw std::invalid_argument("doc");
    // Either a node still to write, or a piece of punctuation.
    struct Item {
        const Doc* doc;
        const char* text;
    };
    std::vector<Item> stack{{doc, nullptr}};
    std::unordered_map<const GroupId*, int> ids;
    auto idText = [&](const GroupId* id) {
        auto [it, added] = ids.emplace(id, static_cast<int>(ids.size()) + 1);
        return "#" + std::to_string(it->second);
    };
    std::string out;
    auto wrapAll = [&](const char* open, std::span<const Doc* const> children, const char* close) {
        out += open;
        stack.push_back({nullptr, close});
        for (std::size_t i = children.size(); i-- > 0;) {
            stack.push_back({children[i], nullptr});
            if (i > 0) stack.push_back({nullptr, ", "});
        }
    };
    auto wrap = [&](const char* open, const Doc* const& child, const char* close) {
        wrapAll(open, std::span<const Doc* const>(&child, 1), close);
    };
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        if (item.text) {
            out += item.text;
            continue;
        }
        const Doc* d = item.doc;
        switch (d->Tag) {
            case DocKind::Text: Quote(out, static_cast<const DocText*>(d)->Text); break;
            case DocKind::Concat: wrapAll("[", static_cast<const DocConcat*>(d)->Parts, "]"); break;
            case DocKind::Line: out += LineName(static_cast<const DocLine*>(d)); break;
            case DocKind::Group: {
                auto* g = static_cast<const DocGroup*>(d);
                out += g->ShouldBreak ? "group!" : "group";
                if (g->Id) out += idText(g->Id);
                wrap("(", g->Contents, ")");
                break;
            }
            case DocKind::Indent: wrap("indent(", static_cast<const DocIndent*>(d)->Contents, ")"); break;
            case DocKind::Align: {
                auto* a = static_cast<const DocAlign*>(d);
                out += "align" + std::to_string(a->Spaces);
                wrap("(", a->Contents, ")");
                break;
            }
            case DocKind::IfBreak: {
                auto* b = static_cast<const DocIfBreak*>(d);
                out += "ifbreak";
                if (b->GroupId) out += idText(b->GroupId);
                const Doc* branches[] = {b->BreakContents, b->FlatContents};
                wrapAll("(", branches, ")");
                break;
            }
            case DocKind::LineSuffix: wrap("suffix(", static_cast<const DocLineSuffix*>(d)->Contents, ")"); break;
            case DocKind::Unmeasured:
                wrap("unmeasured(", static_cast<const DocUnmeasured*>(d)->Contents, ")");
                break;
            case DocKind::LineSuffixBoundary: out += "lsboundary"; break;
            case DocKind::BreakParent: out += "breakparent"; break;
            case DocKind::Trim: out += "trim"; break;
        }
    }
    return out;
}

}  // namespace kelvra::formatter
