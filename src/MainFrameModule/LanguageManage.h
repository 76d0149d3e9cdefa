#ifndef LANGUAGEMANAGE_H
#define LANGUAGEMANAGE_H

#include <QObject>
#include <QStringList>

class QComboBox;

// The languages listed in "language.ini" and the translators of the chosen
// one, installed once at start-up. One instance per process.
class LanguageManage : public QObject
{
    Q_OBJECT
public:
    explicit LanguageManage(QObject *parent = nullptr);
    ~LanguageManage() override;

    static LanguageManage *instance();
    // Null until instance() made it (start-up does).
    static LanguageManage *existingInstance();
    static void deleteInstance();

    // Reads "language.ini" from the working directory again.
    void readLanguageList();
    QStringList languageList() const { return m_languages; }
    void fillLanguageCombo(QComboBox *combo) const;

    // Installs the translators of the configured language ("system/syslang").
    void loadLanguage();
    // The same for a given index; returns the number of translators installed.
    int loadLanguage(int index);

    // The translation files of an entry; names with a folder part are refused
    // (they would reach outside the "language" folder) and left out.
    static QStringList translationFiles(const QString &entry, QStringList *refused = nullptr);
    static QString languageFolder();

private:
    QStringList m_languages;
};

#endif
