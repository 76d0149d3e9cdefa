#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A cell of the node table that the operator can edit in place: a label,
// and in its place a line edit while editing. A masked cell (the password)
// shows a fixed mask, edits with password echo and has no tool tip.
class NVDEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NVDEditWidget(QWidget *parent = nullptr, bool masked = false);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // What the cell shows.
    QString shownText() const;
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }
    QLineEdit *editor() const { return m_edit; }

private slots:
    void onSlotChangedEdit(const QString &text);

private:
    void show(const QString &text);

    QLabel *m_label;
    QLineEdit *m_edit;
    QString m_text;
    bool m_masked;
    bool m_editing = false;
};
