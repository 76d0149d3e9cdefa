#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <QWidget>

// Branding (titles, fonts, colours, logos, splash pictures) from Theme/tc.ini
// and the skin chosen by skin/skinPath of config.ini, both in the data folder
// and read once, at construction. Pages ask isDefaultSkin() when they paint and
// follow changedToDefaultSkin().
class Theme : public QObject
{
    Q_OBJECT
public:
    static Theme *instance();

    // The built-in skin; choosing it (in any letter case) selects plain colours.
    static QString defaultSkinPath() { return QStringLiteral(":/skin/skin_1"); }

    explicit Theme(QObject *parent = nullptr);

    void loadTheme();
    void setSkin(const QString &path);
    bool isDefaultSkin() const { return m_defaultSkin; }
    QString skinPath() const { return m_skinPath; }

    // The main window the scaled skin and mapped rectangles refer to; the
    // shell registers it once it exists.
    void setMainWindow(QWidget *window);
    QWidget *mainWindow() const { return m_mainWindow; }

    // The skin picture; scaled to the main window's size when asked (as loaded
    // while no main window is registered).
    QPixmap skinPixmap(bool scaled) const;
    QRect mapRectToMainWindow(const QRect &globalRect) const;
    QRect mapRectToMainWindow(const QPoint &globalTopLeft, const QPoint &globalBottomRight) const;

    QColor themeColor() const { return m_themeColor; }
    QColor mainTitleColor() const { return m_mainTitleColor; }
    QColor subTitleColor() const { return m_subTitleColor; }
    QFont mainTitleFont() const { return m_mainTitleFont; }
    QFont subTitleFont() const { return m_subTitleFont; }
    QPoint mainTitlePos() const { return QPoint(m_mainTitleX, m_mainTitleY); }
    QPoint subTitlePos() const { return QPoint(m_subTitleX, m_subTitleY); }
    QString mainTitle() const { return m_mainTitle; }
    QString subTitle() const { return m_subTitle; }
    QString versionString() const { return m_version; }

    // The logo for the built-in skin, or the skin logo (the logo stands in
    // when the theme has none).
    QPixmap logoPixmap(bool defaultSkin);

    QPixmap progressMainZhCN() const { return m_progressMainZhCN; }
    QPixmap progressMainEn() const { return m_progressMainEn; }
    QPixmap progressBarLeft() const { return m_progressBarLeft; }
    QPixmap progressBarCenter() const { return m_progressBarCenter; }
    QPixmap progressBarRight() const { return m_progressBarRight; }

    QString loginLogoPath() const { return m_loginLogoPath; }
    QRect loginLogoRect() const { return m_loginLogoRect; }

signals:
    void changedToDefaultSkin(bool defaultSkin);

private:
    QString m_mainTitle;
    QString m_subTitle;
    QString m_version;
    QFont m_subTitleFont;
    QFont m_mainTitleFont;
    int m_mainTitleX = 0;
    int m_mainTitleY = 0;
    int m_subTitleX = 0;
    int m_subTitleY = 0;
    QColor m_themeColor;
    QColor m_mainTitleColor;
    QColor m_subTitleColor;
    QPixmap m_logo;
    QPixmap m_skinLogo;
    QPixmap m_progressMainZhCN;
    QPixmap m_progressMainEn;
    QPixmap m_progressBarLeft;
    QPixmap m_progressBarRight;
    QPixmap m_progressBarCenter;
    QString m_loginLogoPath;
    QRect m_loginLogoRect;
    QPixmap m_skinPixmap;
    QString m_skinPath;
    bool m_defaultSkin = true;
    QPointer<QWidget> m_mainWindow;
};
