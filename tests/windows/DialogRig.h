#pragma once
// One main window and one dialog of class TDialog for a whole test suite, as in the program,
// where each dialog is created once and shown again and again over the main window.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <cstdlib>

#include "support/FramePlacement.h"
#include "support/QtPrinters.h"
#include "windows/CreateForm.h"

template <class TDialog>
class TDialogRig : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Main = new QWidget;
        Main->setGeometry(260, 180, 577, 393);
        RegisterForm(*Main);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main));
        Form = CreateForm<TDialog>();
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
        delete Main;
        Main = nullptr;
    }
    void TearDown() override { Form->hide(); }

    static void Show()
    {
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
    }

    // On a real display: shows the dialog and checks that, once the window manager has framed
    // it, it keeps its fixed size and settles centred on the main window.
    static void ShowFramedAndCentred()
    {
        Show();
        ASSERT_TRUE(QTest::qWaitFor([] { return IsFramed(*Form); }, 5000))
            << "the window manager never framed the window";
        EXPECT_EQ(Form->size(), Form->minimumSize()) << "the window manager resized the dialog";
        const QPoint offset = SettledCentreOffset(*Form, *Main);
        EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 2) << offset.y();
    }

    // The control of class T named Name; a failure when the dialog has none.
    template <class T = QWidget>
    static T* Control(const char* Name)
    {
        T* control = Form->template findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(control, nullptr) << Name;
        return control;
    }

    // From the centre of the main window's frame to the centre of the dialog's.
    static QPoint OffsetFromMain()
    {
        return Form->frameGeometry().center() - Main->frameGeometry().center();
    }

    static inline QWidget* Main = nullptr;
    static inline TDialog* Form = nullptr;
};
