// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/pdffont.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace k9 {
namespace {

// Reads a big-endian 16-bit value, the byte order of TrueType tables, and returns 0 when the two
// bytes would run past the table, so a short or damaged table reads as zeros instead of out of
// bounds.
quint16 u16(const QByteArray& t, qsizetype at) {
    if (at < 0 || at + 2 > t.size())
        return 0;
    return qFromBigEndian<quint16>(t.constData() + at);
}

qint16 s16(const QByteArray& t, qsizetype at) {
    return static_cast<qint16>(u16(t, at));
}

quint32 u32(const QByteArray& t, qsizetype at) {
    if (at < 0 || at + 4 > t.size())
        return 0;
    return qFromBigEndian<quint32>(t.constData() + at);
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Adds the table as big-endian 32-bit words, zero-padding the last one and wrapping modulo 2^32:
// the five bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
quint32 tableChecksum(const QByteArray& t) {
    quint32 sum = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < n ? static_cast<quint8>(t[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Thousandths of the em from font units.
int milli(int units, int unitsPerEm) {
    // For example, 1434 units at 2048 units per em give 700.2, rounded to 700.
    return static_cast<int>(std::lround(units * 1000.0 / unitsPerEm));
}

// Pads to at least four uppercase hex digits: 0x3A gives "003A", and values above 0xFFFF give more
// digits.
QByteArray hex4(quint32 v) {
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

} // namespace

// Returns null for an invalid font, or when a required table is missing or too short for the
// offsets read below.
std::unique_ptr<PdfFont> PdfFont::load(const QRawFont& raw) {
    if (!raw.isValid())
        return nullptr;
    std::unique_ptr<PdfFont> f(new PdfFont);
    f->raw_ = raw;
    f->head_ = raw.fontTable("head");
    f->hhea_ = raw.fontTable("hhea");
    f->hmtx_ = raw.fontTable("hmtx");
    f->loca_ = raw.fontTable("loca");
    f->glyf_ = raw.fontTable("glyf");
    f->maxp_ = raw.fontTable("maxp");
    f->os2_ = raw.fontTable("OS/2");
    f->post_ = raw.fontTable("post");
    f->cvt_ = raw.fontTable("cvt ");
    f->fpgm_ = raw.fontTable("fpgm");
    f->prep_ = raw.fontTable("prep");
    // The minimum sizes cover the furthest field read from each table: head up to offset 51, hhea
    // up to 35, maxp up to 5.
    if (f->head_.size() < 54 || f->hhea_.size() < 36 || f->maxp_.size() < 6 || f->loca_.isEmpty() ||
        f->glyf_.isEmpty() || f->hmtx_.isEmpty())
        return nullptr;
    // Clamped to at least 16 so that milli() and advance() never divide by zero.
    f->unitsPerEm_ = std::max<int>(16, u16(f->head_, 18));
    // indexToLocFormat: 1 means loca holds 32-bit offsets, otherwise 16-bit offsets in units of
    // two bytes.
    f->longLoca_ = s16(f->head_, 50) == 1;
    f->numGlyphs_ = u16(f->maxp_, 4);
    f->numHMetrics_ = std::max<int>(1, u16(f->hhea_, 34));
    // loca holds numGlyphs + 1 entries: 100 glyphs with short offsets need 202 bytes.
    const qsizetype locaNeeded = (f->numGlyphs_ + 1) * (f->longLoca_ ? 4 : 2);
    if (f->numGlyphs_ == 0 || f->loca_.size() < locaNeeded || f->hmtx_.size() < f->numHMetrics_ * 4)
        return nullptr;
    QByteArray name;
    // Keeps printable ASCII except PDF delimiters and spaces, so the family "Noto Sans" gives
    // "NotoSans".
    for (QChar c : raw.familyName())
        if (c.unicode() > 32 && c.unicode() < 127 && !QByteArrayView("()<>[]{}/%#").contains(c.toLatin1()))
            name.append(c.toLatin1());
    f->baseName_ = name.isEmpty() ? QByteArray("Font") : name;
    // -1 marks a BMP character not yet looked up; used_ holds, per glyph, the character first
    // recorded for it, 0 for none.
    f->bmp_.assign(0x10000, -1);
    f->used_.assign(static_cast<std::size_t>(f->numGlyphs_), 0);
    return f;
}

// Caches every lookup, including a result of 0, so each character is mapped by the font at most
// once.
quint16 PdfFont::glyph(char32_t ch) {
    if (ch < 0x10000) {
        const qint32 g = bmp_[ch];
        if (g >= 0)
            return static_cast<quint16>(g);
        const quint16 found = glyphSlow(ch);
        bmp_[ch] = found;
        return found;
    }
    auto it = astral_.constFind(ch);
    if (it != astral_.constEnd())
        return *it;
    const quint16 found = glyphSlow(ch);
    astral_.insert(ch, found);
    return found;
}

// Codes from 0x10000 up are passed as a surrogate pair; a missing character or a glyph index past
// numGlyphs_ gives glyph 0.
quint16 PdfFont::glyphSlow(char32_t ch) {
    QChar units[2];
    int n = 0;
    if (ch >= 0x10000) {
        units[0] = QChar::highSurrogate(ch);
        units[1] = QChar::lowSurrogate(ch);
        n = 2;
    } else {
        units[0] = QChar(static_cast<char16_t>(ch));
        n = 1;
    }
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (!raw_.glyphIndexesForChars(units, n, glyphs, &count) || count < 1)
        return 0;
    return glyphs[0] < static_cast<quint32>(numGlyphs_) ? static_cast<quint16>(glyphs[0]) : 0;
}

// Glyphs from numHMetrics_ - 1 onward share the last long metric; the advance is in ems, so 1229
// units at 2048 give 0.6.
double PdfFont::advance(quint16 glyph) const {
    const int index = std::min<int>(glyph, numHMetrics_ - 1);
    return u16(hmtx_, index * 4) / static_cast<double>(unitsPerEm_);
}

// Only the first character recorded for a glyph is kept, and glyph 0 or an index past the font is
// ignored.
void PdfFont::use(quint16 glyph, char32_t ch) {
    if (glyph == 0 || glyph >= used_.size() || used_[glyph] != 0)
        return;
    used_[glyph] = ch;
}

// The subset keeps every glyph index so that glyph ids in the content stay valid; glyphs left out
// get empty outlines.
QByteArray PdfFont::subset() const {
    auto locaAt = [&](int g) -> quint32 {
        return longLoca_ ? u32(loca_, g * 4) : static_cast<quint32>(u16(loca_, g * 2)) * 2;
    };
    // The glyphs to keep: the recorded ones and the components of composite glyphs.
    std::vector<bool> keep(static_cast<std::size_t>(numGlyphs_));
    for (int g = 0; g < numGlyphs_; ++g)
        keep[static_cast<std::size_t>(g)] = isUsed(g);
    std::vector<int> pending;
    for (int g = 0; g < numGlyphs_; ++g)
        if (keep[static_cast<std::size_t>(g)])
            pending.push_back(g);
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        const quint32 from = locaAt(g);
        const quint32 to = locaAt(g + 1);
        // A glyph of no more than its 10-byte header has no outline or components to follow.
        if (to <= from + 10 || to > static_cast<quint32>(glyf_.size()))
            continue;
        // A negative numberOfContours marks a composite glyph.
        if (s16(glyf_, from) >= 0)
            continue; // a simple glyph
        // Each component record starts with flags and a glyph index, followed by its arguments and
        // optional transform.
        qsizetype at = from + 10;
        for (;;) {
            const quint16 flags = u16(glyf_, at);
            const quint16 component = u16(glyf_, at + 2);
            if (component < numGlyphs_ && !keep[component]) {
                keep[component] = true;
                pending.push_back(component);
            }
            // Flag 0x0001 makes the two arguments 16-bit instead of 8-bit; 0x0008, 0x0040 and
            // 0x0080 add a single scale, x and y scales, or a 2x2 matrix.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            // 0x0020 says another component follows; the bound on `to` stops a malformed record
            // from reading past the glyph.
            if (!(flags & 0x0020) || at >= to)
                break;
        }
    }

    QByteArray glyf;
    QByteArray loca;
    // Each entry is written before the glyph's data, so a dropped glyph gets the same offset as
    // the next one and thus no outline.
    for (int g = 0; g < numGlyphs_; ++g) {
        put32(loca, static_cast<quint32>(glyf.size()));
        if (!keep[static_cast<std::size_t>(g)])
            continue;
        const quint32 from = locaAt(g);
        const quint32 to = locaAt(g + 1);
        if (to > from && to <= static_cast<quint32>(glyf_.size())) {
            glyf.append(glyf_.constData() + from, to - from);
            // Each kept outline is padded to four bytes so every 32-bit loca offset stays aligned.
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    // The closing entry gives loca its numGlyphs + 1 entries.
    put32(loca, static_cast<quint32>(glyf.size()));

    // The metrics of glyphs left out are emptied too (the last long metric, which the glyphs
    // after it share, stays): they would only weigh on the file.
    QByteArray hmtx = hmtx_;
    // Stops before the last long metric, whose advance the glyphs after it reuse.
    for (int g = 0; g < numHMetrics_ - 1 && g < numGlyphs_; ++g)
        if (!keep[static_cast<std::size_t>(g)])
            std::memset(hmtx.data() + g * 4, 0, 4);
    // The trailing glyphs have only a 2-byte left side bearing each, after the long metrics.
    for (int g = numHMetrics_; g < numGlyphs_; ++g) {
        const qsizetype at = numHMetrics_ * 4 + (g - numHMetrics_) * 2;
        if (!keep[static_cast<std::size_t>(g)] && at + 2 <= hmtx.size())
            std::memset(hmtx.data() + at, 0, 2);
    }

    QByteArray head = head_;
    // checkSumAdjustment must be zero while the table and font checksums are computed.
    std::memset(head.data() + 8, 0, 4); // checkSumAdjustment, recomputed below
    // Matches the 32-bit loca written above.
    head[50] = 0;
    head[51] = 1; // long glyph offsets

    // std::map orders the tables by tag, giving the sorted table directory the format requires;
    // tables not listed here, such as OS/2 and post, are left out.
    std::map<QByteArray, QByteArray> tables{{"glyf", glyf}, {"head", head}, {"hhea", hhea_},
                                            {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp_}};
    if (!cvt_.isEmpty())
        tables.emplace("cvt ", cvt_);
    if (!fpgm_.isEmpty())
        tables.emplace("fpgm", fpgm_);
    if (!prep_.isEmpty())
        tables.emplace("prep", prep_);

    // For 9 tables: power 8 and log2 3, so searchRange 128, entrySelector 3, rangeShift 144 - 128
    // = 16.
    const int n = static_cast<int>(tables.size());
    int power = 1;
    int log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, static_cast<quint16>(n));
    put16(out, static_cast<quint16>(power * 16));
    put16(out, static_cast<quint16>(log2));
    put16(out, static_cast<quint16>(n * 16 - power * 16));
    // The 12-byte header plus 16 bytes per directory entry: 9 tables start data at 156.
    quint32 offset = 12 + 16 * n;
    qsizetype headOffset = 0;
    for (const auto& [tag, data] : tables) {
        out.append(tag);
        put32(out, tableChecksum(data));
        put32(out, offset);
        put32(out, static_cast<quint32>(data.size()));
        if (tag == "head")
            headOffset = offset;
        // Offsets advance by the size rounded up to four, matching the padding written below.
        offset += (static_cast<quint32>(data.size()) + 3) & ~3u;
    }
    for (const auto& [tag, data] : tables) {
        out.append(data);
        while (out.size() % 4)
            out.append('\0');
    }
    // The head entry's checksum above was taken with the adjustment zero; the adjustment makes the
    // whole font sum to 0xB1B0AFBA.
    const quint32 adjustment = 0xB1B0AFBAu - tableChecksum(out);
    qToBigEndian(adjustment, out.data() + headOffset + 8);
    return out;
}

// Builds a W array of runs of consecutive recorded glyphs: glyphs 3, 4 and 7 give "[3 [w3 w4] 7
// [w7] ]".
QByteArray PdfFont::widths() const {
    QByteArray out("[");
    int runStart = -1;
    // Running to numGlyphs_ inclusive closes a run that reaches the last glyph.
    for (int g = 0; g <= numGlyphs_; ++g) {
        const bool used = g < numGlyphs_ && isUsed(g);
        if (used && runStart < 0) {
            runStart = g;
            out += QByteArray::number(g) + " [";
        }
        if (used)
            out += QByteArray::number(
                       milli(static_cast<int>(std::lround(advance(static_cast<quint16>(g)) * unitsPerEm_)),
                             unitsPerEm_)) +
                   ' ';
        if (!used && runStart >= 0) {
            // Drops the space after the run's last width.
            out.chop(1);
            out += "] ";
            runStart = -1;
        }
    }
    out += ']';
    return out;
}

// Builds a ToUnicode CMap from each recorded glyph id, written as four hex digits in the two-byte
// codespace, to its first character.
QByteArray PdfFont::toUnicode() const {
    std::vector<std::pair<int, char32_t>> pairs;
    for (int g = 1; g < numGlyphs_; ++g)
        if (used_[static_cast<std::size_t>(g)] != 0)
            pairs.emplace_back(g, used_[static_cast<std::size_t>(g)]);
    QByteArray out("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // Entries go in blocks of at most 100, the limit for one beginbfchar section.
    for (std::size_t i = 0; i < pairs.size(); i += 100) {
        const std::size_t end = std::min(pairs.size(), i + 100);
        out += QByteArray::number(static_cast<qulonglong>(end - i)) + " beginbfchar\n";
        for (std::size_t k = i; k < end; ++k) {
            const char32_t ch = pairs[k].second;
            QByteArray unicode;
            // Characters above the BMP are written as their UTF-16 surrogate pair.
            if (ch >= 0x10000)
                unicode = hex4(QChar::highSurrogate(ch)) + hex4(QChar::lowSurrogate(ch));
            else
                unicode = hex4(ch);
            out += '<' + hex4(static_cast<quint32>(pairs[k].first)) + "> <" + unicode + ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

QByteArray PdfFont::descriptorValues() const {
    // Ascent and descent come from hhea, in thousandths of the em.
    const int ascent = milli(s16(hhea_, 4), unitsPerEm_);
    const int descent = milli(s16(hhea_, 6), unitsPerEm_);
    // CapHeight exists only in OS/2 version 2 and later; otherwise the ascent is used.
    const int capHeight = os2_.size() >= 90 && u16(os2_, 0) >= 2 ? milli(s16(os2_, 88), unitsPerEm_) : ascent;
    // The italic angle is a 16.16 fixed value: 0xFFF40000 gives -12.0.
    const double italic = post_.size() >= 8 ? static_cast<qint32>(u32(post_, 4)) / 65536.0 : 0;
    // The bounding box is head's xMin, yMin, xMax and yMax in thousandths of the em.
    return "/Flags 4 /FontBBox [" + QByteArray::number(milli(s16(head_, 36), unitsPerEm_)) + ' ' +
           QByteArray::number(milli(s16(head_, 38), unitsPerEm_)) + ' ' +
           QByteArray::number(milli(s16(head_, 40), unitsPerEm_)) + ' ' +
           QByteArray::number(milli(s16(head_, 42), unitsPerEm_)) + "] /ItalicAngle " +
           QByteArray::number(italic, 'f', 1) + " /Ascent " + QByteArray::number(ascent) + " /Descent " +
           QByteArray::number(descent) + " /CapHeight " + QByteArray::number(capHeight) + " /StemV 80";
}

} // namespace k9
