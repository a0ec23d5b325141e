// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed prompter's questions: the default button is the answer the caller names, so
// Enter on a question whose Yes may be a mistake answers No; the file dialogs show whole
// Japanese dates.
#include "app/ui/translations.h"
#include "app/ui/widgetprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace k9;

Q_DECLARE_METATYPE(k9::Buttons)
Q_DECLARE_METATYPE(k9::Answer)

class WidgetPrompterTest : public QObject {
    Q_OBJECT
private slots:
    void enterPressesTheDefaultAnswer_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("defaultAnswer");
        QTest::addColumn<QString>("caption");
        QTest::newRow("yes") << Buttons::YesNo << Answer::Yes << QStringLiteral("はい");
        QTest::newRow("no") << Buttons::YesNo << Answer::No << QStringLiteral("いいえ");
        QTest::newRow("cancel") << Buttons::YesNoCancel << Answer::Cancel << QStringLiteral("キャンセル");
        QTest::newRow("ok") << Buttons::OkCancel << Answer::Yes << QStringLiteral("OK");
    }
    void enterPressesTheDefaultAnswer() {
        QFETCH(Buttons, buttons);
        QFETCH(Answer, defaultAnswer);
        QFETCH(QString, caption);
        WidgetPrompter prompter;
        QString defaultCaption;
        // Presses Enter on the box once it is shown, as a user would.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->defaultButton())
                defaultCaption = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const Answer answer = prompter.ask(QStringLiteral("このまま登録しますか？"), MessageIcon::Warning,
                                           buttons, defaultAnswer);
        QCOMPARE(defaultCaption, caption);
        QCOMPARE(answer, defaultAnswer);
    }

    // The file dialogs show modification times in the Japanese short format, whatever the
    // desktop's language (the tests run with LANG=C.UTF-8), and the 更新日 column of the folder
    // dialog is wide enough for a whole date and time.
    void fileDialogsShowWholeJapaneseDates() {
        const QDateTime modified(QDate(2026, 12, 31), QTime(23, 59, 59));
        const QString shown = QLocale::system().toString(modified, QLocale::ShortFormat);
        QCOMPARE(shown, QStringLiteral("2026/12/31 23:59"));

        QTemporaryDir dir;
        WidgetPrompter prompter;
        int dateWidth = -1;
        QString shownFolder;
        QFontMetrics metrics(QApplication::font());
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownFolder = dialog->directory().absolutePath();
            if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                metrics = QFontMetrics(view->font());
                dateWidth = view->header()->sectionSize(3);
            }
            dialog->reject();
        });
        QVERIFY(!prompter.chooseFolder(QStringLiteral("フォルダ参照"), dir.path()));
        QCOMPARE(shownFolder, QDir(dir.path()).absolutePath());
        QVERIFY2(dateWidth > metrics.horizontalAdvance(shown), qPrintable(QString::number(dateWidth)));
    }
};

// As the program does, the time format is chosen before the application object is made.
int main(int argc, char** argv) {
    k9::useJapaneseTimeFormat();
    QApplication app(argc, argv);
    WidgetPrompterTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "widgetprompter_test.moc"
