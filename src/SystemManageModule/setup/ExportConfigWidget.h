#ifndef EXPORTCONFIGWIDGET_H
#define EXPORTCONFIGWIDGET_H

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QVector>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The configuration archive dialog: export the chosen kinds into a ".cfg"
// archive, or import them from one and restart. Thin over ConfigExport,
// ConfigImport and ConfigKinds.
class ExportConfigWidget : public QDialog
{
    Q_OBJECT
public:
    enum Mode { ImportMode = 1, ExportMode = 2 };

    explicit ExportConfigWidget(QWidget *parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_mode; }
    void resetDialog();

    // Asks the operator for the archive passphrase (forExport: a new one);
    // an empty answer means none. Tests answer through setPassphraseHook.
    using PassphraseHook = std::function<QString(bool forExport)>;
    static void setPassphraseHook(PassphraseHook hook);

    // Import mode: mirrors the archive's kinds in the boxes; export mode:
    // takes the name, ".cfg" added. What "Select..." does with a chosen name.
    void choosePath(const QString &path);

    QLineEdit *pathField() const { return m_path; }
    QCheckBox *kindBox(int kind) const { return m_boxes.value(kind); }
    QPushButton *importButton() const { return m_import; }
    QPushButton *exportButton() const { return m_export; }

public slots:
    void onSlotChoosePathToSave();
    void onSlotExportConfigFunc();
    void onSlotImportConfigFunc();

signals:
    // The import is confirmed and about to replace the stores.
    void importStarting();
    // The stores were replaced (or released): the program must start again.
    void restartRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onSlotCheckBoxSelectedFunc(int kind);
    // The path and kinds asked for; false after telling what is wrong.
    bool takeRequest(const QString &noKind, QString *path, quint32 *flags) const;
    static QString askPassphrase(bool forExport);

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_cancel = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_select = nullptr;
    QVector<QCheckBox *> m_boxes;
    // Cut into the dialog's frame: 5 pixels at the sides, 3 on top, 7 below.
    QPixmap m_shadow;
    bool m_dragging = false;
    QPoint m_press;
    int m_mode = ImportMode;
};

#endif
