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

    // Text translated under ObjectName.Property, or Text itself.
    QString Translate(const QString& ObjectName, const char* Property, const QString& Text) const
    {
        if (Text.isEmpty())
            return Text;
        std::string identifier = FClassName;
        if (!ObjectName.isEmpty())
            identifier += "." + ObjectName.toStdString();
        identifier += std::string(".") + Property;
        const std::string translation =
            FTranslation.Translate(UpperCaseASCII(identifier), Text.toStdString());
        return translation.empty() ? Text : QString::fromStdString(translation);
    }

    template <typename TObject, typename TSetter>
    void Apply(TObject& Object, const QString& ObjectName, const char* Property, const QString& Text,
               TSetter Setter) const
    {
        const QString translated = Translate(ObjectName, Property, Text);
        if (translated != Text)
            (Object.*Setter)(translated);
    }

private:
    const TPOFile& FTranslation;
    std::string FClassName;
};

void TranslateControl(QObject& Object, const TTextTranslator& Translator)
{
    const QString name = Object.objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return;
    if (auto* label = qobject_cast<QLabel*>(&Object))
        Translator.Apply(*label, name, "CAPTION", label->text(), &QLabel::setText);
    else if (auto* button = qobject_cast<QAbstractButton*>(&Object))
        Translator.Apply(*button, name, "CAPTION", button->text(), &QAbstractButton::setText);
    else if (auto* group = qobject_cast<QGroupBox*>(&Object))
        Translator.Apply(*group, name, "CAPTION", group->title(), &QGroupBox::setTitle);
    else if (auto* menu = qobject_cast<QMenu*>(&Object))
        Translator.Apply(*menu, name, "CAPTION", menu->title(), &QMenu::setTitle);

    if (auto* action = qobject_cast<QAction*>(&Object)) {
        Translator.Apply(*action, name, "CAPTION", action->text(), &QAction::setText);
        Translator.Apply(*action, name, "HINT", action->toolTip(), &QAction::setToolTip);
    } else if (auto* widget = qobject_cast<QWidget*>(&Object)) {
        Translator.Apply(*widget, name, "HINT", widget->toolTip(), &QWidget::setToolTip);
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
    translator.Apply(Window, QString(), "CAPTION", Window.windowTitle(), &QWidget::setWindowTitle);
    translator.Apply(Window, QString(), "HINT", Window.toolTip(), &QWidget::setToolTip);
    TranslateChildren(Window, translator);
}
