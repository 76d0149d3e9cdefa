/*
 * Takes a local recording or picture from "save as" to a running copy. saveAs() settles the file
 * type, makes sure the progress dialog is free, asks for a name, derives the real target from it,
 * and hands both paths to the dialog once the checks on the target have passed. The returned
 * Outcome tells where it ended. A hook can stand in for the file dialog, for the whole program.
 */
#include "LocalFileSaver.h"

#include "DownloadProgressDialog.h"
#include "LocalMediaFile.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Built at first use, so the hook can be set at any point of start-up. It is returned by reference
// because setAskHook() assigns through it; while it is empty, the real dialogs are used.
LocalFileSaver::AskName &askHook()
{
    static LocalFileSaver::AskName hook;
    return hook;
}

} // namespace

QString LocalFileSaver::askName(QWidget *parent, const QString &caption, const QString &proposed,
                                const QString &filter, const QString &note)
{
    // The hook is not given the note.
    if (askHook())
        return askHook()(parent, caption, proposed, filter);
    if (note.isEmpty())
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A platform's own dialog would not show the note.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::FileName, note);
    // Cancelling gives an empty string, as getSaveFileName() does, and saveAs() takes that as no
    // choice.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void LocalFileSaver::setAskHook(AskName hook)
{
    askHook() = std::move(hook);
}

// Compares the suffix exactly, case included, which is why saveAs() passes a lower-case "dav" for
// every video. For an unknown suffix it returns false and leaves the three strings untouched.
bool LocalFileSaver::dialogFor(const QString &suffix, QString *caption, QString *proposed, QString *filter)
{
    // The proposed name is the moment of asking: at 14:07:09 it ends in 140709, followed by the
    // suffix.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    if (suffix == QLatin1String("dav")) {
        *caption = QCoreApplication::translate("LocalFileSaver", "Save video");
        *filter = QCoreApplication::translate("LocalFileSaver", "Save Video Files (*.dav)");
    } else if (suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg")
               || suffix == QLatin1String("png")) {
        *caption = QCoreApplication::translate("LocalFileSaver", "Save picture");
        *filter = QCoreApplication::translate("LocalFileSaver", "Save Capture Files (*.%1)").arg(suffix);
    } else {
        return false;
    }
    *proposed = QStringLiteral("./%1.%2").arg(now, suffix);
    return true;
}

LocalFileSaver::Outcome LocalFileSaver::saveAs(const QString &source, DownloadProgressDialog *dialog,
                                               QWidget *parent)
{
    QString caption, proposed, filter;
    // A ".DAV" recording is saved as a video too.
    const QString suffix = LocalMediaFile::isVideo(source) ? QStringLiteral("dav") : QFileInfo(source).suffix();
    if (!dialog || !dialogFor(suffix, &caption, &proposed, &filter))
        return NotAsked;
    // Asked before the file dialog opens, so that the operator does not choose a name in vain.
    if (dialog->refuseWhileCopying())
        return Busy;
    // The operator sees what the copy will be called.
    int deviceId = 0, channel = 0;
    // Stays empty when the file's name yields no device and channel; askName() then opens the
    // ordinary dialog.
    const QString note = LocalMediaFile::fileChannel(QFileInfo(source).completeBaseName(), &deviceId, &channel)
                             ? QCoreApplication::translate("LocalFileSaver", "File name (saved with \"%1\" in front):")
                                   .arg(LocalMediaFile::channelPrefix(deviceId, channel))
                             : QString();
    const QString chosen = askName(parent, caption, proposed, filter, note);
    if (chosen.isEmpty())
        return NotAsked;
    // The chosen name is not yet the final one: the checks below have to use this target.
    const QString target = LocalMediaFile::copyTarget(source, chosen);
    const QString sourceReal = LocalMediaFile::canonical(source);
    // Both paths go through canonical(), so they are compared in the same form. An empty target is
    // refused with the same message.
    if (target.isEmpty() || LocalMediaFile::canonical(target) == sourceReal) {
        ZMessageBox::showMessage(
            QCoreApplication::translate("LocalFileSaver", "A file cannot be saved over itself."), ZMessageBox::Ok);
        return Refused;
    }
    // The real target carries the prefix: the dialog's own question was
    // about another name.
    if (QFileInfo::exists(target)
        && ZMessageBox::showMessage(QCoreApplication::translate("LocalFileSaver", "%1 already exists. Replace it?")
                                        .arg(QFileInfo(target).fileName()),
                                    ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return Declined;
    // The dialog may still turn the copy down here; it is shown only once it has accepted, and is
    // placed over the parent first so that it does not jump.
    if (!dialog->startCopy(source, target))
        return Busy;
    if (parent)
        WidgetTools::CentreOver(dialog, parent);
    dialog->show();
    return Started;
}
