#include "formatter/text/SourceEncoding.h"

#include "tsql/text/Text.h"

namespace kelvra::formatter {

namespace {

using kelvra::text::IsHighSurrogate;
using kelvra::text::IsLowSurrogate;

inline std::uint32_t Byte(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

bool DecodeUtf16(std::string_view bytes, bool little, std::u16string& text, std::size_t& errorAt) {
    if (bytes.size() % 2 != 0) {
        errorAt = bytes.size() - 1;
        return false;
    }
    text.clear();
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        auto unit = static_cast<char16_t>(little ? Byte(bytes, i) | (Byte(bytes, i + 1) << 8)
                                                 : (Byte(bytes, i) << 8) | Byte(bytes, i + 1));
        text.push_back(unit);
    }
    // Surrogates must come in pairs.
    if (const std::size_t lone = kelvra::text::FirstLoneSurrogate(text); lone != std::u16string::npos) {
        errorAt = lone * 2;
        return false;
    }
    return true;
}

bool DecodeUtf32(std::string_view bytes, bool little, std::u16string& text, std::size_t& errorAt) {
    if (bytes.size() % 4 != 0) {
        errorAt = bytes.size() - bytes.size() % 4;
        return false;
    }
    text.clear();
    text.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t cp = little ? Byte(bytes, i) | (Byte(bytes, i + 1) << 8) | (Byte(bytes, i + 2) << 16) |
                                        (Byte(bytes, i + 3) << 24)
                                  : (Byte(bytes, i) << 24) | (Byte(bytes, i + 1) << 16) |
                                        (Byte(bytes, i + 2) << 8) | Byte(bytes, i + 3);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            errorAt = i;
            return false;
        }
        if (cp < 0x10000) {
            text.push_back(static_cast<char16_t>(cp));
        } else {
            cp -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return true;
}

// Calls emit(codePoint) for each code point; fails on a lone surrogate.
template <typename Emit>
bool ForEachCodePoint(std::u16string_view text, std::size_t& errorAt, Emit emit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            emit(kelvra::text::CombineSurrogates(c, text[i + 1]));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            errorAt = i;
            return false;
        } else {
            emit(static_cast<char32_t>(c));
        }
    }
    return true;
}

void PutUnit(std::string& out, std::uint32_t v, int size, bool little) {
    for (int k = 0; k < size; ++k) {
        int shift = little ? 8 * k : 8 * (size - 1 - k);
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

const char* CodecName(TextCodec codec) {
    switch (codec) {
        case TextCodec::Utf8: return "UTF-8";
        case TextCodec::Utf16LE: return "UTF-16 LE";
        case TextCodec::Utf16BE: return "UTF-16 BE";
        case TextCodec::Utf32LE: return "UTF-32 LE";
        case TextCodec::Utf32BE: return "UTF-32 BE";
    }
    return "?";
}

}  // namespace

bool TryDecode(TextCodec codec, std::string_view bytes, std::u16string& text, std::size_t& errorAt) {
    errorAt = 0;
    switch (codec) {
        case TextCodec::Utf8: text.clear(); return kelvra::text::TryUtf8ToUtf16(bytes, text, errorAt);
        case TextCodec::Utf16LE: return DecodeUtf16(bytes, true, text, errorAt);
        case TextCodec::Utf16BE: return DecodeUtf16(bytes, false, text, errorAt);
        case TextCodec::Utf32LE: return DecodeUtf32(bytes, true, text, errorAt);
        case TextCodec::Utf32BE: return DecodeUtf32(bytes, false, text, errorAt);
    }
    return false;
}

bool TryEncode(TextCodec codec, std::u16string_view text, std::string& bytes, std::size_t& errorAt) {
    errorAt = 0;
    std::string out;
    bool ok = true;
    switch (codec) {
        case TextCodec::Utf8:
            ok = kelvra::text::TryUtf16ToUtf8(text, out, errorAt);
            break;
        case TextCodec::Utf16LE:
        case TextCodec::Utf16BE: {
            bool little = codec == TextCodec::Utf16LE;
            out.reserve(text.size() * 2);
            ok = ForEachCodePoint(text, errorAt, [&](char32_t) {});
            if (ok)
                for (char16_t c : text) PutUnit(out, c, 2, little);
            break;
        }
        case TextCodec::Utf32LE:
        case TextCodec::Utf32BE: {
            bool little = codec == TextCodec::Utf32LE;
            out.reserve(text.size() * 4);
            ok = ForEachCodePoint(text, errorAt, [&](char32_t cp) { PutUnit(out, cp, 4, little); });
            break;
        }
    }
    if (!ok) return false;
    bytes += out;
    return true;
}

const SourceEncoding& SourceEncoding::Utf8() {
    static const SourceEncoding utf8("UTF-8", TextCodec::Utf8, std::string());
    return utf8;
}

SourceEncoding SourceEncoding::Detect(std::string_view bytes) {
    using namespace std::string_literals;
    struct Mark {
        std::string bytes;
        const char* name;
        TextCodec codec;
    };
    static const Mark marks[] = {
        {"\xFF\xFE\x00\x00"s, "UTF-32 LE with BOM", TextCodec::Utf32LE},
        {"\x00\x00\xFE\xFF"s, "UTF-32 BE with BOM", TextCodec::Utf32BE},
        {"\xEF\xBB\xBF"s, "UTF-8 with BOM", TextCodec::Utf8},
        {"\xFF\xFE"s, "UTF-16 LE with BOM", TextCodec::Utf16LE},
        {"\xFE\xFF"s, "UTF-16 BE with BOM", TextCodec::Utf16BE},
    };
    for (const Mark& m : marks)
        if (bytes.substr(0, m.bytes.size()) == m.bytes) return SourceEncoding(m.name, m.codec, m.bytes);
    return Utf8();
}

bool SourceEncoding::TryDecode(std::string_view bytes, std::u16string& text, std::string& message) const {
    if (bytes.size() < preamble_.size() || bytes.substr(0, preamble_.size()) != preamble_) {
        message = "the bytes do not begin with the byte-order mark of " + name_;
        return false;
    }
    std::size_t at = 0;
    if (!formatter::TryDecode(codec_, bytes.substr(preamble_.size()), text, at)) {
        message = "invalid " + std::string(CodecName(codec_)) + " bytes at offset " +
                  std::to_string(at + preamble_.size());
        return false;
    }
    message.clear();
    return true;
}

bool SourceEncoding::TryEncode(std::u16string_view text, std::string& bytes, std::string& message) const {
    std::string out = preamble_;
    std::size_t at = 0;
    if (!formatter::TryEncode(codec_, text, out, at)) {
        message = "the text cannot be encoded as " + std::string(CodecName(codec_)) +
                  ": unpaired surrogate at character " + std::to_string(at);
        return false;
    }
    bytes = std::move(out);
    message.clear();
    return true;
}

std::u16string SourceEncoding::Decode(std::string_view bytes) const {
    if (bytes.size() < preamble_.size() || bytes.substr(0, preamble_.size()) != preamble_)
        throw std::invalid_argument("bytes");
    std::u16string text;
    std::size_t at = 0;
    if (!formatter::TryDecode(codec_, bytes.substr(preamble_.size()), text, at))
        throw EncodingError("invalid " + std::string(CodecName(codec_)) + " bytes at offset " +
                                std::to_string(at + preamble_.size()),
                            at + preamble_.size());
    return text;
}

std::string SourceEncoding::Encode(std::u16string_view text) const {
    std::string out = preamble_;
    std::size_t at = 0;
    if (!formatter::TryEncode(codec_, text, out, at))
        throw EncodingError("text cannot be encoded as " + std::string(CodecName(codec_)) +
                                ": unpaired surrogate at character " + std::to_string(at),
                            at);
    return out;
}

bool SourceEncoding::CanRoundTrip(std::string_view bytes) const {
    std::u16string text;
    return TryDecodeRoundTrip(bytes, text);
}

bool SourceEncoding::TryDecodeRoundTrip(std::string_view bytes, std::u16string& text) const {
    // Every decoder is strict (no overlong or surrogate UTF-8, surrogates in
    // pairs, no value past U+10FFFF, whole code units only, the mark
    // required), and a strict decoding has exactly one encoding: the bytes it
    // accepts are the bytes encoding gives back, so there is nothing to
    // encode again to find out.
    std::string message;
    return TryDecode(bytes, text, message);
}

}  // namespace kelvra::formatter
