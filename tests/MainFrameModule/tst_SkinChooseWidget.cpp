/*
 * Drives the skin chooser through its list, its buttons and its add, preview and delete calls,
 * then checks the list, the Theme singleton and the files on disk against each other. The data
 * folder is simply the current directory, which init() moves into a fresh temporary folder, so
 * config.ini and the skin folder start out absent. A hook answers message boxes with Ok and
 * records their texts, which lets a test tell a quiet success from a reported failure. The four
 * built-in skins fill rows 0 to 3, so the first own picture is row 4.
 */
#include "SkinChooseWidget.h"
#include "Theme.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_SkinChooseWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsBuiltInThenOwnPictures();
    void unknownSavedSkinSelectsDefault();
    void previewThenCancelOrSave();
    void addingChecksContentAgainstSuffix_data();
    void addingChecksContentAgainstSuffix();
    void collidingNameIsNeitherAddedNorApplied();
    void failedCopyIsNeitherAddedNorApplied();
    void deletingSkinInUseFallsBackAndRenumbers();
    void deletingBuiltInIsRefused();
    void deleteLabelFollowsThePointer();
    void unwritableSettingsKeepChooserOpen();

private:
    QString picture(const QString &name, const char *format, QColor colour = Qt::red);
    QString dataPath(const QString &rel) const { return m_data->filePath(rel); }

    QTemporaryDir *m_data = nullptr;
    QTemporaryDir *m_source = nullptr;
    QString m_oldCwd;
    QStringList m_messages;
};

void tst_SkinChooseWidget::initTestCase()
{
    initResources();
    // Remembered once, before the first init() changes the directory, so that cleanup() can go
    // back to it.
    m_oldCwd = QDir::currentPath();
}

void tst_SkinChooseWidget::init()
{
    m_data = new QTemporaryDir;
    m_source = new QTemporaryDir;
    QDir::setCurrent(m_data->path());
    m_messages.clear();
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
    // Theme is one object for the whole program, so a skin applied by one test would otherwise
    // carry over into the next.
    Theme::instance()->setSkin(QString());
}

void tst_SkinChooseWidget::cleanup()
{
    // The hook writes into this object's list, so it is taken out again once the test is over.
    ZMessageBox::setAnswerHook({});
    // Comes before the folder is deleted, as the process would otherwise stand in a directory that
    // no longer exists.
    QDir::setCurrent(m_oldCwd);
    delete m_data;
    delete m_source;
}

// Writes a small one-coloured picture into the source folder, outside the data folder, and returns
// its path. The format alone decides the bytes and the name only gives the suffix, so a file can
// be made whose content and suffix disagree.
QString tst_SkinChooseWidget::picture(const QString &name, const char *format, QColor colour)
{
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = m_source->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    img.save(path, format);
    return path;
}

void tst_SkinChooseWidget::listsBuiltInThenOwnPictures()
{
    QDir().mkpath(dataPath("skin"));
    QFile::copy(picture("a.png", "PNG"), dataPath("skin/a.png"));
    QFile::copy(picture("B.jpg", "JPG"), dataPath("skin/B.jpg"));
    // PNG bytes under a .gif name: the listing goes by suffix and leaves it out, so the count is 4
    // built-in skins plus 2 own pictures, 6.
    QFile::copy(picture("c.gif", "PNG"), dataPath("skin/c.gif"));
    SkinChooseWidget chooser;
    QListWidget *list = chooser.skinList();
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->item(0)->text(), QString("default skin 1"));
    QCOMPARE(list->item(3)->text(), QString("default skin 4"));
    // Rows count from 0 and the built-in names from 1, so row 2 is skin_3.
    QCOMPARE(chooser.entryPath(2), QString(":/skin/skin_3"));
    // "a.png" ahead of "B.jpg" fits an order that ignores case; by character code 'B' (66) would
    // come before 'a' (97).
    QCOMPARE(list->item(4)->text(), QString("custom skin 1"));
    QCOMPARE(chooser.entryPath(4), dataPath("skin/a.png"));
    QCOMPARE(list->item(5)->text(), QString("custom skin 2"));
    QCOMPARE(chooser.entryPath(5), dataPath("skin/B.jpg"));
    QCOMPARE(list->item(4)->sizeHint(), QSize(185, 155));
}

void tst_SkinChooseWidget::unknownSavedSkinSelectsDefault()
{
    {
        // The block destroys the QSettings object, which writes its changes to the file before the
        // chooser reads it.
        QSettings config(dataPath("config.ini"), QSettings::IniFormat);
        config.setValue("skin/skinPath", dataPath("skin/gone.png"));
    }
    // Sets another skin first, so the check below shows that the chooser itself brings the theme
    // back to the default when the saved picture is gone.
    Theme::instance()->setSkin(":/skin/skin_2");
    SkinChooseWidget chooser;
    QCOMPARE(chooser.skinList()->currentRow(), 0);
    QVERIFY(Theme::instance()->isDefaultSkin());

    {
        QSettings config(dataPath("config.ini"), QSettings::IniFormat);
        // The different case of "SKIN" must not matter: the path still finds skin_4, which is row
        // 3.
        config.setValue("skin/skinPath", ":/SKIN/skin_4");
    }
    chooser.onSlotSelCurentSkinStatus();
    QCOMPARE(chooser.skinList()->currentRow(), 3);
    QVERIFY(!Theme::instance()->isDefaultSkin());
}

void tst_SkinChooseWidget::previewThenCancelOrSave()
{
    SkinChooseWidget chooser;
    chooser.show();
    QListWidget *list = chooser.skinList();
    list->setCurrentRow(2);
    // A preview changes the theme at once but not the settings. Nothing has been saved here, so
    // Cancel returns to the default skin.
    chooser.onSlotReviewSkin(list->currentIndex());
    QVERIFY(!Theme::instance()->isDefaultSkin());
    QCOMPARE(Theme::instance()->skinPath(), QString(":/skin/skin_3"));
    chooser.cancelButton()->click();
    QVERIFY(Theme::instance()->isDefaultSkin());
    QVERIFY(!chooser.isVisible());

    chooser.show();
    // The chooser is shown a second time, so its selection is set from the saved settings again
    // before a new row is picked.
    chooser.onSlotSelCurentSkinStatus();
    list->setCurrentRow(2);
    chooser.onSlotReviewSkin(list->currentIndex());
    // Save keeps the previewed skin and writes its path, where Cancel above dropped it.
    chooser.saveButton()->click();
    QVERIFY(!chooser.isVisible());
    QSettings config(dataPath("config.ini"), QSettings::IniFormat);
    QCOMPARE(config.value("skin/skinPath").toString(), QString(":/skin/skin_3"));
    QVERIFY(!Theme::instance()->isDefaultSkin());
}

// A picture is taken only if its suffix is an accepted one and its content matches it. Case is
// ignored, so .JPG passes; .jpeg is turned down even with real JPEG bytes, and .png because the
// bytes are JPEG.
void tst_SkinChooseWidget::addingChecksContentAgainstSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("JPEG named .JPG") << "photo.JPG" << "JPG" << true;
    QTest::newRow("JPEG named .jpeg") << "photo.jpeg" << "JPG" << false;
    QTest::newRow("JPEG named .png") << "photo.png" << "JPG" << false;
    QTest::newRow("BMP") << "plain.bmp" << "BMP" << true;
}

void tst_SkinChooseWidget::addingChecksContentAgainstSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, accepted);
    SkinChooseWidget chooser;
    const QString source = picture(name, qPrintable(format));
    QCOMPARE(chooser.addCustomSkin(source), accepted);
    // The chosen path is kept whether or not the picture was accepted.
    QCOMPARE(chooser.chosenFile(), source);
    if (accepted) {
        // One own picture after the 4 built-in skins makes 5 entries, and the new one, row 4, is
        // selected and previewed straight away.
        QCOMPARE(chooser.skinList()->count(), 5);
        QCOMPARE(chooser.skinList()->item(4)->text(), QString("custom skin 1"));
        QCOMPARE(chooser.entryPath(4), dataPath("skin/" + name));
        QCOMPARE(chooser.skinList()->currentRow(), 4);
        QCOMPARE(Theme::instance()->skinPath(), dataPath("skin/" + name));
        QVERIFY(!Theme::instance()->isDefaultSkin());
        QVERIFY(m_messages.isEmpty());
        // nothing saved yet
        QCOMPARE(QSettings(dataPath("config.ini"), QSettings::IniFormat).value("skin/skinPath").toString(),
                 QString());
    } else {
        // A refusal gives one message and leaves the list, the skin folder and the theme as they
        // were.
        QCOMPARE(chooser.skinList()->count(), 4);
        QCOMPARE(m_messages, QStringList{"failed to open file!"});
        QVERIFY(!QFile::exists(dataPath("skin/" + name)));
        QVERIFY(Theme::instance()->isDefaultSkin());
    }
}

void tst_SkinChooseWidget::collidingNameIsNeitherAddedNorApplied()
{
    QDir().mkpath(dataPath("skin"));
    QFile::copy(picture("same.png", "PNG", Qt::blue), dataPath("skin/same.png"));
    // A second folder is needed because picture() writes to the source folder, where a same.png
    // already exists.
    QTemporaryDir other;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    img.save(other.filePath("same.png"), "PNG");

    SkinChooseWidget chooser;
    QCOMPARE(chooser.skinList()->count(), 5);
    QVERIFY(!chooser.addCustomSkin(other.filePath("same.png")));
    QCOMPARE(chooser.skinList()->count(), 5);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(Theme::instance()->isDefaultSkin());
    // Blue is the colour of the file that was there first, so this pixel shows that the green one
    // did not overwrite it. PNG is lossless, so the colours can be compared exactly.
    QCOMPARE(QImage(dataPath("skin/same.png")).pixelColor(0, 0), QColor(Qt::blue));
}

void tst_SkinChooseWidget::failedCopyIsNeitherAddedNorApplied()
{
    // A plain file named "skin" stands where the folder should be, so nothing can be copied into
    // it.
    QFile blocker(dataPath("skin"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SkinChooseWidget chooser;
    QVERIFY(!chooser.addCustomSkin(picture("ok.png", "PNG")));
    QCOMPARE(chooser.skinList()->count(), 4);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(Theme::instance()->isDefaultSkin());
}

void tst_SkinChooseWidget::deletingSkinInUseFallsBackAndRenumbers()
{
    // After three additions row 4 is one.png, row 5 two.png and row 6 three.png, and the last one
    // added is in use. Deleting row 5 moves three.png up to row 5, where it is renumbered from
    // "custom skin 3" to "custom skin 2" and stays selected.
    SkinChooseWidget chooser;
    QVERIFY(chooser.addCustomSkin(picture("one.png", "PNG")));
    QVERIFY(chooser.addCustomSkin(picture("two.png", "PNG")));
    QVERIFY(chooser.addCustomSkin(picture("three.png", "PNG")));
    QCOMPARE(chooser.skinList()->count(), 7);

    // the middle one is not in use: the skin stays
    chooser.deleteEntry(5);
    QVERIFY(!QFile::exists(dataPath("skin/two.png")));
    QCOMPARE(chooser.skinList()->count(), 6);
    QCOMPARE(Theme::instance()->skinPath(), dataPath("skin/three.png"));
    QCOMPARE(chooser.skinList()->item(5)->text(), QString("custom skin 2"));
    QCOMPARE(chooser.skinList()->currentRow(), 5);

    // the one in use: the last entry takes over
    chooser.deleteEntry(5);
    QCOMPARE(Theme::instance()->skinPath(), dataPath("skin/one.png"));
    QCOMPARE(chooser.skinList()->currentRow(), 4);
    QCOMPARE(chooser.skinList()->item(4)->text(), QString("custom skin 1"));

    // With no own picture left, the last entry is the built-in skin_4 in row 3. The fallback
    // therefore lands there and not on the default skin, and the delete label has nothing to stand
    // on.
    chooser.deleteEntry(4);
    QCOMPARE(chooser.skinList()->count(), 4);
    QCOMPARE(Theme::instance()->skinPath(), QString(":/skin/skin_4"));
    QCOMPARE(chooser.skinList()->currentRow(), 3);
    QVERIFY(chooser.deleteLabel()->isHidden());
    QVERIFY(m_messages.isEmpty());
}

void tst_SkinChooseWidget::deletingBuiltInIsRefused()
{
    SkinChooseWidget chooser;
    chooser.deleteEntry(2);
    QCOMPARE(m_messages, QStringList{"select a custom skin!"});
    QCOMPARE(chooser.skinList()->count(), 4);
}

void tst_SkinChooseWidget::deleteLabelFollowsThePointer()
{
    SkinChooseWidget chooser;
    QVERIFY(chooser.addCustomSkin(picture("mine.png", "PNG")));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QListWidget *list = chooser.skinList();
    QWidget *viewport = list->viewport();
    const QRect own = list->visualItemRect(list->item(4));
    // The real pointer is moved as well as the simulated one, so that both report the same place;
    // where the platform ignores setPos() the test is skipped.
    QCursor::setPos(viewport->mapToGlobal(own.center()));
    if (QCursor::pos() != viewport->mapToGlobal(own.center()))
        QSKIP("the platform cannot place the pointer");
    QTest::mouseMove(viewport, own.center());
    QVERIFY(chooser.deleteLabel()->isVisible());
    // The label sits in the entry's lower right corner, 5 pixels in from the right edge: an entry
    // ending at x = 184 puts the label's edge at 179.
    QCOMPARE(chooser.deleteLabel()->geometry().right(), own.right() - 5);
    QCOMPARE(chooser.deleteLabel()->geometry().bottom(), own.bottom());

    // releasing the mouse on the label deletes the picture under the pointer
    QTest::mouseRelease(chooser.deleteLabel(), Qt::LeftButton);
    QCOMPARE(list->count(), 4);
    QVERIFY(!QFile::exists(dataPath("skin/mine.png")));
    QVERIFY(chooser.deleteLabel()->isHidden());

    const QPoint empty(viewport->width() - 2, viewport->height() - 2);
    QCursor::setPos(viewport->mapToGlobal(empty));
    QTest::mouseMove(viewport, empty);
    QVERIFY(chooser.deleteLabel()->isHidden());
}

// QSettings cannot write to a path that is a folder. Save then reports the failure once and leaves
// the chooser open, so that the user does not take the choice for saved.
void tst_SkinChooseWidget::unwritableSettingsKeepChooserOpen()
{
    SkinChooseWidget chooser;
    QVERIFY(QDir().mkpath(dataPath("config.ini"))); // a folder where the file should be
    chooser.show();
    chooser.skinList()->setCurrentRow(1);
    chooser.saveButton()->click();
    QVERIFY(chooser.isVisible());
    QCOMPARE(m_messages.size(), 1);
}

QTEST_MAIN(tst_SkinChooseWidget)
#include "tst_SkinChooseWidget.moc"
