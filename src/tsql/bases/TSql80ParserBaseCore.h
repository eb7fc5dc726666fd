// The root of the parser base chain: the rule framework (TSqlParserRuntime)
// plus the operations that build and check syntax-tree nodes, which every
// grammar version's rules call: token ranges, identifiers and literals,
// dotted names, built-in data types, the date-part normalisation and the
// tree-shaping operations.
//
// Guessing.  While a syntactic predicate is tried (IsGuessing()), the range and
// list operations here (UpdateTokenInfo, AddAndUpdateTokenInfo) do nothing, so
// a trial parse can never change a node built outside it.  Nodes may still be
// created while guessing; they are simply dropped.
#pragma once

#include <initializer_list>
#include <string_view>

#include "tsql/runtime/ParserRuntime.h"
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

class TSql80ParserBaseCore : public TSqlParserRuntime {
public:
    // The maximum length of an identifier, in UTF-16 code units of its value.
    static constexpr std::int32_t kMaxIdentifierLength = 128;

    TSql80ParserBaseCore(const GrammarProfile& profile, bool initialQuotedIdentifiers);

    // Points the parser at a complete token list; nodes are made in `arena`.
    void InitializeForNewInput(const TSqlTokenList& tokens, std::vector<ParseError>& errors, TreeArena& arena);

    // Inline: every node a rule makes asks for it.
    TSqlFragmentFactory& FragmentFactory() {
        if (factory_ == nullptr) [[unlikely]] ThrowNoFactory();
        return *factory_;
    }
    TreeArena& Arena() { return FragmentFactory().Arena(); }
    // A new node of class T, stamped with the parse's token list.
    template <class T>
    T* Create() {
        return FragmentFactory().CreateFragment<T>();
    }
    // A copy of `text` that lives as long as the tree.
    text::StringView Keep(text::StringView text) { return Arena().CopyText(text); }

    // ---- token ranges ---------------------------------------------------------

    // Widens the fragment over the token (a proxy of the filter; a synthetic
    // EndOfFile token changes nothing).
    void UpdateTokenInfo(TSqlFragment* fragment, const antlr::Token* token);
    // The same for a token matched without a proxy.
    void UpdateTokenInfo(TSqlFragment* fragment, MatchedToken token) {
        if (IsGuessing()) return;
        if (token.index >= 0) Require(fragment)->UpdateTokenInfo(token.index, token.index);
    }
    // Appends the item and widens the fragment over it.
    template <class T, class U>
    void AddAndUpdateTokenInfo(TSqlFragment* fragment, NodeList<T>& list, U* item) {
        if (IsGuessing() || item == nullptr) return;
        list.Add(Arena(), item);
        Require(fragment)->UpdateTokenInfo(item);
    }
    // Appends every element of `source` in order, widening the fragment over each.
    template <class T, class U>
    void AddAndUpdateTokenInfo(TSqlFragment* fragment, NodeList<T>& target, const NodeList<U>& source) {
        if (IsGuessing()) return;
        for (std::int32_t i = 0; i < source.Count(); ++i) AddAndUpdateTokenInfo(fragment, target, source[i]);
    }

    // The fragment's first token, or null when it has no token list or covers
    // no token.
    static const TSqlParserToken* GetFirstToken(const TSqlFragment* fragment);

    // ---- keyword matching on nodes ------------------------------------------

    using TSqlParserRuntime::GetUnexpectedTokenErrorException;
    using TSqlParserRuntime::Match;
    // SQL46010 naming the identifier (re-bracketed when it was quoted) at its first token.
    static TSqlParseErrorException GetUnexpectedTokenErrorException(const Identifier* identifier);
    // Returns when the identifier's value is `word`; otherwise the
    // unexpected-token error for the identifier.
    static void Match(const Identifier* identifier, std::string_view word);
    // The same, with the error placed at `token`.
    static void Match(const Identifier* identifier, std::string_view word, const antlr::Token* token);
    // Returns when the literal's value is one of `words`; otherwise SQL46010 at
    // the literal's first token.
    static void MatchString(const Literal* literal, std::initializer_list<std::string_view> words);

    // Replaces element `index` of a node list (NodeList itself only grows).
    template <class T, class U>
    static void ReplaceListItem(NodeList<T>& list, std::int32_t index, U* item) {
        if (index < 0 || index >= list.Count() || item == nullptr) throw InternalParserError("index outside a list");
        // The slots are arena memory owned by the list; only the view is const.
        const_cast<T**>(list.begin())[index] = item;
    }

    // ---- identifiers, string literals and names -----------------------------

    // The decoded value of a string literal token (N'...' when `national`):
    // a body without a quote to undouble is a view of the token's text (which
    // lives as long as the tree), any other is kept in the tree's arena.
    text::StringView KeepStringLiteralValue(text::StringView tokenText, bool national);
    // Fills `identifier` from a Label token (one final ":" dropped, then
    // decoded as an identifier) and appends it to `name`.
    void CreateIdentifierFromLabel(const antlr::Token* label, Identifier* identifier, MultiPartIdentifier* name);
    // The empty part of a name such as a..b, placed at the "." token.
    Identifier* GetEmptyIdentifier(const antlr::Token* dot);
    // An IdentifierOrValueExpression holding the identifier or the value.
    tsql::IdentifierOrValueExpression* MakeIdentifierOrValueExpression(Identifier* identifier);
    tsql::IdentifierOrValueExpression* MakeIdentifierOrValueExpression(ValueExpression* value);
    // Appends the identifier unless the list already holds `maximum` parts
    // (then the unexpected-token error for the identifier).  Widens nothing.
    void AddIdentifierToListWithCheck(NodeList<Identifier>& list, Identifier* identifier, std::int32_t maximum);

    static void CheckIdentifierLength(const Identifier* identifier);
    static void CheckIdentifierLiteralLength(const IdentifierLiteral* literal);
    static void CheckSpecialColumn(const ColumnReferenceExpression* column);
    static void CheckStarQualifier(const SelectStarExpression* star);
    static void CheckTableNameExistsForColumn(const ColumnReferenceExpression* column, bool tableRequired);
    static void CheckTwoPartNameForSchemaObjectName(const SchemaObjectName* name, std::string_view statementWord);
    static void CheckForTemporaryFunction(const SchemaObjectName* name);
    static void CheckForTemporaryView(const SchemaObjectName* name);

    // ---- built-in data types --------------------------------------------------

    static SqlDataTypeOption ParseDataType(text::StringView word);
    // "User-defined" for None, else the member name ("NVarChar").
    static text::String GetSqlDataTypeName(SqlDataTypeOption type);
    static void ProcessNationalAndVarying(SqlDataTypeReference* type, const antlr::Token* national, bool varying);
    static void CheckSqlDataTypeParameters(SqlDataTypeReference* type);
    void SetNameForDoublePrecisionType(DataTypeReference* type, const antlr::Token* doubleToken,
                                       const antlr::Token* precisionToken);
    // A column without a type must be named TIMESTAMP; otherwise the
    // unexpected-token error for LT(1).
    void VerifyColumnDataType(const ColumnDefinition* column);
    // The types that may have one parameter (Decimal and Numeric also two).
    static bool IsParameterizedDataType(SqlDataTypeOption type);

    // ---- look-ahead -------------------------------------------------------------

    // After an object name: is the "(" at LT(1) a table-hint list (t ( NOLOCK ))
    // rather than a function's arguments (f ( x ))?  True when LT(1) is no "(".
    // `severalHintsAllowed` (grammar 80 only) lets the first word decide alone.
    bool IsTableReference(bool severalHintsAllowed);

    // ---- date-part functions --------------------------------------------------

    static bool IsDatePartFunction(text::StringView name);
    // In DATEADD ( day, ... ) and its like, the first argument becomes an
    // IdentifierLiteral.
    void NormalizeDatePartFunctionFirstParameter(FunctionCall* call);

    // ---- tree shaping ---------------------------------------------------------

    void AddBinaryExpression(ScalarExpression*& expression, ScalarExpression* second, BinaryExpressionType type);
    void AddBinaryExpression(BooleanExpression*& expression, BooleanExpression* second,
                             BooleanBinaryExpressionType type);
    void PutIdentifiersIntoFunctionCall(FunctionCall* call, MultiPartIdentifier* name);
    void CreateSetClauseColumn(AssignmentSetClause* clause, MultiPartIdentifier* name);
    // SQL46012 for a second DEFAULT constraint.
    void AddConstraintToColumn(ConstraintDefinition* constraint, ColumnDefinition* column);
    void SetFunctionBodyStatement(FunctionStatementBody* body, BeginEndBlockStatement* block);

private:
    [[noreturn]] static void ThrowNoFactory();
    std::unique_ptr<TSqlFragmentFactory> factory_;
};

}  // namespace kelvra::tsql
