/*
 * Finds the texts of a window and its controls and hands each to a visitor, together with an
 * identifier and a function that replaces the text. ForEachWindowText starts with the window
 * itself, then VisitChildren descends depth first through the object tree and VisitControl picks
 * the properties that suit each type. TTextWalker carries the class name and the visitor along the
 * way. TranslateWindowTexts is such a visitor, which looks each text up and sets it at once,
 * during the walk.
 */
#include "languages/WindowTranslator.h"

#include "base/TextCase.h"
#include "languages/POFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace {

using TVisit = std::function<void(const TWindowText&)>;

// Holds the visitor by reference, so a walker must not outlive the function it was given;
// ForEachWindowText keeps it on the stack for one walk.
class TTextWalker {
public:
    TTextWalker(std::string ClassName, const TVisit& Visit)
        : FClassName(std::move(ClassName)), FVisit(Visit)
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
    void Visit(TObject& Object, const std::string& Identifier, const QString& Text,
               TSetter Setter) const
    {
        if (Text.isEmpty())
            return;
        // The setter refers to Object itself, so it may be called only while the control exists.
        FVisit(
            {Identifier, Text, [&Object, Setter](const QString& New) { (Object.*Setter)(New); }});
    }

private:
    std::string FClassName;
    const TVisit& FVisit;
};

void VisitControl(QObject& Object, const TTextWalker& Walker)
{
    const QString name = Object.objectName();
    // Only this object is passed over; VisitChildren still goes on to its children.
    if (name.startsWith(QLatin1String("qt_")))
        return;
    const std::string caption = Walker.Identifier(name, "CAPTION", false);
    const std::string hint = Walker.Identifier(name, "HINT", false);
    if (auto* label = qobject_cast<QLabel*>(&Object))
        Walker.Visit(*label, caption, label->text(), &QLabel::setText);
    else if (auto* button = qobject_cast<QAbstractButton*>(&Object))
        Walker.Visit(*button, caption, button->text(), &QAbstractButton::setText);
    else if (auto* group = qobject_cast<QGroupBox*>(&Object))
        Walker.Visit(*group, caption, group->title(), &QGroupBox::setTitle);
    else if (auto* menu = qobject_cast<QMenu*>(&Object))
        Walker.Visit(*menu, caption, menu->title(), &QMenu::setTitle);

    // An action is none of the types above, so both its texts are handled here. The caption comes
    // first because Qt derives a missing tooltip from the action's text: once the visitor has set
    // the caption, toolTip() already gives the new wording.
    if (auto* action = qobject_cast<QAction*>(&Object)) {
        // A menu's own action carries its title, which the menu translates.
        if (action->menu() != nullptr || action->isSeparator())
            return;
        Walker.Visit(*action, caption, action->text(), &QAction::setText);
        Walker.Visit(*action, hint, action->toolTip(), &QAction::setToolTip);
    } else if (auto* widget = qobject_cast<QWidget*>(&Object)) {
        Walker.Visit(*widget, hint, widget->toolTip(), &QWidget::setToolTip);
    }
}

// Another window below this one (a dialog parented to it) is translated under its own class
// when it is created; menus are popup windows but belong to their window.
bool IsOtherWindow(const QObject& Object)
{
    const auto* widget = qobject_cast<const QWidget*>(&Object);
    return widget != nullptr && widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr;
}

void VisitChildren(const QObject& Parent, const TTextWalker& Walker)
{
    // This is Qt's own list, so a visitor must not add or remove children of Parent during the
    // walk.
    for (QObject* child : Parent.children()) {
        if (IsOtherWindow(*child))
            continue;
        VisitControl(*child, Walker);
        VisitChildren(*child, Walker);
    }
}

std::string WindowClassName(const QWidget& Window)
{
    // Qt gives the class name with its namespaces; the 2 skips the "::", so Forms::TFormAbout
    // becomes TFormAbout.
    const std::string name = Window.metaObject()->className();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace

void ForEachWindowText(QWidget& Window, const TVisit& Visit)
{
    const TTextWalker walker(WindowClassName(Window), Visit);
    walker.Visit(Window, walker.Identifier(QString(), "CAPTION", true), Window.windowTitle(),
                 &QWidget::setWindowTitle);
    walker.Visit(Window, walker.Identifier(QString(), "HINT", true), Window.toolTip(),
                 &QWidget::setToolTip);
    VisitChildren(Window, walker);
}

void TranslateWindowTexts(QWidget& Window, const TPOFile& Translation)
{
    ForEachWindowText(Window, [&Translation](const TWindowText& Text) {
        const std::string original = Text.Text.toStdString();
        const std::string translation = Translation.Translate(Text.Identifier, original);
        // An empty result means no translation, and setting it would blank the control; an equal
        // one needs no call.
        if (!translation.empty() && translation != original)
            Text.SetText(QString::fromStdString(translation));
    });
}
