// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/cp932.h"

#include "store/errors.h"

#include <memory>
#include <unicode/ucnv.h>

namespace k9::cp932 {
namespace {

// Lets the unique_ptr close the ICU converter with ucnv_close when a thread's slot is reset or
// destroyed.
struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

// One converter per thread; ICU converters are stateful and not shareable.
UConverter* converter(bool strict) {
    // Each thread has two slots that are opened on first use. The strict converter serves encode
    // and canEncode, and the lenient one serves decode.
    thread_local Converter strictConv;
    thread_local Converter lenientConv;
    Converter& slot = strict ? strictConv : lenientConv;
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        slot.reset(ucnv_open("windows-31j", &err));
        if (U_FAILURE(err) || !slot)
            throw EncodingError(QStringLiteral("文字コード変換(CP932)を準備できません。"));
        // The yen sign U+00A5 and similar characters map to their CP932 look-alikes.
        ucnv_setFallback(slot.get(), true);
        // In strict mode, conversion from Unicode stops at the first unmappable character, so
        // ucnv_fromUChars reports a failure instead of substituting. Bytes that cannot be decoded
        // are still substituted on the way in. The lenient converter keeps ICU's default
        // callbacks.
        if (strict) {
            ucnv_setFromUCallBack(slot.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
            ucnv_setToUCallBack(slot.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &err);
        }
    }
    // Clears any state left by the previous conversion on this thread, so every call starts from
    // the converter's initial state.
    ucnv_reset(slot.get());
    return slot.get();
}

bool isAsciiOnly(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Byte width of one code point in CP932, for example 'A' is 1, half-width 'ｱ' (U+FF71) is 1 and
// '漢' is 2. A character with no CP932 form also counts as 2.
int charWidth(char32_t cp) {
    if (cp < 0x80)
        return 1;
    if (cp >= 0xFF61 && cp <= 0xFF9F)
        return 1; // half-width katakana
    if (cp == 0xA5 || cp == 0x203E)
        return 1; // yen sign and overline map to single bytes
    return 2;
}

} // namespace

// ASCII text is converted by toLatin1 without ICU. Other text is first checked by canEncode, so
// the error message can quote the first character that has no CP932 form.
QByteArray encode(const QString& text) {
    if (isAsciiOnly(text))
        return text.toLatin1();
    QString bad;
    if (!canEncode(text, &bad))
        throw EncodingError(unencodableMessage(bad));
    UConverter* conv = converter(true);
    UErrorCode err = U_ZERO_ERROR;
    // Each UTF-16 unit becomes at most two bytes, and a surrogate pair is two units, so this
    // always covers the output. For example, "漢字" is 2 units, gets an 8-byte buffer and needs 4
    // bytes.
    QByteArray out(text.size() * 2 + 4, Qt::Uninitialized);
    int32_t n = ucnv_fromUChars(conv, out.data(), out.size(), reinterpret_cast<const UChar*>(text.utf16()),
                                text.size(), &err);
    if (U_FAILURE(err))
        throw EncodingError(unencodableMessage(bad));
    // Shrinks the buffer to the n bytes ICU actually wrote.
    out.resize(n);
    return out;
}

QString decode(const QByteArray& bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    // Bytes the lenient converter cannot decode are substituted. If the conversion fails outright,
    // the local 8-bit codec is used instead of throwing.
    UConverter* conv = converter(false);
    UErrorCode err = U_ZERO_ERROR;
    // A single CP932 byte or byte pair decodes to one UTF-16 unit, so the byte count plus slack is
    // enough room.
    QString out(bytes.size() + 2, Qt::Uninitialized);
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), out.size(), bytes.constData(),
                              bytes.size(), &err);
    if (U_FAILURE(err))
        return QString::fromLocal8Bit(bytes);
    out.resize(n);
    return out;
}

bool canEncode(const QString& text, QString* bad) {
    if (isAsciiOnly(text))
        return true;
    UConverter* conv = converter(true);
    // The whole text in one conversion; only text that fails it is walked character by
    // character to name the first one without a CP932 form. A description or a name is
    // short, so the conversion fits the buffer on the stack.
    {
        constexpr qsizetype kStackBytes = 256;
        char stackBuf[kStackBytes];
        QByteArray heapBuf;
        // Allows four bytes per UTF-16 unit plus 8, so text of up to 62 units uses the 256-byte
        // stack buffer. Longer text uses a heap buffer.
        const qsizetype capacity = text.size() * 4 + 8;
        char* out = stackBuf;
        if (capacity > kStackBytes) {
            heapBuf.resize(capacity);
            out = heapBuf.data();
        }
        UErrorCode err = U_ZERO_ERROR;
        ucnv_fromUChars(conv, out, static_cast<int32_t>(capacity),
                        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()),
                        &err);
        if (U_SUCCESS(err))
            return true;
    }
    // Fallback walk: each non-ASCII code point is converted on its own after a reset, and the
    // first failure is returned through bad. If every character converts on its own, the result is
    // true.
    char buf[8];
    const auto ucs4 = text.toUcs4();
    for (char32_t cp : ucs4) {
        if (cp < 0x80)
            continue;
        QString one = QString::fromUcs4(&cp, 1);
        UErrorCode err = U_ZERO_ERROR;
        ucnv_reset(conv);
        ucnv_fromUChars(conv, buf, sizeof buf, reinterpret_cast<const UChar*>(one.utf16()), one.size(), &err);
        if (U_FAILURE(err)) {
            if (bad)
                *bad = one;
            return false;
        }
    }
    return true;
}

// Sums charWidth per code point, joining a surrogate pair into one. For example, "ｱｲ漢" is 1+1+2 =
// 4. A trailing lone high surrogate counts by itself as 2.
int byteWidth(const QString& text) {
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        width += charWidth(cp);
    }
    return width;
}

// Keeps the longest prefix whose CP932 width fits maxBytes, never splitting a surrogate pair. For
// example, "漢字A" with maxBytes 3: 漢 brings the width to 2, 字 to 4 > 3, so the result is "漢". A
// maxBytes below 1 gives an empty result for non-empty text.
QString truncate(const QString& text, int maxBytes) {
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text.at(i).unicode();
        qsizetype len = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            len = 2;
        }
        width += charWidth(cp);
        if (width > maxBytes)
            return text.left(i);
        // Together with the loop's ++i, this steps past the low surrogate of a pair.
        i += len - 1;
    }
    return text;
}

QString unencodableMessage(const QString& badCharacter) {
    return QStringLiteral("「%1」はこのシステムで扱えない文字です。別の文字に置き換えてください。")
        .arg(badCharacter);
}

} // namespace k9::cp932
