#include "VmsResources.h"

#include <QFont>
#include <QStringList>

// Q_INIT_RESOURCE must not sit inside a namespace.
static void registerBundle()
{
    Q_INIT_RESOURCE(vms);
}

void initResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerBundle();

    // The widgets name the Windows CJK family both in Latin and in Chinese.
    const QStringList fallbacks = {QStringLiteral("WenQuanYi Micro Hei"),
                                   QStringLiteral("Noto Sans CJK SC"),
                                   QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), fallbacks);
    QFont::insertSubstitutions(QString::fromUtf8("\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91"), fallbacks);
}
