// SPDX-License-Identifier: GPL-3.0-or-later
// The twenty lines of transfer voucher entry (TInput3) as widgets: per line its number, the
// debit and the credit side (code, account name, sub-account and its name, amount, tax class
// and its name) and the two descriptions, in an area that scrolls. It draws a VoucherLine
// and hands every field's keys and focus to the watcher it is given; it decides nothing.
#pragma once

#include "journal/voucherkeyflow.h"

#include <QScrollArea>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace k9 {

class VoucherLinesView : public QScrollArea {
    Q_OBJECT
public:
    // `fieldWatcher` receives the events of every entry field (its eventFilter).
    explicit VoucherLinesView(QObject* fieldWatcher, QWidget* parent = nullptr);

    QLineEdit* field(int row, EntryField f) const {
        return m_lines[static_cast<size_t>(row)].fields[static_cast<size_t>(f)];
    }
    // The line and field of an entry field of this view; nullopt for any other widget.
    static std::optional<FieldPos> positionOf(const QObject* widget);

    // Shows the line; the amount field with the cursor shows the plain amount for typing,
    // the others are formatted.
    void showLine(int row, const VoucherLine& line);
    // A voucher that is only shown: no field takes typing.
    void setLinesReadOnly(bool readOnly);
    // Brings the field into view.
    void reveal(QWidget* field) { ensureWidgetVisible(field, 10, 30); }

signals:
    // An account name was double-clicked (the budget popup of the account).
    void accountNameDoubleClicked(int row, Side side);

private:
    struct LineWidgets {
        std::array<QLineEdit*, kEntryFieldCount> fields{};
        QLineEdit* debitName = nullptr;
        QLineEdit* debitSubName = nullptr;
        QLineEdit* debitTaxName = nullptr;
        QLineEdit* creditName = nullptr;
        QLineEdit* creditSubName = nullptr;
        QLineEdit* creditTaxName = nullptr;
        QLabel* number = nullptr;
    };
    QLineEdit* makeField(int row, EntryField f, int width, int maxLength);
    static QLineEdit* makeName(int width);

    QObject* m_fieldWatcher;
    std::array<LineWidgets, kVoucherLines> m_lines;
};

} // namespace k9
