// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/xlsxread.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace k9::test {

QByteArray zipPart(const QString& file, const QString& part) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    // After ten seconds without finishing, the part counts as unreadable and is returned empty.
    if (!p.waitForFinished(10000))
        return {};
    return p.readAllStandardOutput();
}

std::map<QString, ReadCell> readCells(const QString& file, int sheet) {
    // The shared strings are read first, so that a shared cell's `v`, which is an index into this
    // list, can be resolved while the sheet is read.
    QStringList shared;
    {
        QXmlStreamReader x(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                // A string item made of several runs is joined: runs "ab" and "c" in one `si` give
                // "abc".
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                // Each finished `si` is appended in order, so its position in `shared` is the
                // index that cells refer to.
                shared << current;
                inSi = false;
            }
        }
    }
    std::map<QString, ReadCell> cells;
    QXmlStreamReader x(zipPart(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref;
    ReadCell cell;
    bool isShared = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            isShared = x.attributes().value(QLatin1String("t")) == QLatin1String("s");
            cell = ReadCell();
            cell.style = x.attributes().value(QLatin1String("s")).toInt();
            // The cell is stored at its start tag, so a cell without a `v` is still listed, with
            // an empty value and its style.
            cells[ref] = cell;
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            if (isShared) {
                // `QStringList::value` gives an empty string for an index outside the list.
                cells[ref].value = shared.value(v.toInt());
            } else {
                // Every `v` of a cell not marked `t="s"` is kept as its text and flagged as a
                // number.
                cells[ref].value = v;
                cells[ref].number = true;
            }
        }
    }
    return cells;
}

Styles readStyles(const QString& file) {
    Styles st;
    QXmlStreamReader x(zipPart(file, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    bool inFonts = false;
    // Holds one entry per `font` in document order, so `fontId` indexes it directly.
    std::vector<bool> fontBold;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            st.formatCodes[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                x.attributes().value(QLatin1String("formatCode")).toString();
        else if (x.isStartElement() && x.name() == QLatin1String("fonts"))
            inFonts = true;
        else if (x.isEndElement() && x.name() == QLatin1String("fonts"))
            inFonts = false;
        else if (inFonts && x.isStartElement() && x.name() == QLatin1String("font"))
            fontBold.push_back(false);
        else if (inFonts && x.isStartElement() && x.name() == QLatin1String("b"))
            fontBold.back() = true;
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
            // Each `xf` of cellXfs adds one entry to both vectors, so a cell's `s` attribute
            // indexes them.
            st.numFmtOfXf.push_back(x.attributes().value(QLatin1String("numFmtId")).toInt());
            const size_t font = x.attributes().value(QLatin1String("fontId")).toUInt();
            // A `fontId` past the fonts read gives not bold: with two fonts, `fontId` 3 yields
            // false.
            st.boldOfXf.push_back(font < fontBold.size() && fontBold[font]);
        }
    }
    return st;
}

} // namespace k9::test
