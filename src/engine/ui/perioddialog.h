// SPDX-License-Identifier: GPL-3.0-or-later
// The period dialogs shown before the ledgers and statements: two dates as year, month and
// day spin boxes, the fiscal-year start, and the two voucher options. "実    行" hands the
// choice to the engine layer (runTotals, or storeMonthlyPeriod for the monthly totals) and
// closes with Accepted only when that succeeded. The main window creates each dialog once
// and keeps it, so the option choices stay as the user left them; the dates are re-read
// from the work Head every time the dialog opens, and a period outside the open fiscal year
// is refused with a message.
#pragma once

#include "engine/runtotals.h"
#include "engine/ui/datespinrow.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace k9 {

class Prompter;
struct Session;

class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    enum class Variant {
        Statements, // Tkikan: 含める / 整理伝票は除く; runs the engines
        Ledgers,    // Tkikan1B: 含める / 整理伝票を除く / 整理伝票のみ; runs the engines
        Monthly,    // TkikanD: the period starts at the fiscal-year start; no engine run
        Breakdown,  // Tkikan3C "部門集計": as Statements, the start preset to the fiscal-year
                    // start; runs what setRun gives (the breakdown of the total)
    };

    PeriodDialog(Variant variant, Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // The choice the widgets hold now. Raises PeriodError for an impossible date.
    PeriodChoice currentChoice() const;
    // Loads the stored period and the fiscal-year start into the widgets.
    void refresh();
    // What "実    行" runs instead of the totals (a K9Error it raises is shown and the dialog
    // closes as cancelled).
    void setRun(std::function<void(const PeriodChoice&)> run) { m_runInstead = std::move(run); }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void run();
    void updateDateHint();

public slots:
    void reject() override;

private:
    DateSpinRow addDateRow(QGridLayout* grid, int row, const QString& caption, const QString& name);

    Variant m_variant;
    Session& m_session;
    Prompter& m_prompter;
    QLabel* m_fiscalStart = nullptr;
    QLabel* m_dateHint = nullptr;
    DateSpinRow m_from;
    DateSpinRow m_to;
    QButtonGroup* m_adjusting = nullptr;
    QButtonGroup* m_unsettled = nullptr;
    QPushButton* m_run = nullptr;
    std::function<void(const PeriodChoice&)> m_runInstead;
    // The option choices when the dialog opened, restored by cancel.
    int m_openedAdjusting = 0;
    int m_openedUnsettled = 0;
};

} // namespace k9
