#include "tsql/bases/TemporalChecks.h"

namespace kelvra::tsql::bases {

namespace {

[[noreturn]] void Raise(const TableDefinition* definition, std::string_view identifier, text::StringView message) {
    TSqlParserRuntime::ThrowParseErrorException(identifier, TSql80ParserBaseCore::GetFirstToken(definition), message);
}

text::StringView NameOf(const Identifier* identifier) {
    return identifier == nullptr ? text::StringView() : identifier->Value();
}

bool SameName(const Identifier* a, const Identifier* b) {
    return a != nullptr && b != nullptr && NameOf(a) == NameOf(b);
}

}  // namespace

void CheckTemporalPeriod(const TableDefinition* definition, TemporalRules rules) {
    TSqlParserRuntime::Require(definition, "a table definition is missing");
    const SystemTimePeriodDefinition* period = definition->SystemTimePeriod();
    const bool skip = (rules.partial && definition->ColumnDefinitions().Count() == 0) || period == nullptr;
    if (!skip) {
        bool foundStart = false, foundEnd = false;
        for (const ColumnDefinition* column : definition->ColumnDefinitions()) {
            const Identifier* name = column->ColumnIdentifier();
            const auto generated = column->GeneratedAlwaysType();
            if (SameName(name, period->StartTimeColumn())) {
                if (generated == GeneratedAlwaysType::RowStart)
                    foundStart = true;
                else
                    Raise(definition, "SQL46103", TSqlParserResource::SQL46103Message);
            } else if (SameName(name, period->EndTimeColumn())) {
                if (generated == GeneratedAlwaysType::RowEnd)
                    foundEnd = true;
                else
                    Raise(definition, "SQL46104", TSqlParserResource::SQL46104Message);
            } else if (generated == GeneratedAlwaysType::RowStart) {
                Raise(definition, "SQL46103", TSqlParserResource::SQL46103Message);
            } else if (generated == GeneratedAlwaysType::RowEnd) {
                Raise(definition, "SQL46104", TSqlParserResource::SQL46104Message);
            }
        }
        if (!(rules.partial && !foundStart && !foundEnd)) {
            if (!foundStart) Raise(definition, "SQL46105", TSqlParserResource::SQL46105Message);
            if (!foundEnd) Raise(definition, "SQL46106", TSqlParserResource::SQL46106Message);
        }
    }
    CheckTemporalGeneratedColumns(definition, rules);
}

void CheckTemporalGeneratedColumns(const TableDefinition* definition, TemporalRules rules) {
    TSqlParserRuntime::Require(definition, "a table definition is missing");
    struct Duplicate {
        const char* identifier;
        text::StringView message;
    };
    const Duplicate duplicates[10] = {
        {"SQL46109", TSqlParserResource::SQL46109Message}, {"SQL46109", TSqlParserResource::SQL46109Message},
        {"SQL46109", TSqlParserResource::SQL46109Message}, {"SQL46110", TSqlParserResource::SQL46110Message},
        {"SQL46111", TSqlParserResource::SQL46111Message}, {"SQL46112", TSqlParserResource::SQL46112Message},
        {"SQL46136", TSqlParserResource::SQL46136Message}, {"SQL46137", TSqlParserResource::SQL46137Message},
        {"SQL46138", TSqlParserResource::SQL46138Message}, {"SQL46139", TSqlParserResource::SQL46139Message},
    };
    bool seen[10] = {};
    int generatedCount = 0;
    for (const ColumnDefinition* column : definition->ColumnDefinitions()) {
        const auto generated = column->GeneratedAlwaysType();
        if (!generated.has_value()) continue;
        const int kind = static_cast<int>(*generated);
        if (kind >= 0 && kind <= 5) {
            ++generatedCount;
        } else if (kind >= 6 && kind <= 9 && rules.ledgerKinds) {
            if (!rules.ledgerAllowed) Raise(definition, "SQL46141", TSqlParserResource::SQL46141Message);
        } else {
            continue;
        }
        if (seen[kind]) Raise(definition, duplicates[kind].identifier, duplicates[kind].message);
        seen[kind] = true;
    }
    if (generatedCount > 0 && !rules.partial && definition->SystemTimePeriod() == nullptr)
        Raise(definition, "SQL46113", TSqlParserResource::SQL46113Message);
}

}  // namespace kelvra::tsql::bases
