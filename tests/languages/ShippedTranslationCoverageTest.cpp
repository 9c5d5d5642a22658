// The translations shipped with the program cover every text of every window, under the
// identifiers the window translator looks up.
#include "base/TextCase.h"
#include "languages/POFile.h"
#include "languages/ResourceString.h"
#include "languages/WindowTranslator.h"
#include "windows/AboutForm.h"
#include "windows/MainForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Texts that read the same in every language: the program's name, channel names, units and
// format samples. Texts without a lower-case letter ("R:", "HTML", "%") are all of this kind.
bool IsLanguageNeutral(const QString& Text)
{
    static const QStringList neutral = {QStringLiteral("Tavrin"), QStringLiteral("Hex:"),
                                        QStringLiteral("rgb(x,x,x)"),
                                        QStringLiteral("rgba(x,x,x,1)")};
    return Text == Text.toUpper() || neutral.contains(Text);
}

struct TUntranslated {
    std::string Identifier;
    std::string Text;
};

template <class TForm>
void CollectUntranslated(const TPOFile& Translation, std::vector<TUntranslated>& Missing)
{
    // The texts as the constructor made them, which is what the translator sees.
    const auto form = std::make_unique<TForm>();
    ForEachWindowText(*form, [&](const TWindowText& Text) {
        const std::string text = Text.Text.toStdString();
        if (!IsLanguageNeutral(Text.Text) && Translation.Translate(Text.Identifier, text).empty())
            Missing.push_back({Text.Identifier, text});
    });
}

std::unique_ptr<TPOFile> ReadShipped(const std::string& Name)
{
    return TPOFile::Read(ShippedLanguagesFolder() + "/" + Name);
}

class ShippedTranslationCoverage : public ::testing::TestWithParam<const char*> { };

TEST_P(ShippedTranslationCoverage, TranslateEveryWindowText)
{
    const std::unique_ptr<TPOFile> translation =
        ReadShipped(std::string("Tavrin.") + GetParam() + ".po");
    ASSERT_NE(translation, nullptr);

    std::vector<TUntranslated> missing;
    CollectUntranslated<TFormMain>(*translation, missing);
    CollectUntranslated<TFormScreen>(*translation, missing);
    CollectUntranslated<TFormAbout>(*translation, missing);
    CollectUntranslated<TFormSettings>(*translation, missing);
    for (const TUntranslated& text : missing)
        ADD_FAILURE() << "no translation of " << text.Identifier << " \"" << text.Text << "\"";
}

// The program's own messages come from its translation, the texts of the platform layer (message
// box buttons and titles) from the library's.
TEST_P(ShippedTranslationCoverage, TranslateEveryResourceString)
{
    const std::unique_ptr<TPOFile> program =
        ReadShipped(std::string("Tavrin.") + GetParam() + ".po");
    const std::unique_ptr<TPOFile> library =
        ReadShipped(std::string("LCLStrConsts/lclstrconsts.") + GetParam() + ".po");
    ASSERT_NE(program, nullptr);
    ASSERT_NE(library, nullptr);
    // The windows bring their messages, the dialogs and shell helpers into this program.
    ASSERT_NE(TResourceString::First(), nullptr);
    for (const TResourceString* item = TResourceString::First(); item != nullptr;
         item = item->Next()) {
        const TPOFile& file = SameTextASCII(item->UnitName(), "LCLStrConsts") ? *library : *program;
        EXPECT_NE(file.Translate(item->Identifier(), item->Original()), "")
            << "no translation of " << item->Identifier();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTranslationCoverage, ::testing::Values("de", "he"));

} // namespace
