/*
 * Reads a list of languages from a text file and installs the translation files of one of them.
 * Each kept line is an entry: a display name, then file names, separated by "-". The position in
 * m_languages is the language's index, shared by fillLanguageCombo(), the configured setting and
 * loadLanguage(). translationFiles() takes an entry apart and filters its names before anything is
 * loaded.
 */
#include "LanguageManage.h"

#include "GlobalDataCenter.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QTextStream>
#include <QTranslator>

namespace {
LanguageManage *g_languageManage = nullptr;
}

LanguageManage::LanguageManage(QObject *parent) : QObject(parent)
{
    // A failed read shows a message box, so the application object must exist before the first
    // instance() call.
    readLanguageList();
}

LanguageManage::~LanguageManage()
{
    // The constructor is public, so other instances can exist; only the shared one may clear the
    // pointer.
    if (g_languageManage == this)
        g_languageManage = nullptr;
}

LanguageManage *LanguageManage::instance()
{
    if (!g_languageManage)
        g_languageManage = new LanguageManage;
    return g_languageManage;
}

LanguageManage *LanguageManage::existingInstance()
{
    return g_languageManage;
}

void LanguageManage::deleteInstance()
{
    delete g_languageManage;
    g_languageManage = nullptr;
}

QString LanguageManage::languageFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/language");
}

void LanguageManage::readLanguageList()
{
    // Clearing first means a failed read leaves no languages, and loadLanguage() then refuses
    // every index.
    m_languages.clear();
    QFile file(QStringLiteral("language.ini"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ZMessageBox::showMessage(QStringLiteral("Language failed to load!\n") + file.errorString(), ZMessageBox::Ok);
        return;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only "#" lines are skipped. Blank lines count as entries, and inserting a line shifts
        // the index of those after it, which a saved setting would then miss.
        if (!line.startsWith(QLatin1Char('#')))
            m_languages.append(line);
    }
}

void LanguageManage::fillLanguageCombo(QComboBox *combo) const
{
    if (!combo)
        return;
    // The index is stored as item data, so the chosen item's data can go straight to
    // loadLanguage().
    for (int i = 0; i < m_languages.size(); ++i)
        combo->addItem(QIcon(), m_languages.at(i).section(QLatin1Char('-'), 0, 0), i);
}

QStringList LanguageManage::translationFiles(const QString &entry, QStringList *refused)
{
    QStringList files = entry.split(QLatin1Char('-'));
    // Drops the display name: "English-a.qm-b.qm" leaves "a.qm" and "b.qm". split() returns at
    // least one part, so this holds for an empty entry too. A file name cannot itself contain "-".
    files.removeFirst();
    QStringList kept;
    for (const QString &name : files) {
        const bool outside = name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
                             || name == QLatin1String(".") || name == QLatin1String("..");
        if (outside) {
            if (refused)
                refused->append(name);
            continue;
        }
        kept.append(name);
    }
    return kept;
}

void LanguageManage::loadLanguage()
{
    loadLanguage(GlobalDataCenter::instance()->getSysLang());
}

int LanguageManage::loadLanguage(int index)
{
    if (index < 0 || index >= m_languages.size()) {
        ZMessageBox::showMessage(tr("Language failed to load!"), ZMessageBox::Ok);
        return 0;
    }
    QStringList refused;
    const QStringList files = translationFiles(m_languages.at(index), &refused);
    for (const QString &name : refused)
        qWarning("language.ini: \"%s\" is not a file of the language folder; not loaded", qPrintable(name));
    int installed = 0;
    for (const QString &name : files) {
        // The manager owns the translators, and a deleted QTranslator leaves the application, so
        // deleteInstance() also ends the translations.
        auto *translator = new QTranslator(this);
        if (name.isEmpty())
            continue;
        // The folder is given apart, so the shortened names Qt also tries stay in it.
        translator->load(name, languageFolder());
        // Qt searches the translator installed last first, so a later file in the entry wins over
        // an earlier one.
        QCoreApplication::installTranslator(translator);
        ++installed;
    }
    return installed;
}
