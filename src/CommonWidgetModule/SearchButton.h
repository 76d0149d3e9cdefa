#pragma once

#include <QPushButton>

class QLineEdit;

// Button inside the right end of a search line. Each click flips the search
// state and emits it: true asks for a search, false for the full list again.
class SearchButton : public QPushButton
{
    Q_OBJECT

public:
    explicit SearchButton(QLineEdit *edit);

    void setSearchIcon();
    void setReturnIcon();
    // True while a search result is shown (the next click returns).
    bool searchState() const { return m_returnMode; }
    void setSearchState(bool returnMode) { m_returnMode = returnMode; }

signals:
    void searchButtonClicked(bool);

public slots:
    void clickedslot();

private:
    bool m_returnMode = false;
};
