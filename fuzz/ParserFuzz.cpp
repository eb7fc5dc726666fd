// Parsing never throws past its entry, under every grammar version.
#include <exception>

#include "FuzzSupport.h"
#include "formatter/api/ParserFactory.h"
#include "tsql/parsers/TSqlParser.h"

using namespace kelvra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::TextOf(data, size);
    formatter::FormatOptions options;
    options.ParserVersion = fuzz::kVersions[size == 0 ? 10 : data[0] % 12];
    std::unique_ptr<tsql::TSqlParser> parser = formatter::ParserFactory::Create(options);
    try {
        tsql::TSqlParseResult result = parser->Parse(text::StringView(text));
        for (const tsql::ParseError& e : result.Errors())
            if (e.Number < 46001 || e.Number > 46148) fuzz::Fail("an unnumbered parse error");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Fail("an exception escaped the parse");
    }
    return 0;
}
