// SPDX-License-Identifier: GPL-3.0-or-later
// The header of transfer voucher entry (TInput3) as widgets: the date fields, the voucher
// number and count, the mode, "書込完了", the unit drop-down, the ticks (整理伝票, 未決済伝票,
// the budget popup), the navigator and the number search. It draws the state of a
// VoucherEntry and hands the date fields' keys and focus to the watcher it is given; what the
// buttons and fields do is the screen's.
#pragma once

#include "journal/voucherentry.h"
#include "journal/voucherkeyflow.h"

#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace k9 {

class VoucherHeaderView : public QWidget {
    Q_OBJECT
public:
    // `fieldWatcher` receives the events of the three date fields (its eventFilter).
    explicit VoucherHeaderView(QObject* fieldWatcher, QWidget* parent = nullptr);

    QLineEdit* dateEdit(DateField f) const { return m_date[static_cast<size_t>(f)]; }
    // Which date field a widget is; nullopt for any other widget.
    std::optional<DateField> dateFieldOf(const QObject* widget) const;
    QComboBox* unitBox() const { return m_unitBox; }
    QLabel* modeLabel() const { return m_modeLabel; }
    QLabel* savedLabel() const { return m_savedLabel; }
    QCheckBox* adjustingBox() const { return m_adjusting; }
    QCheckBox* unsettledBox() const { return m_unsettled; }
    QCheckBox* budgetPopupBox() const { return m_budgetPopup; }
    QLineEdit* numberSearch() const { return m_numberSearch; }

    // Draws the entry's date, ticks, unit, number, count and mode (the ticks' signals held).
    void showEntry(const VoucherEntry& entry);

signals:
    // A navigator button was pressed.
    void browse(VoucherEntry::Move move);

private:
    std::array<QLineEdit*, 3> m_date{};
    QLineEdit* m_number = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_savedLabel = nullptr;
    QComboBox* m_unitBox = nullptr;
    QCheckBox* m_adjusting = nullptr;
    QCheckBox* m_unsettled = nullptr;
    QCheckBox* m_budgetPopup = nullptr;
    QLineEdit* m_numberSearch = nullptr;
};

} // namespace k9
