// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/prompter.h"

#include "store/errors.h"

#include <cstdio>

namespace k9 {

// Only K9Error is caught and reported; any other exception passes on to the caller unreported.
bool Prompter::guard(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const K9Error& e) {
        reportError(e.message());
        return false;
    }
}

void ConsolePrompter::message(const QString& text, MessageIcon) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// The buttons and the default answer are ignored: the question is echoed with "[はい]" and Yes is
// always returned.
Answer ConsolePrompter::ask(const QString& text, MessageIcon, Buttons, Answer) {
    std::fprintf(stderr, "%s [はい]\n", text.toUtf8().constData());
    return Answer::Yes;
}

} // namespace k9
