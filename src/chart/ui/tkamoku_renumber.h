// SPDX-License-Identifier: GPL-3.0-or-later
// 科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ (Tkamoku_Renumber): the accounts whose codes lie from 開始番号 to 終了番号
// take the codes 新しい開始番号, +10, +20 … in their old order, in the chart and every table
// keyed by account code (chart/chartrenumber.h), all or nothing.
#pragma once

#include <QDialog>

class QLineEdit;

namespace k9 {

class Database;
class Prompter;

class Tkamoku_Renumber : public QDialog {
    Q_OBJECT
public:
    // `chart` is the edited folder; `work` the work folder moved with it (null for a template).
    Tkamoku_Renumber(Database& chart, Database* work, Prompter& prompter, QWidget* parent = nullptr);

    // True once a renumbering was written (the caller reloads its grids).
    bool changed() const { return m_changed; }

    // "実　　行".
    void runClicked();

private:
    Database& m_chart;
    Database* m_work;
    Prompter& m_prompter;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QLineEdit* m_newStart = nullptr;
    bool m_changed = false;
};

} // namespace k9
