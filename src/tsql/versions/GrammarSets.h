// The look-ahead sets that the grammar tests through a version's profile
// (GrammarSet), as the union grammar has them: every version's profile hands
// out these unless it names a set of its own.  The grammar's other sets, in
// tsql/grammar/LookaheadSets.h, are built on them.
#pragma once

#include "tsql/tokens/TSqlTokenType.h"
#include "tsql/tokens/TokenSet.h"

namespace kelvra::tsql::sets {

namespace detail {
using T = TSqlTokenType;
}  // namespace detail

// Every type that reaches a look-ahead test: EndOfFile, 4 to 232 and 234 to 240.
inline constexpr TokenSet Delivered =
    TokenSet{detail::T::EndOfFile} | TokenSet::Range(detail::T::Add, detail::T::DollarPartition) |
    TokenSet::Range(detail::T::AsciiStringLiteral, detail::T::ProcNameSemicolon);

// What can begin a scalar expression (set 50).
inline constexpr TokenSet ExpressionStart = {
    detail::T::Case,        detail::T::Coalesce,      detail::T::Convert,
    detail::T::CurrentDate, detail::T::CurrentTimestamp, detail::T::CurrentUser,
    detail::T::IdentityColumn, detail::T::Left,       detail::T::Null,
    detail::T::NullIf,      detail::T::Right,         detail::T::RowGuidColumn,
    detail::T::SessionUser, detail::T::SystemUser,    detail::T::User,
    detail::T::TryConvert,  detail::T::LeftParenthesis, detail::T::LeftCurly,
    detail::T::Plus,        detail::T::Minus,         detail::T::Dot,
    detail::T::Tilde,       detail::T::Integer,       detail::T::Numeric,
    detail::T::Real,        detail::T::HexLiteral,    detail::T::Money,
    detail::T::PseudoColumn, detail::T::DollarPartition, detail::T::AsciiStringLiteral,
    detail::T::UnicodeStringLiteral, detail::T::Identifier, detail::T::QuotedIdentifier,
    detail::T::Variable,    detail::T::OdbcInitiator};
static_assert(ExpressionStart.Count() == 35);

// What can follow a primary expression (set 183).
inline constexpr TokenSet PrimaryFollow = {
    detail::T::EndOfFile, detail::T::Add,        detail::T::Alter,      detail::T::And,
    detail::T::As,        detail::T::Asc,        detail::T::Backup,     detail::T::Begin,
    detail::T::Between,   detail::T::Break,      detail::T::Bulk,       detail::T::Check,
    detail::T::Checkpoint, detail::T::Close,     detail::T::Collate,    detail::T::Commit,
    detail::T::Constraint, detail::T::Continue,  detail::T::Create,     detail::T::Cross,
    detail::T::Dbcc,      detail::T::Deallocate, detail::T::Declare,    detail::T::Default,
    detail::T::Delete,    detail::T::Deny,       detail::T::Desc,       detail::T::Drop,
    detail::T::Else,      detail::T::End,        detail::T::Escape,     detail::T::Except,
    detail::T::Exec,      detail::T::Execute,    detail::T::Fetch,      detail::T::For,
    detail::T::Foreign,   detail::T::From,       detail::T::Full,       detail::T::GoTo,
    detail::T::Grant,     detail::T::Group,      detail::T::Having,     detail::T::Identity,
    detail::T::If,        detail::T::In,         detail::T::Index,      detail::T::Inner,
    detail::T::Insert,    detail::T::Intersect,  detail::T::Into,       detail::T::Is,
    detail::T::Join,      detail::T::Kill,       detail::T::Left,       detail::T::Like,
    detail::T::LineNo,    detail::T::Not,        detail::T::Null,       detail::T::On,
    detail::T::Open,      detail::T::Option,     detail::T::Or,         detail::T::Order,
    detail::T::Outer,     detail::T::Percent,    detail::T::Primary,    detail::T::Print,
    detail::T::Raiserror, detail::T::ReadText,   detail::T::Reconfigure, detail::T::References,
    detail::T::Restore,   detail::T::Return,     detail::T::Revoke,     detail::T::Right,
    detail::T::Rollback,  detail::T::RowGuidColumn, detail::T::Save,    detail::T::Select,
    detail::T::Set,       detail::T::SetUser,    detail::T::Shutdown,   detail::T::Then,
    detail::T::To,        detail::T::Truncate,   detail::T::Union,      detail::T::Unique,
    detail::T::Update,    detail::T::UpdateText, detail::T::Use,        detail::T::Values,
    detail::T::WaitFor,   detail::T::When,       detail::T::Where,      detail::T::While,
    detail::T::With,      detail::T::WriteText,  detail::T::Revert,     detail::T::Pivot,
    detail::T::Unpivot,   detail::T::Merge,      detail::T::Bang,       detail::T::PercentSign,
    detail::T::Ampersand, detail::T::LeftParenthesis, detail::T::RightParenthesis, detail::T::LeftCurly,
    detail::T::RightCurly, detail::T::Star,      detail::T::Plus,       detail::T::Comma,
    detail::T::Minus,     detail::T::Dot,        detail::T::Divide,     detail::T::Colon,
    detail::T::Semicolon, detail::T::LessThan,   detail::T::EqualsSign, detail::T::GreaterThan,
    detail::T::Circumflex, detail::T::VerticalLine, detail::T::LeftShift, detail::T::RightShift,
    detail::T::Concat,    detail::T::Go,         detail::T::Label,      detail::T::AsciiStringLiteral,
    detail::T::UnicodeStringLiteral, detail::T::Identifier, detail::T::QuotedIdentifier};
static_assert(PrimaryFollow.Count() == 131);

// What can begin a statement (set 3 of the union grammar).
inline constexpr TokenSet StatementStart = {
    detail::T::Add,        detail::T::Alter,      detail::T::Backup,     detail::T::Begin,
    detail::T::Break,      detail::T::Bulk,       detail::T::Checkpoint, detail::T::Close,
    detail::T::Commit,     detail::T::Continue,   detail::T::Create,     detail::T::Dbcc,
    detail::T::Deallocate, detail::T::Declare,    detail::T::Delete,     detail::T::Deny,
    detail::T::Drop,       detail::T::End,        detail::T::Exec,       detail::T::Execute,
    detail::T::Fetch,      detail::T::GoTo,       detail::T::Grant,      detail::T::If,
    detail::T::Insert,     detail::T::Kill,       detail::T::LineNo,     detail::T::Open,
    detail::T::Print,      detail::T::Raiserror,  detail::T::ReadText,   detail::T::Reconfigure,
    detail::T::Restore,    detail::T::Return,     detail::T::Revoke,     detail::T::Rollback,
    detail::T::Save,       detail::T::Select,     detail::T::Set,        detail::T::SetUser,
    detail::T::Shutdown,   detail::T::Truncate,   detail::T::Update,     detail::T::UpdateText,
    detail::T::Use,        detail::T::WaitFor,    detail::T::While,      detail::T::With,
    detail::T::WriteText,  detail::T::Revert,     detail::T::Merge,      detail::T::LeftParenthesis,
    detail::T::Label,      detail::T::Identifier};
static_assert(StatementStart.Count() == 54);

// What can follow a statement (set 20).
inline constexpr TokenSet StatementFollow1 =
    StatementStart | TokenSet{detail::T::EndOfFile, detail::T::Else, detail::T::Semicolon, detail::T::Go};
static_assert(StatementFollow1.Count() == 58);

// What may stand second when the statement may end at LA(1) (LA(1) in 20):
// every delivered type but those that cannot begin or continue a statement.
inline constexpr TokenSet StatementFollow2 =
    Delivered - TokenSet{detail::T::To,          detail::T::Where,         detail::T::Dump,
                         detail::T::Load,        detail::T::SemanticKeyPhraseTable, detail::T::SemanticSimilarityTable,
                         detail::T::SemanticSimilarityDetailsTable, detail::T::Bang, detail::T::PercentSign,
                         detail::T::Ampersand,   detail::T::RightParenthesis, detail::T::RightCurly,
                         detail::T::MultiplyEquals, detail::T::Comma,     detail::T::Divide,
                         detail::T::Colon,       detail::T::DoubleColon,   detail::T::LessThan,
                         detail::T::EqualsSign,  detail::T::RightOuterJoin, detail::T::GreaterThan,
                         detail::T::Circumflex,  detail::T::VerticalLine,  detail::T::AddEquals,
                         detail::T::SubtractEquals, detail::T::DivideEquals, detail::T::ModEquals,
                         detail::T::BitwiseAndEquals, detail::T::BitwiseOrEquals, detail::T::BitwiseXorEquals,
                         detail::T::LeftShift,   detail::T::RightShift,    detail::T::Concat,
                         detail::T::ConcatEquals, detail::T::SqlCommandIdentifier, detail::T::ProcNameSemicolon};
static_assert(StatementFollow2.Count() == 201);

}  // namespace kelvra::tsql::sets
