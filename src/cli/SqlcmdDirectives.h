// SQLCMD directives (":setvar", ":r", ...), which explain many parse failures.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra::cli {

class SqlcmdDirectives {
public:
    static constexpr std::array<std::string_view, 16> Names{
        "setvar", "connect", "on", "out", "error", "exit", "quit", "help",
        "list", "listvar", "reset", "ed", "serverlist", "perftrace", "xml", "r"};

    // ":" and the first directive that starts a line (after white space), in
    // lower case; none when no line holds one.
    static std::optional<std::string> Find(std::u16string_view text);
};

}  // namespace kelvra::cli
