// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/password.h"

#include "app/login.h"
#include "app/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {
namespace {

// The masked field shows "*" for each typed character, whatever the desktop style uses.
class AsteriskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TPassword::TPassword(QWidget* parent) : QDialog(parent) {
    setWindowTitle(msg::loginCaption());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(msg::loginText1(), this));
    layout->addWidget(new QLabel(msg::loginText2(), this));

    // Nothing is pre-filled: the factory default is only named by the text above.
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    auto* style = new AsteriskStyle;
    style->setParent(m_password);
    m_password->setStyle(style);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(kMaxPasswordLength);
    m_password->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                    Qt::ImhSensitiveData);
    m_password->setFixedWidth(160);
    m_password->setToolTip(msg::loginPasswordRule());

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_password);
    row->addWidget(m_ok);
    row->addStretch();
    layout->addLayout(row);
    setMinimumWidth(300);
    m_password->setFocus();
}

void TPassword::accept() {
    // Enter on an empty field logs nobody in; the dialog waits for a password.
    if (m_password->text().isEmpty())
        return;
    QDialog::accept();
}

QString TPassword::typedPassword() const {
    return m_password->text();
}

} // namespace k9
