// A readable form of a document's structure, for tests and debugging:
//
//     group(["SELECT", indent([line, "a"])])
//
// Texts are quoted (UTF-8, with \n, \r, \t and \" escaped), concatenations
// are bracketed lists, shared nodes print by their names (line, softline,
// hardline, literalline, breakparent, lsboundary, trim; a verbatim literal
// line as literalline(lf) or literalline(crlf)), groups that must break as
// group!(...), and group ids as #1, #2 in order of first appearance.
// Iterative: any depth dumps.
#pragma once

#include <string>

#include "formatter/doc/Doc.h"

namespace kelvra::formatter {

std::string DumpDoc(const Doc* doc);

}  // namespace kelvra::formatter
