// SPDX-License-Identifier: GPL-3.0-or-later
// The login dialog of start-up (ユーザーパスワード入力): one masked, empty field and an OK button
// that stays disabled until something is typed. The login rule itself is app/login.h.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace k9 {

class TPassword : public QDialog {
    Q_OBJECT
public:
    explicit TPassword(QWidget* parent = nullptr);
    QString typedPassword() const;
    QLineEdit* passwordField() const { return m_password; }

    // Closes with Accepted only when a password was typed.
    void accept() override;

private:
    QLineEdit* m_password;
    QPushButton* m_ok;
};

} // namespace k9
