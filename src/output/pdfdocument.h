// SPDX-License-Identifier: GPL-3.0-or-later
// The program's PDF writer: a paint device a QPainter draws on in report pixels (1/96 inch,
// (0, 0) at the corner of the paper), writing each finished page straight into the file.
// Every text is set as one string of its embedded font's glyphs (output/pdffont.h), laid out
// by the font's widths and stretched to the width Qt measured for it, where Qt's own PDF
// engine positions every glyph separately: a printout of thousands of pages (the journal
// book of a year) is written several times faster and is smaller. Lines, rectangles, paths,
// solid fills, images and clips are written as PDF graphics; brushes other than solid
// colours print as their colour, and transparency is not kept.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QSizeF>
#include <QString>
#include <memory>

class QIODevice;
class QPainter;

namespace k9 {

class PdfPaintEngine;

class PdfDocument : public QPaintDevice {
public:
    // Writes into `out`, which stays open; the caller checks and closes it.
    explicit PdfDocument(QIODevice& out);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);
    // The paper in report pixels of the next page begun (the first page, or the page
    // newPage() starts).
    void setPageSize(const QSizeF& size);
    // Ends the page being painted and starts the next one.
    void newPage();

    // True when the fonts of `fonts` can be embedded by this writer (TrueType outlines);
    // otherwise the caller writes through Qt's PDF writer.
    static bool canEmbed(const QFont& font);

    // Sets `text` with its baseline starting at `baseline` (the painter's coordinates) in the
    // painter's font and pen colour, stretched to `width` when it is positive and cut at `clip`
    // (the painter's coordinates) when given, straight into the page when the painter paints
    // on a PdfDocument and has no clip of its own; returns false, having drawn nothing,
    // otherwise (the caller draws it through the painter). A one-line cell of a long printout
    // goes this way, without Qt's text layout.
    static bool drawPlainText(QPainter& painter, const QPointF& baseline, const QString& text, double width,
                              const QRectF* clip = nullptr);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PdfPaintEngine> engine_;
};

} // namespace k9
