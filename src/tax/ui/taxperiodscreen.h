// SPDX-License-Identifier: GPL-3.0-or-later
// What the two period screens of 消費税計算 share (Tsyohizei, Tsyohizei2): 自 and 至 as year
// (1990–2999), month and day spin boxes showing 自期日 and 至期日 of the work Head, "実　行"
// (the default button), "税率表" (the rate tables) and "閉じる". The state is TaxPeriodState; each screen
// adds its own controls and what 実　行 does.
#pragma once

#include "engine/ui/datespinrow.h"
#include "tax/taxscreens.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace k9 {
class Prompter;
struct Session;
} // namespace k9

namespace k9::tax {

class TaxPeriodScreen : public QDialog {
    Q_OBJECT
public:
    // Prepares the unit's work data and shows the stored period; false (the message shown)
    // when the screen cannot open.
    bool prepare();
    // The boxes as the state reads them.
    void readBoxes();
    QPushButton* runButton() const { return m_run; }
    // 実　行.
    virtual void run() = 0;
    // 税率表: the rate tables' screen (Tzeiritu), modal over this one.
    void openRateTables();

protected:
    TaxPeriodScreen(Session& session, Prompter& prompter, const QString& objectName, QWidget* parent);
    // The layout between the period boxes and the buttons, for the screen's own controls.
    QVBoxLayout* body() const { return m_body; }

    Session& m_session;
    Prompter& m_prompter;
    TaxPeriodState m_state;

private:
    DateSpinRow m_from;
    DateSpinRow m_to;
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_run = nullptr;
};

} // namespace k9::tax
