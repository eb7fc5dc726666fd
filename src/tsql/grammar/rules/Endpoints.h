// Grammar area: CREATE and ALTER ENDPOINT: state and affinity, the AS protocol
// ( ... ) part, the FOR payload ( ... ) part and dotted IPv4 addresses.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- statements and protocols (Endpoints.cpp) ------------------------------------------
// CREATE ENDPOINT name [ AUTHORIZATION owner ] [ options ] AS protocol ( ... ) FOR payload ( ... )
TSqlStatement* createEndpointStatement();
// ALTER ENDPOINT name [ options ] [ AS protocol ( ... ) ] [ FOR payload ( ... ) ]
TSqlStatement* alterEndpointStatement();
// STATE = word and AFFINITY = { n | NONE | ADMIN }, separated by commas.
void endpointOptions(AlterCreateEndpointStatementBase* statement);
void endpointOption(AlterCreateEndpointStatementBase* statement);
void endpointState(AlterCreateEndpointStatementBase* statement);
void endpointAffinity(AlterCreateEndpointStatementBase* statement);
// AS { HTTP | TCP } ( option { , option } )
void protocolInfo(AlterCreateEndpointStatementBase* statement);
// One protocol option; `encountered` holds the flags of the options before it.
EndpointProtocolOption* protocolOptionsItem(EndpointProtocol protocol, EndpointProtocolOptions encountered);
ListenerIPEndpointProtocolOption* listenerIpProtocolOption(EndpointProtocol protocol,
                                                           EndpointProtocolOptions encountered);
// AUTHENTICATION = ( word , ... ) and PORTS = ( word , ... ).
EndpointProtocolOption* flagsProtocolOption(EndpointProtocol protocol, EndpointProtocolOptions encountered);
CompressionEndpointProtocolOption* compressionProtocolOption(EndpointProtocol protocol,
                                                             EndpointProtocolOptions encountered);
// A dotted IPv4 address, whatever mix of Integer, Dot and Numeric tokens the
// lexer made of it; numeric tokens are split into their octets.
IPv4* ipAddressV4();

// ---- payloads (EndpointsPayload.cpp) ---------------------------------------------------
// FOR { SOAP | TSQL | SERVICE_BROKER | DATABASE_MIRRORING } ( [ option { , option } ] )
void payloadInfo(AlterCreateEndpointStatementBase* statement);
PayloadOption* payloadOption(EndpointType type, PayloadOptionKinds encountered);
// [ ADD | ALTER ] WEBMETHOD alias ( option , ... ) | DROP WEBMETHOD alias
SoapMethod* soapMethod(EndpointType type, PayloadOptionKinds encountered);
void soapMethodAlias(SoapMethod* method);
void soapMethodOption(SoapMethod* method, bool& schemaSeen, bool& nameSeen, bool& formatSeen);
// ENABLED or DISABLED.
void enabledDisabled(EnabledDisabledPayloadOption* option);
AuthenticationPayloadOption* authenticationPayloadOption(EndpointType type, PayloadOptionKinds encountered);
EncryptionPayloadOption* encryptionPayloadOption(EndpointType type, PayloadOptionKinds encountered);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "ENDPOINT", Endpoints, createEndpointStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "ENDPOINT", Endpoints, alterEndpointStatement, Named)
#endif
