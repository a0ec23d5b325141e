// SPDX-License-Identifier: GPL-3.0-or-later
// Tmotocyou2, the fund ledger screen "勘定元帳" (資金収支元帳): the fund line chosen through
// the fund-line picker, "期間変更" through the ledgers' period dialog, the grid with "件数" and
// the "累計合計" boxes, printing through Tmotocyou2_P ("資金収支元帳の印刷": the shown line, a
// range or every line), the spreadsheet export, "伝票の訂正" as in the general ledger, and
// "インデックス", the index-label printer on the fund lines.
#pragma once

#include "ledgers/fundledger.h"
#include "ledgers/ledgerprintout.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace k9 {

class Prompter;
class ReportGridView;
class ReportTableModel;
struct Session;

class Tmotocyou2 : public QDialog {
    Q_OBJECT
public:
    Tmotocyou2(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setPickOnFirstShow(bool on) { m_pickOnFirstShow = on; }
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    using VoucherEditor = std::function<void(QWidget* parent, int voucher)>;
    void setVoucherEditor(VoucherEditor editor) { m_voucherEditor = std::move(editor); }
    void setPeriodChanger(std::function<bool(QWidget*)> changer) { m_changePeriod = std::move(changer); }
    // How the print dialog runs; a test answers it without a modal loop.
    using PrintAsker =
        std::function<std::optional<std::pair<ledger::FundPrintChoice, ledger::LedgerPrintOptions>>(
            QWidget* parent)>;
    void setPrintAsker(PrintAsker asker) { m_askPrint = std::move(asker); }
    // How "科目選択" asks for a line: given the line to open on (the one shown last in this
    // run, if any), the chosen line's SNo or nullopt. The program's picker offers the total
    // lines too; a test answers without a modal loop.
    using LinePicker =
        std::function<std::optional<long long>(QWidget* parent, std::optional<long long> near)>;
    void setLinePicker(LinePicker picker) { m_pickLine = std::move(picker); }

    // The picker's closing: the ledger of the line is built and shown, and the line is
    // remembered for the next fund ledger of this run. A total line shows its carry-forward
    // balance, the month-00 subtotal and the total row.
    void showLine(long long sNo);
    void chooseLine();        // 科目選択
    void changePeriod();      // 期間変更
    void exportSpreadsheet(); // エクセル出力
    void print();             // 印　　刷
    void printLedgers(const ledger::FundPrintChoice& choice, const ledger::LedgerPrintOptions& options);
    void correctVoucher(); // 伝票の訂正 on the grid's current row

    const std::optional<ledger::FundLedger>& shown() const { return m_ledger; }
    QTableView* grid() const;
    ReportTableModel* model() const { return m_model; }
    QString countText() const;
    QStringList totalTexts() const; // debit, credit, balance

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void fill();
    ReportTable shownTable() const;

    Session& m_session;
    Prompter& m_prompter;
    ReportPresenter m_presenter;
    VoucherEditor m_voucherEditor;
    std::function<bool(QWidget*)> m_changePeriod;
    PrintAsker m_askPrint;
    LinePicker m_pickLine;
    bool m_pickOnFirstShow = true;
    bool m_shownOnce = false;
    std::optional<long long> m_sNo;
    std::optional<ledger::FundLedger> m_ledger;
    ReportTableModel* m_model = nullptr;
    ReportGridView* m_grid = nullptr;
    QLabel* m_period = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_count = nullptr;
    QLineEdit* m_debit = nullptr;
    QLineEdit* m_credit = nullptr;
    QLineEdit* m_balance = nullptr;
};

// Tmotocyou2_P, "資金収支元帳の印刷": the range, its first and last line (each through the
// fund-line picker), "期間範囲内に取引のない科目", "ページ番号" and the two page-break boxes.
class Tmotocyou2_P : public QDialog {
    Q_OBJECT
public:
    Tmotocyou2_P(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ledger::FundPrintChoice choice() const;
    ledger::LedgerPrintOptions options() const;

private:
    Session& m_session;
    Prompter& m_prompter;
    ledger::FundPrintChoice m_choice;
    QButtonGroup* m_scope = nullptr;
    QButtonGroup* m_empty = nullptr;
    QButtonGroup* m_pages = nullptr;
    QCheckBox* m_duplex = nullptr;
    QCheckBox* m_continuous = nullptr;
    QWidget* m_rangePanel = nullptr;
    QWidget* m_emptyBox = nullptr;
};

} // namespace k9
