// The resource governor: ALTER RESOURCE GOVERNOR, CREATE and ALTER RESOURCE
// POOL, and the parameter lists of resource pools and external resource pools.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

bool TSqlGrammar::governorStatementEnd() {
    return Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) &&
           Profile().Set(GrammarSet::StatementFollow2).member(LA(2));
}

void TSqlGrammar::CheckGovernorPercent(const Literal* value, const antlr::Token* word, std::int32_t least, bool checked) {
    std::int32_t number = 0;
    if (!text::TryParseInt32(value->Value(), number))
        TSqlGrammar::ThrowIncorrectSyntaxErrorException(TSqlGrammar::GetFirstToken(value));
    if (checked && (number < least || number > 100))
        TSqlGrammar::ThrowParseErrorException("SQL46045", word, TSqlParserResource::SQL46045Message,
                                              {value->Value()});
}

namespace {

// The percentages of a resource pool and the least value each accepts;
// the other parameters take any 32-bit number.
bool PoolPercentLeast(ResourcePoolParameterType type, std::int32_t& least) {
    using P = ResourcePoolParameterType;
    switch (type) {
        case P::MinCpuPercent:
        case P::MinMemoryPercent:
        case P::MinIoPercent:
            least = 0;
            return true;
        case P::MaxCpuPercent:
        case P::MaxMemoryPercent:
        case P::CapCpuPercent:
        case P::TargetMemoryPercent:
        case P::MaxIoPercent:
        case P::CapIoPercent:
            least = 1;
            return true;
        default:
            return false;
    }
}

// [ WITH ( parameter { , parameter } ) ], each parameter read by `item`;
// without it the statement must end here.
template <class Item>
void PoolParameters(TSqlGrammar& p, TSqlFragment* statement, Item&& item) {
    if (p.LAIs(1, T::With) && p.LAIs(2, T::LeftParenthesis)) {
        WidenedToken(p, statement, T::With);
        ParenthesizedList(p, statement, item);
    } else if (!p.governorStatementEnd()) {
        p.ThrowNoViableAlt();
    }
}

// The value of an affinity: ( range { , range } ) or AUTO, which only the
// kind that `autoAllowed` names accepts.
template <class Spec>
void RangesOrAuto(TSqlGrammar& p, Spec* result, bool autoAllowed, LiteralRange* (TSqlGrammar::*range)()) {
    if (p.LAIs(1, T::LeftParenthesis)) {
        antlr::RefToken open = p.LT(1);
        ParenthesizedList(p, result, [&] {
            p.AddAndUpdateTokenInfo(result, result->PoolAffinityRanges(), (p.*range)());
            p.UpdateTokenInfo(result, open.get());
        });
    } else if (p.LAIs(1, T::Identifier)) {
        antlr::RefToken word = p.MatchToken(T::Identifier);
        if (p.IsGuessing()) return;
        if (!autoAllowed) TSqlGrammar::ThrowIncorrectSyntaxErrorException(word.get());
        TSqlGrammar::Match(word.get(), "AUTO");
        result->SetIsAuto(true);
        p.UpdateTokenInfo(result, word.get());
    } else {
        p.ThrowNoViableAlt();
    }
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::alterResourceStatement() {
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    Word(*this, "RESOURCE");
    TSqlStatement* result = nullptr;
    if (NextTokenMatches("POOL") && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)))
        result = alterResourcePoolStatement();
    else if (NextTokenMatches("GOVERNOR") && (LAIs(2, T::Reconfigure) || LAIs(2, T::With) || LAIs(2, T::Identifier)))
        result = alterResourceGovernorStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, alter);
    return result;
}

TSqlStatement* TSqlGrammar::createResourcePoolStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateResourcePoolStatement>();
    const MatchedToken create = MatchTokenPlain(T::Create);
    Word(*this, "RESOURCE");
    WordAndName(*this, result, "POOL");
    resourcePoolStatementBody(result);
    UpdateTokenInfo(result, create);
    return result;
}

// ---- resource governor -----------------------------------------------------------------------------

AlterResourceGovernorStatement* TSqlGrammar::alterResourceGovernorStatement() {
    auto* result = Create<AlterResourceGovernorStatement>();
    Word(*this, "GOVERNOR");
    using C = AlterResourceGovernorCommandType;
    if (LAIs(1, T::Reconfigure)) {
        const MatchedToken word = MatchTokenPlain(T::Reconfigure);
        if (!IsGuessing()) {
            result->SetAlterResourceGovernorCommandType(C::Reconfigure);
            UpdateTokenInfo(result, word);
        }
    } else if (LAIs(1, T::Identifier) && Profile().Set(GrammarSet::StatementFollow1).member(LA(2)) &&
               !LAIs(2, T::Statistics)) {
        antlr::RefToken word = Word(*this, "DISABLE");
        if (!IsGuessing()) {
            result->SetAlterResourceGovernorCommandType(C::Disable);
            UpdateTokenInfo(result, word.get());
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::Statistics)) {
        antlr::RefToken reset = MatchToken(T::Identifier);
        const MatchedToken statistics = MatchTokenPlain(T::Statistics);
        if (!IsGuessing()) {
            Match(reset.get(), "RESET");
            result->SetAlterResourceGovernorCommandType(C::ResetStatistics);
            UpdateTokenInfo(result, statistics);
        }
    } else if (LAIs(1, T::With)) {
        consume();
        ConsumeToken(T::LeftParenthesis);
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) {
            Match(word.get(), "CLASSIFIER_FUNCTION");
            result->SetAlterResourceGovernorCommandType(C::ClassifierFunction);
        }
        if (LAIs(1, T::Null)) {
            consume();
        } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
            SchemaObjectName* function = schemaObjectNonEmptyTwoPartName();
            if (!IsGuessing()) {
                result->SetClassifierFunction(function);
                result->UpdateTokenInfo(function);
            }
        } else {
            ThrowNoViableAlt();
        }
        UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- resource pools ----------------------------------------------------------------------------------

AlterResourcePoolStatement* TSqlGrammar::alterResourcePoolStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterResourcePoolStatement>();
    WordAndName(*this, result, "POOL");
    resourcePoolStatementBody(result);
    return result;
}

void TSqlGrammar::resourcePoolStatementBody(ResourcePoolStatement* statement) {
    PoolParameters(*this, statement, [&] {
        AddAndUpdateTokenInfo(statement, statement->Parameters(), resourcePoolParameter());
    });
}

ResourcePoolParameter* TSqlGrammar::resourcePoolParameter() {
    auto* result = Create<ResourcePoolParameter>();
    if (NextTokenMatches("AFFINITY") && LAIs(2, T::Identifier)) {
        // The option table says which versions have pool affinity.
        ResourcePoolParameterType affinityType{};
        if (!IsGuessing() &&
            !ResourcePoolParameterHelper::Instance().TryMatchOption(*LT(1), Profile().VersionFlags(), affinityType))
            ThrowIncorrectSyntaxErrorException(LT(1).get());
        ResourcePoolAffinitySpecification* affinity = resourcePoolAffinitySpecification();
        if (!IsGuessing()) {
            result->SetAffinitySpecification(affinity);
            result->UpdateTokenInfo(affinity);
            result->SetResourcePoolParameterType(ResourcePoolParameterType::Affinity);
        }
        return result;
    }
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    ResourcePoolParameterType type{};
    if (!IsGuessing()) {
        if (!ResourcePoolParameterHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), type))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetResourcePoolParameterType(type);
    }
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        std::int32_t least = 0;
        const bool percent = PoolPercentLeast(type, least);
        CheckGovernorPercent(value, word.get(), least, percent);
        result->SetParameterValue(value);
        result->UpdateTokenInfo(value);
    }
    return result;
}

ResourcePoolAffinitySpecification* TSqlGrammar::resourcePoolAffinitySpecification() {
    auto* result = Create<ResourcePoolAffinitySpecification>();
    Word(*this, "AFFINITY");
    antlr::RefToken kindWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    ResourcePoolAffinityType kind{};
    if (!IsGuessing()) {
        if (!ResourcePoolAffinityHelper::Instance().TryMatchOption(*kindWord, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(kindWord.get());
        result->SetResourcePoolAffinityType(kind);
    }
    RangesOrAuto(*this, result, kind == ResourcePoolAffinityType::Scheduler, &TSqlGrammar::poolAffinityRange);
    return result;
}

LiteralRange* TSqlGrammar::poolAffinityRange() {
    auto* result = Create<LiteralRange>();
    IntegerLiteral* from = integer();
    if (!IsGuessing()) {
        result->SetFrom(from);
        result->UpdateTokenInfo(from);
    }
    if (LAIs(1, T::To)) {
        consume();
        IntegerLiteral* to = integer();
        if (!IsGuessing()) {
            result->SetTo(to);
            result->UpdateTokenInfo(to);
        }
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- external resource pools ------------------------------------------------------------------------

void TSqlGrammar::externalResourcePoolStatementBody(ExternalResourcePoolStatement* statement) {
    std::uint64_t seen = 0;
    PoolParameters(*this, statement, [&] {
        ExternalResourcePoolParameter* parameter = externalResourcePoolParameter();
        if (IsGuessing()) return;
        CheckDuplicate(seen, static_cast<std::int32_t>(parameter->ExternalResourcePoolParameterType()), parameter);
        AddAndUpdateTokenInfo(statement, statement->ExternalResourcePoolParameters(), parameter);
    });
}

ExternalResourcePoolParameter* TSqlGrammar::externalResourcePoolParameter() {
    auto* result = Create<ExternalResourcePoolParameter>();
    if (NextTokenMatches("AFFINITY") && LAIs(2, T::Identifier)) {
        ExternalResourcePoolAffinitySpecification* affinity = externalResourcePoolAffinitySpecification();
        if (!IsGuessing()) {
            result->SetAffinitySpecification(affinity);
            result->UpdateTokenInfo(affinity);
            result->SetExternalResourcePoolParameterType(ExternalResourcePoolParameterType::Affinity);
        }
        return result;
    }
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    ExternalResourcePoolParameterType type{};
    if (!IsGuessing()) {
        if (!ExternalResourcePoolParameterHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), type))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetExternalResourcePoolParameterType(type);
        UpdateTokenInfo(result, word.get());
    }
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        const bool percent = type == ExternalResourcePoolParameterType::MaxCpuPercent ||
                             type == ExternalResourcePoolParameterType::MaxMemoryPercent;
        if (percent) CheckGovernorPercent(value, word.get(), 1, true);
        result->SetParameterValue(value);
        result->UpdateTokenInfo(value);
    }
    return result;
}

ExternalResourcePoolAffinitySpecification* TSqlGrammar::externalResourcePoolAffinitySpecification() {
    auto* result = Create<ExternalResourcePoolAffinitySpecification>();
    antlr::RefToken affinity = Word(*this, "AFFINITY");
    antlr::RefToken kindWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    ExternalResourcePoolAffinityType kind{};
    if (!IsGuessing()) {
        UpdateTokenInfo(result, affinity.get());
        UpdateTokenInfo(result, kindWord.get());
        if (!ExternalResourcePoolAffinityHelper::Instance().TryMatchOption(*kindWord, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(kindWord.get());
        result->SetExternalResourcePoolAffinityType(kind);
    }
    RangesOrAuto(*this, result, kind == ExternalResourcePoolAffinityType::Cpu, &TSqlGrammar::externalPoolAffinityRange);
    return result;
}

LiteralRange* TSqlGrammar::externalPoolAffinityRange() { return poolAffinityRange(); }

}  // namespace kelvra::tsql
