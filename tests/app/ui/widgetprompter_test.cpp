// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed prompter's questions: the default button is the answer the caller names, so
// Enter on a question whose Yes may be a mistake answers No.
#include "app/ui/widgetprompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
};

QTEST_MAIN(WidgetPrompterTest)
#include "widgetprompter_test.moc"
