// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed Japanese texts of the application shell: start-up, login, the main menu and the
// corporation-name and data-path dialogs. Every screen and test of the shell takes them from here.
#pragma once

#include <QString>

namespace k9::msg {

// Start-up.
inline QString noProgramFolder() {
    return QStringLiteral("実行できる環境ではありませんので、終了します。");
}
inline QString wrongPassword() {
    return QStringLiteral("ユーザーパスワードが違いますので、終了します。");
}
inline QString checkDataPath() {
    return QStringLiteral("データパス名や実行環境等を確認してください。　");
}

// Login dialog.
inline QString loginCaption() {
    return QStringLiteral("ユーザーパスワード入力");
}
inline QString loginText1() {
    return QStringLiteral("パスワードを入れてください。");
}
// The rule of the passwords the login takes, shown as the field's tooltip so the dialog stays
// narrow.
inline QString loginPasswordRule() {
    return QStringLiteral("ユーザーパスワードは4桁以内の数値、または4～32文字の半角英数字・記号です。\n"
                          "見るだけパスワードは5桁以内の数値、または4～32文字の半角英数字・記号です。");
}
inline QString loginText2() {
    return QStringLiteral("ユーザーパスワードの既定値は'5807'です。");
}

// Unit selection and the menu.
inline QString subtotalUnit() {
    return QStringLiteral("ここは[小計]であるので、選択できません。");
}
inline QString noRights() {
    return QStringLiteral("権限がないので、選択できません。");
}
// 消費税計算 with the total selected before 合計処理 has built the total's books.
inline QString totalNotConsolidated() {
    return QStringLiteral("合計の消費税計算は、先に「合計処理」を実行してから行ってください。");
}
inline QString unitNotSelected() {
    return QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。");
}
inline QString repairQuestion() {
    return QStringLiteral(
        "現在、把握しているデータファイルの破損で修復可能な作業を実行します。\n"
        "この処理を行う前に必ずデータフォルダのバックアップを取ってから実行してください。\n"
        "この処理でも復旧しない場合は、障害が生じる前にバックアップをしたデータファイルで復旧さ"
        "せてください。\n"
        "この処理を実行する場合は 【はい】 中断する場合は 【いいえ】 を選んでください。");
}

// Data-path dialog.
inline QString notDataFolder() {
    return QStringLiteral("この会計のデータディレクトリではありませんので、ご確認ください。");
}
inline QString foreignDataFolder() {
    return QStringLiteral("「かなめ会計」のデータですが、他の会計のデータですので実行できません。");
}
inline QString createDataFolder() {
    return QStringLiteral("新規にデータフォルダを作成しますがよろしいですか。");
}
inline QString invalidDataPath() {
    return QStringLiteral("データパス名が不正ですので、新規にデータフォルダの作成が出来ません。");
}

} // namespace k9::msg
