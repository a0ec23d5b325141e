// SPDX-License-Identifier: GPL-3.0-or-later
// The rate tables' screen (Tzeiritu, caption "消費税の税率表"), opened by "税率表" on the
// consumption-tax period screens: the tabs "税率" and "経過措置（適格請求書のない仕入）", each a
// grid of its rows; "行追加", "行削除", "保　存" and "閉じる". The state is RateTableEditor.
#pragma once

#include "tax/taxratetables.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace k9 {
class Prompter;
struct Session;
} // namespace k9

namespace k9::tax {

class Tzeiritu : public QDialog {
    Q_OBJECT
public:
    // Reads the tables; raises StoreError when they cannot be read.
    Tzeiritu(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    RateTableEditor& editor() { return *m_editor; }
    QTabWidget* tabs() const { return m_tabs; }
    QTableWidget* grid(RateTableTab tab) const;
    QPushButton* saveButton() const { return m_save; }

    void addRow();
    void removeRow();
    void save();

    // 閉じる, Esc and the window frame: asks first when there are changes.
    void reject() override;

private:
    RateTableTab currentTab() const;
    void fill(RateTableTab tab);
    void onCellChanged(RateTableTab tab, int row, int column);

    Prompter& m_prompter;
    std::unique_ptr<RateTableEditor> m_editor;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_rates = nullptr;
    QTableWidget* m_transitional = nullptr;
    QPushButton* m_save = nullptr;
    bool m_filling = false;
};

} // namespace k9::tax
