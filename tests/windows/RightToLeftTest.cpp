/*
 * Checks that MirrorControls turns a window's hand-placed controls round for right-to-left
 * reading. The tests build a small widget tree, give it places or alignments, call MirrorControls
 * on the top window and compare the result. Places are mirrored within the direct parent, what a
 * layout arranged stays, and a label's alignment depends on the direction of its text.
 */
#include "windows/RightToLeft.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

TEST(MirrorControls, MovesEachControlToItsMirrorPlaceAtEveryDepth)
{
    QWidget window;
    window.resize(200, 100);
    QLabel label(&window);
    label.setGeometry(10, 5, 50, 20); // right edge 59 -> left edge 200 - 60 = 140
    QFrame panel(&window);
    panel.setGeometry(100, 30, 80, 60);
    QLabel inner(&panel);
    inner.setGeometry(0, 0, 20, 10); // inside an 80 wide panel -> 60

    // The panel goes to 200 - (100 + 80) = 20. The inner label is measured against the panel's
    // width alone, so the panel's own move does not count in its result.
    MirrorControls(window);

    EXPECT_EQ(label.geometry(), QRect(140, 5, 50, 20));
    EXPECT_EQ(panel.geometry(), QRect(20, 30, 80, 60));
    EXPECT_EQ(inner.geometry(), QRect(60, 0, 20, 10));

    MirrorControls(window);
    EXPECT_EQ(label.geometry(), QRect(10, 5, 50, 20)) << "mirroring twice gives the original";
}

TEST(MirrorControls, LeavesWhatALayoutOrAMenuBarArranges)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* menuBar = new QMenuBar;
    layout->addWidget(menuBar);
    auto* client = new QWidget;
    client->setFixedSize(300, 50);
    layout->addWidget(client);
    QLabel label(client);
    label.setGeometry(0, 0, 100, 20);
    window.adjustSize();
    const QRect clientPlace = client->geometry();

    MirrorControls(window);

    EXPECT_EQ(client->geometry(), clientPlace);
    // Mirrored within the 300 wide client: 300 - (0 + 100) = 200.
    EXPECT_EQ(label.geometry(), QRect(200, 0, 100, 20))
        << "controls inside a laid-out container still move";
}

TEST(MirrorControls, LatinLabelsFaceTheMirroredWay)
{
    QWidget window;
    window.resize(200, 100);
    QLabel caption(QStringLiteral("H:"), &window);
    caption.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel unit(QStringLiteral("%"), &window);
    unit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLabel hebrew(QString::fromUtf8("\xD7\xA9\xD7\xA4\xD7\x94"), &window);
    hebrew.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    MirrorControls(window);

    // AlignAbsolute stops Qt from swapping left and right once more under a right-to-left layout
    // direction. The mask drops the vertical flag from the comparison.
    EXPECT_EQ(caption.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft | Qt::AlignAbsolute);
    EXPECT_EQ(unit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(hebrew.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft)
        << "a right-to-left text already faces the right way";
}

} // namespace
