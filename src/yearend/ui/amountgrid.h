// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of the year-end screens: one amount column beside the code and the name of each
// account (繰越金設定, 前年度実績) or sub-account (補助科目の繰越金設定). A row's amount cell is
// editable only where the screen's rule allows; each edit is handed to the screen, which
// stores it through the year-end rules. Enter after an edit moves to the next row.
#pragma once

#include "store/money.h"
#include "widgets/editgrid.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <functional>
#include <vector>

namespace k9 {

class Prompter;
class Session;

// The large bold caption at the top of a year-end screen.
QLabel* yearEndCaption(const QString& text, QWidget* parent);

// The unit selector of a year-end screen, listing the register's units. Returns the list with
// the screen's own starting unit chosen: the session's unit when it can be selected, else
// unit 1. The session's unit itself is never changed here.
QComboBox* yearEndUnitSelector(Session& session, int& unit, QWidget* parent);

// Runs `work`; a failure of the books is shown as "[エラー] " and its message. False then.
bool runShowingError(Prompter& prompter, const std::function<void()>& work);

struct AmountGridRow {
    QString code;
    QString name;
    Money amount;
    bool editable = false;
    QColor text; // the row's text colour; invalid = the default
};

class AmountGridModel : public EditGridModel {
    Q_OBJECT
public:
    // Three columns with these headings: code, name, amount.
    AmountGridModel(const QStringList& headings, Prompter& prompter, QObject* parent = nullptr);

    void setRows(std::vector<AmountGridRow> rows);
    const std::vector<AmountGridRow>& rows() const { return m_rows; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Stores an edited amount; true when it was stored (the row then shows it).
    std::function<bool(int row, Money amount)> onEdit;

protected:
    int rowsInGrid() const override { return static_cast<int>(m_rows.size()); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    // A text that is no amount is refused with a message; the row keeps its amount.
    bool writeCell(int row, int column, const QVariant& value) override;

private:
    Prompter& m_prompter;
    std::vector<AmountGridRow> m_rows;
    bool m_readOnly = false;
};

// The view: whole cells, the amount column as wide as the amounts; Enter on an edited cell
// commits it and moves to the same column of the next row, where typing edits again.
class AmountGridView : public EditGridView {
    Q_OBJECT
public:
    explicit AmountGridView(QWidget* parent = nullptr);
    // Called after Enter committed an edit.
    std::function<void()> onEnter;
    void moveAfterEnter() override;
};

} // namespace k9
