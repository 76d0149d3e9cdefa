#pragma once

#include <QWidget>

// A tab whose feature this build does not have yet; it says so.
class FeaturePlaceholder : public QWidget
{
    Q_OBJECT
public:
    FeaturePlaceholder(const QString &feature, QWidget *parent = nullptr);
    QString text() const;

private:
    QString m_text;
};
