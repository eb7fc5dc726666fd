// The tables' constructors and instances, and the list of them, expanded from
// OptionTables.def.
#include "tsql/options/tables/OptionTables.h"

#include "tsql/versions/VersionSets.h"

namespace kelvra::tsql {

using namespace version_sets;

#define KELVRA_OPTION_TABLE(Class, Enumeration, declared) \
    const Class& Class::Instance() {                      \
        static const Class instance;                      \
        return instance;                                  \
    }                                                     \
    Class::Class() {                                      \
        using E [[maybe_unused]] = Enumeration;
#define KELVRA_OPTION_WORD(member, word, versions) \
    static_assert(IsVersionSet(versions));         \
    AddOptionMapping(E::member, u"" word, static_cast<SqlVersionFlags>(versions));
#define KELVRA_OPTION_TOKEN(member, token, versions) \
    static_assert(IsVersionSet(versions));           \
    AddOptionMapping(E::member, TSqlTokenType::token, static_cast<SqlVersionFlags>(versions));
#define KELVRA_OPTION_TABLE_END }
#include "tsql/options/tables/OptionTables.def"
#undef KELVRA_OPTION_TABLE
#undef KELVRA_OPTION_WORD
#undef KELVRA_OPTION_TOKEN
#undef KELVRA_OPTION_TABLE_END

namespace {
template <class T>
const OptionTable& InstanceOf() {
    return T::Instance();
}
}  // namespace

#define KELVRA_OPTION_TABLE(Class, Enumeration, declared) {#Class, &InstanceOf<Class>, 0
#define KELVRA_OPTION_WORD(member, word, versions) +1
#define KELVRA_OPTION_TOKEN(member, token, versions) +1
#define KELVRA_OPTION_TABLE_END },
const OptionTableEntry kOptionTables[kOptionTableCount] = {
#include "tsql/options/tables/OptionTables.def"
};
#undef KELVRA_OPTION_TABLE
#undef KELVRA_OPTION_WORD
#undef KELVRA_OPTION_TOKEN
#undef KELVRA_OPTION_TABLE_END

// Values the tables rely on (sets of bit flags).
static_assert(static_cast<std::int64_t>(AuthenticationTypes::Basic) == 0x1);
static_assert(static_cast<std::int64_t>(AuthenticationTypes::Digest) == 0x2);
static_assert(static_cast<std::int64_t>(AuthenticationTypes::Integrated) == 0x4);
static_assert(static_cast<std::int64_t>(AuthenticationTypes::Kerberos) == 0x10);
static_assert(static_cast<std::int64_t>(AuthenticationTypes::Ntlm) == 0x8);
static_assert(static_cast<std::int64_t>(SetOptions::QuotedIdentifier) == 0x1);
static_assert(static_cast<std::int64_t>(SetOptions::ConcatNullYieldsNull) == 0x2);
static_assert(static_cast<std::int64_t>(SetOptions::CursorCloseOnCommit) == 0x4);
static_assert(static_cast<std::int64_t>(SetOptions::ArithAbort) == 0x8);
static_assert(static_cast<std::int64_t>(SetOptions::ArithIgnore) == 0x10);
static_assert(static_cast<std::int64_t>(SetOptions::FmtOnly) == 0x20);
static_assert(static_cast<std::int64_t>(SetOptions::NoCount) == 0x40);
static_assert(static_cast<std::int64_t>(SetOptions::NoExec) == 0x80);
static_assert(static_cast<std::int64_t>(SetOptions::NumericRoundAbort) == 0x100);
static_assert(static_cast<std::int64_t>(SetOptions::ParseOnly) == 0x200);
static_assert(static_cast<std::int64_t>(SetOptions::AnsiDefaults) == 0x400);
static_assert(static_cast<std::int64_t>(SetOptions::AnsiNullDfltOff) == 0x800);
static_assert(static_cast<std::int64_t>(SetOptions::AnsiNullDfltOn) == 0x1000);
static_assert(static_cast<std::int64_t>(SetOptions::AnsiNulls) == 0x2000);
static_assert(static_cast<std::int64_t>(SetOptions::AnsiPadding) == 0x4000);
static_assert(static_cast<std::int64_t>(SetOptions::AnsiWarnings) == 0x8000);
static_assert(static_cast<std::int64_t>(SetOptions::ForcePlan) == 0x10000);
static_assert(static_cast<std::int64_t>(SetOptions::ShowPlanAll) == 0x20000);
static_assert(static_cast<std::int64_t>(SetOptions::ShowPlanText) == 0x40000);
static_assert(static_cast<std::int64_t>(SetOptions::ShowPlanXml) == 0x800000);
static_assert(static_cast<std::int64_t>(SetOptions::ImplicitTransactions) == 0x80000);
static_assert(static_cast<std::int64_t>(SetOptions::RemoteProcTransactions) == 0x100000);
static_assert(static_cast<std::int64_t>(SetOptions::XactAbort) == 0x200000);
static_assert(static_cast<std::int64_t>(SetOptions::DisableDefCnstChk) == 0x400000);
static_assert(static_cast<std::int64_t>(SetOptions::NoBrowsetable) == 0x1000000);
static_assert(static_cast<std::int64_t>(PortTypes::Clear) == 0x1);
static_assert(static_cast<std::int64_t>(PortTypes::Ssl) == 0x2);

}  // namespace kelvra::tsql
