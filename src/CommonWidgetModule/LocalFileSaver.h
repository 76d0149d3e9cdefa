// Save-as of a local picture or recording: asks for a name, makes the
// copy's name carry the source's device and channel so later searches find
// it (and says so in the dialog), refuses the source itself, asks before
// replacing a file, and hands the copy to the progress dialog centred over
// the window.
#pragma once

#include <QString>

#include <functional>

class DownloadProgressDialog;
class QWidget;

class LocalFileSaver
{
public:
    // The standard save-file dialog: (parent, caption, proposed name, filter).
    using AskName = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    // Tests and unattended runs answer instead of the dialog while set.
    static void setAskHook(AskName hook);
    // The standard save-file dialog, or the hook while one is set; empty
    // when cancelled. A note replaces the label of the name field.
    static QString askName(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter,
                           const QString &note = QString());

    enum Outcome { Started, NotAsked, Refused, Declined, Busy };
    // The save dialog's caption and filter by suffix (exact: "dav", "bmp",
    // "jpg", "png"); false for any other suffix.
    static bool dialogFor(const QString &suffix, QString *caption, QString *proposed, QString *filter);
    // The whole save-as of source: the caller checked that the file exists.
    static Outcome saveAs(const QString &source, DownloadProgressDialog *dialog, QWidget *parent);
};
