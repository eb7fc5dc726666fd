// The numbered look-ahead sets of the union grammar, as grammar 180 has them.
//
// A rule that must tell its alternatives apart by four or more token types
// that form no run of consecutive numbers tests LA(1) or LA(2) against one of
// these sets.  A set stands for a content, not for a position: the same set
// serves every test that needs that content, and its number is the one the
// grammar's own analysis gave it (`Set50` is what can begin a scalar
// expression wherever it is tested).  Sets are built at compile time and
// cost one shift, one bounds check, one load and one mask per test.
//
// Most expression sets are unions of three groups:
//   E  what can begin a scalar expression (set 50),
//   O  the operator and closing tokens that join E in the second-token sets
//      of argument lists,
//   F  what can follow a primary expression (set 183).
#pragma once

#include "tsql/tokens/TokenSet.h"
#include "tsql/versions/GrammarSets.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql::sets {

namespace detail {
using T = TSqlTokenType;
}  // namespace detail


// The grammar-only types that the permission rules name (AiGenerateEmbeddings,
// Connection, Object of grammars 170 and 180).  No lexer makes them.
inline constexpr TokenSet PermissionOnlyTypes = TokenSet{246, 247, 248};

// ---- the three groups -------------------------------------------------------

// E: what can begin a scalar expression: ExpressionStart (tsql/versions/GrammarSets.h).

// O: the types that join E in the second-token sets of argument lists.
inline constexpr TokenSet ArgumentSecond = {
    detail::T::Collate,   detail::T::Select,     detail::T::When,          detail::T::PercentSign,
    detail::T::Ampersand, detail::T::RightParenthesis, detail::T::Star,    detail::T::Divide,
    detail::T::DoubleColon, detail::T::Circumflex, detail::T::VerticalLine, detail::T::LeftShift,
    detail::T::RightShift, detail::T::Concat};
static_assert(ArgumentSecond.Count() == 14);

// F: what can follow a primary expression: PrimaryFollow (tsql/versions/GrammarSets.h).

// ---- numbered sets ------------------------------------------------------------

// 3: what can begin a statement.
inline constexpr TokenSet Set3 = StatementStart;

// 20: what can follow a statement (depth 1).
inline constexpr TokenSet Set20 = StatementFollow1;

// 0: what can follow a complete data type: 20 and the column-definition words.
inline constexpr TokenSet Set0 =
    Set20 | TokenSet{detail::T::As,         detail::T::Check,      detail::T::Collate,    detail::T::Constraint,
                     detail::T::Default,    detail::T::For,        detail::T::Foreign,    detail::T::Identity,
                     detail::T::Index,      detail::T::Not,        detail::T::Null,       detail::T::Primary,
                     detail::T::References, detail::T::RowGuidColumn, detail::T::Unique, detail::T::External,
                     detail::T::RightParenthesis, detail::T::Comma, detail::T::EqualsSign, detail::T::Integer,
                     detail::T::AsciiStringLiteral, detail::T::UnicodeStringLiteral, detail::T::QuotedIdentifier,
                     detail::T::Variable};
static_assert(Set0.Count() == 82);

// 1: what may stand second after a complete data type: nearly anything.
inline constexpr TokenSet Set1 =
    (Delivered - TokenSet{detail::T::MultiplyEquals,   detail::T::DoubleColon,      detail::T::RightOuterJoin,
                          detail::T::AddEquals,        detail::T::SubtractEquals,   detail::T::DivideEquals,
                          detail::T::ModEquals,        detail::T::BitwiseAndEquals, detail::T::BitwiseOrEquals,
                          detail::T::BitwiseXorEquals, detail::T::ConcatEquals,     detail::T::SqlCommandIdentifier,
                          detail::T::ProcNameSemicolon, detail::T::Dump,            detail::T::Load,
                          detail::T::SemanticKeyPhraseTable, detail::T::SemanticSimilarityTable,
                          detail::T::SemanticSimilarityDetailsTable}) |
    PermissionOnlyTypes;
static_assert(Set1.Count() == 222);

// 2: 0 with VARYING, where a built-in type may still take it.
inline constexpr TokenSet Set2 = Set0.With(detail::T::Varying);
static_assert(Set2.Count() == 83);

// 48: what can begin the session of KILL.
inline constexpr TokenSet Set48 = {detail::T::Minus, detail::T::Integer, detail::T::AsciiStringLiteral,
                                   detail::T::UnicodeStringLiteral};

// 89: what can follow the parts of an extended-event name: 20, ")" and ",".
inline constexpr TokenSet Set89 = Set20 | TokenSet{detail::T::RightParenthesis, detail::T::Comma};
static_assert(Set89.Count() == 60);

// 22: what can begin a literal.
inline constexpr TokenSet Set22 = {
    detail::T::Null,  detail::T::LeftCurly, detail::T::Integer, detail::T::Numeric,
    detail::T::Real,  detail::T::HexLiteral, detail::T::Money,  detail::T::AsciiStringLiteral,
    detail::T::UnicodeStringLiteral, detail::T::Variable};

// 45: what can begin a column reference.
inline constexpr TokenSet Set45 = {detail::T::IdentityColumn, detail::T::RowGuidColumn, detail::T::Dot,
                                   detail::T::PseudoColumn,   detail::T::Identifier,    detail::T::QuotedIdentifier};

// 50: E.
inline constexpr TokenSet Set50 = ExpressionStart;

// 69: what may follow an operand that takes no COLLATE: F without Collate,
// with Integer and Variable.
inline constexpr TokenSet Set69 =
    PrimaryFollow.Without(detail::T::Collate) | TokenSet{detail::T::Integer, detail::T::Variable};

// 122: practically any token.
inline constexpr TokenSet Set122 =
    (Delivered - TokenSet{detail::T::Dump,          detail::T::Load,             detail::T::MultiplyEquals,
                          detail::T::RightOuterJoin, detail::T::AddEquals,       detail::T::SubtractEquals,
                          detail::T::DivideEquals,   detail::T::ModEquals,       detail::T::BitwiseAndEquals,
                          detail::T::BitwiseOrEquals, detail::T::BitwiseXorEquals, detail::T::ConcatEquals,
                          detail::T::SqlCommandIdentifier, detail::T::ProcNameSemicolon}) |
    PermissionOnlyTypes;
static_assert(Set122.Count() == 226);

// 154: what can follow the "(" of a method's argument list.
inline constexpr TokenSet Set154 = ExpressionStart | TokenSet{detail::T::RightParenthesis, detail::T::Default};

// 163: what can follow the first token of the value of @v = value in a SET
// list: 20, E, the binary operators, COLLATE, FROM, WHEN, WHERE, OPTION, ")"
// and ",".
inline constexpr TokenSet Set163 =
    Set20 | ExpressionStart |
    TokenSet{detail::T::Collate,      detail::T::From,       detail::T::When,       detail::T::Where,
             detail::T::Option,       detail::T::PercentSign, detail::T::Ampersand, detail::T::RightParenthesis,
             detail::T::Star,         detail::T::Comma,      detail::T::Divide,     detail::T::DoubleColon,
             detail::T::Circumflex,   detail::T::VerticalLine, detail::T::LeftShift, detail::T::RightShift,
             detail::T::Concat};
static_assert(Set163.Count() == 108);

// 176: E, O, Comma, With (second token of JSON_QUERY).
inline constexpr TokenSet Set176 = ExpressionStart | ArgumentSecond | TokenSet{detail::T::Comma, detail::T::With};

// 183: F.
inline constexpr TokenSet Set183 = PrimaryFollow;

// 214: what can follow the first token of a user-defined type's name.
inline constexpr TokenSet Set214 = {detail::T::Dot, detail::T::DoubleColon, detail::T::Identifier,
                                    detail::T::QuotedIdentifier};

// 215: what can begin an operand (E without the prefix operators).
inline constexpr TokenSet Set215 = ExpressionStart.Without({detail::T::Plus, detail::T::Minus, detail::T::Tilde});
static_assert(Set215.Count() == 32);

// 216: E and F.
inline constexpr TokenSet Set216 = ExpressionStart | PrimaryFollow;
static_assert(Set216.Count() == 153);

// 217: E, O.
inline constexpr TokenSet Set217 = ExpressionStart | ArgumentSecond;

// 218: E, O, From (second token of TRIM's arguments).
inline constexpr TokenSet Set218 = Set217.With(detail::T::From);

// 219: E, RightParenthesis.
inline constexpr TokenSet Set219 = ExpressionStart.With(detail::T::RightParenthesis);

// 220: E, F, DoubleColon.
inline constexpr TokenSet Set220 = Set216.With(detail::T::DoubleColon);

// 221: E, RightParenthesis, Label.
inline constexpr TokenSet Set221 = Set219.With(detail::T::Label);

// 222: E, F, DoubleColon, Over.
inline constexpr TokenSet Set222 = Set220.With(detail::T::Over);

// 223: E, O, Order.
inline constexpr TokenSet Set223 = Set217.With(detail::T::Order);

// 224: E, O, Comma, without RightParenthesis.
inline constexpr TokenSet Set224 = Set217.With(detail::T::Comma).Without(detail::T::RightParenthesis);

// 225: E, RightParenthesis, Star.
inline constexpr TokenSet Set225 = Set219.With(detail::T::Star);

// 226: what can follow the "(" of a user-defined function call.
inline constexpr TokenSet Set226 =
    ExpressionStart | TokenSet{detail::T::RightParenthesis, detail::T::Default, detail::T::All, detail::T::Distinct};

// 227: E, Label.
inline constexpr TokenSet Set227 = ExpressionStart.With(detail::T::Label);

// 228: E, O, Colon, without RightParenthesis.
inline constexpr TokenSet Set228 = Set217.With(detail::T::Colon).Without(detail::T::RightParenthesis);

// 229: what can begin the label key of a JSON pair.
inline constexpr TokenSet Set229 = {detail::T::Dot, detail::T::Label, detail::T::Identifier,
                                    detail::T::QuotedIdentifier};

// 230: F, Over.
inline constexpr TokenSet Set230 = PrimaryFollow.With(detail::T::Over);

// 231: what can follow the name of a window or the PARTITION BY list inside a
// window definition.
inline constexpr TokenSet Set231 = {
    detail::T::EndOfFile,  detail::T::Add,        detail::T::Alter,      detail::T::Backup,
    detail::T::Begin,      detail::T::Between,    detail::T::Break,      detail::T::Bulk,
    detail::T::By,         detail::T::Checkpoint, detail::T::Close,      detail::T::Commit,
    detail::T::Continue,   detail::T::Create,     detail::T::Current,    detail::T::Dbcc,
    detail::T::Deallocate, detail::T::Declare,    detail::T::Delete,     detail::T::Deny,
    detail::T::Drop,       detail::T::Else,       detail::T::End,        detail::T::Except,
    detail::T::Exec,       detail::T::Execute,    detail::T::Fetch,      detail::T::For,
    detail::T::GoTo,       detail::T::Grant,      detail::T::If,         detail::T::Insert,
    detail::T::Intersect,  detail::T::Kill,       detail::T::LineNo,     detail::T::On,
    detail::T::Open,       detail::T::Option,     detail::T::Order,      detail::T::Print,
    detail::T::Raiserror,  detail::T::ReadText,   detail::T::Reconfigure, detail::T::Restore,
    detail::T::Return,     detail::T::Revoke,     detail::T::Rollback,   detail::T::Save,
    detail::T::Select,     detail::T::Set,        detail::T::SetUser,    detail::T::Shutdown,
    detail::T::Truncate,   detail::T::Union,      detail::T::Update,     detail::T::UpdateText,
    detail::T::Use,        detail::T::WaitFor,    detail::T::While,      detail::T::With,
    detail::T::WriteText,  detail::T::Revert,     detail::T::Merge,      detail::T::LeftParenthesis,
    detail::T::RightParenthesis, detail::T::Comma, detail::T::Semicolon, detail::T::Go,
    detail::T::Label,      detail::T::Integer,    detail::T::Identifier, detail::T::QuotedIdentifier};
static_assert(Set231.Count() == 72);

// 232: what can follow the window name or the PARTITION BY list inside OVER.
inline constexpr TokenSet Set232 = PrimaryFollow | TokenSet{detail::T::By, detail::T::Current, detail::T::Integer};

// 233: E, O, Comma.
inline constexpr TokenSet Set233 = Set217.With(detail::T::Comma);

// 234: what can follow the ")" of a call when a clause follows it.
inline constexpr TokenSet Set234 = {detail::T::Group, detail::T::LeftParenthesis, detail::T::Identifier,
                                    detail::T::QuotedIdentifier};

// ---- search conditions ------------------------------------------------------------

// 161: what can begin a search condition.
inline constexpr TokenSet Set161 =
    ExpressionStart | TokenSet{detail::T::Contains, detail::T::Exists, detail::T::FreeText, detail::T::Not,
                               detail::T::TSEqual,  detail::T::Update};
static_assert(Set161.Count() == 41);

// 204: what can follow the first token of a predicate's left operand.
inline constexpr TokenSet Set204 =
    ExpressionStart |
    TokenSet{detail::T::Between,     detail::T::Collate,    detail::T::In,          detail::T::Is,
             detail::T::Like,        detail::T::Not,        detail::T::Select,      detail::T::When,
             detail::T::Bang,        detail::T::PercentSign, detail::T::Ampersand,  detail::T::Star,
             detail::T::Divide,      detail::T::DoubleColon, detail::T::LessThan,   detail::T::EqualsSign,
             detail::T::GreaterThan, detail::T::Circumflex, detail::T::VerticalLine, detail::T::LeftShift,
             detail::T::RightShift,  detail::T::Concat};
static_assert(Set204.Count() == 57);

// 206: what can follow a predicate.
inline constexpr TokenSet Set206 = {
    detail::T::EndOfFile,  detail::T::Semicolon,  detail::T::Comma,      detail::T::LeftParenthesis,
    detail::T::RightParenthesis, detail::T::RightCurly, detail::T::Go,   detail::T::Label,
    detail::T::Identifier, detail::T::QuotedIdentifier, detail::T::And, detail::T::Or,
    detail::T::Then,       detail::T::When,       detail::T::Else,       detail::T::End,
    detail::T::Add,        detail::T::Cross,      detail::T::Except,     detail::T::For,
    detail::T::Full,       detail::T::Group,      detail::T::Having,     detail::T::Inner,
    detail::T::Intersect,  detail::T::Join,       detail::T::Left,       detail::T::On,
    detail::T::Option,     detail::T::Order,      detail::T::Outer,      detail::T::Pivot,
    detail::T::Right,      detail::T::Union,      detail::T::Unpivot,    detail::T::Where,
    detail::T::Alter,      detail::T::Backup,     detail::T::Begin,      detail::T::Break,
    detail::T::Bulk,       detail::T::Checkpoint, detail::T::Close,      detail::T::Commit,
    detail::T::Continue,   detail::T::Create,     detail::T::Dbcc,       detail::T::Deallocate,
    detail::T::Declare,    detail::T::Delete,     detail::T::Deny,       detail::T::Drop,
    detail::T::Exec,       detail::T::Execute,    detail::T::Fetch,      detail::T::GoTo,
    detail::T::Grant,      detail::T::If,         detail::T::Insert,     detail::T::Kill,
    detail::T::LineNo,     detail::T::Merge,      detail::T::Open,       detail::T::Print,
    detail::T::Raiserror,  detail::T::ReadText,   detail::T::Reconfigure, detail::T::Restore,
    detail::T::Return,     detail::T::Revert,     detail::T::Revoke,     detail::T::Rollback,
    detail::T::Save,       detail::T::Select,     detail::T::Set,        detail::T::SetUser,
    detail::T::Shutdown,   detail::T::Truncate,   detail::T::Update,     detail::T::UpdateText,
    detail::T::Use,        detail::T::WaitFor,    detail::T::While,      detail::T::With,
    detail::T::WriteText};
static_assert(Set206.Count() == 85);

// 205: what can follow IS [NOT] NULL's first word.
inline constexpr TokenSet Set205 = Set206.With(detail::T::Null);

// 207: what can stand second in the right operand of IS [NOT] DISTINCT FROM.
// Derived from the operand's alternatives (E, F and "::"), without the words
// that would continue a predicate instead.
inline constexpr TokenSet Set207 =
    Set220 - TokenSet{detail::T::All,  detail::T::Any,    detail::T::Some,     detail::T::Between,
                      detail::T::In,   detail::T::Is,     detail::T::Like,     detail::T::Not,
                      detail::T::Escape, detail::T::From, detail::T::Bang,     detail::T::LessThan,
                      detail::T::EqualsSign, detail::T::GreaterThan};

}  // namespace kelvra::tsql::sets
