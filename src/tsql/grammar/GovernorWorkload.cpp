// Workload groups and classifiers: CREATE and ALTER WORKLOAD GROUP, CREATE
// WORKLOAD CLASSIFIER.
#include <charconv>
#include <string>

#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

// The decimal value of a numeric or real token's text; false when it is none.
bool ParseDecimal(text::StringView value, double& number) {
    std::string ascii;
    for (char16_t c : value) {
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last;
}

// The range tests of a workload group parameter's value, outside guessing;
// the two percentages of a resource share are checked only with `percentages`.
void CheckWorkloadValue(WorkloadGroupParameterType type, const Literal* value, const antlr::Token* word,
                        bool percentages) {
    using W = WorkloadGroupParameterType;
    auto outOfRange = [&] {
        TSqlGrammar::ThrowParseErrorException("SQL46045", word, TSqlParserResource::SQL46045Message, {value->Value()});
    };
    std::int32_t integer = 0;
    if (text::TryParseInt32(value->Value(), integer)) {
        std::int32_t least = 0;
        std::int32_t most = 0;
        switch (type) {
            case W::MinPercentageResource:
                if (!percentages) return;
                [[fallthrough]];
            case W::RequestMaxMemoryGrantPercent:
            case W::GroupMinMemoryPercent:
                least = 0, most = 100;
                break;
            case W::CapPercentageResource:
                if (!percentages) return;
                least = 1, most = 100;
                break;
            case W::MaxDop:
                least = 0, most = 64;
                break;
            default:
                return;
        }
        if (integer < least || integer > most) outOfRange();
        return;
    }
    double number = 0;
    if (!ParseDecimal(value->Value(), number))
        TSqlGrammar::ThrowIncorrectSyntaxErrorException(TSqlGrammar::GetFirstToken(value));
    if (type != W::RequestMinResourceGrantPercent && type != W::RequestMaxResourceGrantPercent) return;
    if (number < 0.75 || number > 100.0) outOfRange();
    if (type == W::RequestMinResourceGrantPercent) {
        const double quarters = number * 4.0;
        if (quarters != static_cast<double>(static_cast<std::int64_t>(quarters))) {
            const text::StringView shown = UnwrapToken(word)->Text();
            TSqlGrammar::ThrowParseErrorException("SQL46133", word, TSqlParserResource::SQL46133Message, {shown});
        }
    }
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createWorkloadStatements() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    TSqlStatement* result = nullptr;
    if (LAIs(2, T::Group)) {
        RuleScope scope(*this);
        auto* group = Create<CreateWorkloadGroupStatement>();
        workloadGroupStatementBody(group);
        result = group;
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier) && Has(GrammarFeature::WorkloadClassifiers)) {
        RuleScope scope(*this);
        auto* classifier = Create<CreateWorkloadClassifierStatement>();
        workloadClassifierStatementBody(classifier);
        result = classifier;
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterWorkloadGroupStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterWorkloadGroupStatement>();
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    workloadGroupStatementBody(result);
    UpdateTokenInfo(result, alter);
    return result;
}

// ---- workload groups -------------------------------------------------------------------------------

void TSqlGrammar::workloadGroupStatementBody(WorkloadGroupStatement* statement) {
    antlr::RefToken workload = MatchToken(T::Identifier);
    ConsumeToken(T::Group);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(workload.get(), "WORKLOAD");
        statement->SetName(name);
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::With));
        ConsumeToken(T::LeftParenthesis);
        std::uint64_t seen = 0;
        CommaList(*this, [&] {
            WorkloadGroupParameter* parameter = workloadGroupParameter();
            if (!IsGuessing()) {
                CheckOptionDuplication(seen, static_cast<std::int32_t>(parameter->WorkloadGroupParameterType()),
                                       GetFirstToken(parameter));
                AddAndUpdateTokenInfo(statement, statement->WorkloadGroupParameters(), parameter);
            }
        });
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    } else if (!governorStatementEnd()) {
        ThrowNoViableAlt();
    }
    // Before external pools USING names one pool and nothing more.
    const bool externalPools = Has(GrammarFeature::ExternalResourcePools);
    if (NextTokenMatches("USING") &&
        ((externalPools && LAIs(2, T::External)) || LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier))) {
        antlr::RefToken usingWord = MatchToken(T::Identifier);
        workloadGroupUsingOption(statement);
        if (!IsGuessing()) {
            Match(usingWord.get(), "USING");
            UpdateTokenInfo(statement, usingWord.get());
        }
        while (externalPools && LAIs(1, T::Comma)) {
            consume();
            workloadGroupUsingOption(statement);
        }
    } else if (!governorStatementEnd()) {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::workloadGroupUsingOption(WorkloadGroupStatement* statement) {
    if (LAIs(1, T::External)) {
        antlr::RefToken external = MatchToken(T::External);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            UpdateTokenInfo(statement, external.get());
            if (statement->ExternalPoolName() != nullptr)
                ThrowParseErrorException("SQL46049", external.get(), TSqlParserResource::SQL46049Message,
                                         {UnwrapToken(external.get())->Text()});
            statement->SetExternalPoolName(name);
        }
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        Identifier* name = identifier();
        if (!IsGuessing()) {
            if (statement->PoolName() != nullptr)
                ThrowParseErrorException("SQL46049", GetFirstToken(name), TSqlParserResource::SQL46049Message,
                                         {text::StringView(u"pool_name")});
            statement->SetPoolName(name);
        }
    } else {
        ThrowNoViableAlt();
    }
}

WorkloadGroupParameter* TSqlGrammar::workloadGroupParameter() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Integer) ||
        (Has(GrammarFeature::FractionalWorkloadValues) && (LAIs(1, T::Real) || LAIs(1, T::Numeric)))) {
        Literal* value = integerOrRealOrNumeric();
        if (IsGuessing()) return nullptr;
        auto* result = Create<WorkloadGroupResourceParameter>();
        WorkloadGroupParameterType type{};
        if (!WorkloadGroupResourceParameterHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), type))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetWorkloadGroupParameterType(type);
        CheckWorkloadValue(type, value, word.get(), Has(GrammarFeature::WorkloadPercentageRanges));
        result->SetParameterValue(value);
        UpdateTokenInfo(result, word.get());
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken importance = MatchToken(T::Identifier);
        if (IsGuessing()) return nullptr;
        Match(word.get(), "IMPORTANCE");
        auto* result = Create<WorkloadGroupImportanceParameter>();
        result->SetWorkloadGroupParameterType(WorkloadGroupParameterType::Importance);
        ImportanceParameterType type{};
        if (!ImportanceParameterHelper::Instance().TryMatchOption(*importance, SqlVersionFlags::All, type))
            ThrowIncorrectSyntaxErrorException(importance.get());
        result->SetImportanceParameterType(type);
        UpdateTokenInfo(result, word.get());
        UpdateTokenInfo(result, importance.get());
        return result;
    }
    ThrowNoViableAlt();
}

// ---- workload classifiers ----------------------------------------------------------------------------

void TSqlGrammar::workloadClassifierStatementBody(CreateWorkloadClassifierStatement* statement) {
    antlr::RefToken workload = MatchToken(T::Identifier);
    antlr::RefToken classifier = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(workload.get(), "WORKLOAD");
        Match(classifier.get(), "CLASSIFIER");
        statement->SetClassifierName(name);
    }
    withClassifierOptions(statement);
}

void TSqlGrammar::withClassifierOptions(CreateWorkloadClassifierStatement* statement) {
    UpdateTokenInfo(statement, MatchTokenPlain(T::With));
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    CommaList(*this, [&] {
        WorkloadClassifierOption* option = workloadClassifierOption();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->WorkloadClassifierOptionType()),
                                   GetFirstToken(option));
            AddAndUpdateTokenInfo(statement, statement->Options(), option);
        }
    });
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

WorkloadClassifierOption* TSqlGrammar::workloadClassifierOption() {
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    using O = WorkloadClassifierOptionType;
    // word = 'string' options: the node, its type and where the string goes.
    auto stringOption = [&](auto* result, O type, auto store) -> WorkloadClassifierOption* {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) {
            result->SetWorkloadClassifierOptionType(type);
            UpdateTokenInfo(result, word);
            store(result, value);
        }
        return result;
    };
    auto timeOption = [&](auto* result, O type) -> WorkloadClassifierOption* {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        WlmTimeLiteral* time = wlmTimeLiteral();
        if (!IsGuessing()) {
            result->SetWorkloadClassifierOptionType(type);
            UpdateTokenInfo(result, word);
            result->SetTime(time);
        }
        return result;
    };
    if (NextTokenMatches("WORKLOAD_GROUP"))
        return stringOption(Create<ClassifierWorkloadGroupOption>(), O::WorkloadGroup,
                            [](auto* r, StringLiteral* v) { r->SetWorkloadGroupName(v); });
    if (NextTokenMatches("MEMBERNAME"))
        return stringOption(Create<ClassifierMemberNameOption>(), O::MemberName,
                            [](auto* r, StringLiteral* v) { r->SetMemberName(v); });
    if (NextTokenMatches("WLM_LABEL"))
        return stringOption(Create<ClassifierWlmLabelOption>(), O::WlmLabel,
                            [](auto* r, StringLiteral* v) { r->SetWlmLabel(v); });
    if (NextTokenMatches("WLM_CONTEXT"))
        return stringOption(Create<ClassifierWlmContextOption>(), O::WlmContext,
                            [](auto* r, StringLiteral* v) { r->SetWlmContext(v); });
    if (NextTokenMatches("IMPORTANCE")) {
        auto* result = Create<ClassifierImportanceOption>();
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            result->SetWorkloadClassifierOptionType(O::Importance);
            ImportanceParameterType type{};
            if (!ImportanceParameterHelper::Instance().TryMatchOption(*value, SqlVersionFlags::All, type))
                ThrowIncorrectSyntaxErrorException(value.get());
            result->SetImportanceParameterType(type);
            UpdateTokenInfo(result, word);
        }
        return result;
    }
    if (NextTokenMatches("START_TIME")) return timeOption(Create<ClassifierStartTimeOption>(), O::StartTime);
    if (NextTokenMatches("END_TIME")) return timeOption(Create<ClassifierEndTimeOption>(), O::EndTime);
    ThrowNoViableAlt();
}

WlmTimeLiteral* TSqlGrammar::wlmTimeLiteral() {
    auto* result = Create<WlmTimeLiteral>();
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        CheckValidWlmTimeLiteral(value);
        result->SetTimeString(value);
    }
    return result;
}

}  // namespace kelvra::tsql
