#pragma once
// The placement the dialogs share: centred on the main window at every showing, wherever the
// main window has gone in between. A dialog's test file instantiates them for its dialog.
#include "windows/DialogRig.h"

template <class TDialog>
class DialogPlacement : public TDialogRig<TDialog> {
};

TYPED_TEST_SUITE_P(DialogPlacement);

TYPED_TEST_P(DialogPlacement, CentredOnTheMainWindow)
{
    this->Show();
    EXPECT_LE(this->OffsetFromMain().manhattanLength(), 2)
        << ::testing::PrintToString(this->OffsetFromMain());
}

TYPED_TEST_P(DialogPlacement, CentredOnTheMainWindowAgainAfterItMoved)
{
    this->Show();
    this->Form->hide();
    this->Main->move(this->Main->pos() + QPoint(150, 90));
    this->Show();
    EXPECT_LE(this->OffsetFromMain().manhattanLength(), 2)
        << ::testing::PrintToString(this->OffsetFromMain());
    this->Main->move(this->Main->pos() - QPoint(150, 90));
}

REGISTER_TYPED_TEST_SUITE_P(DialogPlacement, CentredOnTheMainWindow,
                            CentredOnTheMainWindowAgainAfterItMoved);
