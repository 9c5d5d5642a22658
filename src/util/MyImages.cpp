#include "util/MyImages.h"

// The pictures live in a static library, whose resource initialiser the linker would drop
// unless something refers to it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitImageResources()
{
    Q_INIT_RESOURCE(images);
}

QIcon PickButtonIcon()
{
    InitImageResources();
    return QIcon(QStringLiteral(":/images/pick.png"));
}

QPixmap LogoPixmap()
{
    InitImageResources();
    return QPixmap(QStringLiteral(":/images/logo.png"));
}

QIcon ProgramIcon()
{
    InitImageResources();
    QIcon builtIn(QStringLiteral(":/images/logo.png"));
    builtIn.addFile(QStringLiteral(":/images/icons/tavrin.png"));
    // The installed icon, where the icon theme has it, in the sizes and style the theme keeps.
    return QIcon::fromTheme(QStringLiteral("tavrin"), builtIn);
}
