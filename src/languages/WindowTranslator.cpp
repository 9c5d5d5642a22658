#include "languages/WindowTranslator.h"

#include "languages/POFile.h"
#include "languages/TextCase.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <string>

namespace {

class TTextTranslator {
public:
    TTextTranslator(const TPOFile& Translation, std::string ClassName)
        : FTranslation(Translation), FClassName(std::move(ClassName))
    {
    }

    // The identifier path of a property of a control; a control without a name has none and is
    // looked up by its text alone. An empty ObjectName stands for the window itself.
    std::string Identifier(const QString& ObjectName, const char* Property, bool IsWindow) const
    {
        if (IsWindow)
            return UpperCaseASCII(FClassName + "." + Property);
        if (ObjectName.isEmpty())
            return std::string();
        return UpperCaseASCII(FClassName + "." + ObjectName.toStdString() + "." + Property);
    }

    template <typename TObject, typename TSetter>
    void Apply(TObject& Object, const std::string& Identifier, const QString& Text, TSetter Setter) const
    {
        if (Text.isEmpty())
            return;
        const std::string translation = FTranslation.Translate(Identifier, Text.toStdString());
        if (!translation.empty() && translation != Text.toStdString())
            (Object.*Setter)(QString::fromStdString(translation));
    }

private:
    const TPOFile& FTranslation;
    std::string FClassName;
};

void TranslateControl(QObject& Object, const TTextTranslator& Translator)
{
    const QString name = Object.objectName();
    if (name.startsWith(QLatin1String("qt_")))
        return;
    const std::string caption = Translator.Identifier(name, "CAPTION", false);
    const std::string hint = Translator.Identifier(name, "HINT", false);
    if (auto* label = qobject_cast<QLabel*>(&Object))
        Translator.Apply(*label, caption, label->text(), &QLabel::setText);
    else if (auto* button = qobject_cast<QAbstractButton*>(&Object))
        Translator.Apply(*button, caption, button->text(), &QAbstractButton::setText);
    else if (auto* group = qobject_cast<QGroupBox*>(&Object))
        Translator.Apply(*group, caption, group->title(), &QGroupBox::setTitle);
    else if (auto* menu = qobject_cast<QMenu*>(&Object))
        Translator.Apply(*menu, caption, menu->title(), &QMenu::setTitle);

    if (auto* action = qobject_cast<QAction*>(&Object)) {
        // A menu's own action carries its title, which the menu translates.
        if (action->menu() != nullptr || action->isSeparator())
            return;
        Translator.Apply(*action, caption, action->text(), &QAction::setText);
        Translator.Apply(*action, hint, action->toolTip(), &QAction::setToolTip);
    } else if (auto* widget = qobject_cast<QWidget*>(&Object)) {
        Translator.Apply(*widget, hint, widget->toolTip(), &QWidget::setToolTip);
    }
}

// Another window below this one (a dialog parented to it) is translated under its own class
// when it is created; menus are popup windows but belong to their window.
bool IsOtherWindow(const QObject& Object)
{
    const auto* widget = qobject_cast<const QWidget*>(&Object);
    return widget != nullptr && widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr;
}

void TranslateChildren(const QObject& Parent, const TTextTranslator& Translator)
{
    for (QObject* child : Parent.children()) {
        if (IsOtherWindow(*child))
            continue;
        TranslateControl(*child, Translator);
        TranslateChildren(*child, Translator);
    }
}

std::string WindowClassName(const QWidget& Window)
{
    const std::string name = Window.metaObject()->className();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace

void TranslateWindowTexts(QWidget& Window, const TPOFile& Translation)
{
    const TTextTranslator translator(Translation, WindowClassName(Window));
    translator.Apply(Window, translator.Identifier(QString(), "CAPTION", true), Window.windowTitle(),
                     &QWidget::setWindowTitle);
    translator.Apply(Window, translator.Identifier(QString(), "HINT", true), Window.toolTip(),
                     &QWidget::setToolTip);
    TranslateChildren(Window, translator);
}
