// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit display selection: labels and columns in use from the units, which cells take
// a mark, the two bulk settings, the CSV written and read back, a faulty file refused whole,
// and the "伝票入力時" choice shared with the account picker.
#include "chart/accountlist.h"
#include "chart/displayselection.h"
#include "chartfixture.h"
#include "store/prompter.h"
#include "store/strictcsv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Builds folders whose units are 0, 1 and 3, with no unit 2, over a chart of five accounts. These
// are a heading, two asset input accounts (10100 carries FlgG 1), an income account with A00 set,
// and a line with only FlgB set.
struct SelectionFolders : ChartFolders {
    SelectionFolders()
        : ChartFolders({{0, QStringLiteral("合　計")},
                        {1, QStringLiteral("一般 会計")},
                        {3, QStringLiteral("事業")}}) {
        addAccount(aaa(), "10000", "資産の部", {{"FlgA", 9}, {"FlgB", 1}});
        addAccount(aaa(), "10100", "現金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgG", 1}});
        addAccount(aaa(), "10200", "未収金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}});
        addAccount(aaa(), "40100", "会費収入", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}, {"A00", 100}});
        addAccount(aaa(), "40900", "blank", {{"FlgB", 2}});
    }
    // Reads B00 to B04 for one code and returns five characters: '1' where the stored value is 1,
    // '.' for anything else, null included. arg(c, 2, 10, '0') pads the column number, so c = 3
    // reads B03.
    QString marks(const QString& code) {
        QString s;
        for (int c = 0; c <= 4; ++c)
            s += aaa().scalar(QStringLiteral("SELECT B%1 FROM kamoku WHERE code=?1")
                                  .arg(c, 2, 10, QLatin1Char('0')),
                              {code})
                             .toInt() == 1
                     ? QLatin1Char('1')
                     : QLatin1Char('.');
        return s;
    }
};

// Column 0 is labelled 自動按分科目 instead of unit 0's name, unit 1's name loses its space, and the
// missing unit 2 shows as " ". Four columns are in use because the highest unit is 3, giving
// columns 0 to 3.
TEST(DisplaySelection, LabelsAndColumnsInUseComeFromTheUnits) {
    SelectionFolders f;
    DisplaySelection s(f.session);
    EXPECT_EQ(s.labels()[0], "自動按分科目");
    EXPECT_EQ(s.labels()[1], "一般会計");
    EXPECT_EQ(s.labels()[2], " ");
    EXPECT_EQ(s.labels()[3], "事業");
    EXPECT_EQ(s.columnsInUse(), 4);
    // There is one line per account, the heading and the blank line included.
    ASSERT_EQ(s.lines().size(), 5u);
    // Marks only on input accounts; B00 only on allocated or fund accounts.
    EXPECT_FALSE(s.editable(0, 1));
    EXPECT_TRUE(s.editable(1, 0));  // fund account
    EXPECT_FALSE(s.editable(2, 0)); // neither
    // Row 2 is 10200, an input account, so every unit column past 0 takes a mark.
    EXPECT_TRUE(s.editable(2, 3));
    EXPECT_TRUE(s.editable(3, 0));  // allocated
    EXPECT_FALSE(s.editable(4, 1)); // blank FlgA is not an input account
    // toggle returns true when it flips a cell and writes the new B01 to kamoku straight away; a
    // second toggle clears it, and toggling the heading is refused.
    EXPECT_TRUE(s.toggle(2, 1));
    EXPECT_EQ(f.marks("10200").toStdString(), ".1...");
    EXPECT_TRUE(s.toggle(2, 1));
    EXPECT_EQ(f.marks("10200").toStdString(), ".....");
    EXPECT_FALSE(s.toggle(0, 1));
}

TEST(DisplaySelection, BulkSettings) {
    SelectionFolders f;
    // A stray B01 mark on the heading shows that setAll(true) also clears marks on cells that
    // cannot take one.
    f.aaa().exec("UPDATE kamoku SET B01 = 1 WHERE code = '10000'");
    DisplaySelection s(f.session);
    // Columns 0 to 3 are filled where editable. 10100 and 40100 get B00, 10200 does not, and the
    // heading and the blank-FlgA line end up with no mark.
    s.setAll(true);
    EXPECT_EQ(f.marks("10000").toStdString(), ".....");
    EXPECT_EQ(f.marks("10100").toStdString(), "1111.");
    EXPECT_EQ(f.marks("10200").toStdString(), ".111.");
    EXPECT_EQ(f.marks("40100").toStdString(), "1111.");
    EXPECT_EQ(f.marks("40900").toStdString(), ".....");
    // Only column 2 changes; the other marks on 10100 stay as they were.
    s.setColumn(2, false);
    EXPECT_EQ(f.marks("10100").toStdString(), "11.1.");
    // Column 4 lies past the columns in use, yet setColumn still sets it on every line, the
    // heading included.
    s.setColumn(4, true);
    EXPECT_EQ(f.marks("10000").toStdString(), "....1");
    s.setAll(false);
    EXPECT_EQ(f.marks("10100").toStdString(), "....1"); // beyond the columns in use: left alone
    EXPECT_EQ(s.lines()[1].marks[4], true);
}

TEST(DisplaySelection, CsvReadsBackAndAFaultyFileChangesNothing) {
    SelectionFolders f;
    DisplaySelection s(f.session);
    s.setAll(true);
    RecordingPrompter prompter;
    const QString file = f.folders.path("view.CSV");
    ASSERT_TRUE(s.exportCsv(file, prompter));
    s.setAll(false);
    EXPECT_EQ(f.marks("10100").toStdString(), ".....");
    // importCsv returns how many lines it read, one per account here, and puts back the exported
    // marks.
    EXPECT_EQ(s.importCsv(file), 5);
    EXPECT_EQ(f.marks("10100").toStdString(), "1111.");
    EXPECT_TRUE(s.lines()[1].marks[3]);

    const auto write = [&](const QByteArray& text) {
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    // The four faulty files hold, in turn, an unknown code 99999, the value 2, an unknown column
    // B99, and a repeated code 10100. Two of them open with a valid row for 10100, yet its marks
    // must stay as they were, so none of the file may be applied.
    for (const QByteArray& bad :
         {QByteArray("code,B01\r\n10100,\r\n99999,1\r\n"), QByteArray("code,B01\r\n10100,2\r\n"),
          QByteArray("code,B99\r\n10100,1\r\n"), QByteArray("code,B01\r\n10100,\r\n10100,1\r\n")}) {
        SCOPED_TRACE(bad.toStdString());
        write(bad);
        EXPECT_THROW(s.importCsv(file), CsvFileError);
        EXPECT_EQ(f.marks("10100").toStdString(), "1111.");
    }
}

TEST(DisplaySelection, EntryChoiceIsThePickersStoredChoice) {
    SelectionFolders f;
    {
        DisplaySelection s(f.session);
        EXPECT_FALSE(s.entryChoice());
        s.setEntryChoice(true);
        s.storeEntryChoice();
    }
    // The choice stored from the selection is the same value the account picker reads from hm, and
    // a fresh selection reads it back as true.
    EXPECT_EQ(readAccountDisplay(f.session.hm), AccountDisplay::MarkedOnly);
    DisplaySelection again(f.session);
    EXPECT_TRUE(again.entryChoice());
}

} // namespace
} // namespace k9::test
