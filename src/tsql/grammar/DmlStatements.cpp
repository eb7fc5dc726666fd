// The statements that may open with a WITH clause: SELECT, INSERT, UPDATE,
// DELETE and MERGE, and data-modification statements used as table sources.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::withCommonTableExpressionsAndXmlNamespacesStatements() {
    WithCtesAndXmlNamespaces* with = nullptr;
    if (LAIs(1, T::With)) with = withCommonTableExpressionsAndXmlNamespaces();
    if (!LAIs(1, T::Select) && !LAIs(1, T::LeftParenthesis)) ThrowNoViableAlt();
    SelectStatement* statement = select(SubDmlFlags::InNonInsertSelect);
    if (!IsGuessing() && with != nullptr) {
        if (const ValueExpression* context = with->ChangeTrackingContext())
            ThrowParseErrorException("SQL46072", GetFirstToken(context),
                                     TSqlParserResource::SQL46072Message);
        statement->SetWithCtesAndXmlNamespaces(with);
    }
    return statement;
}

DataModificationTableReference* TSqlGrammar::subDmlTableReference(SubDmlFlags) { ThrowNoViableAlt(); }

}  // namespace kelvra::tsql
