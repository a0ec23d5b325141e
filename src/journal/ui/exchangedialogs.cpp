// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ui/exchangedialogs.h"

#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace k9 {
namespace {

QLineEdit* numberField(const QString& name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    // Range numbers are limited to six characters.
    e->setMaxLength(6);
    e->setFixedWidth(90);
    return e;
}

// "始点伝票番号" "～" "終点伝票番号" and the export button; Enter in the first moves on.
QGroupBox* rangeBox(QWidget* parent, QLineEdit*& from, QLineEdit*& to, const QString& fromText,
                    const QString& toText, QPushButton*& run) {
    auto* box = new QGroupBox(QStringLiteral("CSV出力"), parent);
    auto* grid = new QGridLayout(box);
    // The fields and the button leave through the reference parameters, so the caller owns the
    // wiring; this box connects nothing to the button.
    from = numberField(QStringLiteral("from"), fromText, box);
    to = numberField(QStringLiteral("to"), toText, box);
    grid->addWidget(new QLabel(QStringLiteral("始点伝票番号"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("終点伝票番号"), box), 0, 2);
    grid->addWidget(from, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("～"), box), 1, 1);
    grid->addWidget(to, 1, 2);
    run = screenButton(QStringLiteral("CSV出力の実行"), QStringLiteral("export"), box);
    grid->addWidget(run, 1, 3);
    // Enter in the start field moves focus to the end field. Enter in the end field is not handled
    // here.
    QObject::connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    return box;
}

} // namespace

VoucherCsvDialog::VoucherCsvDialog(Session& session, Prompter& prompter, int unit, const QString& unitName,
                                   QWidget* parent)
    : QDialog(parent), m_state(session, prompter, unit, unitName) {
    setObjectName(QStringLiteral("VoucherCsvDialog"));
    setWindowTitle(QStringLiteral("ＣＳＶ入力・出力"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("CSVデータによる伝票の入力・出力"), this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    layout->addWidget(heading);

    QPushButton* exportButton = nullptr;
    // This dialog always starts with empty range fields, unlike OfficeCsvDialog, which fills them
    // from its state.
    layout->addWidget(rangeBox(this, m_from, m_to, QString(), QString(), exportButton));

    auto* input = new QGroupBox(QStringLiteral("CSV入力"), this);
    auto* inputLayout = new QVBoxLayout(input);
    // Button order sets the ids: 0 is overwrite and 1 is append, matching the mapping in
    // takeFields.
    inputLayout->addWidget(radioBox(input, QStringLiteral("選　　択"),
                                    {QStringLiteral("同期上書及び新規登録モード（伝票番号不変）"),
                                     QStringLiteral("無条件追加モード（伝票番号が変わる）")},
                                    m_mode, QStringLiteral("mode")));
    checkRadio(m_mode, m_state.mode == JournalImportMode::Append ? 1 : 0);
    // The unit name appears only when the state asks for it, and it is read-only.
    if (m_state.showsUnit()) {
        inputLayout->addWidget(new QLabel(QStringLiteral("CSVデータを読み込む部門（経理区分）名"), input));
        auto* name = new QLineEdit(unitName, input);
        name->setObjectName(QStringLiteral("unitName"));
        name->setReadOnly(true);
        inputLayout->addWidget(name);
    }
    auto* warning = new QLabel(
        QStringLiteral(
            "この処理を実行すると、入力データは書き換わりますので、十分テストした後で活用してください。\n"
            "また、データのバックアップを取ってから実行してください。"),
        input);
    warning->setStyleSheet(QStringLiteral("color: red"));
    inputLayout->addWidget(warning);
    auto* importButton = screenButton(QStringLiteral("ＣＳＶ入力"), QStringLiteral("import"), input,
                                      QStringLiteral("ＣＳＶファイルを読込みます。"));
    // A view-only login reads the journal out but never writes it.
    importButton->setEnabled(session.viewOnly == 0);
    inputLayout->addWidget(importButton);
    layout->addWidget(input);

    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    layout->addWidget(close, 0, Qt::AlignRight);

    // takeFields runs before each action so the state sees the fields as they are now, not as they
    // were at the last click.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        takeFields();
        // This dialog stays open after an export or an import.
        m_state.exportRange();
    });
    connect(importButton, &QPushButton::clicked, this, [this] {
        takeFields();
        m_state.importFile();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void VoucherCsvDialog::takeFields() {
    m_state.fromText = m_from->text();
    m_state.toText = m_to->text();
    // Only id 1 means Append; any other checked id means Overwrite.
    m_state.mode = m_mode->checkedId() == 1 ? JournalImportMode::Append : JournalImportMode::Overwrite;
}

OfficeCsvDialog::OfficeCsvDialog(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_state(session, prompter) {
    setObjectName(QStringLiteral("OfficeCsvDialog"));
    setWindowTitle(QStringLiteral("CSV伝票入力"));
    auto* layout = new QVBoxLayout(this);
    QPushButton* exportButton = nullptr;
    // Unlike VoucherCsvDialog, the range fields start from the state's saved texts.
    layout->addWidget(rangeBox(this, m_from, m_to, m_state.fromText, m_state.toText, exportButton));

    auto* unitBox = new QGroupBox(QStringLiteral("会計部門の選択"), this);
    auto* unitLayout = new QVBoxLayout(unitBox);
    m_unit = new QComboBox(unitBox);
    m_unit->setObjectName(QStringLiteral("unit"));
    // Items follow the order of units(), so a combo index is a position in that list; takeFields
    // stores it back as chosen.
    for (const auto& u : m_state.units())
        m_unit->addItem(u.name);
    m_unit->setCurrentIndex(m_state.chosen);
    unitLayout->addWidget(m_unit);
    layout->addWidget(unitBox);

    auto* note = new QGroupBox(QStringLiteral("注意"), this);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(
        new QLabel(QStringLiteral("　CSVファイルの”読込列”が空白のデータのみを読み込みます。\n"
                                  "　二度読みするとデータが重複しますので、注意してください。\n"
                                  "　読込が終わったら元データの”読込列”を１に変えてください。"),
                   note));
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    auto* run = screenButton(QStringLiteral("実　　行"), QStringLiteral("import"), this);
    // A view-only login cannot import, but it can still export.
    run->setEnabled(session.viewOnly == 0);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(exportButton, &QPushButton::clicked, this, [this] {
        takeFields();
        // The dialog closes with accept only when the state reports success; otherwise it stays
        // open for another try.
        if (m_state.exportRange())
            accept();
    });
    connect(run, &QPushButton::clicked, this, [this] {
        takeFields();
        if (m_state.importFile())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void OfficeCsvDialog::takeFields() {
    m_state.fromText = m_from->text();
    m_state.toText = m_to->text();
    m_state.chosen = m_unit->currentIndex();
}

UnitExchangeDialog::UnitExchangeDialog(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_state(session, prompter), m_prompter(prompter) {
    setObjectName(QStringLiteral("UnitExchangeDialog"));
    setWindowTitle(m_state.title());
    resize(560, 640);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("部門データの入力・出力"), this));

    // There is one grid row per state row, in the same order; takeFields depends on row r matching
    // rows[r].
    m_grid = new QTableWidget(static_cast<int>(m_state.rows.size()), 2, this);
    m_grid->setObjectName(QStringLiteral("units"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("部門名"), QStringLiteral("マーク")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int r = 0; r < static_cast<int>(m_state.rows.size()); ++r) {
        const auto& row = m_state.rows[static_cast<size_t>(r)];
        auto* name = new QTableWidgetItem(row.name);
        // Only the name column is read-only; the mark column accepts any text.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, 0, name);
        m_grid->setItem(r, 1, new QTableWidgetItem(row.marked ? QStringLiteral("1") : QString()));
        // The row header shows the unit's code.
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(row.code)));
    }
    layout->addWidget(new QLabel(QStringLiteral("選択は 1 を入れる"), this));
    layout->addWidget(m_grid);

    layout->addWidget(new QLabel(QStringLiteral("入力・出力先のデータパス名"), this));
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(m_state.folder, this);
    m_folder->setObjectName(QStringLiteral("folder"));
    auto* browse = screenButton(QStringLiteral("参照"), QStringLiteral("browse"), this);
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);
    layout->addWidget(new QLabel(QStringLiteral("入力または出力先のフォルダ名が\n"
                                                "Ｄドライブでフォルダ名が会計データ\\2005nen　である場合は\n"
                                                "D:\\会計データ\\2005nen\\\n"
                                                "のようにフルパス名で設定してください。"),
                                 this));

    auto* buttons = new QHBoxLayout;
    auto* exportButton = screenButton(QStringLiteral("エクスポート（出力）"), QStringLiteral("export"), this);
    auto* importButton = screenButton(QStringLiteral("インポート（入力）"), QStringLiteral("import"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addWidget(exportButton);
    buttons->addWidget(importButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, [this] {
        // The folder dialog opens at the current field text; cancelling it leaves the field as it
        // is.
        if (const auto chosen =
                m_prompter.chooseFolder(QStringLiteral("入力・出力先のデータパス名"), m_folder->text()))
            m_folder->setText(*chosen);
    });
    // Export and import share this path and differ only in direction; success closes the dialog.
    const auto run = [this](ExchangeDirection d) {
        takeFields();
        if (m_state.run(d))
            accept();
    };
    connect(exportButton, &QPushButton::clicked, this, [run] { run(ExchangeDirection::Export); });
    connect(importButton, &QPushButton::clicked, this, [run] { run(ExchangeDirection::Import); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void UnitExchangeDialog::takeFields() {
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* mark = m_grid->item(r, 1);
        // A row is marked only when its mark cell's trimmed text is exactly "1". A missing item, a
        // blank or any other text unmarks it.
        m_state.rows[static_cast<size_t>(r)].marked = mark && mark->text().trimmed() == QLatin1String("1");
    }
    m_state.folder = m_folder->text();
}

// Every way of closing goes through done, including Esc and the close button, so the fields are
// copied and the state is closed before the dialog shuts.
void UnitExchangeDialog::done(int result) {
    takeFields();
    m_state.close();
    QDialog::done(result);
}

ConversionDialog::ConversionDialog(Session& session, Prompter& prompter, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConversionDialog"));
    setWindowTitle(QStringLiteral("Z8変換CSV出力"));
    setMinimumWidth(440);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Zソフトへの変換用にCSV出力"), this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    layout->addWidget(heading);
    layout->addWidget(
        new QLabel(QStringLiteral("科目、補助科目、摘要と仕訳を、プログラムフォルダの Conv に出力します。\n"
                                  "（出力するファイルの摘要だけを整え、帳簿は変えません。）"),
                   this));
    auto* buttons = new QHBoxLayout;
    auto* run = screenButton(QStringLiteral("CSV出力"), QStringLiteral("export"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The lambda keeps references to session and prompter, so both must outlive the dialog. It
    // closes with accept only when the export succeeds.
    connect(run, &QPushButton::clicked, this, [this, &session, &prompter] {
        if (runConversionExport(session, prompter))
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace k9
