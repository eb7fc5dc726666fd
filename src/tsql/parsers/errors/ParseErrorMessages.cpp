#include "tsql/parsers/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

std::u16string_view TSqlParserResource::Get(std::int32_t number) {
    switch (number) {
        case 46001: return SQL46001Message;
        case 46002: return SQL46002Message;
        case 46003: return SQL46003Message;
        case 46004: return SQL46004Message;
        case 46005: return SQL46005Message;
        case 46006: return SQL46006Message;
        case 46007: return SQL46007Message;
        case 46008: return SQL46008Message;
        case 46009: return SQL46009Message;
        case 46010: return SQL46010Message;
        case 46011: return SQL46011Message;
        case 46012: return SQL46012Message;
        case 46013: return SQL46013Message;
        case 46014: return SQL46014Message;
        case 46015: return SQL46015Message;
        case 46016: return SQL46016Message;
        case 46018: return SQL46018Message;
        case 46019: return SQL46019Message;
        case 46020: return SQL46020Message;
        case 46021: return SQL46021Message;
        case 46022: return SQL46022Message;
        case 46023: return SQL46023Message;
        case 46024: return SQL46024Message;
        case 46025: return SQL46025Message;
        case 46026: return SQL46026Message;
        case 46027: return SQL46027Message;
        case 46028: return SQL46028Message;
        case 46029: return SQL46029Message;
        case 46030: return SQL46030Message;
        case 46031: return SQL46031Message;
        case 46032: return SQL46032Message;
        case 46033: return SQL46033Message;
        case 46035: return SQL46035Message;
        case 46036: return SQL46036Message;
        case 46038: return SQL46038Message;
        case 46039: return SQL46039Message;
        case 46040: return SQL46040Message;
        case 46041: return SQL46041Message;
        case 46042: return SQL46042Message;
        case 46043: return SQL46043Message;
        case 46044: return SQL46044Message;
        case 46045: return SQL46045Message;
        case 46047: return SQL46047Message;
        case 46048: return SQL46048Message;
        case 46049: return SQL46049Message;
        case 46050: return SQL46050Message;
        case 46051: return SQL46051Message;
        case 46054: return SQL46054Message;
        case 46055: return SQL46055Message;
        case 46056: return SQL46056Message;
        case 46057: return SQL46057Message;
        case 46058: return SQL46058Message;
        case 46059: return SQL46059Message;
        case 46060: return SQL46060Message;
        case 46061: return SQL46061Message;
        case 46062: return SQL46062Message;
        case 46063: return SQL46063Message;
        case 46065: return SQL46065Message;
        case 46066: return SQL46066Message;
        case 46067: return SQL46067Message;
        case 46069: return SQL46069Message;
        case 46071: return SQL46071Message;
        case 46072: return SQL46072Message;
        case 46073: return SQL46073Message;
        case 46074: return SQL46074Message;
        case 46075: return SQL46075Message;
        case 46076: return SQL46076Message;
        case 46077: return SQL46077Message;
        case 46078: return SQL46078Message;
        case 46079: return SQL46079Message;
        case 46080: return SQL46080Message;
        case 46081: return SQL46081Message;
        case 46082: return SQL46082Message;
        case 46083: return SQL46083Message;
        case 46084: return SQL46084Message;
        case 46085: return SQL46085Message;
        case 46086: return SQL46086Message;
        case 46087: return SQL46087Message;
        case 46088: return SQL46088Message;
        case 46089: return SQL46089Message;
        case 46090: return SQL46090Message;
        case 46091: return SQL46091Message;
        case 46092: return SQL46092Message;
        case 46093: return SQL46093Message;
        case 46094: return SQL46094Message;
        case 46095: return SQL46095Message;
        case 46096: return SQL46096Message;
        case 46097: return SQL46097Message;
        case 46098: return SQL46098Message;
        case 46099: return SQL46099Message;
        case 46100: return SQL46100Message;
        case 46101: return SQL46101Message;
        case 46102: return SQL46102Message;
        case 46103: return SQL46103Message;
        case 46104: return SQL46104Message;
        case 46105: return SQL46105Message;
        case 46106: return SQL46106Message;
        case 46107: return SQL46107Message;
        case 46108: return SQL46108Message;
        case 46109: return SQL46109Message;
        case 46110: return SQL46110Message;
        case 46111: return SQL46111Message;
        case 46112: return SQL46112Message;
        case 46113: return SQL46113Message;
        case 46114: return SQL46114Message;
        case 46115: return SQL46115Message;
        case 46116: return SQL46116Message;
        case 46117: return SQL46117Message;
        case 46118: return SQL46118Message;
        case 46119: return SQL46119Message;
        case 46120: return SQL46120Message;
        case 46121: return SQL46121Message;
        case 46122: return SQL46122Message;
        case 46123: return SQL46123Message;
        case 46124: return SQL46124Message;
        case 46125: return SQL46125Message;
        case 46126: return SQL46126Message;
        case 46127: return SQL46127Message;
        case 46128: return SQL46128Message;
        case 46129: return SQL46129Message;
        case 46130: return SQL46130Message;
        case 46131: return SQL46131Message;
        case 46132: return SQL46132Message;
        case 46133: return SQL46133Message;
        case 46134: return SQL46134Message;
        case 46135: return SQL46135Message;
        case 46136: return SQL46136Message;
        case 46137: return SQL46137Message;
        case 46138: return SQL46138Message;
        case 46139: return SQL46139Message;
        case 46140: return SQL46140Message;
        case 46141: return SQL46141Message;
        case 46142: return SQL46142Message;
        case 46143: return SQL46143Message;
        case 46144: return SQL46144Message;
        case 46145: return SQL46145Message;
        default: return {};
    }
}

std::u16string_view TSqlParserResource::Get(std::string_view identifier) {
    if (identifier.size() != 8 || identifier.substr(0, 3) != "SQL") return {};
    std::int32_t n = 0;
    for (char ch : identifier.substr(3)) {
        if (ch < '0' || ch > '9') return {};
        n = n * 10 + (ch - '0');
    }
    return Get(n);
}

}  // namespace kelvra::tsql
