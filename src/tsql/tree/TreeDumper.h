// A deterministic text dump of a syntax tree, for tests and debugging.
//
// Format: one node per line, indented two spaces per level.  A node line holds the
// class name, optionally the token range "@first..last", then the node's non-default
// scalar fields as Name=value in declaration order (base classes first):
//   - enumerations by member name (flags joined by '|'), numbers in decimal,
//   - flags as Name=true, texts in double quotes with \" \\ \n \r \t and \uXXXX escapes,
//   - optional values whenever they are set (also when the value is 0 or false).
// Zero, false, null and empty are left out, so nothing else is lost.  Then come the
// child fields in declaration order: a single child as "Name: Class ..." on its own
// line with its own children below it, a list as "Name[count]" followed by one line
// per element.  Null children and empty lists are left out.
//
//   TSqlScript
//     Batches[1]
//       TSqlBatch
//         Statements[1]
//           SelectStatement
//             QueryExpression: QuerySpecification
//               SelectElements[1]
//                 SelectScalarExpression
//                   Expression: IntegerLiteral Value="1"
//
// Nodes reached twice (the tree may share a node) are dumped at each place.  A tree
// nested deeper than the stack allows raises TreeTooDeepError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tsql/text/Text.h"
#include "tsql/tree/Fragment.h"
#include "tsql/tree/NodeList.h"

namespace kelvra::tsql {

struct TreeDumpOptions {
    bool TokenRanges = false;   // append @first..last to every node that has a range
    bool ShowDefaults = false;  // also print zero, false and null scalar fields
};

// The dump of `root` and everything below it, in UTF-8; "(null)\n" for a null root.
std::string DumpTree(const TSqlFragment* root, const TreeDumpOptions& options = {});

// The writer the generated per-class dump functions call.
class TreeDumpWriter {
public:
    TreeDumpWriter(std::string& out, const TreeDumpOptions& options) : out_(out), options_(options) {}

    void Node(const char* label, const TSqlFragment* node);  // a root or a labelled child line

    // Scalar fields of the current node line.
    void Flag(const char* name, bool value);
    void Int(const char* name, std::int32_t value);
    void Text(const char* name, text::StringView value);
    void Enum(const char* name, std::int32_t value, const std::string& text);
    void Value(const char* name, const std::string& text);  // printed unconditionally

    // Child fields.
    void Child(const char* name, const TSqlFragment* child);
    template <class T>
    void List(const char* name, const NodeList<T>& list) {
        ListStart(name, list.Count());
        for (T* item : list) ListItem(item);
        ListEnd(list.Count());
    }
    void ListStart(const char* name, std::int32_t count);
    void ListItem(const TSqlFragment* item);
    void ListEnd(std::int32_t count);

private:
    void Line(const char* label, const TSqlFragment* node);
    void Indent();

    std::string& out_;
    const TreeDumpOptions& options_;
    int depth_ = 0;
};

namespace dump_detail {
// Generated: the scalar fields (children false) or the child fields of a node.
void DumpNodeFields(const TSqlFragment* node, TreeDumpWriter& writer, bool children);
}  // namespace dump_detail

}  // namespace kelvra::tsql
