// A language of its own for tests: every text of the given contexts (all
// contexts when none is given) comes back as "<text>", so a test sees which
// texts went through the translator after a language change.
#pragma once

#include <QStringList>
#include <QTranslator>

class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const QStringList &contexts = QStringList()) : m_contexts(contexts) {}

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (!source || !*source || (!m_contexts.isEmpty() && !m_contexts.contains(QLatin1String(context))))
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }

    static QString marked(const QString &text) { return QStringLiteral("<%1>").arg(text); }

private:
    QStringList m_contexts;
};
