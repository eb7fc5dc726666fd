// The helpers grammar 90 adds for what grammar 80 lacks: endpoint protocol
// and payload options, securable classes, ALTER LOGIN password flags,
// constraints on computed columns, the ALTER INDEX statement kind, DISTINCT in
// windowed aggregates, DML trigger actions, value ranges, event
// containers, ENABLE / DISABLE and the OPENROWSET (BULK ...) format file.
#pragma once

#include <cstdint>

#include "tsql/bases/TSql80ParserBase.h"

namespace kelvra::tsql {

class TSql90ParserBase : public TSql80ParserBase {
public:
    using TSql80ParserBase::TSql80ParserBase;

    // ---- endpoints --------------------------------------------------------------

    // The unexpected-token error at the token for a repeated option, or one the
    // protocol does not take (HTTP 0x1FF, TCP 0x600).
    static void CheckIfEndpointOptionAllowed(EndpointProtocolOptions encountered, EndpointProtocolOptions option,
                                             EndpointProtocol protocol, const antlr::Token* token);
    // The same for payload options (SOAP 0x7FF, SERVICE_BROKER 0x7800,
    // DATABASE_MIRRORING 0x9800, TSQL none); WEBMETHOD may repeat.
    static void CheckIfPayloadOptionAllowed(PayloadOptionKinds encountered, PayloadOptionKinds option,
                                            EndpointType type, const antlr::Token* token);
    // 'AES' gives AES, N'AES' gives AES; anything else stays as it is.
    static text::StringView Unquote(text::StringView s);
    // AES or RC4 (quoted or not), else the unexpected-token error at `token`.
    static EncryptionAlgorithmPreference RecognizeAesOrRc4(const Identifier* identifier, const antlr::Token* token);
    // NTLM, KERBEROS or NEGOTIATE, else the unexpected-token error at `token`.
    static AuthenticationProtocol RecognizeAuthenticationProtocol(const Identifier* identifier,
                                                                  const antlr::Token* token);
    // SQL46087 unless 1024 to 32767.
    static void ThrowIfInvalidListenerPortValue(const Literal* literal);

    // ---- securables and small word tests ----------------------------------------

    static SecurityObjectKind ParseSecurityObjectKind(const Identifier* first);
    static SecurityObjectKind ParseSecurityObjectKind(const Identifier* first, const Identifier* second);
    static SecurityObjectKind ParseSecurityObjectKind(const Identifier* first, const Identifier* second,
                                                      const Identifier* third);
    // False when LT(1) is an END that closes a block (END CONVERSATION is a statement).
    bool IsStatementIsNext();

    // ---- logins, columns, indexes and functions --------------------------------

    // MUST_CHANGE, HASHED or UNLOCK after ALTER LOGIN ... PASSWORD = ...
    void RecognizeAlterLoginSecAdminPasswordOption(const antlr::Token* token, PasswordAlterPrincipalOption* option);
    // SQL46011 unless the constraint may stand on the computed column.
    void AddConstraintToComputedColumn(ConstraintDefinition* constraint, ColumnDefinition* column);
    static IndexAffectingStatement GetAlterIndexStatementKind(const AlterIndexStatement* statement);
    // SQL46086 at the ALL / DISTINCT token for DISTINCT with OVER.
    static void CheckForDistinctInWindowedAggregate(const FunctionCall* call, const antlr::Token* token);
    // SQL46091 unless 0 to 32767.
    static void ThrowIfMaxdopValueOutOfRange(const Literal* literal);

    // ---- IPv4 parts ----------------------------------------------------------------

    IntegerLiteral* CreateIntLiteralFromNumericToken(const antlr::Token* token, std::int32_t start, std::int32_t length);

    // ---- triggers, events, ENABLE / DISABLE, OPENROWSET --------------------------

    // SQL46090 when the action is already in the mask.
    static void CheckDmlTriggerActionDuplication(std::int32_t encountered, const TriggerAction* action);
    static void UpdateDmlTriggerActionEncounteredOptions(std::int32_t& encountered, const TriggerAction* action);
    EventTypeContainer* CreateEventTypeContainer(EventNotificationEventType type, const antlr::Token* token);
    EventGroupContainer* CreateEventGroupContainer(EventNotificationEventGroup group, const antlr::Token* token);
    // ENABLE gives whenEnable; otherwise the token must be DISABLE (SQL46005).
    template <class T>
    static T EnableDisableMatcher(const antlr::Token* token, T whenEnable, T whenDisable) {
        if (IsEnableWord(token)) return whenEnable;
        Match(token, "DISABLE");
        return whenDisable;
    }
    // SQL46082 at the rowset unless FORMATFILE or a SINGLE_ option was given.
    static void CheckForFormatFileOptionInOpenRowsetBulk(std::int64_t encountered, const TSqlFragment* rowset);

private:
    static bool IsEnableWord(const antlr::Token* token);
};

// The name the rules and the public parser classes use for this link.
using TSql90ParserBaseInternal = TSql90ParserBase;

}  // namespace kelvra::tsql
