// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit display selection (科目表示選択, Tkamoku_View): which input accounts each
// unit's account picker offers when voucher entry shows "選択した科目のみ". The marks are the
// columns B00 (the common lines, 自動按分科目) … B20 (unit 20) of the data folder's kamoku,
// "1" or blank; the choice "伝票入力時" is the picker's stored display choice (Regist ID 2,
// P1). The state is driven by the screen and by the tests without a window; every change is
// written at once, a bulk setting in one transaction.
#pragma once

#include "chart/chartdata.h"
#include "output/editgridmodel.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

class DisplaySelection {
public:
    static constexpr int kMarkColumns = 21; // B00 … B20

    struct Line {
        QString code;
        QString name;
        Flag flgA, flgB, flgC, flgG, a00;
        std::array<bool, kMarkColumns> marks{};

        bool isInput() const { return flagIs(flgA, 0); }
    };

    // Reads the accounts, the unit names and the stored choice. Raises StoreError.
    explicit DisplaySelection(Session& session);

    // "伝票入力時": false 無効 (0), true 有効 (1).
    bool entryChoice() const { return m_entryChoice; }
    void setEntryChoice(bool on) { m_entryChoice = on; }
    // Writes the choice to Regist ID 2, P1 (the row appended when missing); nothing in
    // view-only mode.
    void storeEntryChoice();

    // The column labels: B00 "自動按分科目", Bn the name of unit n without spaces (" " for none).
    const std::array<QString, kMarkColumns>& labels() const { return m_labels; }
    // One more than the highest column ≤ the session's MaxUnitIndex whose label is not " ".
    int columnsInUse() const { return m_inUse; }

    const std::vector<Line>& lines() const { return m_lines; }
    // Marks are typed only on input accounts; B00 only on those allocated (A00 ≠ 0) or fund
    // accounts (FlgG 1).
    bool editable(int row, int column) const;
    // Sets one mark and writes it. False when the cell takes no input.
    bool setMark(int row, int column, bool on);
    // The double-click: "1" ↔ blank.
    bool toggle(int row, int column);
    // "[全] 一括設定": with `on` every column in use marked on input accounts and blanked on
    // the others, then B00 blanked on input accounts neither allocated nor fund accounts;
    // without, every column in use blanked. One transaction.
    void setAll(bool on);
    // "[列] 一括設定": the column marked (`on`) or blanked on every line. One transaction.
    void setColumn(int column, bool on);

    // "CSV出力": code, 科目名 and B00 … B20 through the shared table writer; false when the
    // overwrite was declined.
    bool exportCsv(const QString& file, Prompter& prompter);
    // "CSV入力": a file of that shape read by the strict reader (header by name: code and any
    // of B00 … B20; each mark 1, 0 or blank; every code an account of the chart, once); the
    // whole file is checked before one transaction writes it. Returns the lines applied.
    int importCsv(const QString& file);

    // Reads the lines again.
    void reload();

private:
    void writeLine(std::size_t row);
    // Puts `next` in place of the lines and writes them all in one transaction.
    void replaceLines(std::vector<Line> next);

    Session& m_session;
    bool m_entryChoice = false;
    std::array<QString, kMarkColumns> m_labels;
    int m_inUse = 1;
    std::vector<Line> m_lines;
};

// The grid of the display selection: code, 科目名, FlgA, FlgB, FlgC, then B00 … B20 ("1" or
// blank); a typed "1" marks, anything else blanks.
class DisplaySelectionModel : public EditGridModel {
    Q_OBJECT
public:
    static constexpr int kFirstMark = 5;
    DisplaySelectionModel(DisplaySelection& state, Prompter& prompter, QObject* parent = nullptr);
    // The mark column of a grid column, or -1.
    static int markOf(int column) { return column >= kFirstMark ? column - kFirstMark : -1; }

protected:
    int rowsInGrid() const override;
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    bool writeCell(int row, int column, const QVariant& value) override;

private:
    DisplaySelection& m_state;
    Prompter& m_prompter;
};

} // namespace k9
