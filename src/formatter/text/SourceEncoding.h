// How the bytes of an input file are text.
//
// Only UTF-8, UTF-16 and UTF-32 are known; a file without a byte-order mark
// is UTF-8.  Every codec is strict: decoding fails on any byte sequence that
// is not valid in the encoding (overlong UTF-8, encoded surrogates, lone
// UTF-16 surrogates, code points above U+10FFFF, truncated units), encoding
// fails on text the encoding cannot represent (a lone surrogate).  Nothing
// is ever guessed or replaced.
//
//   SourceEncoding enc = SourceEncoding::Detect(bytes);
//   if (!enc.CanRoundTrip(bytes)) ...report, leave the file alone...
//   std::u16string text = enc.Decode(bytes);
//   std::string out = enc.Encode(formatted);   // same mark, same codec
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvra::formatter {

// The text codecs.  A codec writes no byte-order mark of its own.
enum class TextCodec : std::uint8_t { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// Invalid bytes met while decoding, or text that cannot be encoded.
class EncodingError : public std::runtime_error {
public:
    EncodingError(const std::string& message, std::size_t offset)
        : std::runtime_error(message), offset_(offset) {}
    // Byte offset (decoding, counted after the mark) or code unit index
    // (encoding) of the first bad sequence.
    std::size_t Offset() const { return offset_; }

private:
    std::size_t offset_;
};

// Strict codec functions.  On failure they answer false and set `errorAt`
// (byte offset when decoding, code unit index when encoding).
bool TryDecode(TextCodec codec, std::string_view bytes, std::u16string& text, std::size_t& errorAt);
bool TryEncode(TextCodec codec, std::u16string_view text, std::string& bytes, std::size_t& errorAt);

class SourceEncoding {
public:
    // UTF-8 without a mark: the shared instance for files without one.
    static const SourceEncoding& Utf8();

    // The encoding whose mark the bytes begin with, tried in this order:
    // FF FE 00 00 UTF-32 LE, 00 00 FE FF UTF-32 BE, EF BB BF UTF-8,
    // FF FE UTF-16 LE, FE FF UTF-16 BE; anything else is UTF-8 without mark.
    static SourceEncoding Detect(std::string_view bytes);

    // The name used in messages, e.g. "UTF-16 LE with BOM" or "UTF-8".
    const std::string& Name() const { return name_; }
    TextCodec Encoding() const { return codec_; }
    // The byte-order mark the file begins with; empty for UTF-8 without one.
    const std::string& Preamble() const { return preamble_; }

    // The text of the bytes after the mark.  Throws std::invalid_argument
    // when the bytes are shorter than the mark, EncodingError on invalid bytes.
    std::u16string Decode(std::string_view bytes) const;
    // The mark followed by the encoded text; throws EncodingError on text the
    // codec cannot represent.
    std::string Encode(std::u16string_view text) const;
    // Non-throwing forms; `message` says what went wrong.
    bool TryDecode(std::string_view bytes, std::u16string& text, std::string& message) const;
    bool TryEncode(std::u16string_view text, std::string& bytes, std::string& message) const;

    // Whether Encode(Decode(bytes)) gives exactly the same bytes; false also
    // when decoding or encoding fails.
    bool CanRoundTrip(std::string_view bytes) const;
    // CanRoundTrip and Decode in one pass: the text when the bytes round-trip
    // (then true), else false (and `text` holds nothing to use).
    bool TryDecodeRoundTrip(std::string_view bytes, std::u16string& text) const;

    bool operator==(const SourceEncoding&) const = default;

private:
    SourceEncoding(std::string name, TextCodec codec, std::string preamble)
        : name_(std::move(name)), codec_(codec), preamble_(std::move(preamble)) {}

    std::string name_;
    TextCodec codec_;
    std::string preamble_;
};

}  // namespace kelvra::formatter
