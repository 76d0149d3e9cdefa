#pragma once

#include <QTreeWidget>

class QCheckBox;
class QLabel;

// The decoders of the installation with their outputs, dragged onto the
// wizard's screen matrix as "Decode-text". Rebuilt whenever the decoder
// cache reports new nodes or outputs. The "node position" box shows or hides
// every cached output's position on its screen (1007); a click on an output
// selects the screen it is bound to.
class DecodingTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DecodingTree(QWidget *parent = nullptr);

    // The item's "Decode-text".
    static QByteArray dragText(const QTreeWidgetItem *item);

    QCheckBox *positionBox() const { return m_position; }

public slots:
    void rebuild();
    // 1007 for every output the decoders reported: 1 shows, 2 hides.
    void onSlotPositionNodeFunc(bool show);

signals:
    void signalSelectScreen(int deviceId, const QString &outputId);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onItemClicked(QTreeWidgetItem *item);

    QCheckBox *m_position;
    QLabel *m_line;
};
