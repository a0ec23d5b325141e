// SPDX-License-Identifier: GPL-3.0-or-later
// A TrueType font as the PDF writer (output/pdfdocument.h) embeds it: the characters of the
// printed texts looked up as glyphs, the glyphs in use recorded, and at the end of the file
// the objects of a Type0 font with Identity-H encoding: a subset of the font program that
// keeps every glyph number (unused glyphs emptied, so no renumbering), the glyphs' widths and
// a ToUnicode map from glyph to character for searching and copying text.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

namespace k9 {

class PdfFont {
public:
    // The font of `raw` when its outlines are TrueType ('glyf' and 'loca' tables); nullptr for
    // other fonts (CFF outlines), which this writer cannot embed.
    static std::unique_ptr<PdfFont> load(const QRawFont& raw);

    // The glyph of a character; 0 (.notdef) when the font has none.
    quint16 glyph(char32_t ch);
    // A glyph's advance as a fraction of the em.
    double advance(quint16 glyph) const;
    // Records a glyph as printed for `ch`: it goes into the subset, the widths and the
    // ToUnicode map (the first character recorded for a glyph names it).
    void use(quint16 glyph, char32_t ch);

    // "IPAMincho": the PostScript-safe name of the family.
    const QByteArray& baseName() const { return baseName_; }
    // The font program holding every recorded glyph (and the glyphs they are built of).
    QByteArray subset() const;
    // The /W array of the recorded glyphs in thousandths of the em.
    QByteArray widths() const;
    // The ToUnicode CMap of the recorded glyphs.
    QByteArray toUnicode() const;
    // The font descriptor's values in thousandths of the em.
    QByteArray descriptorValues() const;

private:
    PdfFont() = default;
    quint16 glyphSlow(char32_t ch);

    QRawFont raw_;
    QByteArray baseName_;
    QByteArray head_, hhea_, hmtx_, loca_, glyf_, maxp_, os2_, post_;
    QByteArray cvt_, fpgm_, prep_;
    int unitsPerEm_ = 1000;
    int numGlyphs_ = 0;
    int numHMetrics_ = 0;
    bool longLoca_ = false;
    std::vector<qint32> bmp_;         // glyph per BMP character; -1 not looked up yet
    QHash<char32_t, quint16> astral_; // glyphs of characters outside the BMP
    std::vector<char32_t> used_;      // per glyph: its character, 0 when unused
    // In the subset: a recorded glyph, and .notdef always.
    bool isUsed(int glyph) const { return glyph == 0 || used_[static_cast<std::size_t>(glyph)] != 0; }
};

} // namespace k9
