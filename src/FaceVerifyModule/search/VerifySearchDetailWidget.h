// The comparison detail window: the captured picture beside the library
// face of the chosen target, its name, address and similarity, and the
// strip of the comparison's targets with arrows to step through them.
#pragma once

#include "QueryAlamrResult.h"

#include <QWidget>

class QLabel;
class QPushButton;
class ShownPicture;
class VerifyDetailListWidget;

// Two kinds of data come in from outside: a whole QueryAlamrResult through setData(), and a single
// FaceTargetInfo through onSlotShowPicture().
class VerifySearchDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VerifySearchDetailWidget(QWidget *parent = nullptr);

    // The accessors hand out the members as they stand, with no check: a pointer is null until the
    // member behind it has been assigned.
    VerifyDetailListWidget *strip() const { return m_strip; }
    QLabel *nameValue() const { return m_name; }
    QLabel *addressValue() const { return m_address; }
    QLabel *similarityBar() const { return m_similarity; }
    QLabel *libraryArea() const { return m_library; }
    QPushButton *leftArrow() const { return m_left; }
    QPushButton *rightArrow() const { return m_right; }
    QString shownTargetPicture() const { return m_targetPath; }
    // Returns the string m_capturePath, not the similarly named m_capturedPicture, which is what
    // capturedLoad() gives.
    QString capturedPicture() const { return m_capturePath; }
    ShownPicture *capturedLoad() const { return m_capturedPicture; }
    ShownPicture *libraryLoad() const { return m_libraryPicture; }
    void translateLanguage();

public slots:
    void onSlotLeftPicture();
    void onSlotRightPicture();
    // Works on a record object of its own, while onSlotShowPicture() reads the caller's target by
    // reference and must copy whatever has to outlive the call.
    void setData(QueryAlamrResult record);
    void onSlotShowPicture(const FaceTargetInfo &target);

protected:
    // Sees the events of just those objects this widget was installed on as a filter; returning
    // true keeps an event from its target.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool paintLibraryFace();

    QString m_capturePath;
    // Of these four, m_targetPath alone can be read from outside, through shownTargetPicture().
    QString m_targetId, m_targetName, m_targetAddress, m_targetPath;
    // Starts false, so that no drag is under way before a first press.
    bool m_dragging = false;
    QPoint m_pressAt;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_left = nullptr;
    QPushButton *m_right = nullptr;
    QLabel *m_captured = nullptr;
    QLabel *m_library = nullptr;
    ShownPicture *m_capturedPicture = nullptr;
    ShownPicture *m_libraryPicture = nullptr;
    QLabel *m_capturedCaption = nullptr;
    QLabel *m_libraryCaption = nullptr;
    QLabel *m_similarity = nullptr;
    QLabel *m_nameCaption = nullptr;
    QLabel *m_addressCaption = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_address = nullptr;
    VerifyDetailListWidget *m_strip = nullptr;
};
