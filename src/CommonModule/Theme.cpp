/*
 * Reads titles, colours, pictures and the login logo from one ini file and the chosen skin from
 * another, then hands them out to the windows. Everything is loaded once when instance() first
 * builds the object, and missing keys fall back to 0, empty text or null pictures. setSkin() alone
 * decides between custom and default skin and signals the outcome. The main window, once set,
 * serves as the measure for scaling the skin and mapping rectangles.
 */
#include "Theme.h"

#include <QSettings>
#include <QWidget>

namespace {

// A missing or non-numeric key reads as 0.
int readInt(const QSettings &s, const QString &key)
{
    bool ok = false;
    const int n = s.value(key).toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString readText(const QSettings &s, const QString &key)
{
    const QVariant v = s.value(key);
    // QSettings splits an unquoted ini value at its commas, and toString() on such a list gives an
    // empty text. Joining restores it, so "North,South" comes back as one title.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void readTitle(const QSettings &s, const QString &group, QString *text, int *x, int *y,
               QFont *font, QColor *color)
{
    *text = readText(s, group + QStringLiteral("/string"));
    *x = readInt(s, group + QStringLiteral("/x"));
    *y = readInt(s, group + QStringLiteral("/y"));
    const QString family = readText(s, group + QStringLiteral("/font"));
    // An empty family or a size of 0 leaves the font's own setting alone, so a theme can name just
    // what it changes.
    if (!family.isEmpty())
        font->setFamily(family);
    // 75 and 50 are Qt 5's bold and normal weights; a font_bold other than 1 means normal.
    font->setWeight(readInt(s, group + QStringLiteral("/font_bold")) == 1 ? 75 : 50);
    const int size = readInt(s, group + QStringLiteral("/font_size"));
    if (size > 0)
        font->setPixelSize(size);
    // Components out of 0..255 are clamped by QColor (with a warning).
    color->setRed(qBound(0, readInt(s, group + QStringLiteral("/font_rgb_r")), 255));
    color->setGreen(qBound(0, readInt(s, group + QStringLiteral("/font_rgb_g")), 255));
    color->setBlue(qBound(0, readInt(s, group + QStringLiteral("/font_rgb_b")), 255));
}

// A missing key or unreadable file gives a null pixmap, which logoPixmap() and skinPixmap() test
// for.
QPixmap loadPicture(const QSettings &s, const QString &key)
{
    QPixmap p;
    const QString path = readText(s, key);
    if (!path.isEmpty())
        p.load(path);
    return p;
}

} // namespace

Theme *Theme::instance()
{
    // Created on first use and never deleted. It holds pixmaps, so the first call has to come
    // after the application object exists.
    static Theme *theme = nullptr;
    if (!theme)
        theme = new Theme;
    return theme;
}

Theme::Theme(QObject *parent) : QObject(parent)
{
    loadTheme();
}

void Theme::loadTheme()
{
    // Both files lie in the data folder, which is the working directory.
    QSettings tc(QStringLiteral("./Theme/tc.ini"), QSettings::IniFormat);
    // Set before the first read; without a codec Qt 5 would take UTF-8 titles for Latin-1 and
    // garble accented or Chinese text.
    tc.setIniCodec("UTF-8");

    readTitle(tc, QStringLiteral("MAIN_TITLE"), &m_mainTitle, &m_mainTitleX, &m_mainTitleY,
              &m_mainTitleFont, &m_mainTitleColor);
    readTitle(tc, QStringLiteral("SUB_TITLE"), &m_subTitle, &m_subTitleX, &m_subTitleY,
              &m_subTitleFont, &m_subTitleColor);
    m_version = readText(tc, QStringLiteral("string/version"));
    m_themeColor.setRed(qBound(0, readInt(tc, QStringLiteral("color/RGB_R")), 255));
    m_themeColor.setGreen(qBound(0, readInt(tc, QStringLiteral("color/RGB_G")), 255));
    m_themeColor.setBlue(qBound(0, readInt(tc, QStringLiteral("color/RGB_B")), 255));

    m_logo = loadPicture(tc, QStringLiteral("img/logo"));
    m_skinLogo = loadPicture(tc, QStringLiteral("img/skinlogo"));
    m_progressMainZhCN = loadPicture(tc, QStringLiteral("img/progress_main_zh_CN"));
    m_progressMainEn = loadPicture(tc, QStringLiteral("img/progress_main_en"));
    m_progressBarLeft = loadPicture(tc, QStringLiteral("img/progress_bar_left"));
    m_progressBarRight = loadPicture(tc, QStringLiteral("img/progress_bar_right"));
    m_progressBarCenter = loadPicture(tc, QStringLiteral("img/progress_bar_center"));

    QSettings config(QStringLiteral("./config.ini"), QSettings::IniFormat);
    config.setIniCodec("UTF-8");
    // During construction nobody can be connected to the signal this emits, so windows must ask
    // for the skin state once themselves.
    setSkin(config.value(QStringLiteral("skin/skinPath"), defaultSkinPath()).toString());

    m_loginLogoRect = QRect(readInt(tc, QStringLiteral("loginwindow/logo_x")),
                            readInt(tc, QStringLiteral("loginwindow/logo_y")),
                            readInt(tc, QStringLiteral("loginwindow/logo_w")),
                            readInt(tc, QStringLiteral("loginwindow/logo_h")));
    m_loginLogoPath = readText(tc, QStringLiteral("loginwindow/logo"));
}

// Switches to the picture at path, or to the default skin when path is empty, names the default or
// cannot be loaded. In those cases the last custom path and picture stay in their fields, and
// m_defaultSkin tells which skin applies.
void Theme::setSkin(const QString &path)
{
    bool custom = false;
    if (path.compare(defaultSkinPath(), Qt::CaseInsensitive) != 0 && !path.isEmpty()) {
        // Loaded into a local first, because a failed load() would leave m_skinPixmap null.
        QPixmap picture;
        if (picture.load(path)) {
            m_skinPixmap = picture;
            custom = true;
        }
    }
    if (custom) {
        m_skinPath = path;
        m_defaultSkin = false;
    } else {
        m_defaultSkin = true;
    }
    // Sent on every call, even when the state is the same, since one custom picture may have
    // replaced another.
    emit changedToDefaultSkin(m_defaultSkin);
}

void Theme::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
}

QPixmap Theme::skinPixmap(bool scaled) const
{
    if (!scaled || !m_mainWindow || m_skinPixmap.isNull())
        return m_skinPixmap;
    // Stretches to the window's exact size, ignoring proportions: 800x600 fills a 1920x1080 window
    // completely. The work is done anew on each call, so the result follows the window's current
    // size.
    return m_skinPixmap.scaled(m_mainWindow->width(), m_mainWindow->height(),
                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QRect Theme::mapRectToMainWindow(const QRect &globalRect) const
{
    // bottomRight() lies one pixel inside the edge, and the two-point QRect constructor counts the
    // same way, so the size survives: 100x50 at (10,10) has the corner (109,59) and is still
    // 100x50 after mapping.
    return mapRectToMainWindow(globalRect.topLeft(), globalRect.bottomRight());
}

QRect Theme::mapRectToMainWindow(const QPoint &globalTopLeft, const QPoint &globalBottomRight) const
{
    // Without a main window the rectangle stays in global coordinates.
    if (!m_mainWindow)
        return QRect(globalTopLeft, globalBottomRight);
    return QRect(m_mainWindow->mapFromGlobal(globalTopLeft),
                 m_mainWindow->mapFromGlobal(globalBottomRight));
}

QPixmap Theme::logoPixmap(bool defaultSkin)
{
    if (defaultSkin)
        return m_logo;
    // A theme without a skin logo uses the main one; it is stored, so the test succeeds just once
    // if the main logo was loaded.
    if (m_skinLogo.isNull())
        m_skinLogo = m_logo;
    return m_skinLogo;
}
