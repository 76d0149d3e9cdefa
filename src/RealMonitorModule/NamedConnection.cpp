/*
 * Resolves both signatures in the objects' meta-objects before connecting, so a missing member
 * gives false instead of a Qt warning.
 */
#include "NamedConnection.h"

#include <QMetaObject>
#include <QObject>

bool NamedConnection::connectIfPresent(QObject *sender, const char *signal, QObject *receiver,
                                       const char *method, Qt::ConnectionType type)
{
    // An empty string must stop here, since signal + 1 and method + 1 would step past its
    // terminator.
    if (!sender || !receiver || !signal || !method || !*signal || !*method)
        return false;
    // SIGNAL() and SLOT() put a code digit before the signature.
    const QByteArray s = QMetaObject::normalizedSignature(signal + 1);
    const QByteArray m = QMetaObject::normalizedSignature(method + 1);
    if (sender->metaObject()->indexOfSignal(s.constData()) < 0
        || receiver->metaObject()->indexOfMethod(m.constData()) < 0)
        return false;
    return QObject::connect(sender, signal, receiver, method, type);
}
