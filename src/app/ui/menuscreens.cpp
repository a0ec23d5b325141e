// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/menuscreens.h"

#include "app/repair.h"
#include "app/ui/backupdialog.h"
#include "app/ui/datapathform.h"
#include "app/ui/houjinmei.h"
#include "app/ui/password.h"
#include "app/ui/tbumon.h"
#include "app/ui/tpathrec.h"
#include "app/ui/tsyokisettei.h"
#include "app/ui/tyosan.h"
#include "chart/ui/tkamoku.h"
#include "chart/ui/tkamoku_view.h"
#include "engine/ui/tanbunsette.h"
#include "engine/ui/theigou.h"
#include "engine/ui/tkikan.h"
#include "engine/ui/tkikan1b.h"
#include "engine/ui/tkikand.h"
#include "journal/ui/exchangedialogs.h"
#include "journal/ui/tinput3.h"
#include "journal/ui/tinput4.h"
#include "ledgers/ui/tmotocyou.h"
#include "ledgers/ui/tmotocyou2.h"
#include "reports/ui/tshihanki.h"
#include "reports/ui/tshisanhyou1.h"
#include "reports/ui/ttukibetu.h"
#include "statements/ui/tbumonbetu.h"
#include "statements/ui/tcyosyo.h"
#include "statements/ui/theigou4.h"
#include "statements/ui/tkessansyo1.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "tax/ui/tsyohizei.h"
#include "tax/ui/tsyohizei2.h"
#include "widgets/busy.h"
#include "yearend/ui/tkurikosi.h"
#include "yearend/ui/tsinnendo.h"
#include "yearend/ui/tzennendo.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <memory>

namespace k9 {
namespace {

// The period dialogs the menu shows before its reports. Each is made on first use and then
// kept with the main window for as long as it lives, so the 整理伝票 and 未決済伝票 choices
// stay as the user left them: the ledger, the trial balance and their "期間変更" share
// Tkikan1B; the statements have Tkikan; the monthly totals have TkikanD.
class PeriodDialogs {
public:
    Tkikan1B& ledgers(QWidget* parent, Session& session, Prompter& prompter) {
        return made(m_ledgers, parent, session, prompter);
    }
    Tkikan& statements(QWidget* parent, Session& session, Prompter& prompter) {
        return made(m_statements, parent, session, prompter);
    }
    TkikanD& monthly(QWidget* parent, Session& session, Prompter& prompter) {
        return made(m_monthly, parent, session, prompter);
    }

private:
    template <typename Dialog>
    static Dialog& made(QPointer<Dialog>& slot, QWidget* parent, Session& session, Prompter& prompter) {
        if (!slot || slot->parentWidget() != parent)
            slot = new Dialog(session, prompter, parent);
        return *slot;
    }

    QPointer<Tkikan1B> m_ledgers;
    QPointer<Tkikan> m_statements;
    QPointer<TkikanD> m_monthly;
};

bool accepted(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// A report screen's "期間変更": the kept dialog is shown over the screen (so that it is not
// stacked behind it) and then handed back to the main window.
std::function<bool(QWidget*)> periodChanger(Tkikan1B& dialog) {
    return [kept = QPointer<Tkikan1B>(&dialog)](QWidget* over) {
        if (!kept)
            return false;
        QWidget* home = kept->parentWidget();
        if (over && over != home)
            kept->setParent(over, kept->windowFlags());
        const bool ran = accepted(*kept);
        if (kept && over && over != home)
            kept->setParent(home, kept->windowFlags());
        return ran;
    };
}

// A screen shown modally; nothing is read from it afterwards.
template <class Dialog> void showModal(QWidget* parent, Session& session, Prompter& prompter) {
    Dialog dialog(session, prompter, parent);
    dialog.exec();
}

// A screen that prepares its work data before it is shown, and is not shown when that failed
// (the reason was shown).
template <class Dialog> void preparedModal(QWidget* parent, Session& session, Prompter& prompter) {
    Dialog dialog(session, prompter, parent);
    if (dialog.prepare())
        dialog.exec();
}

// A step that counts as done only when its dialog was accepted.
template <class Dialog> bool acceptedModal(QWidget* parent, Session& session, Prompter& prompter) {
    Dialog dialog(session, prompter, parent);
    return dialog.exec() == QDialog::Accepted;
}

// A report behind the ledgers' period dialog: Tkikan1B runs the totals, the report opens only
// when the dialog was accepted, and its 期間変更 goes back to the same dialog.
template <class Report>
MenuScreens::Screen behindLedgerPeriod(const std::shared_ptr<PeriodDialogs>& periods) {
    return [periods](QWidget* parent, Session& session, Prompter& prompter) {
        Tkikan1B& period = periods->ledgers(parent, session, prompter);
        if (!accepted(period))
            return;
        Report screen(session, prompter, parent);
        screen.setPeriodChanger(periodChanger(period));
        screen.exec();
    };
}

// 合計処理: the total-selection dialog, then the chart and journal passes with their gauge.
void addConsolidationScreens(MenuScreens& s) {
    s.consolidation = [](QWidget* parent, Session& session, Prompter& prompter, QString& totalName) {
        if (!chooseUnitsOfTotal(session, prompter, parent, {}, &totalName))
            return false;
        try {
            StepProgress progress(parent, QStringLiteral("科目の併合処理"),
                                  QStringLiteral("合計処理中です。"), 100,
                                  QStringLiteral("consolidationProgress"));
            consolidate(
                session, [&](int done, int of) { progress.setStep(of > 0 ? done * 100 / of : 0); },
                kScreenTotalJournal);
            progress.finish();
        } catch (const EmptyTotalError& e) {
            prompter.message(e.message(), MessageIcon::Warning);
            return false;
        } catch (const K9Error& e) {
            prompter.reportError(e.message());
            return false;
        }
        return true;
    };
    // 総　括　表: the total built again, Tkikan3C ("部門集計") computes the breakdown, then 部門別集計.
    s.summary = openBreakdown;
}

} // namespace

bool MenuScreens::offers(MenuButtonId id) const {
    switch (id) {
    case MenuButtonId::Settings:
        return bool(settings);
    case MenuButtonId::OpeningBalances:
        return bool(openingBalances);
    case MenuButtonId::Budget:
        return bool(budget);
    case MenuButtonId::ChartOfAccounts:
        return bool(chartOfAccounts);
    case MenuButtonId::Allocation:
        return bool(allocation);
    case MenuButtonId::UnitRegister:
        return bool(unitRegister);
    case MenuButtonId::DataPath:
        return bool(dataPath);
    case MenuButtonId::PreviousYear:
        return bool(previousYear);
    case MenuButtonId::TransferEntry:
        return bool(transferEntry);
    case MenuButtonId::CashEntry:
        return bool(cashEntry);
    case MenuButtonId::Consolidation:
        return bool(consolidation);
    case MenuButtonId::GeneralLedger:
        return bool(generalLedger);
    case MenuButtonId::FundLedger:
        return bool(fundLedger);
    case MenuButtonId::TrialBalance:
        return bool(trialBalance);
    case MenuButtonId::MonthlyTotals:
        return bool(monthlyTotals);
    case MenuButtonId::Statements:
        return bool(statements);
    case MenuButtonId::QuarterlyReport:
        return bool(quarterlyReport);
    case MenuButtonId::Summary:
        return bool(summary);
    case MenuButtonId::ConsumptionTax:
        // The general method and the class summary are one button; both screens come together.
        return bool(taxCollection) && bool(taxClassSummary);
    case MenuButtonId::Backup:
        return bool(backup);
    case MenuButtonId::FiscalYearList:
        return bool(fiscalYearList);
    case MenuButtonId::NewFiscalYear:
        return bool(newFiscalYear);
    case MenuButtonId::Repair:
        return bool(repair);
    case MenuButtonId::UnitDataExchange:
        return bool(unitDataExchange);
    case MenuButtonId::ConversionCsv:
        return bool(conversionCsv);
    }
    return false;
}

MenuScreens defaultMenuScreens() {
    MenuScreens s;
    auto periods = std::make_shared<PeriodDialogs>();
    s.password = [](QWidget* parent) -> std::optional<QString> {
        TPassword dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.typedPassword();
    };
    s.corporationName = showModal<THoujinmei>;
    s.dataPath = [](QWidget* parent, Session& session, Prompter& prompter) {
        TDataPath dialog(session, prompter, QDate::currentDate(), parent);
        return dialog.exec() == QDialog::Accepted;
    };
    s.settings = showModal<TSyokisettei>;
    s.unitRegister = [](QWidget* parent, Session& session, Prompter& prompter) {
        TBumon dialog(session, prompter, parent);
        UnitRegisterResult result;
        result.chartPrepared = dialog.exec() == QDialog::Accepted;
        result.unitsChanged = dialog.unitsChanged();
        return result;
    };
    // 予算設定: the budget screen shows a unit of its own and leaves the session's as it is.
    s.budget = showModal<Tyosan>;
    s.chartOfAccounts = showModal<Tkamoku>;
    s.trialBalance = behindLedgerPeriod<Tshisanhyou1>(periods);
    s.generalLedger = behindLedgerPeriod<Tmotocyou>(periods);
    s.fundLedger = behindLedgerPeriod<Tmotocyou2>(periods);
    // 月別集計: TkikanD stores 至期日 and the options; the monthly totals compute their own
    // figures and open only when the dialog was accepted.
    s.monthlyTotals = [periods](QWidget* parent, Session& session, Prompter& prompter) {
        if (!accepted(periods->monthly(parent, session, prompter)))
            return;
        Ttukibetu screen(session, prompter, parent);
        screen.exec();
    };
    // 決  算  書: Tkikan stores the period and runs the engines; the statements open only when
    // it was accepted.
    s.statements = [periods](QWidget* parent, Session& session, Prompter& prompter) {
        if (!accepted(periods->statements(parent, session, prompter)))
            return;
        Tkessansyo1 screen(session, prompter, parent);
        screen.exec();
    };
    // 四半期報告書: no period dialog; the screen computes the chosen quarter itself.
    s.quarterlyReport = showModal<Tshihanki>;
    s.transferEntry = [](QWidget* parent, Session& session, Prompter& prompter) {
        TInput3 screen(session, prompter, parent);
        // The voucher printouts of the total first ask which units it takes (Theigou4).
        screen.setTotalUnitsRunner([&session, &prompter, &screen] {
            Theigou4 units(session, prompter, &screen);
            units.exec();
        });
        // The side work's exchanges and the display selection of accounts.
        SideWorkOpeners openers;
        openers.csv = [&session, &prompter](QWidget* parent, int unit, const QString& unitName) {
            VoucherCsvDialog dialog(session, prompter, unit, unitName, parent);
            dialog.exec();
        };
        openers.csvImport = [&session, &prompter](QWidget* parent, int, const QString&) {
            OfficeCsvDialog dialog(session, prompter, parent);
            dialog.exec();
        };
        openers.displaySelection = [&session, &prompter](QWidget* parent) {
            Tkamoku_View view(session, prompter, parent);
            view.exec();
        };
        screen.setSideWorkOpeners(std::move(openers));
        // 調　書: the receipt and payment statements of the voucher on screen.
        screen.setStatementsOpener([&session, &prompter](QWidget* parent, long long voucherNo) {
            Tcyosyo dialog(session, prompter, voucherNo, QDate::currentDate(), parent);
            dialog.exec();
        });
        screen.run();
    };
    s.cashEntry = [](QWidget* parent, Session& session, Prompter& prompter) {
        Tinput4 screen(session, prompter, parent);
        screen.prepare();
        screen.exec();
    };
    s.fiscalYearList = acceptedModal<TPathRec>;
    s.backup = showModal<TBackup>;
    s.openingBalances = showModal<TKurikosi>;
    s.previousYear = showModal<TZennendo>;
    s.newFiscalYear = showModal<TSinnendo>;
    // 按 分 割 合: the allocation percentages of the income/expenditure accounts.
    s.allocation = showModal<Tanbunsette>;
    // 消費税計算: the general method's collection (then its worksheet) or the class summary,
    // as TaxMethod says; both prepare the unit's work chart and journal on opening.
    s.taxCollection = preparedModal<tax::Tsyohizei>;
    s.taxClassSummary = preparedModal<tax::Tsyohizei2>;
    s.repair = [](QWidget*, Session& session, Prompter& prompter) {
        BusyCursor busy; // restored however the repair ends
        runRepair(session, prompter);
    };
    // 部門データの入力・出力 and Z8変換CSV出力 (both locked in view-only mode).
    s.unitDataExchange = showModal<UnitExchangeDialog>;
    s.conversionCsv = showModal<ConversionDialog>;
    addConsolidationScreens(s);
    return s;
}

} // namespace k9
