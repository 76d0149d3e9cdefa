#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The skins on disk: the saved choice (skin/skinPath of config.ini) and the
// operator's own pictures in the folder "skin", both in the data folder, so
// the pictures are listed from the folder they are copied into.
class SkinLibrary
{
public:
    enum AddResult { Added, NotAPicture, NameTaken, CopyFailed };

    explicit SkinLibrary(const QString &dataFolder = QDir::currentPath());

    static QString defaultSkin() { return QStringLiteral(":/skin/skin_1"); }
    static QStringList builtInSkins();
    static bool samePath(const QString &a, const QString &b)
    {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }

    QString skinFolder() const;
    QString configPath() const;

    // Own pictures by name, ignoring case: plain files (no links) named .png,
    // .jpg or .bmp in any letter case. Absolute paths.
    QStringList ownSkins() const;

    // Copies a picture into the skin folder under its own name. The content
    // must match the suffix; a name already taken is refused (the existing
    // picture is kept), as is a copy that fails. storedPath gets the copy.
    AddResult addOwnSkin(const QString &source, QString *storedPath) const;
    // Deletes an own picture; refuses anything outside the skin folder.
    bool removeOwnSkin(const QString &path) const;

    QString savedSkin() const;
    // False, with nothing stored, when config.ini cannot be written.
    bool saveSkin(const QString &path) const;

private:
    QString m_dataFolder;
};
