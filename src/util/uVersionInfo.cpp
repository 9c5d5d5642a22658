#include "util/uVersionInfo.h"

#include "base/Exception.h"

#include <QFile>

// The version resource lives in a static library, whose resource initialiser the linker
// would drop unless something refers to it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitVersionResource()
{
    Q_INIT_RESOURCE(version);
}

void TVersionInfo::Load(const QString& ResourceName)
{
    InitVersionResource();
    QFile file(ResourceName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("The version resource " + ResourceName.toStdString() + " is missing");
    const QByteArray text = file.read(64);
    if (!ParseVersionText(std::string_view(text.constData(), text.size()), FFileVersion))
        throw Exception("The version resource " + ResourceName.toStdString() + " is unreadable");
}
