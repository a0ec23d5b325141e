// SPDX-License-Identifier: GPL-3.0-or-later
// TShiwakeMem3, the voucher templates of the voucher entry. "雛型読出" (new mode) opens it to
// choose: "選　択" with "金額も含む複写" / "金額は0円にする", the list read-only. "雛型登録"
// (edit mode) opens it to register: "登　録", the list editable (↓ on the last row adds one;
// a number below 10000 becomes the unit's under "部門別"; Delete removes a template and its
// lines). "全体" / "部門別" choose which templates are listed.
#pragma once

#include "journal/budgetpopup.h"
#include "journal/vouchertemplates.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QPushButton;
class QTableWidget;

namespace k9 {

class Prompter;
struct Session;

class TShiwakeMem3 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Select, Register };

    // `voucher` is the buffer as last loaded or saved, with its unit and marks (registration).
    // `accountExists` tells whether a template's account is still in the chart (selection).
    TShiwakeMem3(Session& session, Prompter& prompter, Mode mode, const VoucherBuffer& voucher,
                 journal::TemplateVoucher voucherInfo, std::function<bool(const QString&)> accountExists,
                 QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // TemplateChosen: 1 after "選　択" or "登　録", 0 after closing.
    bool templateChosen() const { return m_chosen; }
    // The lines read by "選　択".
    const journal::LoadedTemplate& loaded() const { return m_loaded; }

    void setByUnit(bool byUnit);
    void setWithAmounts(bool withAmounts);
    // Makes the template with this number current; false when it is not listed.
    bool setCurrentTemplate(int id);
    // Adds (or renames) a template from a typed number and name, as typing a new row does.
    void addTemplate(int typedNumber, const QString& name);
    void deleteCurrent();
    int rowCount() const;
    int templateAt(int row) const;

    void select();
    void registerCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    int currentId() const;
    void cellEdited(int row, int column);

    Session& m_session;
    Prompter& m_prompter;
    Mode m_mode;
    const VoucherBuffer& m_voucher;
    journal::TemplateVoucher m_voucherInfo;
    std::function<bool(const QString&)> m_accountExists;
    QTableWidget* m_list = nullptr;
    QButtonGroup* m_scope = nullptr;
    QButtonGroup* m_amounts = nullptr;
    bool m_chosen = false;
    bool m_filling = false;
    journal::LoadedTemplate m_loaded;
};

// TInput_Work3 "予算・累計額等の情報": the budget, the amount booked and the remainder of an
// account for a unit (or its opening balance, movement and balance). Enter or the close
// button closes it.
class TInput_Work3 : public QDialog {
    Q_OBJECT
public:
    TInput_Work3(Session& session, Prompter& prompter, int unit, const QString& code,
                 QWidget* parent = nullptr);
    const journal::BudgetPopupFigures& figures() const { return m_figures; }

private:
    journal::BudgetPopupFigures m_figures;
};

} // namespace k9
