#include "formatter/comments/CommentMap.h"

#include <stdexcept>

#include "tsql/text/Text.h"

namespace kelvra::formatter {

const char* ToString(CommentPlacement placement) {
    switch (placement) {
        case CommentPlacement::OwnLine: return "OwnLine";
        case CommentPlacement::EndOfLine: return "EndOfLine";
        case CommentPlacement::Remaining: return "Remaining";
    }
    return "?";
}

std::string Comment::ToString() const {
    std::u16string_view firstLine = Text.substr(0, Text.find(u'\n'));
    return std::string(formatter::ToString(Placement)) + " @" + std::to_string(Line) + ":" + std::to_string(Column) +
           " (token " + std::to_string(TokenIndex) + ") " + text::ToUtf8(firstLine);
}

CommentMap::CommentMap(std::vector<std::unique_ptr<Comment>> owned, CommentList unplaced, CommentsByNode leading,
                       CommentsByNode trailing, CommentsByNode dangling)
    : owned_(std::move(owned)), unplaced_(std::move(unplaced)), leading_(std::move(leading)),
      trailing_(std::move(trailing)), dangling_(std::move(dangling)) {
    all_.reserve(owned_.size());
    for (const auto& c : owned_) all_.push_back(c.get());
    const std::pair<const CommentsByNode*, std::uint8_t> maps[] = {
        {&leading_, kLeading}, {&trailing_, kTrailing}, {&dangling_, kDangling}};
    for (const auto& [map, kind] : maps) {
        for (const auto& [node, list] : *map) {
            for (const Comment* c : list) owner_[c] = node;
            if (node != nullptr) owners_.Mark(node->FirstTokenIndex(), kind);
        }
    }
}

CommentMap::CommentMap(std::vector<std::unique_ptr<Comment>> owned) : owned_(std::move(owned)) {
    all_.reserve(owned_.size());
    for (const auto& c : owned_) all_.push_back(c.get());
}

void CommentMap::Append(std::vector<std::unique_ptr<Comment>> more) {
    // (Growing as push_back does: the map takes a few at a time.)
    for (auto& c : more) {
        all_.push_back(c.get());
        owned_.push_back(std::move(c));
    }
}

void CommentMap::AttachTo(const tsql::TSqlFragment* node, const Comment* comment, Kind kind) {
    CommentsByNode& map = kind == Kind::Leading ? leading_ : kind == Kind::Trailing ? trailing_ : dangling_;
    map[node].push_back(comment);
    owner_[comment] = node;
    if (node != nullptr)
        owners_.Mark(node->FirstTokenIndex(), kind == Kind::Leading    ? kLeading
                                              : kind == Kind::Trailing ? kTrailing
                                                                       : kDangling);
}

void CommentMap::Forget(const tsql::TSqlFragment* node) {
    for (CommentsByNode* map : {&leading_, &trailing_, &dangling_}) {
        auto it = map->find(node);
        if (it == map->end()) continue;
        for (const Comment* c : it->second) owner_.erase(c);
        map->erase(it);
    }
}

const CommentMap& CommentMap::Empty() {
    static const CommentMap empty;
    return empty;
}

const CommentList& CommentMap::Find(const CommentsByNode& map, const tsql::TSqlFragment* node) {
    auto it = map.find(node);
    return it == map.end() ? EmptyList() : it->second;
}

const tsql::TSqlFragment* CommentMap::Owner(const Comment* comment) const {
    if (comment == nullptr) return nullptr;
    auto it = owner_.find(comment);
    return it == owner_.end() ? nullptr : it->second;
}

bool CommentMap::HasAny(const tsql::TSqlFragment* node) const {
    if (!MayOwn(node, kLeading | kTrailing | kDangling)) return false;
    return leading_.count(node) != 0 || trailing_.count(node) != 0 || dangling_.count(node) != 0;
}

const Doc* CommentDocs::Body(DocArena& d, const Comment& c) {
    // A comment spanning lines keeps its own line breaks, whatever the layout's.
    bool multiLine = c.Text.find_first_of(u"\r\n") != std::u16string_view::npos;
    return d.Unmeasured(multiLine ? d.Verbatim(c.Text) : d.TextRef(c.Text));
}

const Doc* CommentDocs::Leading(DocArena& d, const Comment& c) {
    if (c.FollowedByNewline) return d.Concat({Body(d, c), Doc::HardLine});
    // Unmeasured with its blank, as a trailing comment is: a comment that
    // one run writes before a node and the next after the node before it
    // takes the same room.
    return d.Unmeasured(d.Concat({Body(d, c), d.TextRef(u" ")}));
}

const Doc* CommentDocs::Trailing(DocArena& d, const Comment& c) {
    // A comment that began its own line starts a new one, also when more
    // follows it on its line: after a line comment an inline blank would put
    // it inside that comment.
    if (c.Placement == CommentPlacement::OwnLine) return d.Concat({Doc::HardLine, Body(d, c)});
    if (IsDeferred(c)) return d.Concat({d.LineSuffix(d.Concat({d.TextRef(u" "), Body(d, c)})), Doc::BreakParent});
    // A block comment after code stays where it is, whatever follows it on
    // its line: code may follow a block comment, and a comment written inside
    // a line by one run ends its line in the next run's input, so both must
    // lay out alike.  Unmeasured with its blank, as a line suffix is.
    return d.Unmeasured(d.Concat({d.TextRef(u" "), Body(d, c)}));
}

const Doc* CommentDocs::Dangling(DocArena& d, const CommentList& comments) {
    std::vector<const Doc*> parts;
    for (const Comment* c : comments) {
        if (c == nullptr) throw std::invalid_argument("comments");
        if (!parts.empty()) parts.push_back(Doc::HardLine);
        parts.push_back(Body(d, *c));
    }
    return d.Concat(parts);
}

const Doc* CommentDocs::AllLeading(DocArena& d, const CommentList& comments) {
    std::vector<const Doc*> parts;
    for (const Comment* c : comments) {
        if (c == nullptr) throw std::invalid_argument("comments");
        parts.push_back(Leading(d, *c));
    }
    return d.Concat(parts);
}

const Doc* CommentDocs::AllTrailing(DocArena& d, const CommentList& comments) {
    std::vector<const Doc*> parts;
    bool deferredBefore = false;
    bool lineCommentEnds = false;
    for (const Comment* c : comments) {
        if (c == nullptr) throw std::invalid_argument("comments");
        if (c->Placement == CommentPlacement::OwnLine) {
            // It ends the line anyway: a boundary after a held-back comment
            // would add a blank line the input did not have.
            if (deferredBefore && c->BlankLineBefore) parts.push_back(Doc::LineSuffixBoundary);
            parts.push_back(Trailing(d, *c));
        } else if (deferredBefore || lineCommentEnds) {
            // A held-back comment ends the output line before any later
            // comment (an inline one must not overtake it, a second held-back
            // one would run into it and become part of its text), and so does
            // a line comment on a line of its own; the comment starts the
            // next line, without a blank before it.
            // After a line comment the line is a new one already: the
            // comment is written as its text, at the line's indentation.
            // After a held-back one a block comment is held back too: the
            // punctuation that lay between the node and it ("," ")" ";")
            // starts the comment's line as it does a second held-back line
            // comment's, so the comment keeps its place after that
            // punctuation; written before it on a line of its own, the next
            // run would read it as what follows.
            // A line comment of its own line ends its line whether or not
            // one was held back before it: what it wrote flushed that one, and
            // a comment held back now would end up inside its text.
            const bool held = deferredBefore && !lineCommentEnds;
            parts.push_back(held ? Doc::LineSuffixBoundary : Doc::HardLine);
            if (!held) {
                parts.push_back(Body(d, *c));
            } else if (IsDeferred(*c)) {
                parts.push_back(Trailing(d, *c));
            } else {
                parts.push_back(d.LineSuffix(d.Concat({d.TextRef(u" "), Body(d, *c)})));
            }
        } else {
            parts.push_back(Trailing(d, *c));
        }
        deferredBefore = deferredBefore || IsDeferred(*c);
        lineCommentEnds = !c->IsBlock && c->Placement == CommentPlacement::OwnLine;
    }
    return d.Concat(parts);
}

}  // namespace kelvra::formatter
