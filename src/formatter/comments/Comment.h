// One comment of a script, as comment attachment sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvra::formatter {

// Where a comment sits on its line.
enum class CommentPlacement : std::uint8_t {
    OwnLine = 0,    // nothing but white space precedes it on its first line
    EndOfLine = 1,  // code precedes it on its line and a line break follows it
    Remaining = 2,  // code precedes it and more code follows on the same line
};

const char* ToString(CommentPlacement placement);

// Made only by CommentAttacher::CollectComments and never changed afterwards.
// Comments are compared by identity (their address).  Text views the token
// text, so a comment lives no longer than the token list of its script.
struct Comment {
    std::u16string_view Text;  // exact token text, delimiters included
    std::int32_t TokenIndex = -1;
    std::int32_t Line = 0;    // 1-based line where the comment starts
    std::int32_t Column = 0;  // 1-based column
    CommentPlacement Placement = CommentPlacement::OwnLine;
    bool IsBlock = false;
    // A line break comes after the comment before the next non-white-space token.
    bool FollowedByNewline = false;
    // At least one blank line lies between the previous non-white-space token and it.
    bool BlankLineBefore = false;

    Comment(const Comment&) = delete;
    Comment& operator=(const Comment&) = delete;
    Comment(std::u16string_view text, std::int32_t tokenIndex, std::int32_t line, std::int32_t column,
            CommentPlacement placement, bool isBlock, bool followedByNewline, bool blankLineBefore)
        : Text(text), TokenIndex(tokenIndex), Line(line), Column(column), Placement(placement), IsBlock(isBlock),
          FollowedByNewline(followedByNewline), BlankLineBefore(blankLineBefore) {}

    // "OwnLine @3:5 (token 12) -- text up to the first line feed" (UTF-8).
    std::string ToString() const;
};

}  // namespace kelvra::formatter
