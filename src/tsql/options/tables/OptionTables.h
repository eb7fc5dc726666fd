// The option-keyword tables of OptionTables.def: the classes of the plain
// tables (those with operations of their own are in OptionTableClasses.h) and
// the list of every table, for the completeness tests.
#pragma once

#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

#define KELVRA_OPTION_TABLE(Class, Enumeration, declared) KELVRA_OPTION_DECLARE_##declared(Class, Enumeration)
#define KELVRA_OPTION_DECLARE_Here(Class, Enumeration)            \
    class Class final : public OptionsHelper<Enumeration> {      \
    public:                                                       \
        Class();                                                  \
        static const Class& Instance();                           \
    };
#define KELVRA_OPTION_DECLARE_Own(Class, Enumeration)
#define KELVRA_OPTION_WORD(member, word, versions)
#define KELVRA_OPTION_TOKEN(member, token, versions)
#define KELVRA_OPTION_TABLE_END
#include "tsql/options/tables/OptionTables.def"
#undef KELVRA_OPTION_TABLE
#undef KELVRA_OPTION_DECLARE_Here
#undef KELVRA_OPTION_DECLARE_Own
#undef KELVRA_OPTION_WORD
#undef KELVRA_OPTION_TOKEN
#undef KELVRA_OPTION_TABLE_END

// One table of OptionTables.def: its class name, its instance and its rows.
struct OptionTableEntry {
    const char* Name;
    const OptionTable& (*Instance)();
    int Rows;
};

#define KELVRA_OPTION_TABLE(Class, Enumeration, declared) +1
#define KELVRA_OPTION_WORD(member, word, versions)
#define KELVRA_OPTION_TOKEN(member, token, versions)
#define KELVRA_OPTION_TABLE_END
inline constexpr int kOptionTableCount = 0
#include "tsql/options/tables/OptionTables.def"
    ;
#undef KELVRA_OPTION_TABLE
#undef KELVRA_OPTION_WORD
#undef KELVRA_OPTION_TOKEN
#undef KELVRA_OPTION_TABLE_END

#define KELVRA_OPTION_TABLE(Class, Enumeration, declared)
#define KELVRA_OPTION_WORD(member, word, versions) +1
#define KELVRA_OPTION_TOKEN(member, token, versions) +1
#define KELVRA_OPTION_TABLE_END
inline constexpr int kOptionMappingCount = 0
#include "tsql/options/tables/OptionTables.def"
    ;
#undef KELVRA_OPTION_TABLE
#undef KELVRA_OPTION_WORD
#undef KELVRA_OPTION_TOKEN
#undef KELVRA_OPTION_TABLE_END

extern const OptionTableEntry kOptionTables[kOptionTableCount];

}  // namespace kelvra::tsql
