// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the screen "調書作成" (opened from voucher entry's "調　書"): its settings read on
// opening and written on closing, the work table made anew, the voucher range preset to the
// voucher on screen, 起票日 today, which optional panels the chosen layout shows, and
// "調書印刷", which reads the books and gives the report tables of the previews. The window
// (ui/tcyosyo.h) only maps its widgets to this.
#pragma once

#include "output/reporttable.h"
#include "statements/cyosyo.h"

#include <optional>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

// The optional panels of the screen.
struct CyosyoPanels {
    bool heading = false; // 起票日, 年度, 収入・支出方法, 会計名称: every layout but 書式３
    bool description = false; // 摘要名表示 of 書式１, ２, ５, １１ (shown for 書式１, ２, ５)
    bool codeRange = false;   // the code range: 書式１, ５, ６
    bool descriptionB = false; // 摘要名表示 of 書式６, ７ (一行印刷 / 複数行印刷)
    bool note = false;         // 備考: 書式６
    bool namePairs = false;    // the three name pairs: 書式８, ９, １０
    bool operator==(const CyosyoPanels&) const = default;
};
CyosyoPanels cyosyoPanels(int layout);

class CyosyoScreen {
public:
    CyosyoScreen(Session& session, Prompter& prompter);

    // Opening: the remembered settings are read, the work table Cyosyo is made anew, both voucher
    // boxes take `voucherNo` (when given) and 起票日 becomes `today`. A failure to read is
    // reported and the defaults stay.
    void open(std::optional<long long> voucherNo, const QDate& today);

    CyosyoSettings& settings() { return m_settings; }
    const CyosyoSettings& settings() const { return m_settings; }
    CyosyoPanels panels() const { return cyosyoPanels(m_settings.layout); }

    // "調書印刷": the tables of the chosen layout, one per preview, in order. A failure (a voucher
    // box or a code bound that is not a number, a layout that cannot print, the books unreadable)
    // is reported and gives no table; a range without lines says so.
    std::vector<ReportTable> print();

    // Closing: the settings are written; a failure is reported (false).
    bool close();

private:
    Session& m_session;
    Prompter& m_prompter;
    CyosyoSettings m_settings;
};

} // namespace k9
