#pragma once

#include <QPushButton>

// The bar that folds the discovery pane of a device page away.
class SwitchCtrlBar : public QPushButton
{
    Q_OBJECT
public:
    explicit SwitchCtrlBar(QWidget *parent = nullptr);
    void setUnfolded(bool unfolded);
    bool isFolded() const { return m_folded; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateIcon();
    bool m_folded = false;
};
