// The result of comment attachment, and the documents of comments.
//
// CommentMap says, for every syntax-tree node, which comments it owns as
// leading, trailing and dangling comments; for every comment, its owner; the
// script's comments in token order; and those that found no owner.  It owns
// its Comment records.  Nodes and comments are keys by identity.
//
// CommentDocs builds the documents of comments: before the node they lead,
// after the node they trail, or alone inside an empty node.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formatter/comments/Comment.h"
#include "formatter/doc/Doc.h"
#include "formatter/syntax/StartMarks.h"
#include "tsql/tree/Fragment.h"

namespace kelvra::formatter {

using CommentList = std::vector<const Comment*>;
using CommentsByNode = std::unordered_map<const tsql::TSqlFragment*, CommentList>;

class CommentMap {
public:
    // A map with no comments.
    CommentMap() = default;
    // Takes the comments (owned, in token order) and the attachment; builds
    // the owner look-up from the leading, then the trailing, then the dangling
    // dictionary.
    CommentMap(std::vector<std::unique_ptr<Comment>> owned, CommentList unplaced, CommentsByNode leading,
               CommentsByNode trailing, CommentsByNode dangling);
    // The comments (owned, in token order) with none attached yet, for an
    // attachment made one batch at a time (AttachTo, AddUnplaced, Forget).
    explicit CommentMap(std::vector<std::unique_ptr<Comment>> owned);
    // Takes more comments (owned, in token order), all after those held:
    // for an attachment made while the token list is still being lexed.
    void Append(std::vector<std::unique_ptr<Comment>> more);
    CommentMap(CommentMap&&) noexcept = default;
    CommentMap& operator=(CommentMap&&) noexcept = default;

    static const CommentMap& Empty();

    // The node's comments of each kind, in token order; the shared empty list
    // when it owns none.
    const CommentList& Leading(const tsql::TSqlFragment* node) const { return Find(leading_, kLeading, node); }
    const CommentList& Trailing(const tsql::TSqlFragment* node) const { return Find(trailing_, kTrailing, node); }
    const CommentList& Dangling(const tsql::TSqlFragment* node) const { return Find(dangling_, kDangling, node); }
    // False only when the node owns no leading and no trailing comment (a
    // test without a look-up).
    bool MayLeadOrTrail(const tsql::TSqlFragment* node) const { return MayOwn(node, kLeading | kTrailing); }
    // The owner of the comment; null for a null or unplaced comment.
    const tsql::TSqlFragment* Owner(const Comment* comment) const;
    bool HasAny(const tsql::TSqlFragment* node) const;

    // Every comment of the script, in token order.
    const CommentList& All() const { return all_; }
    const CommentList& Unplaced() const { return unplaced_; }

    static const CommentList& EmptyList() { return kNoComments; }

    enum class Kind : std::uint8_t { Leading, Trailing, Dangling };
    // Appends the comment (one of this map's, in token order) to the node's
    // comments of the kind.
    void AttachTo(const tsql::TSqlFragment* node, const Comment* comment, Kind kind);
    void AddUnplaced(const Comment* comment) { unplaced_.push_back(comment); }
    // Forgets the node's comments (they have no owner from now on): for a
    // node about to die, whose memory a new node may take.
    void Forget(const tsql::TSqlFragment* node);

private:
    static constexpr std::uint8_t kLeading = 1, kTrailing = 2, kDangling = 4;
    // Constant-initialised: answering it needs no guard.
    static inline const CommentList kNoComments{};

    // Most nodes own no comment: the kinds owned by the nodes that start at a
    // token answer those without a hash look-up.
    bool MayOwn(const tsql::TSqlFragment* node, std::uint8_t kinds) const {
        return node == nullptr || owners_.MayHold(node->FirstTokenIndex(), kinds);
    }
    const CommentList& Find(const CommentsByNode& map, std::uint8_t kind, const tsql::TSqlFragment* node) const {
        return MayOwn(node, kind) ? Find(map, node) : EmptyList();
    }
    static const CommentList& Find(const CommentsByNode& map, const tsql::TSqlFragment* node);

    std::vector<std::unique_ptr<Comment>> owned_;
    CommentList all_;
    CommentList unplaced_;
    CommentsByNode leading_;
    CommentsByNode trailing_;
    CommentsByNode dangling_;
    std::unordered_map<const Comment*, const tsql::TSqlFragment*> owner_;
    StartMarks owners_;  // kLeading | kTrailing | kDangling, by the owners' first tokens
};

class CommentDocs {
public:
    // The comment's text, unmeasured: verbatim (its own line breaks kept,
    // each following line from column 0) when it spans lines.
    static const Doc* Body(DocArena& d, const Comment& c);
    // Before a node: the body, then a hard line when a line break followed
    // the comment, else a blank.
    static const Doc* Leading(DocArena& d, const Comment& c);
    // After a node: on a new line (own-line comments), deferred to the end of
    // the output line (end-of-line comments), or inline after a blank.
    static const Doc* Trailing(DocArena& d, const Comment& c);
    // The bodies with a hard line between each two.
    static const Doc* Dangling(DocArena& d, const CommentList& comments);
    static const Doc* AllLeading(DocArena& d, const CommentList& comments);
    // The trailing forms, with a line-suffix boundary before every comment
    // that follows a deferred one.
    static const Doc* AllTrailing(DocArena& d, const CommentList& comments);
    // Trailing puts the comment into a line suffix: a line comment after code.
    static bool IsDeferred(const Comment& c) {
        return c.FollowedByNewline && c.Placement != CommentPlacement::OwnLine && !c.IsBlock;
    }
};

}  // namespace kelvra::formatter
