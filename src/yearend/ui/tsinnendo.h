// SPDX-License-Identifier: GPL-3.0-or-later
// TSinnendo, 新年度更新処理 (補助作業メニュー): the old and the new data path, the boundary date
// (the day before the same date one year after 会計期首), a progress gauge and "実    行", which
// asks first (and again, saying what it means, for a boundary before the year's last day) and
// then runs the roll-over of yearend/newyear.h for every unit at once. On
// success the session works on the new folder; the main menu runs Init afterwards.
#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace k9 {

class Prompter;
struct Session;

class TSinnendo : public QDialog {
    Q_OBJECT
public:
    TSinnendo(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* pathField() const { return m_path; }
    void setBoundary(const QDate& date);
    QDate boundary() const;
    // 実    行. True when the new year was made.
    bool execute();
    bool rolledOver() const { return m_done; }

private:
    Session& m_session;
    Prompter& m_prompter;
    QLineEdit* m_path = nullptr;
    QSpinBox* m_year = nullptr;
    QSpinBox* m_month = nullptr;
    QSpinBox* m_day = nullptr;
    QProgressBar* m_gauge = nullptr;
    QPushButton* m_run = nullptr;
    bool m_done = false;
};

} // namespace k9
