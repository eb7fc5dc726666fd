// What tells the lexers of the twelve grammar versions apart.  There is one
// scanner engine (TSqlLexer.h); a profile is its version, whose flag picks the
// reserved words of the keyword table, and the few switches below, each a
// feature of tsql/versions/Features.def.
#pragma once

#include <cstdint>

#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::tsql {

struct LexerProfile {
    TSqlGrammarVersion Version;
    // The version's `SqlVersionFlags` bit: a word is a keyword when the
    // keyword table's entry holds it.
    std::uint32_t VersionFlag;
    // += -= /= %= &= |= ^= are one token each (100 on); before, the sign and
    // the "=" are two tokens.
    bool CompoundAssignments;
    // U+0000 and the Unicode blanks U+0085, U+00A0, U+1680, U+2000-U+200B,
    // U+2028, U+2029, U+202F, U+205F, U+3000 are whitespace (110 on); before,
    // U+0000 starts no token and the Unicode blanks are letters.
    bool UnicodeBlanks;
    // << >> || ||= are one token each (160 on).
    bool ShiftAndConcat;
    // U+167A-U+167F start no token (160 on); before, they are letters.
    bool Ogham167AStartsNoToken;
    // The keyword look-up ignores one trailing ":" of a label, so "begin:"
    // is the keyword Begin (80 only).
    bool KeywordTestIgnoresLabelColon;
    // A "--" comment moves the go position to its end (160 on).  The line
    // break after the comment moves it again, so this changes no token.
    bool LineCommentMovesGoOffset;
};

// The profile of a grammar version; every call returns the same object.
const LexerProfile& GetLexerProfile(TSqlGrammarVersion version);

}  // namespace kelvra::tsql
