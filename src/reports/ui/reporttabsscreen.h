// SPDX-License-Identifier: GPL-3.0-or-later
// The tabbed report screen the trial balance (Tshisanhyou1) and the statements (Tkessansyo1)
// share: the period of the last totals run, one report grid per tab, "０円科目の表示", the
// spreadsheet export of the shown tab and "閉じる". What differs is data: the tab captions,
// whether "する" is chosen at first, the buttons of the top row, and the table each tab
// shows, which the screen's builder gives.
#pragma once

#include "output/reporttable.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace k9 {

class Prompter;
class ReportGridView;
struct Session;

class ReportTabsScreen : public QDialog {
    Q_OBJECT
public:
    struct Spec {
        QString objectName;
        QStringList tabCaptions;
        // The "０円科目の表示" choice the screen opens with: true "する", false "しない". One of
        // the two is always chosen, so the radio buttons say which lines the grid shows.
        bool zeroChoice = true;
        // The first columns of every grid that stay in place while the others scroll sideways
        // (the code and the name of a wide grid of months).
        int frozenColumns = 0;
    };

    int currentTab() const;
    void setCurrentTab(int tab);
    QTableView* grid(int tab) const;
    // The table the tab shows.
    const ReportTable& table(int tab) const;

    // Reads the figures again (readFigures) and refills the grids.
    void reload();
    // "０円科目の表示": "する" (true) shows every line, "しない" only lines with figures.
    void setShowZeroLines(bool show);
    void exportSpreadsheet(); // エクセル出力

protected:
    ReportTabsScreen(Session& session, Prompter& prompter, Spec spec, QWidget* parent);

    // The screen's own part: reads the figures (a K9Error is shown and leaves them empty)
    // and gives the period shown at the top.
    virtual std::pair<QDate, QDate> readFigures() = 0;
    virtual void clearFigures() = 0;
    // The table of a tab.
    virtual ReportTable tabTable(int tab, bool showZeroLines) const = 0;
    // Called after the grids were filled and when another tab is shown.
    virtual void tabShown() {}
    // Refills the grids from the figures as they were read (a change of how they are shown).
    void fillGrids();

    // The top row: the screen's widgets in order (the period label, the zero box and the
    // export button among them where the screen wants them), then space and "閉じる".
    void setTopRow(const std::vector<QWidget*>& widgets);
    // The main layout (top row, tabs, then what the screen adds).
    QVBoxLayout* mainLayout() const { return m_layout; }

    QLabel* periodLabel() const { return m_period; }
    QGroupBox* zeroBox() const { return m_zeroBox; }
    QPushButton* exportButton() const { return m_export; }

    Session& m_session;
    Prompter& m_prompter;

private:
    bool m_showZero = true;
    QLabel* m_period = nullptr;
    QGroupBox* m_zeroBox = nullptr;
    QRadioButton* m_zeroShow = nullptr;
    QRadioButton* m_zeroHide = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    QTabWidget* m_tabs = nullptr;
    QHBoxLayout* m_top = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::vector<ReportGridView*> m_grids;
};

} // namespace k9
