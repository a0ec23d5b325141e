// SPDX-License-Identifier: GPL-3.0-or-later
// The login dialog on the offscreen platform: nothing pre-filled, Enter on an empty field
// logs nobody in, longer passwords fit and no text promises four digits; and the toolkit's standard buttons
// in Japanese.
#include "app/login.h"
#include "app/messages.h"
#include "app/ui/password.h"
#include "app/ui/translations.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace k9 {

class PasswordDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensEmptyWithTheHint() {
        TPassword dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), msg::loginCaption());
        QCOMPARE(dialog.passwordField()->text(), QString());
        QCOMPARE(dialog.passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.passwordField()->maxLength(), kMaxPasswordLength);
        QStringList texts;
        for (auto* l : dialog.findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(msg::loginText1()));
        // Passwords may be longer than four digits: no text promises four digits, and the
        // field's tooltip says what is taken.
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QStringLiteral("桁")), qPrintable(text));
        QVERIFY(dialog.passwordField()->toolTip().contains(QStringLiteral("4～32文字")));
        QVERIFY(texts.contains(QStringLiteral("ユーザーパスワードの既定値は'5807'です。")));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
    }

    void enterOnAnEmptyFieldDoesNotLogIn() {
        TPassword dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.passwordField()->setFocus();
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        QTest::keyClicks(dialog.passwordField(), QStringLiteral("Kaikei-2016!"));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.typedPassword(), QStringLiteral("Kaikei-2016!"));
    }

    // Run last: the translation stays installed for the rest of the program.
    void toolkitDialogsSpeakJapanese() {
        QVERIFY(installToolkitTranslations(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).left(5),
                 QStringLiteral("キャンセル"));
        QVERIFY(box.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("はい")));
        QVERIFY(box.button(QDialogButtonBox::No)->text().startsWith(QStringLiteral("いいえ")));
    }
};

} // namespace k9

QTEST_MAIN(k9::PasswordDialogTest)
#include "password_test.moc"
