#ifndef FOLDERCOMBOBOX_H
#define FOLDERCOMBOBOX_H

#include <QComboBox>

// A drop-down list of folders. Its entries and current text are the whole
// paths; a path too long for the box is shown elided in the middle (both
// ends of a path tell folders apart), whole in the tooltip.
class FolderComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FolderComboBox(QWidget *parent = nullptr);

    // The current path as the box shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif
