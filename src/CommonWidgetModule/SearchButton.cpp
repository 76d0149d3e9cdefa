/*
 * Sits inside a line edit and toggles between searching and returning. A click reaches clickedslot
 * through the event loop, which flips the mode and then emits it, so a receiver reading
 * searchState() already sees the new value. The icon does not follow the mode by itself: whoever
 * handles the signal sets it.
 */
#include "SearchButton.h"

#include "VmsResources.h"

#include <QHBoxLayout>
#include <QLineEdit>

SearchButton::SearchButton(QLineEdit *edit)
    : QPushButton(edit)
{
    initResources();
    setFlat(true);
    // Both style sheets select the button by this name; with another name neither icon would show.
    setObjectName(QStringLiteral("search"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(35);
    if (edit) {
        setFixedHeight(edit->sizeHint().height());
        auto *layout = new QHBoxLayout(edit);
        layout->setContentsMargins(0, 0, 0, 3);
        layout->addStretch();
        layout->addWidget(this);
        // The right margin equals the button's width, so typed text never runs under it.
        edit->setTextMargins(0, 1, 35, 1);
    }
    setSearchIcon();
    connect(this, &QPushButton::clicked, this, &SearchButton::clickedslot, Qt::QueuedConnection);
}

void SearchButton::setSearchIcon()
{
    setStyleSheet(QStringLiteral(
        "QPushButton#search{background:transparent;background-repeat:no-repeat;background-image:url(:/deviceTree/search);}"
        "QPushButton#search:hover,pressed{background:transparent;background-repeat:no-repeat;background-image:url(:/deviceTree/search_hover);}"));
}

void SearchButton::setReturnIcon()
{
    setStyleSheet(QStringLiteral(
        "QPushButton#search{background:transparent;background-repeat:no-repeat;background-image:url(:/deviceTree/return);}"
        "QPushButton#search:hover,pressed{background:transparent;background-repeat:no-repeat;background-image:url(:/deviceTree/return_hover);}"));
}

void SearchButton::clickedslot()
{
    m_returnMode = !m_returnMode;
    emit searchButtonClicked(m_returnMode);
}
