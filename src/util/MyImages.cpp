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
    QIcon icon(QStringLiteral(":/images/logo.png"));
    icon.addFile(QStringLiteral(":/images/icons/tavrin.png"));
    return icon;
}
