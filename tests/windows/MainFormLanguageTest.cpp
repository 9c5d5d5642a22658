// The answer to the Language menu: the code is remembered and a restart is asked for.
#include "windows/MainFormRig.h"

#include <QAction>
#include <QMenu>

#include "languages/uLanguages.h"
#include "support/TempFolder.h"
#include "util/MyDialogs.h"

namespace {

const std::string Restart =
    "You have selected a different language.\r\n\r\nPlease restart the application.";

// Builds the header entry of a PO file, the one with an empty msgid. Fields must be quoted lines
// that each end in a newline; the blank line added last closes the entry.
std::string Header(const std::string& Fields)
{
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n" + Fields +
        "\n";
}

class MainFormLanguageTest : public MainFormTest {
protected:
    // The interceptor answers in place of a real message box and keeps the request, so a test can
    // count and read the boxes.
    void SetUp() override
    {
        MainFormTest::SetUp();
        SetMessageBoxInterceptor([this](const TMessageBoxRequest& Request) {
            Boxes.push_back(Request);
            return 0;
        });
        Folder.Write("Tavrin.de.po",
                     Header("\"X-Language-Name: German\\n\"\n"
                            "\"X-Language-Name-Native: Deutsch\\n\"\n"
                            "\"X-Translators: Anna B\\n\"\n"));
        Folder.Write("Tavrin.fr.po", Header("\"X-Language-Name: French\\n\"\n"));
    }

    // The interceptor holds a pointer to this fixture, so it is removed before the fixture goes
    // away.
    void TearDown() override
    {
        SetMessageBoxInterceptor({});
        MainFormTest::TearDown();
    }

    // Calls the handler directly, without the menu, so the window that answers it must have been
    // created first.
    void Choose(const std::string& Code)
    {
        Languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
        Languages.OnLanguageSelected(Code);
    }

    TTempFolder Folder;
    std::vector<TMessageBoxRequest> Boxes;
};

TEST_F(MainFormLanguageTest, AnotherCodeIsRememberedAndExplained)
{
    // The German file has every detail and the French one just a name, so a missing field leaves
    // no line behind. Case counts: DE to de is a change. No file matches xx or AUTOMATIC, so their
    // message ends with the restart text.
    const struct {
        const char* InForce;
        const char* Chosen;
        std::string Message;
    } cases[] = {
        {"", "de", Restart + "\r\n\r\nLanguage: German - Deutsch\r\nTranslators: Anna B"},
        {"de", "fr", Restart + "\r\n\r\nLanguage: French"},
        {"DE", "de", Restart + "\r\n\r\nLanguage: German - Deutsch\r\nTranslators: Anna B"},
        {"de", "xx", Restart},
        {"de", "AUTOMATIC", Restart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.InForce) + " -> " + c.Chosen);
        Settings.LanguageCode = c.InForce;
        Create();
        Boxes.clear();
        Choose(c.Chosen);
        EXPECT_EQ(Settings.LanguageCode, c.Chosen);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Kind, TMessageKind::Information);
        EXPECT_EQ(Boxes[0].Text, c.Message);
        EXPECT_EQ(Boxes[0].Buttons.size(), 1u);
    }
}

TEST_F(MainFormLanguageTest, TheCodeInForceDoesNothing)
{
    Settings.LanguageCode = "de";
    Create();
    Choose("de");
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Settings.LanguageCode, "de");
}

// Choose is not used here: the menu must already be filled after Create, and its first entry
// stores DEFAULT.
TEST_F(MainFormLanguageTest, TheLanguageMenuIsFilledAndReachesTheWindow)
{
    Create();
    auto* menu = Form->findChild<QMenu*>(QStringLiteral("MI_Language"));
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    menu->actions().front()->trigger();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Restart);
    EXPECT_EQ(Settings.LanguageCode, "DEFAULT");
}

} // namespace
