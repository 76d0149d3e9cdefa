#pragma once

#include <QTreeWidget>

// The decoders of the installation with their outputs, dragged onto the
// wizard's screen matrix as "Decode-text". Rebuilt whenever the decoder
// cache reports new outputs.
class DecodingTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DecodingTree(QWidget *parent = nullptr);

    // The item's "Decode-text".
    static QByteArray dragText(const QTreeWidgetItem *item);

public slots:
    void rebuild();

signals:
    void signalSelectScreen(int deviceId, const QString &outputId);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
};
