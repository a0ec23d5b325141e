// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange screens on the offscreen platform: the voucher CSV screen writes a range and
// reads it back in append mode (the mode remembered), names the unit under a serial per unit;
// the office screen lists the units and imports into the chosen one; the unit data exchange
// keeps its marks apart from the access codes and its folder, refuses this folder itself with
// nothing changed; the conversion screen writes its files without touching the journal.
#include "journal/journalfixture.h"
#include "journal/ui/exchangedialogs.h"
#include "store/cp932.h"
#include "store/programheader.h"
#include "store/session.h"
#include "store/yearheader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace k9;

namespace {

// Two vouchers in a year starting 2015-04-01 with voucherNumbering 0; the third addLine argument
// is what reads back as FlgT, so both lines belong to unit 1.
struct Books : test::JournalFixture {
    Books() {
        YearHeader h;
        h.corporationName = QStringLiteral("社団法人テスト会");
        h.fiscalYearStart = QDate(2015, 4, 1);
        h.voucherNumbering = 0;
        h.ownerStamp = session.programCode;
        writeYearHeader(session.aaa, h);
        addLine(1, 1, 1, "52100", 1000, "11100", 1000);
        addLine(2, 1, 2, "11100", 800, "71100", 800);
        // A comma and double quotes in the description force the CSV writer to quote and escape,
        // and the round trip below must bring the text back unchanged.
        session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '電気代, \"4月\"' WHERE SNo = 1");
    }
    // Rows as "SNo|Sub_No|FlgT|Lkingaku|tekiyou1"; voucher 2 never had a description set and reads
    // back as ∅.
    QStringList journal() {
        return test::queryRows(
            session.aaa, "SELECT SNo, Sub_No, FlgT, Lkingaku, tekiyou1 FROM denpyou1 ORDER BY SNo, Sub_No");
    }
};

// Looks a button up by object name; findChild gives nullptr when no child matches.
QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class ExchangeDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Exports voucher 1 alone, then imports that file in mode1, which appends it as voucher 3, the
    // number after the last one, with the same unit, amount and description.
    void voucherCsvWritesARangeAndAppendsItBack() {
        Books b;
        const QString file = b.folders.path("range.CSV");
        VoucherCsvDialog d(b.session, b.prompter, 1, QStringLiteral("本　部"));
        QCOMPARE(d.windowTitle(), QStringLiteral("ＣＳＶ入力・出力"));
        // With voucherNumbering 0 the dialog has no unit name field.
        QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("unitName"))); // one serial for all units
        d.findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("1"));
        d.findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("1"));
        // Each queued path answers the next file dialog, so one must be pushed before every click.
        b.prompter.paths.push_back(file);
        button(d, "export")->click();
        QVERIFY(QFile::exists(file));
        QCOMPARE(b.prompter.shown.back().text, QStringLiteral("ＣＳＶ出力が完了しました。"));

        d.findChild<QRadioButton*>(QStringLiteral("mode1"))->setChecked(true);
        b.prompter.paths.push_back(file);
        button(d, "import")->click();
        QCOMPARE(b.journal(),
                 (QStringList{QStringLiteral("1|1|1|1000|電気代, \"4月\""), QStringLiteral("2|1|2|800|∅"),
                              QStringLiteral("3|1|1|1000|電気代, \"4月\"")}));
        // The mode is remembered for the next opening.
        VoucherCsvDialog again(b.session, b.prompter, 1, QStringLiteral("本　部"));
        QVERIFY(again.findChild<QRadioButton*>(QStringLiteral("mode1"))->isChecked());
    }

    void voucherCsvNamesTheUnitUnderASerialPerUnit() {
        Books b;
        // Serial per unit: the field appears, showing the given unit name, and cannot be edited.
        b.session.voucherNumbering = 1;
        VoucherCsvDialog d(b.session, b.prompter, 2, QStringLiteral("事　業"));
        QLineEdit* name = d.findChild<QLineEdit*>(QStringLiteral("unitName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("事　業"));
        QVERIFY(name->isReadOnly());
    }

    void officeCsvImportsIntoTheChosenUnit() {
        Books b;
        const QString file = b.folders.path("office.CSV");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is written in cp932 with a header row; its 伝票番号 9 is not kept, since the row
        // lands as voucher 3.
        f.write(cp932::encode(
            QStringLiteral("部門コード,部門名,年月日,借方コード,借方科目,借方金額,貸方コード,貸方科目,"
                           "貸方金額,摘要名１,読込列,伝票番号,枝番\r\n"
                           "3,,2015/06/01,52100,,40,11100,,40,ガス代,,9,1\r\n")));
        f.close();
        OfficeCsvDialog d(b.session, b.prompter);
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("from"))->text(), QStringLiteral("000000"));
        QComboBox* unit = d.findChild<QComboBox*>(QStringLiteral("unit"));
        // The combo lists three units; index 2 is the third, and FlgT 3 in the result shows the
        // import went there.
        QCOMPARE(unit->count(), 3);
        QCOMPARE(unit->currentIndex(), 0); // the session's unit 1
        unit->setCurrentIndex(2);
        b.prompter.paths.push_back(file);
        button(d, "import")->click();
        QCOMPARE(b.journal().last(), QStringLiteral("3|1|3|40|ガス代"));
        QCOMPARE(b.prompter.shown.back().text, QStringLiteral("仕訳件数【1】のデータ読込が完了しました。"));
    }

    // F2 is set beforehand and must survive, while the mark typed into the grid ends up in F15.
    void unitExchangeKeepsMarksAndFolderAndRefusesThisFolder() {
        Books b;
        b.session.aaa.run("UPDATE BUMON SET F2 = 1234 WHERE code = 2");
        const QStringList before = b.journal();
        {
            UnitExchangeDialog d(b.session, b.prompter);
            // The folder shown in the title follows from the year start, 2015.
            QCOMPARE(d.windowTitle(), QStringLiteral("データパス名【2015/】"));
            QTableWidget* grid = d.findChild<QTableWidget*>(QStringLiteral("units"));
            QCOMPARE(grid->rowCount(), 3);
            // Row 1 is unit 2, whose F15 is checked below.
            grid->item(1, 1)->setText(QStringLiteral("1"));
            d.findChild<QLineEdit*>(QStringLiteral("folder"))
                ->setText(b.session.appDir + QStringLiteral("2015"));
            // Answers the question asked before the export, so the refusal message is the last one
            // shown.
            b.prompter.answers.push_back(Answer::Yes);
            button(d, "export")->click();
            QCOMPARE(
                b.prompter.shown.back().text,
                QStringLiteral("[エラー] データパス名の設定が間違っていますので、この処理は中止します。"));
            // The dialog is rejected, yet the checks below find the mark and the folder stored
            // while the journal is unchanged.
            d.reject();
        }
        QCOMPARE(b.journal(), before);
        QCOMPARE(b.session.aaa.scalar("SELECT F2 FROM BUMON WHERE code = 2").toInt(), 1234);
        QCOMPARE(b.session.aaa.scalar("SELECT F15 FROM BUMON WHERE code = 2").toInt(), 1);
        QCOMPARE(readProgramHeader(b.session.hm).exchangeFolder, b.session.appDir + QStringLiteral("2015"));
        // A fresh dialog reads the stored mark back into its grid.
        UnitExchangeDialog again(b.session, b.prompter);
        QCOMPARE(again.findChild<QTableWidget*>(QStringLiteral("units"))->item(1, 1)->text(),
                 QStringLiteral("1"));
    }

    void conversionWritesItsFilesAndLeavesTheJournal() {
        Books b;
        const QStringList before = b.journal();
        ConversionDialog d(b.session, b.prompter);
        button(d, "export")->click();
        // The export writes Conv/Convdenpyou1.CSV under the application folder.
        QVERIFY(QFile::exists(QDir(b.session.appDir).filePath("Conv/Convdenpyou1.CSV")));
        QCOMPARE(b.journal(), before);
    }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(ExchangeDialogsTest)
#include "exchangedialogs_test.moc"
