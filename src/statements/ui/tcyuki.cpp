// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tcyuki.h"

#include "output/reportpages.h"
#include "statements/statementsprint.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace k9 {

// The text is read-only in view-only mode, and done() then skips saving as well.
Tcyuki::Tcyuki(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("Tcyuki"));
    setWindowTitle(QStringLiteral("決算書脚注"));

    auto* heading = new QLabel(QStringLiteral("決算書の脚注（注記）"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is bold and 1.3 times the default point size.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    // The ruler and the text share one fixed face, so fifty full-width characters of text
    // end where the ruler ends: the width a footnote line prints in.
    const QFont face = reportFont(ReportFace::Gothic, 11);
    // Ten full-width digits repeated five times make a fifty-character ruler.
    auto* ruler = new QLabel(QStringLiteral("１２３４５６７８９０").repeated(5), this);
    ruler->setObjectName(QStringLiteral("ruler"));
    ruler->setFont(face);
    ruler->setStyleSheet(QStringLiteral("color: #0000c0;"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setFont(face);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(loadFootnoteText(session));
    m_text->setReadOnly(session.viewOnly);
    // The left indent equals the editor's frame width plus its document margin. This puts the
    // ruler's first digit over the text's first column.
    ruler->setContentsMargins(m_text->frameWidth() + static_cast<int>(m_text->document()->documentMargin()),
                              0, 0, 0);
    const double rulerWidth = QFontMetricsF(face).horizontalAdvance(ruler->text());
    // The 40 pixels added to the ruler's width leave room for the editor's frame and margin, so a
    // fifty-character line can be seen whole.
    m_text->setMinimumWidth(static_cast<int>(rulerWidth) + 40);
    m_text->setMinimumHeight(420);

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("close"));
    // With autoDefault off, the button does not become the dialog's default button.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(ruler);
    layout->addWidget(m_text, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

// Both accept and reject arrive here. If saving throws a K9Error, the error is reported and the
// base done() is never reached, so the dialog stays open with the text still in it.
void Tcyuki::done(int result) {
    if (!m_session.viewOnly) {
        try {
            saveFootnoteText(m_session, m_text->toPlainText());
        } catch (const K9Error& e) {
            m_prompter.reportError(e.message());
            return;
        }
    }
    QDialog::done(result);
}

} // namespace k9
