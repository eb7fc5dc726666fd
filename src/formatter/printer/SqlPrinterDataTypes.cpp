// CAST, TRY_CAST, CONVERT, TRY_CONVERT, PARSE and data types.
#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

bool EndsWithIgnoreCase(std::u16string_view text, std::string_view ascii) {
    return text.size() >= ascii.size() && text::EqualsIgnoreCaseAscii(text.substr(text.size() - ascii.size()), ascii);
}

}  // namespace

const Doc* SqlPrinter::PrintCastLike(const Fragment* node, const Fragment* operand, const Fragment* type) {
    if (operand == nullptr || type == nullptr) return Passthrough(node, "PrintCastLike", 1);
    std::int32_t e = EffectiveFirstToken(operand);
    std::u16string head = BlankFreeTextBetween(node->FirstTokenIndex(), e - 1);
    if (head.size() < 5 || !EndsWithIgnoreCase(head, "CAST(") || !text::EqualsIgnoreCaseAscii(TextBetween(operand, type), "AS") ||
        !SignificantTextIs(type->LastTokenIndex() + 1, node->LastTokenIndex(), u")"))
        return Passthrough(node, "PrintCastLike", 2);
    return docs_.Group(docs_.Concat(
        {WordSlice(node->FirstTokenIndex(), e - 1),
         docs_.Indent(docs_.Concat({Doc::SoftLine, Print(operand), docs_.TextRef(u" "),
                                    WordSlice(operand->LastTokenIndex() + 1, EffectiveFirstToken(type) - 1),
                                    docs_.TextRef(u" "), Print(type)})),
         Doc::SoftLine, docs_.TextRef(u")")}));
}

const Doc* SqlPrinter::PrintConvertLike(const Fragment* node, const Fragment* type, const Fragment* operand,
                                        const Fragment* style) {
    if (type == nullptr || operand == nullptr) return Passthrough(node, "PrintConvertLike", 1);
    FragmentList arguments{type, operand};
    if (style != nullptr) arguments.push_back(style);
    std::u16string head = BlankFreeTextBetween(node->FirstTokenIndex(), type->FirstTokenIndex() - 1);
    if (head.size() < 8 || !EndsWithIgnoreCase(head, "CONVERT(") || !SeparatedBy(arguments, u",") ||
        !SignificantTextIs(arguments.back()->LastTokenIndex() + 1, node->LastTokenIndex(), u")"))
        return Passthrough(node, "PrintConvertLike", 2);
    return ParenthesisedArguments(WordSlice(node->FirstTokenIndex(), type->FirstTokenIndex() - 1), arguments);
}

const Doc* SqlPrinter::PrintCastRow(const Fragment* node) {
    if (auto* c = tsql::As<tsql::CastCall>(node); c != nullptr && node->FragmentKind() == tsql::NodeKind::CastCall)
        return PrintCastLike(node, c->Parameter(), c->DataType());
    auto* t = tsql::As<tsql::TryCastCall>(node);
    return PrintCastLike(node, t->Parameter(), t->DataTypeReference());
}

const Doc* SqlPrinter::PrintConvertRow(const Fragment* node) {
    if (auto* c = tsql::As<tsql::ConvertCall>(node); c != nullptr && node->FragmentKind() == tsql::NodeKind::ConvertCall)
        return PrintConvertLike(node, c->DataType(), c->Parameter(), c->Style());
    auto* t = tsql::As<tsql::TryConvertCall>(node);
    return PrintConvertLike(node, t->DataTypeReference(), t->Parameter(), t->Style());
}

// PARSE ( value AS type [ USING culture ] ).  TRY_PARSE has no layout of
// its own: it keeps its source text.
const Doc* SqlPrinter::PrintParseCall(const Fragment* node) {
    auto* p = tsql::As<tsql::ParseCall>(node);
    const Fragment* value = p->StringValue();
    const Fragment* type = p->DataType();
    const Fragment* culture = p->Culture();
    if (value == nullptr || type == nullptr) return Passthrough(node, "PrintParseCall", 1);
    std::int32_t a = culture != nullptr ? EffectiveFirstToken(culture) - 1 : node->LastTokenIndex();
    bool shaped = BlankFreeIs(node->FirstTokenIndex(), EffectiveFirstToken(value) - 1, "PARSE(") &&
                  text::EqualsIgnoreCaseAscii(TextBetween(value, type), "AS");
    if (culture != nullptr)
        shaped = shaped && TextIs(type->LastTokenIndex() + 1, a, "USING") &&
                 SignificantTextIs(culture->LastTokenIndex() + 1, node->LastTokenIndex(), u")");
    else
        shaped = shaped && SignificantTextIs(type->LastTokenIndex() + 1, node->LastTokenIndex(), u")");
    if (!shaped) return Passthrough(node, "PrintParseCall", 2);
    std::vector<const Doc*> parts{WordSlice(node->FirstTokenIndex(), EffectiveFirstToken(value) - 1),
                                  Print(value),
                                  docs_.TextRef(u" "),
                                  WordSlice(value->LastTokenIndex() + 1, EffectiveFirstToken(type) - 1),
                                  docs_.TextRef(u" "),
                                  Print(type)};
    const Fragment* last = type;
    if (culture != nullptr) {
        parts.push_back(docs_.TextRef(u" "));
        parts.push_back(WordSlice(type->LastTokenIndex() + 1, a));
        parts.push_back(docs_.TextRef(u" "));
        parts.push_back(Print(culture));
        last = culture;
    }
    // A line comment held after the last part ends its line before ")": one
    // after ")" would be held with it and run into it.  One written on a
    // line of its own after the last part ends with the comment's text, so
    // ")" starts the next line.
    parts.push_back(EndsWithOwnLineComment(last) ? Doc::HardLine : Doc::LineSuffixBoundary);
    parts.push_back(docs_.TextRef(u")"));
    return docs_.Group(docs_.Concat(parts));
}

const Doc* SqlPrinter::PrintDataType(const Fragment* node) {
    std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    if (first < 0 || last < first || !NoCommentsIn(first, last)) return Passthrough(node, "PrintDataType", 1);
    if (HasLexicallySignificantSpacing(first, last)) return Passthrough(node, "PrintDataType", 2);
    return tsql::IsA<tsql::SqlDataTypeReference>(node) ? WordSlice(first, last) : KeywordSlice(first, last);
}

}  // namespace kelvra::formatter
