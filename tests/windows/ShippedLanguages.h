#pragma once
// The languages the windows are tested in: the original texts and each shipped translation,
// with the text direction the start-up sets for it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <memory>

#include "languages/uTranslationKit.h"
#include "support/TestFolders.h"
#include "windows/CreateForm.h"

struct TShippedLanguage {
    const char* Name;
    const char* File; // in the shipped Languages folder; empty for the original texts
    Qt::LayoutDirection Direction;
};

inline constexpr TShippedLanguage OriginalTexts{"original texts", "", Qt::LeftToRight};
inline constexpr TShippedLanguage German{"German", "Tavrin.de.po", Qt::LeftToRight};
inline constexpr TShippedLanguage Hebrew{"Hebrew", "Tavrin.he.po", Qt::RightToLeft};
inline constexpr TShippedLanguage ShippedLanguages[] = {OriginalTexts, German, Hebrew};

// While it lives, the language's translation is installed and the application reads in its
// direction, as the start-up leaves them for the windows it creates.
class TLanguageInForce {
public:
    explicit TLanguageInForce(const TShippedLanguage& Language)
    {
        if (*Language.File) {
            EXPECT_TRUE(InstallTranslation(ShippedLanguagesFolder() + "/" + Language.File))
                << Language.File;
        }
        QGuiApplication::setLayoutDirection(Language.Direction);
    }
    ~TLanguageInForce()
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        RemoveTranslation();
    }
    TLanguageInForce(const TLanguageInForce&) = delete;
    TLanguageInForce& operator=(const TLanguageInForce&) = delete;
};

// A window created as the start-up creates it in Language: translated, then mirrored when the
// language reads right to left.
template <class TForm>
std::unique_ptr<TForm> CreateFormIn(const TShippedLanguage& Language)
{
    const TLanguageInForce inForce(Language);
    return std::unique_ptr<TForm>(CreateForm<TForm>());
}

// The same window shown, still in Language: some captions are sized only at the first showing.
template <class TForm>
std::unique_ptr<TForm> ShowFormIn(const TShippedLanguage& Language)
{
    const TLanguageInForce inForce(Language);
    std::unique_ptr<TForm> form(CreateForm<TForm>());
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}
