#pragma once
// Checks of a window's fixed layout that must hold in every language, in place of copies of the
// places and sizes its constructor sets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>

#include "support/QtPrinters.h"

inline std::string NameOf(const QWidget& Control)
{
    return Control.objectName().isEmpty() ? Control.metaObject()->className()
                                          : Control.objectName().toStdString();
}

inline std::string Described(const QWidget& Control)
{
    return NameOf(Control) + " " + ::testing::PrintToString(Control.geometry());
}

// Whether two controls may overlap by design; asked of each pair in both orders.
using TDesignedOverlap = std::function<bool(const QWidget& A, const QWidget& B)>;

// The controls directly inside Container lie within its client area (below a group box's
// caption, inside a panel's frame) and clear of each other, but for the pairs Designed lets
// overlap.
inline void ExpectInsideAndApart(const QWidget& Container, const TDesignedOverlap& Designed = {})
{
    QList<const QWidget*> controls;
    for (const QWidget* child : Container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            controls.push_back(child);
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget& a = *controls[i];
        EXPECT_TRUE(Container.contentsRect().contains(a.geometry()))
            << Described(a) << " outside the client area "
            << ::testing::PrintToString(Container.contentsRect()) << " of " << NameOf(Container);
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget& b = *controls[j];
            if (Designed && (Designed(a, b) || Designed(b, a)))
                continue;
            EXPECT_FALSE(a.geometry().intersects(b.geometry()))
                << Described(a) << " and " << Described(b);
        }
    }
}

// Every label, button and group box of Window is as large as its caption needs.
inline void ExpectCaptionsFit(const QWidget& Window)
{
    for (const QWidget* control : Window.findChildren<QWidget*>()) {
        QSize needed;
        if (qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control))
            needed = control->sizeHint();
        else if (qobject_cast<const QGroupBox*>(control))
            needed = control->minimumSizeHint();
        else
            continue;
        EXPECT_TRUE(needed.width() <= control->width() && needed.height() <= control->height())
            << Described(*control) << " needs " << ::testing::PrintToString(needed);
    }
}

// The controls of Window and of each of its containers named lie inside them and apart, and
// every caption of Window fits.
inline void ExpectTidyLayout(const QWidget& Window, std::initializer_list<const char*> Containers)
{
    ExpectInsideAndApart(Window);
    for (const char* name : Containers) {
        const auto* container = Window.findChild<QWidget*>(QLatin1String(name));
        if (container)
            ExpectInsideAndApart(*container);
        else
            ADD_FAILURE() << "no container " << name;
    }
    ExpectCaptionsFit(Window);
}
