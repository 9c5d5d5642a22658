#pragma once
// A shown, active main window over fresh default settings, with helpers that type into its
// editors and count the writes to the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "support/QtPrinters.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallCustomCursors();
        Settings.SetDefaults();
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        FClipboardConnection =
            QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                             [this] { ClipboardTexts.push_back(ClipboardText()); });
    }

    // Creates the window with the settings as the test left them; shown and active unless
    // Show is false.
    TFormMain& Create(bool Show = true)
    {
        ClipboardTexts.clear();
        // The old window goes first: the language event must end up with the new one.
        Form.reset();
        Form.reset(CreateForm<TFormMain>());
        if (Show) {
            Form->show();
            Form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        }
        return *Form;
    }

    void TearDown() override
    {
        QObject::disconnect(FClipboardConnection);
        Form.reset();
    }

    QLineEdit& Editor(const char* Name) const
    {
        auto* editor = Form->findChild<QLineEdit*>(QString::fromLatin1(Name));
        EXPECT_NE(editor, nullptr) << Name;
        return *editor;
    }

    std::string Text(const char* Name) const { return Editor(Name).text().toStdString(); }

    // Focuses the editor and replaces its text by typing, as the user would.
    void Type(const char* Name, const QString& Typed) const
    {
        QLineEdit& editor = Editor(Name);
        editor.setFocus(Qt::MouseFocusReason);
        editor.selectAll();
        QTest::keyClick(&editor, Qt::Key_Delete);
        QTest::keyClicks(&editor, Typed);
    }

    void Key(const char* Name, Qt::Key Key) const { QTest::keyClick(&Editor(Name), Key); }

    // "R,G,B" of the RGB editors.
    std::string ShownRGB() const
    {
        return Text("Edit_RGB_R") + "," + Text("Edit_RGB_G") + "," + Text("Edit_RGB_B");
    }

    static std::string ClipboardText()
    {
        return QGuiApplication::clipboard()->text().toStdString();
    }

    std::unique_ptr<TFormMain> Form;
    std::vector<std::string> ClipboardTexts; // one entry per clipboard write, in order

private:
    QMetaObject::Connection FClipboardConnection;
};
