// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an .xlsx file back in tests: its XML parts through the system's unzip, the cells
// of a worksheet and the number formats and weights of the cell styles.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace k9::test {

// One part of an .xlsx file ("xl/workbook.xml"); empty when it cannot be read.
QByteArray zipPart(const QString& file, const QString& part);

struct ReadCell {
    QString value; // the text of a string cell, the number of a number cell
    bool number = false;
    int style = 0;
};

// The cells of sheet `sheet` (1 = the first) by reference ("A1"), shared strings resolved.
std::map<QString, ReadCell> readCells(const QString& file, int sheet = 1);

// numFmtId and weight of each cell style (index into cellXfs), and the custom format codes
// by id.
struct Styles {
    std::vector<int> numFmtOfXf;
    std::vector<bool> boldOfXf;
    std::map<int, QString> formatCodes;
};
Styles readStyles(const QString& file);

} // namespace k9::test
