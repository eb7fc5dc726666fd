#include "tsql/tree/TreeDumper.h"

#include <cstdio>

#include "tsql/tree/GeneratedNodeKind.h"
#include "tsql/tree/StackGuard.h"

namespace kelvra::tsql {

namespace {

void AppendQuoted(std::string& out, text::StringView value) {
    out += '"';
    for (std::size_t i = 0; i < value.size(); ++i) {
        char32_t c = value[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < value.size() && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (value[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out += '"';
}

}  // namespace

std::string DumpTree(const TSqlFragment* root, const TreeDumpOptions& options) {
    std::string out;
    if (root == nullptr) return "(null)\n";
    TreeDumpWriter writer(out, options);
    writer.Node(nullptr, root);
    return out;
}

void TreeDumpWriter::Indent() { out_.append(static_cast<std::size_t>(depth_) * 2, ' '); }

void TreeDumpWriter::Line(const char* label, const TSqlFragment* node) {
    CheckStackDepth();
    Indent();
    if (label != nullptr) {
        out_ += label;
        out_ += ": ";
    }
    std::string_view name = NodeKindName(node->FragmentKind());
    out_.append(name.data(), name.size());
    if (options_.TokenRanges && node->FirstTokenIndex() >= 0) {
        out_ += " @";
        out_ += std::to_string(node->FirstTokenIndex());
        out_ += "..";
        out_ += std::to_string(node->LastTokenIndex());
    }
    dump_detail::DumpNodeFields(node, *this, false);
    out_ += '\n';
    ++depth_;
    dump_detail::DumpNodeFields(node, *this, true);
    --depth_;
}

void TreeDumpWriter::Node(const char* label, const TSqlFragment* node) {
    if (node != nullptr) Line(label, node);
}

void TreeDumpWriter::Flag(const char* name, bool value) {
    if (!value && !options_.ShowDefaults) return;
    Value(name, value ? "true" : "false");
}

void TreeDumpWriter::Int(const char* name, std::int32_t value) {
    if (value == 0 && !options_.ShowDefaults) return;
    Value(name, std::to_string(value));
}

void TreeDumpWriter::Text(const char* name, text::StringView value) {
    if (value.data() == nullptr) {
        if (options_.ShowDefaults) Value(name, "null");
        return;
    }
    out_ += ' ';
    out_ += name;
    out_ += '=';
    AppendQuoted(out_, value);
}

void TreeDumpWriter::Enum(const char* name, std::int32_t value, const std::string& text) {
    if (value == 0 && !options_.ShowDefaults) return;
    Value(name, text);
}

void TreeDumpWriter::Value(const char* name, const std::string& text) {
    out_ += ' ';
    out_ += name;
    out_ += '=';
    out_ += text;
}

void TreeDumpWriter::Child(const char* name, const TSqlFragment* child) { Node(name, child); }

void TreeDumpWriter::ListStart(const char* name, std::int32_t count) {
    if (count == 0) return;
    Indent();
    out_ += name;
    out_ += '[';
    out_ += std::to_string(count);
    out_ += "]\n";
    ++depth_;
}

void TreeDumpWriter::ListItem(const TSqlFragment* item) { Node(nullptr, item); }

void TreeDumpWriter::ListEnd(std::int32_t count) {
    if (count != 0) --depth_;
}

}  // namespace kelvra::tsql
