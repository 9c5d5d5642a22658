#include "colour/MyCursors.h"

#include "base/Exception.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPixmap>

#include <map>

namespace {

struct CustomCursor {
    int Id;
    const char* Resource;
    int HotX, HotY;
};

// The hot spots match the pictures drawn by resources/cursors/make_cursors.sh.
constexpr CustomCursor cCustomCursors[] = {
    {crBlendedCrosshair, ":/cursors/BLENDEDCROSSHAIR", 15, 15},
    {crRoundSelector, ":/cursors/ROUNDSELECTOR", 15, 15},
    {crColorPicker, ":/cursors/COLORPICKER", 1, 30},
};

std::map<int, QCursor> ScreenCursors;

// QCursor holds pixmaps, which must go before the application object does.
void RemoveCustomCursors()
{
    ScreenCursors.clear();
}

} // namespace

// Q_INIT_RESOURCE declares a global function, so it cannot be used inside a namespace; the
// resource lives in a static library and would otherwise never be registered.
void InstallCustomCursors()
{
    Q_INIT_RESOURCE(cursors);
    if (ScreenCursors.empty())
        qAddPostRoutine(RemoveCustomCursors);
    ScreenCursors.insert_or_assign(crDefault, QCursor(Qt::ArrowCursor));
    for (const CustomCursor& cursor : cCustomCursors)
        ScreenCursors.insert_or_assign(
            cursor.Id,
            // The resource names carry no suffix, so the format is named. Qt still loads every
            // image-format plugin to ask it about the format, as the menu bar's icons do anyway.
            QCursor(QPixmap(QString::fromLatin1(cursor.Resource), "PNG"), cursor.HotX,
                    cursor.HotY));
}

const QCursor& ScreenCursor(int Id)
{
    if (ScreenCursors.empty())
        throw Exception("The custom cursors are not installed");
    const auto found = ScreenCursors.find(Id);
    return found != ScreenCursors.end() ? found->second : ScreenCursors.at(crDefault);
}
