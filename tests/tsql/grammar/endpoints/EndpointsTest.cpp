// CREATE and ALTER ENDPOINT: state and affinity, protocol options, payload
// options, WEBMETHOD clauses and IPv4 addresses.
#include "../broker/BrokerTestSupport.h"

namespace kelvra::tsql::test::endpoints {
namespace {

using broker::ExpectFailures;
using broker::ExpectShapes;

constexpr const char* kBroker = " FOR SERVICE_BROKER (AUTHENTICATION = WINDOWS)";

std::string Tcp(const char* protocolOptions) {
    return std::string("CREATE ENDPOINT e AS TCP (") + protocolOptions + ")" + kBroker;
}

TEST(Endpoints, StatementsStateAndAffinity) {
    ExpectShapes({
        {"CREATE ENDPOINT e AS TCP (LISTENER_PORT = 4022) FOR SERVICE_BROKER (AUTHENTICATION = WINDOWS)",
         {"CreateEndpointStatement EndpointProtocol=Tcp EndpointType=ServiceBroker",
          "LiteralEndpointProtocolOption EndpointProtocolOptions=ListenerPort"}},
        {"CREATE ENDPOINT e AUTHORIZATION sa STATE = STARTED, AFFINITY = 3 AS TCP (LISTENER_PORT = 5022) "
         "FOR DATABASE_MIRRORING (ROLE = ALL)",
         {"EndpointState=Started", "Affinity: EndpointAffinity AffinityKind=Integer\n    Value: IntegerLiteral",
          "Owner: Identifier", "RolePayloadOption PayloadOptionKinds=Role DatabaseMirroringEndpointRole=All"}},
        {"ALTER ENDPOINT e", {"AlterEndpointStatement\n  Name: Identifier"}},
        {"ALTER ENDPOINT e STATE = stopped", {"AlterEndpointStatement EndpointState=Stopped"}},
        {"ALTER ENDPOINT e AFFINITY = ADMIN FOR TSQL ()", {"AffinityKind=Admin", "EndpointType=TSql"}},
        {"ALTER ENDPOINT e AS TCP (LISTENER_IP = ALL)", {"ListenerIPEndpointProtocolOption EndpointProtocolOptions=ListenerIP IsAll=true"}},
    });
    ExpectFailures({
        {"CREATE ENDPOINT e AS TCP (LISTENER_PORT = 4022)", "SQL46029", "", "Unexpected end of file occurred."},
        {"ALTER ENDPOINT e STATE = STARTED, STATE = STOPPED", "SQL46010", "STATE#2", "Incorrect syntax near 'STATE'."},
        {"ALTER ENDPOINT e AFFINITY = NONE, AFFINITY = 1", "SQL46010", "AFFINITY#2",
         "Incorrect syntax near 'AFFINITY'."},
        {"ALTER ENDPOINT e STATE = RUNNING", "SQL46010", "RUNNING", "Incorrect syntax near 'RUNNING'."},
        {"ALTER ENDPOINT e AS UDP (LISTENER_PORT = 5022)", "SQL46010", "UDP", "Incorrect syntax near 'UDP'."},
    });
}

TEST(Endpoints, ProtocolOptionChecks) {
    const std::string ok = Tcp("LISTENER_PORT = 5022, LISTENER_IP = ALL");
    const std::string low = Tcp("LISTENER_PORT = 1023");
    const std::string high = Tcp("LISTENER_PORT = 32768");
    const std::string min = Tcp("LISTENER_PORT = 1024");
    const std::string max = Tcp("LISTENER_PORT = 32767");
    const std::string path = Tcp("PATH = '/x'");
    ExpectShapes({
        {ok.c_str(), {"ProtocolOptions[2]"}},
        {min.c_str(), {"Value=\"1024\""}},
        {max.c_str(), {"Value=\"32767\""}},
        {"ALTER ENDPOINT e AS HTTP (PATH = '/a', AUTHENTICATION = (NTLM, KERBEROS), PORTS = (CLEAR, SSL), "
         "SITE = 'h', CLEAR_PORT = 80, SSL_PORT = 443, AUTH_REALM = NONE, DEFAULT_LOGON_DOMAIN = 'd')",
         {"AuthenticationEndpointProtocolOption EndpointProtocolOptions=Authentication AuthenticationTypes=Ntlm|Kerberos",
          "PortsEndpointProtocolOption EndpointProtocolOptions=Ports PortTypes=Clear|Ssl",
          "LiteralEndpointProtocolOption EndpointProtocolOptions=AuthenticationRealm\n",
          "EndpointProtocolOptions=DefaultLogonDomain\n      Value: StringLiteral"}},
        {"ALTER ENDPOINT e AS HTTP (FOO = ENABLED)",
         {"CompressionEndpointProtocolOption EndpointProtocolOptions=Compression IsEnabled=true"}},
    });
    const char* range = "The integer value {0} for \"LISTENER_PORT\" is out of range. The value should be between 1024 and 32767.";
    const std::string rangeLow = std::string(range).replace(std::string(range).find("{0}"), 3, "1023");
    const std::string rangeHigh = std::string(range).replace(std::string(range).find("{0}"), 3, "32768");
    ExpectFailures({
        {low.c_str(), "SQL46087", "1023", rangeLow.c_str()},
        {high.c_str(), "SQL46087", "32768", rangeHigh.c_str()},
        {path.c_str(), "SQL46010", "PATH", "Incorrect syntax near 'PATH'."},
        {"ALTER ENDPOINT e AS HTTP (LISTENER_PORT = 5022)", "SQL46010", "LISTENER_PORT",
         "Incorrect syntax near 'LISTENER_PORT'."},
        {"ALTER ENDPOINT e AS HTTP (PATH = '/a', PATH = '/b')", "SQL46010", "PATH#2", "Incorrect syntax near 'PATH'."},
        {"ALTER ENDPOINT e AS HTTP (PORTS = (CLEAR, CLEAR))", "SQL46010", "CLEAR#2", "Incorrect syntax near 'CLEAR'."},
        {"ALTER ENDPOINT e AS HTTP (FOO = 1)", "SQL46010", "1", "Incorrect syntax near '1'."},
        {"ALTER ENDPOINT e AS HTTP (AUTH_REALM = '')", "SQL46063", "''", "An empty string is not allowed here."},
    });
}

TEST(Endpoints, ListenerIpAddresses) {
    // Whatever tokens the lexer makes of the address, the octets come out the same.
    for (const char* address : {"192.168.10.1", "192 . 168 . 10 . 1", "192.168 .10.1", "192. 168.10 .1", "192 .168. 10.1"}) {
        const std::string sql = Tcp((std::string("LISTENER_IP = (") + address + ")").c_str());
        ExpectShapes({{sql.c_str(),
                       {"FirstIPv4: IPv4\n", "OctetOne: IntegerLiteral Value=\"192\"", "OctetTwo: IntegerLiteral Value=\"168\"",
                        "OctetThree: IntegerLiteral Value=\"10\"", "OctetFour: IntegerLiteral Value=\"1\""}}});
    }
    const std::string pair = Tcp("LISTENER_IP = (10.0.0.1:10.0.0.2)");
    const std::string v6 = Tcp("LISTENER_IP = ('::1')");
    const std::string unchecked = Tcp("LISTENER_IP = (999.1.1.1)");
    ExpectShapes({
        {pair.c_str(), {"FirstIPv4: IPv4", "SecondIPv4: IPv4"}},
        {v6.c_str(), {"IPv6: StringLiteral"}},
        {unchecked.c_str(), {"Value=\"999\""}},
    });
    const std::string three = Tcp("LISTENER_IP = (10.0.1)");
    const std::string five = Tcp("LISTENER_IP = (10.0.0.1.2)");
    // A number holding the third group must fit what follows: N.M ends the
    // address, N. is followed by the last group.
    const std::string openThird = Tcp("LISTENER_IP = (1 . 2 . 3.)");
    const std::string closedThird = Tcp("LISTENER_IP = (1 . 2 . 3.4 5)");
    ExpectFailures({
        {three.c_str(), "SQL46010", ")", "Incorrect syntax near ')'."},
        {five.c_str(), "SQL46010", ".2", "Incorrect syntax near '.2'."},
        {openThird.c_str(), "SQL46010", "3.", "Incorrect syntax near '3.'."},
        {closedThird.c_str(), "SQL46010", "3.4", "Incorrect syntax near '3.4'."},
    });
    ExpectShapes({{Tcp("LISTENER_IP = (1 . 2 . 3. 4)").c_str(),
                   {"OctetThree: IntegerLiteral Value=\"3\"", "OctetFour: IntegerLiteral Value=\"4\""}}});
}

TEST(Endpoints, PayloadOptionChecks) {
    ExpectShapes({
        {"ALTER ENDPOINT e FOR TSQL ()", {"EndpointType=TSql"}},
        {"ALTER ENDPOINT e FOR DATA_MIRRORING (ROLE = WITNESS)", {"EndpointType=DatabaseMirroring", "Role=Witness"}},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (MESSAGE_FORWARDING = ENABLED, MESSAGE_FORWARD_SIZE = 10, "
         "ENCRYPTION = REQUIRED ALGORITHM AES RC4)",
         {"EnabledDisabledPayloadOption PayloadOptionKinds=MessageForwarding IsEnabled=true",
          "LiteralPayloadOption PayloadOptionKinds=MessageForwardSize",
          "EncryptionPayloadOption PayloadOptionKinds=Encryption EndpointEncryptionSupport=Required "
          "AlgorithmPartOne=Aes AlgorithmPartTwo=Rc4"}},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (AUTHENTICATION = CERTIFICATE c WINDOWS KERBEROS)",
         {"AuthenticationPayloadOption PayloadOptionKinds=Authentication AuthenticationProtocol=WindowsKerberos "
          "IsCertificateFirst=true\n      Certificate: Identifier Value=\"c\""}},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (AUTHENTICATION = WINDOWS NEGOTIATE CERTIFICATE c)",
         {"AuthenticationProtocol=WindowsNegotiate\n      Certificate:"}},
        {"ALTER ENDPOINT e FOR SOAP (WSDL = DEFAULT, SESSIONS = DISABLED, LOGIN_TYPE = MIXED, "
         "SESSION_TIMEOUT = NEVER, DATABASE = 'db', NAMESPACE = DEFAULT, SCHEMA = STANDARD, CHARACTER_SET = SQL, "
         "HEADER_LIMIT = 8192, BATCHES = ENABLED)",
         {"WsdlPayloadOption PayloadOptionKinds=Wsdl\n      Value: DefaultLiteral",
          "EnabledDisabledPayloadOption PayloadOptionKinds=Sessions\n", "LoginTypePayloadOption PayloadOptionKinds=LoginType\n",
          "SessionTimeoutPayloadOption PayloadOptionKinds=SessionTimeout IsNever=true",
          "SchemaPayloadOption PayloadOptionKinds=Schema IsStandard=true",
          "CharacterSetPayloadOption PayloadOptionKinds=CharacterSet IsSql=true"}},
    });
    ExpectFailures({
        {"ALTER ENDPOINT e FOR TSQL (BATCHES = ENABLED)", "SQL46010", "BATCHES", "Incorrect syntax near 'BATCHES'."},
        {"ALTER ENDPOINT e FOR DATABASE_MIRRORING (AUTHENTICATION = WINDOWS)", "SQL46080", "DATABASE_MIRRORING",
         "The required parameter ROLE was not specified."},
        {"ALTER ENDPOINT e FOR DATABASE_MIRRORING ()", "SQL46080", "DATABASE_MIRRORING",
         "The required parameter ROLE was not specified."},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (ROLE = ALL)", "SQL46010", "ROLE", "Incorrect syntax near 'ROLE'."},
        {"ALTER ENDPOINT e FOR SOAP (ENCRYPTION = REQUIRED)", "SQL46010", "ENCRYPTION",
         "Incorrect syntax near 'ENCRYPTION'."},
        {"ALTER ENDPOINT e FOR SOAP (BATCHES = ENABLED, BATCHES = DISABLED)", "SQL46010", "BATCHES#2",
         "Incorrect syntax near 'BATCHES'."},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (AUTHENTICATION = WINDOWS FOO)", "SQL46010", "WINDOWS",
         "Incorrect syntax near 'WINDOWS'."},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (ENCRYPTION = REQUIRED ALGORITHM AES AES)", "SQL46010", "REQUIRED",
         "Incorrect syntax near 'REQUIRED'."},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (ENCRYPTION = DISABLED ALGORITHM AES)", "SQL46010", "DISABLED",
         "Incorrect syntax near 'DISABLED'."},
        {"ALTER ENDPOINT e FOR DATABASE_MIRRORING (ROLE = OBSERVER)", "SQL46005", "OBSERVER",
         "Expected PARTNER but encountered OBSERVER instead."},
        {"ALTER ENDPOINT e FOR SOAP (LOGIN_TYPE = BASIC)", "SQL46005", "BASIC",
         "Expected MIXED but encountered BASIC instead."},
    });
}

TEST(Endpoints, WebMethods) {
    ExpectShapes({
        {"ALTER ENDPOINT e FOR SOAP (WEBMETHOD 'a' (NAME = 'db.dbo.p'), WEBMETHOD 'b' (NAME = 'db.dbo.q'))",
         {"PayloadOptions[2]", "Alias: StringLiteral Value=\"b\""}},
        {"ALTER ENDPOINT e FOR SOAP (ADD WEBMETHOD 'ns'.'m' (NAME = 'x', SCHEMA = STANDARD, FORMAT = ROWSETS_ONLY))",
         {"SoapMethod PayloadOptionKinds=WebMethod SoapMethodAction=Add SoapMethodFormat=RowsetsOnly "
          "SoapMethodSchemas=Standard",
          "Alias: StringLiteral Value=\"m\"", "Namespace: StringLiteral Value=\"ns\"", "Name: StringLiteral Value=\"x\""}},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (DROP WEBMETHOD 'm')", {"SoapMethod SoapMethodAction=Drop\n"}},
    });
    ExpectFailures({
        {"ALTER ENDPOINT e FOR SOAP (WEBMETHOD 'a' (NAME = 'x', NAME = 'y'))", "SQL46010", "NAME#2",
         "Incorrect syntax near 'NAME'."},
        {"ALTER ENDPOINT e FOR SOAP (WEBMETHOD 'a' (FORMAT = ALL_ROWS))", "SQL46010", "ALL_ROWS",
         "Incorrect syntax near 'ALL_ROWS'."},
        {"ALTER ENDPOINT e FOR SOAP (WEBMETHODS 'a' (NAME = 'x'))", "SQL46005", "WEBMETHODS",
         "Expected WEBMETHOD but encountered WEBMETHODS instead."},
        {"ALTER ENDPOINT e FOR SERVICE_BROKER (WEBMETHOD 'a' (NAME = 'x'))", "SQL46010", "WEBMETHOD",
         "Incorrect syntax near 'WEBMETHOD'."},
    });
}

TEST(Endpoints, ListenerIpMisplacedDot) {
    // The path is chosen by token types; a Numeric whose dot is misplaced is
    // reported when its groups are stored, which may be after the rest of the
    // address has been read.
    const std::string afterTail = Tcp("LISTENER_IP = (1. . 3 . 4)");
    const std::string noSplit = Tcp("LISTENER_IP = (1. .3 .4)");
    const std::string beforeEnd = Tcp("LISTENER_IP = (1 . 2. . 3 . 4)");
    const std::string twoDots = Tcp("LISTENER_IP = (1.2 . . 3 . 4)");
    ExpectFailures({
        {afterTail.c_str(), "SQL46010", "1.", "Incorrect syntax near '1.'."},
        {noSplit.c_str(), "SQL46010", ".4", "Incorrect syntax near '.4'."},
        {beforeEnd.c_str(), "SQL46010", "2.", "Incorrect syntax near '2.'."},
        {twoDots.c_str(), "SQL46010", ".#3", "Incorrect syntax near '.'."},
    });
}

// The reading of an address is chosen on its token types, so a numeric of
// the wrong shape is reported where that reading checks it; where the types
// leave the split open, the first numeric that splits decides the reading.
TEST(Endpoints, ListenerIpShapesAreCheckedWhereTheirReadingIsChosen) {
    auto address = [](const char* text) { return Tcp((std::string("LISTENER_IP = (") + text + ")").c_str()); };
    const std::string threeNumerics = address("1.2 3.4 5.6");
    const std::string twoNumericsThenDot = address(".1 .2 . 3");
    const std::string integerDotTwoNumerics = address("1 . .1 .2");
    const std::string settledLater = address("1 . 2.5 3. 4");
    const std::string noReading = address("1. .2 .3 . 4");
    const std::string groupsFirst = address("1. . 3 . 4");
    ExpectFailures({
        {threeNumerics.c_str(), "SQL46010", "3.4", "Incorrect syntax near '3.4'."},
        {twoNumericsThenDot.c_str(), "SQL46010", ".2", "Incorrect syntax near '.2'."},
        {integerDotTwoNumerics.c_str(), "SQL46010", ".2", "Incorrect syntax near '.2'."},
        {settledLater.c_str(), "SQL46010", "2.5", "Incorrect syntax near '2.5'."},
        {noReading.c_str(), "SQL46010", ". 4", "Incorrect syntax near '.'."},
        {groupsFirst.c_str(), "SQL46010", "1.", "Incorrect syntax near '1.'."},
    });
    // Each reading the types leave open.
    ExpectShapes({
        {address("1. 2.3 .4").c_str(), {"OctetOne: IntegerLiteral Value=\"1\"", "OctetTwo: IntegerLiteral Value=\"2\"",
                                         "OctetThree: IntegerLiteral Value=\"3\"", "OctetFour: IntegerLiteral Value=\"4\""}},
        {address("1. 2. 3.4").c_str(), {"OctetThree: IntegerLiteral Value=\"3\"", "OctetFour: IntegerLiteral Value=\"4\""}},
        {address("1 . 2. 3.4").c_str(), {"OctetTwo: IntegerLiteral Value=\"2\"", "OctetFour: IntegerLiteral Value=\"4\""}},
        {address("1. 2.3 . 4").c_str(), {"OctetTwo: IntegerLiteral Value=\"2\"", "OctetThree: IntegerLiteral Value=\"3\""}},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::endpoints
