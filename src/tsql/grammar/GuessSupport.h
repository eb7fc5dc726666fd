// Cheap look-ahead tests that settle a syntactic predicate before it runs.
//
// A predicate that fails costs a thrown exception; the hot ones fail on most
// inputs (a column "t.c" is tried as "t.*" first, a name "a.b" as the start of
// "a.b::member").  Each test below looks at exactly the tokens that its
// predicate's rules look at, in the same order, and returns false only where
// those rules must fail, so the predicate still decides every case the test
// lets through and the filter hands out the same tokens either way.
#pragma once

#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql::guess {

// LA(i) is a name identifier() accepts.
using area::IsName;

// The position after the part identifierListElement reads from LA(i) (a dot,
// further dots, a name), or 0 where it fails.
inline unsigned DottedPartEnd(TSqlGrammar& p, unsigned i) {
    ++i;  // the dot
    while (p.LAIs(i, TSqlTokenType::Dot)) ++i;
    return IsName(p, i) ? i + 1 : 0;
}

// The position after the dotted name identifierList reads from LA(1), or 0
// where it fails.
inline unsigned DottedNameEnd(TSqlGrammar& p) {
    unsigned i = 1;
    if (p.LAIs(1, TSqlTokenType::Dot)) {
        if ((i = DottedPartEnd(p, 1)) == 0) return 0;
    } else if (IsName(p, 1)) {
        i = 2;
    } else {
        return 0;
    }
    while (p.LAIs(i, TSqlTokenType::Dot) && (p.LAIs(i + 1, TSqlTokenType::Dot) || IsName(p, i + 1)))
        if ((i = DottedPartEnd(p, i)) == 0) return 0;
    return i;
}

// Whether selectStarExpression can match at LA(1): "*" or a dotted name, ".", "*".
inline bool StarExpressionAhead(TSqlGrammar& p) {
    if (p.LAIs(1, TSqlTokenType::Star)) return true;
    const unsigned end = DottedNameEnd(p);
    return end != 0 && p.LAIs(end, TSqlTokenType::Dot) && p.LAIs(end + 1, TSqlTokenType::Star);
}

// Whether a dotted name, "(", then ")" or a token of `argumentStart` can
// match at LA(1) (a function call's start, seen from its name).
inline bool DottedNameAndArgumentsAhead(TSqlGrammar& p, const TokenSet& argumentStart) {
    const unsigned end = DottedNameEnd(p);
    return end != 0 && p.LAIs(end, TSqlTokenType::LeftParenthesis) &&
           (p.LAIs(end + 1, TSqlTokenType::RightParenthesis) || argumentStart.member(p.LA(end + 1)));
}

// Whether schemaObjectTwoPartName followed by "::" can match at LA(1).
inline bool TwoPartNameAndDoubleColonAhead(TSqlGrammar& p) {
    unsigned end = 0;
    if (IsName(p, 1))
        end = !p.LAIs(2, TSqlTokenType::Dot) ? 2 : IsName(p, 3) ? 4 : 0;
    else if (p.LAIs(1, TSqlTokenType::Dot))
        end = IsName(p, 2) ? 3 : 0;
    return end != 0 && p.LAIs(end, TSqlTokenType::DoubleColon);
}

}  // namespace kelvra::tsql::guess
