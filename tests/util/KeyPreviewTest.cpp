/*
 * Tests a callback that is shown a window's keys before its controls get them, and the centring of
 * one window on another. The callback's result decides a key's fate: true consumes it, false lets
 * the control have it.
 */
#include "util/KeyPreview.h"
#include "util/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

TEST(KeyPreview, SeesKeysBeforeTheControlsAndMayConsumeThem)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    std::vector<int> seen;
    new TKeyPreview(window, [&](QKeyEvent& Key) {
        seen.push_back(Key.key());
        return Key.key() == Qt::Key_X;
    });
    // Created after the preview, to show that controls added later are covered too.
    auto* later = new QLineEdit(&window);

    QTest::keyClicks(edit, QStringLiteral("axb"));
    QTest::keyClicks(later, QStringLiteral("xc"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(later->text(), QStringLiteral("c"));
    // Each letter is clicked as a press and a release but appears once; both x are listed although
    // neither reached its control.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_A, Qt::Key_X, Qt::Key_B, Qt::Key_X, Qt::Key_C}));
}

TEST(KeyPreview, LeavesThePopupOfAComboBoxAlone)
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("1x1"), QStringLiteral("3x3")});
    int seen = 0;
    new TKeyPreview(window, [&](QKeyEvent&) {
        ++seen;
        // Would swallow Escape if the popup's keys came through here.
        return true;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QWidget* popup = combo->view()->window();
    ASSERT_NE(popup, &window);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_EQ(seen, 0);
    QTest::keyClick(combo, Qt::Key_Down);
    // Proves that the preview is at work, so the 0 above is down to the popup.
    EXPECT_EQ(seen, 1);
}

TEST(WindowPlacement, CentresOnTheOwnersFrame)
{
    QWidget owner;
    owner.setGeometry(100, 150, 400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QWidget window;
    window.resize(200, 100);
    // For an owner of 400 x 300 at (100,150), the 200 x 100 window belongs at (200,250).
    CentreOnWindow(window, &owner);
    // Not framed yet, and offscreen the owner has no frame either: the client area is the frame.
    EXPECT_EQ(window.frameGeometry().center(), owner.frameGeometry().center());
    EXPECT_EQ(window.size(), QSize(200, 100));
}

} // namespace
