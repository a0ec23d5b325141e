// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed prompter's questions: the default button is the answer the caller names, so
// Enter on a question whose Yes may be a mistake answers No; the folder dialog shows whole
// dates.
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

    // The folder dialog opens where it was asked to, wide enough that the 更新日 column shows
    // a whole date and time and the type column a whole "フォルダ".
    void folderDialogShowsWholeDates() {
        QTemporaryDir dir;
        WidgetPrompter prompter;
        int dateWidth = -1;
        int typeWidth = -1;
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
                typeWidth = view->header()->sectionSize(2);
            }
            dialog->reject();
        });
        QVERIFY(!prompter.chooseFolder(QStringLiteral("フォルダ参照"), dir.path()));
        QCOMPARE(shownFolder, QDir(dir.path()).absolutePath());
        QVERIFY2(dateWidth > metrics.horizontalAdvance(QStringLiteral("2026/12/31 23:59:59")),
                 qPrintable(QString::number(dateWidth)));
        QVERIFY2(typeWidth > metrics.horizontalAdvance(QStringLiteral("フォルダ")),
                 qPrintable(QString::number(typeWidth)));
    }
};

QTEST_MAIN(WidgetPrompterTest)
#include "widgetprompter_test.moc"
