#ifndef GUESTEDITWINDOW_H
#define GUESTEDITWINDOW_H

#include "MessageDispatcher.h"
#include "PersonEditFlow.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class PersonLibraryPort;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ZMenu;

// The dialog that adds one person to the person library: a guest of an
// organisation, or a black-list person. "Take Pic" arms the capture; the next
// face capture that yields a feature becomes the photo. The editor listens to
// the alarm road only while it is open.
class GuestEditWindow : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    explicit GuestEditWindow(PersonLibraryPort *library, const PersonPhotos &photos = PersonPhotos());
    ~GuestEditWindow() override;

    void setBlack(bool black);
    void dispatchMessage(void *notice) override;
    // 0 past validation, -1 when refused.
    int save(bool stayOpen);
    void saveAndContinue();
    void closeEditor();
    void toggleCapture();
    void onOrganisationPressed(const QString &name, const QString &key);

    const PersonEditFlow &flow() const { return m_flow; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *numberEdit() const { return m_number; }
    QLineEdit *unitEdit() const { return m_unit; }
    QComboBox *genderList() const { return m_gender; }
    QComboBox *credentialList() const { return m_credential; }
    QPushButton *organisationButton() const { return m_orgButton; }
    QPushButton *takePicButton() const { return m_takePic; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *saveAndContinueButton() const { return m_saveContinue; }
    QLabel *photoLabel() const { return m_photo; }
    ZMenu *organisationMenu() const { return m_orgMenu; }

signals:
    // A person was stored (org -1 for the black list).
    void personAdded(int org);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void yieldFormMargins(QGridLayout *form, int room);
    void loadOrganisations();
    void addOrgMenus(ZMenu *menu, int parentId, QSet<int> ancestors);
    void connectSignals();
    void leaveAlarmRoad();
    // What a capture became once its picture was decoded.
    void showCapture(PersonEditFlow::Capture outcome);
    PersonEditFlow::Form form() const;

    PersonEditFlow m_flow;
    QList<OrgInfo> m_orgs;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QLineEdit *m_name;
    QComboBox *m_gender;
    QPushButton *m_orgButton;
    ZMenu *m_orgMenu;
    QComboBox *m_credential;
    QLineEdit *m_number;
    QLineEdit *m_unit;
    QLabel *m_photo;
    QPushButton *m_takePic;
    QPushButton *m_saveContinue;
    QPushButton *m_save;
    QPushButton *m_close;
};

#endif
