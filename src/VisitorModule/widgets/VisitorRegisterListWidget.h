/*
 * Declares the capture column, whose two add methods differ only in where the picture comes from:
 * a path or JPEG bytes in memory.
 */
#ifndef VISITORREGISTERLISTWIDGET_H
#define VISITORREGISTERLISTWIDGET_H

#include <QList>
#include <QWidget>

class QScrollArea;
class RegisterIcon;

// The column of the most recent captures, oldest at the top, at most 20.
class VisitorRegisterListWidget : public QWidget
{
    Q_OBJECT
public:
    enum { MaxEntries = 20 };

    explicit VisitorRegisterListWidget(QWidget *parent = nullptr);

    void addCaptureFile(const QString &timeText, const QString &picturePath);
    void addCaptureData(const QString &timeText, const char *jpeg, int bytes);
    void arrangeIcons();
    // With 20 entries held, the next capture deletes the first icon, so don't keep these pointers
    // across an add.
    const QList<RegisterIcon *> &entries() const { return m_entries; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void append(RegisterIcon *icon);

    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QList<RegisterIcon *> m_entries;
};

#endif
