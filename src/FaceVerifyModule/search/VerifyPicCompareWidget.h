// The "picture" tab of the face search page: up to eight uploaded faces,
// one of them searched on a chosen face server with a similarity threshold;
// the library faces found at or above the threshold are shown as tiles.
#pragma once

#include "FaceTargetInfo.h"
#include "SearchWaitBox.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>

class FaceNoticeView;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class ShortListLabel;

class VerifyPicCompareWidget : public QWidget
{
    Q_OBJECT
public:
    enum { SlotCount = 8, DefaultThreshold = 85, TileHeight = 150 };
    // Asks for picture files: several at once, or one.
    using FileChooser = std::function<QStringList(bool several)>;

    explicit VerifyPicCompareWidget(QWidget *parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setClock(SearchWait::Clock nowMs) { m_waitBox->setClock(std::move(nowMs)); }
    void showResults(const QList<FaceTargetInfo> &items);
    void translateLanguage();

    bool isSearching() const { return m_waitBox->isWaiting(); }
    SearchWaitBox *waitBox() const { return m_waitBox; }
    ShortListLabel *slotAt(int index) const { return m_slots.value(index); }
    ShortListLabel *currentSlot() const { return m_current; }
    QComboBox *serverBox() const { return m_servers; }
    QSpinBox *thresholdBox() const { return m_threshold; }
    QListWidget *resultList() const { return m_results; }
    QPushButton *searchButton() const { return m_search; }

signals:
    void signalToCloseWait();

public slots:
    void onSlotPictureSearchFunc();
    void onSlotUploadFunc();
    void onSlotChangeFunc();
    void onSlotUnSelectedFunc();
    // Gives up a wait that lasted too long; the answer may still come.
    void onSlotTimeoutWait();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onAnswer(const FaceNoticeView &answer);
    void onSlotRefeshCompareServerList();

private:
    QStringList choose(bool several);
    // The files that pass as face pictures; the first refusal is said.
    static QStringList readable(const QStringList &files);
    void applyTileSize();

    QList<ShortListLabel *> m_slots;
    ShortListLabel *m_current = nullptr;
    QByteArray m_picture;
    QComboBox *m_servers = nullptr;
    QSpinBox *m_threshold = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_upload = nullptr;
    QListWidget *m_results = nullptr;
    SearchWaitBox *m_waitBox = nullptr;
    FileChooser m_chooser;
    QList<QWidget *> m_captions;
};
