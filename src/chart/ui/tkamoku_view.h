// SPDX-License-Identifier: GPL-3.0-or-later
// 科目表示選択 (Tkamoku_View): the per-unit display selection of the accounts the account
// picker offers during voucher entry, a thin view of DisplaySelection (chart/displayselection.h).
// Opened from voucher entry's side work ("表示科目の設定").
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace k9 {

class DisplaySelection;
class DisplaySelectionModel;
class EditGridView;
class Prompter;
struct Session;

class Tkamoku_View : public QDialog {
    Q_OBJECT
public:
    // Reads the data folder's accounts; a failure is reported and the window opens empty.
    Tkamoku_View(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~Tkamoku_View() override;

    // Closing writes the "伝票入力時" choice.
    void done(int result) override;

    DisplaySelection* state() const { return m_state.get(); }
    EditGridView* grid() const { return m_grid; }

private:
    void showUnitName();
    void setAllClicked();
    void setColumnClicked();
    void exportClicked();
    void importClicked();
    void run(const std::function<void()>& work);

    Session& m_session;
    Prompter& m_prompter;
    std::unique_ptr<DisplaySelection> m_state;
    std::unique_ptr<DisplaySelectionModel> m_model;
    EditGridView* m_grid = nullptr;
    QLineEdit* m_unitName = nullptr;
    QRadioButton* m_entryOff = nullptr;
    QRadioButton* m_entryOn = nullptr;
    QRadioButton* m_bulkOn = nullptr;
    QRadioButton* m_bulkOff = nullptr;
};

} // namespace k9
