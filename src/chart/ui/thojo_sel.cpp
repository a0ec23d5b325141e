// SPDX-License-Identifier: GPL-3.0-or-later
// The one-account sub-account picker window.
#include "chart/ui/thojo_sel.h"

#include "chart/pickertexts.h"
#include "chart/ui/pickertablemodel.h"
#include "chart/ui/pickerview.h"
#include "store/session.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace k9 {

using namespace pickertext;

// A two-column picker, code and name, over a PickerTableModel owned by the dialog.
Thojo_SEL::Thojo_SEL(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session),
      m_model(new PickerTableModel({kSubAccountCodeHeader, kSubAccountNameHeader}, this)),
      m_view(new PickerView(this)) {
    setWindowTitle(kSubAccountPickerCaption);
    m_view->setModel(m_model);
    // Character keys are not reported, so this picker reacts only to Enter and double-clicks.
    m_view->setCharacterKeysReported(false);
    // The code column is five digit widths plus 16 pixels of margin.
    m_view->horizontalHeader()->resizeSection(
        0, m_view->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kSubAccountPickerEnter, this));
    layout->addWidget(m_view, 1);
    resize(360, 400);
    // Enter and a double-click both go to choose(), which reads the row from the view's cursor and
    // ignores the clicked index.
    connect(m_view, &PickerView::enterPressed, this, &Thojo_SEL::choose);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &Thojo_SEL::choose);
}

// Lines are loaded first, then positioned near nearCode only when it is not empty. Every row is
// drawn in the Normal colour, and the view is moved to the state's current row before it takes
// focus.
void Thojo_SEL::prepare(const QString& accountCode, const QString& nearCode) {
    m_state.setLines(loadSubAccountLines(m_session.www, accountCode));
    if (!nearCode.isEmpty())
        m_state.positionNear(nearCode);
    std::vector<PickerTableModel::Row> rows;
    for (int r = 0; r < m_state.rowCount(); ++r)
        rows.push_back({{m_state.line(r).code, m_state.line(r).name}, PickerLineColour::Normal});
    m_model->setRows(std::move(rows));
    m_view->goToRow(m_state.currentRow());
    m_view->setFocus();
}

std::optional<SubAccountEntry> Thojo_SEL::pick(const QString& accountCode, const QString& nearCode) {
    prepare(accountCode, nearCode);
    exec();
    // exec() returns on accept or when the frame is closed. The cursor is synced again either way,
    // so the returned entry is the row under the cursor in both cases.
    m_view->syncCursor(m_state);
    return m_state.current();
}

void Thojo_SEL::choose() {
    // The state must match the view before pressEnter judges the row; the dialog closes only when
    // it reports Chosen.
    m_view->syncCursor(m_state);
    if (m_state.pressEnter() == PickerCursor::Outcome::Chosen)
        accept();
}

} // namespace k9
