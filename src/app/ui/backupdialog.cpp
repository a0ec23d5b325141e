// SPDX-License-Identifier: GPL-3.0-or-later
// The backup screen "データのバックアップ".
#include "app/ui/backupdialog.h"

#include "store/errors.h"
#include "store/pathutil.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/fieldwidth.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace k9 {
namespace {

// The help beside the method. The example folder is a removable medium as this platform
// mounts it; the separator is '/'.
const QStringList kHelp = {
    QStringLiteral("例）　/media/usb/会計データBackup"),
    QStringLiteral("　/media/usb の「会計データBackup」のフォルダの中にコピーします。"),
    QStringLiteral("　保存先にデータフォルダが無い場合は自動的に作成します。"),
    QStringLiteral("  【注意】"),
    QStringLiteral("　　　[/]マークは、半角文字です。"),
    QStringLiteral("　　　保存メディアは、HD、MO、DVD-RAM、ＵＳＢメモリー等 にしてください。"),
    QStringLiteral("　　　CD-RW ,DVD-RWは使用できません。"),
};

// HeadM.PathName2 is CHARACTER(100).
constexpr int kBaseFolderWidth = 100;

// Builds a line edit that reads like a label: its base colour is set to the window colour so it
// does not look editable. ClickFocus keeps it out of the Tab order while still letting a click
// select and copy the path.
QLineEdit* readOnlyField(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edit->setPalette(p);
    return edit;
}

// The busy cursor and a note while the copy runs; the buttons wait meanwhile.
class BusyScope {
public:
    // Disables the given widgets and shows the note first. processEvents then paints those changes
    // before the blocking copy begins. User input is excluded, so clicks queued meanwhile are not
    // run during the copy.
    BusyScope(std::initializer_list<QWidget*> widgets, QLabel* status, const QString& note)
        : m_widgets(widgets), m_status(status) {
        for (QWidget* w : m_widgets)
            w->setEnabled(false);
        m_status->setText(note);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Runs even when the copy throws, so the buttons are never left disabled and the note never
    // stays behind. m_cursor is a member, so it is destroyed after this body.
    ~BusyScope() {
        m_status->clear();
        for (QWidget* w : m_widgets)
            w->setEnabled(true);
    }
    // Copying is forbidden: a copy's destructor would re-enable the buttons while the copy is
    // still running.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    // The widgets to disable, kept so the destructor re-enables exactly the same ones.
    QList<QWidget*> m_widgets;
    QLabel* m_status;
    BusyCursor m_cursor;
};

} // namespace

// m_clock starts as the current time. setClock can replace it, and every target computation reads
// it.
TBackup::TBackup(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter),
      m_clock([] { return QDateTime::currentDateTime(); }) {
    setWindowTitle(QStringLiteral("データのバックアップ"));
    auto* layout = new QVBoxLayout(this);

    // 保存元.
    auto* sourceBox = new QGroupBox(QStringLiteral("保存元"), this);
    auto* sourceRow = new QHBoxLayout(sourceBox);
    sourceRow->addWidget(new QLabel(QStringLiteral("保存元パス名"), sourceBox));
    m_source = readOnlyField(QStringLiteral("source"), sourceBox);
    // The field shows dataPath as stored, possibly relative. The tooltip shows dataDir(), the
    // folder the copy reads.
    m_source->setText(session.dataPath);
    m_source->setToolTip(session.dataDir());
    sourceRow->addWidget(m_source, 1);
    layout->addWidget(sourceBox);

    // The panel of the backup copy: where to, and how.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* heading = new QLabel(QStringLiteral("時系列のバックアップコピー"), panel);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    panelLayout->addWidget(heading);

    auto* targetBox = new QGroupBox(QStringLiteral("保存先"), panel);
    auto* targetGrid = new QGridLayout(targetBox);
    m_base = new QLineEdit(targetBox);
    m_base->setObjectName(QStringLiteral("baseFolder"));
    m_base->setMinimumWidth(420);
    m_base->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    // The base folder is stored in HeadM.PathName2, so input is cut at its CP932 width of 100.
    limitToCp932Width(m_base, kBaseFolderWidth);
    m_browse = new QPushButton(QStringLiteral("参照"), targetBox);
    m_browse->setObjectName(QStringLiteral("browse"));
    m_target = readOnlyField(QStringLiteral("target"), targetBox);
    targetGrid->addWidget(m_base, 0, 0);
    targetGrid->addWidget(m_browse, 0, 1);
    targetGrid->addWidget(m_target, 1, 0, 1, 2);
    panelLayout->addWidget(targetBox);

    auto* methodBox = new QGroupBox(QStringLiteral("保存方式"), panel);
    auto* methodRow = new QHBoxLayout(methodBox);
    m_timeSeries = new QRadioButton(QStringLiteral("時系列保存"), methodBox);
    m_timeSeries->setObjectName(QStringLiteral("timeSeries"));
    m_overwrite = new QRadioButton(QStringLiteral("上書保存"), methodBox);
    m_overwrite->setObjectName(QStringLiteral("overwrite"));
    auto* methods = new QButtonGroup(this);
    methods->addButton(m_timeSeries, static_cast<int>(BackupMethod::TimeSeries));
    methods->addButton(m_overwrite, static_cast<int>(BackupMethod::Overwrite));
    methodRow->addWidget(m_timeSeries);
    methodRow->addWidget(m_overwrite);
    methodRow->addStretch(1);
    panelLayout->addWidget(methodBox);

    auto* help = new QLabel(kHelp.join(QLatin1Char('\n')), panel);
    help->setObjectName(QStringLiteral("help"));
    panelLayout->addWidget(help);
    layout->addWidget(panel);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_execute = new QPushButton(QStringLiteral("実　　行"), this);
    m_execute->setObjectName(QStringLiteral("execute"));
    m_execute->setDefault(true);
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("close"));
    buttons->addWidget(m_execute);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // The remembered choices.
    BackupSettings remembered;
    // A load failure does not stop the dialog. The base falls back to defaultBackupBase, the
    // method keeps BackupSettings' default, and the error is shown once.
    try {
        remembered = loadBackupSettings(session.hm);
    } catch (const K9Error& e) {
        remembered.baseFolder = defaultBackupBase();
        prompter.error(e.message());
    }
    m_base->setText(remembered.baseFolder);
    (remembered.method == BackupMethod::Overwrite ? m_overwrite : m_timeSeries)->setChecked(true);
    // Called by hand because textChanged is connected only after setText. Without this call the
    // target field would start empty.
    updateTarget();

    connect(m_base, &QLineEdit::textChanged, this, &TBackup::updateTarget);
    // idToggled fires for the button that turns off as well as the one that turns on. Filtering on
    // checked recomputes the target once per switch.
    connect(methods, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            updateTarget();
    });
    connect(m_browse, &QPushButton::clicked, this, &TBackup::browse);
    connect(m_execute, &QPushButton::clicked, this, &TBackup::execute);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// The target is recomputed at once, so the field reflects the new clock without waiting for an
// edit.
void TBackup::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
    updateTarget();
}

BackupSettings TBackup::settings() const {
    return {m_base->text(), m_overwrite->isChecked() ? BackupMethod::Overwrite : BackupMethod::TimeSeries};
}

QString TBackup::target() const {
    return m_target->text();
}

void TBackup::updateTarget() {
    updateTargetAt(m_clock());
}

// The shown target is derived from the base folder, the method, the given time and appDir, all
// through backupTarget.
void TBackup::updateTargetAt(const QDateTime& now) {
    const BackupSettings s = settings();
    m_target->setText(backupTarget(s.baseFolder, s.method, now, m_session.appDir));
}

void TBackup::browse() {
    // Uses Overwrite and an invalid QDateTime, so the folder the chooser starts in does not depend
    // on the clock or on the chosen method.
    const QString start =
        backupTarget(m_base->text(), BackupMethod::Overwrite, QDateTime(), m_session.appDir);
    auto chosen = m_prompter.chooseFolder(QStringLiteral("フォルダ参照"), start);
    // A cancelled chooser or a blank answer leaves the base folder as it was.
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    // The chosen folder is stored relative to appDir where pathRelativeToAppDir makes it so, and
    // always ends in '/'. setText then fires textChanged, which refreshes the target.
    QString base = pathRelativeToAppDir(m_session.appDir, *chosen);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    m_base->setText(base);
}

void TBackup::execute() {
    // One clock reading serves both the shown target and the request, so the copy goes exactly
    // where the field says even if the minute changes meanwhile.
    const QDateTime now = m_clock();
    updateTargetAt(now);
    const BackupSettings s = settings();
    const BackupRequest request{m_session.dataDir(), s.baseFolder, s.method, now, m_session.appDir};

    bool finished = false;
    {
        BusyScope busy({m_execute, m_close, m_browse}, m_status,
                       QStringLiteral("バックアップコピーをしています…"));
        finished = runBackup(request, m_prompter);
    }
    if (finished)
        accept();
}

// Every close path ends here: execute's accept, the Close button's reject, and Escape. The
// settings are saved each time, and a save failure is reported but does not keep the dialog open.
void TBackup::done(int result) {
    try {
        saveBackupSettings(m_session.hm, settings());
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
    QDialog::done(result);
}

} // namespace k9
