// SPDX-License-Identifier: GPL-3.0-or-later
// A guarded step: a failure of the books is reported once as "[エラー] " and its reason, and
// stops the step; other exceptions are not the prompter's to report.
#include "store/errors.h"
#include "store/prompter.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace k9;

TEST(Prompter, GuardReportsFailuresOfTheBooks) {
    RecordingPrompter prompter;
    int steps = 0;
    EXPECT_TRUE(prompter.guard([&] { ++steps; }));
    EXPECT_TRUE(prompter.shown.empty());

    EXPECT_FALSE(prompter.guard([&] {
        throw StoreError(QStringLiteral("書き込めません"));
        ++steps;
    }));
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("[エラー] 書き込めません"));
    EXPECT_EQ(prompter.shown[0].icon, MessageIcon::Error);

    EXPECT_THROW(prompter.guard([] { throw std::logic_error("not a book failure"); }), std::logic_error);
    EXPECT_EQ(prompter.shown.size(), 1u);
}
