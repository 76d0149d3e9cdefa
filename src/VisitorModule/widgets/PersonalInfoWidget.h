/*
 * Declares a panel that is filled from a person record and read back as the texts on show.
 */
#ifndef PERSONALINFOWIDGET_H
#define PERSONALINFOWIDGET_H

#include <QWidget>

struct PersonDBInfo;
class QLabel;
class QTextEdit;

// The matched person's details: name, sex, credential type, company, memo.
class PersonalInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PersonalInfoWidget(QWidget *parent = nullptr);

    void setPerson(const PersonDBInfo &person);
    void clear();
    // Replaces the note that setPerson put there.
    void setMemo(const QString &text);
    void translateLanguage();

    QString nameText() const;
    QString sexText() const;
    QString typeText() const;
    QString companyText() const;
    QString memoText() const;

private:
    // In the order name, sex, type, company, memo, which translateLanguage relies on.
    QLabel *m_captions[5] = {};
    QLabel *m_name = nullptr;
    QLabel *m_sex = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_company = nullptr;
    QTextEdit *m_memo = nullptr;
};

#endif
