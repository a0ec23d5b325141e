// SPDX-License-Identifier: GPL-3.0-or-later
// TKurikosiHojo, 補助科目の繰越金設定: the opening balances of one account's sub-accounts in one
// unit ("コード番号", 補助科目名, 期首繰越). No rows are added. Closing sets the account's
// 期首繰越 to the sum of its sub-accounts', overwriting what was keyed for the account.
#pragma once

#include "store/money.h"

#include <QDialog>

namespace k9 {

class AmountGridModel;
class AmountGridView;
class Prompter;
struct Session;

class TKurikosiHojo : public QDialog {
    Q_OBJECT
public:
    TKurikosiHojo(Session& session, Prompter& prompter, int unit, const QString& account,
                  QWidget* parent = nullptr);

    void setReadOnly(bool readOnly);
    AmountGridModel* model() const { return m_model; }
    // The account's 期首繰越 after closing.
    Money carried() const { return m_carried; }

    void done(int result) override;

private:
    Session& m_session;
    Prompter& m_prompter;
    int m_unit;
    QString m_account;
    bool m_readOnly = false;
    Money m_carried;
    AmountGridModel* m_model = nullptr;
    AmountGridView* m_grid = nullptr;
};

} // namespace k9
